#pragma once
// The lowering moves: one row per move with the stat it lowers, the marker's frames, what the
// tower passes over, the extras laid on the lowering path and what the user shows. They deal
// no damage and never touch the user's cooldown.
#include <memory>
#include <span>
#include <string_view>

#include "battle/effects/attack.h"
#include "moves/move_conventions.h"
#include "moves/move_looks.h"

namespace moves {

enum class lower_Way {
    stat_Rule,     // the stat-lower rule on `which`
    attack_Drop,   // a new Attack drop every time, no raise looked at, silent
    alert,         // a percentage roll, then the alert
    feather,       // nothing at once: the user's feather lays the drop when it lands
};

enum class immunity { none, prarin, kregelk, gravity };

struct lowering_Row {
    int id = 0;
    lower_Way way = lower_Way::stat_Rule;
    stat which = stat::defense;
    int frames = 360;
    bool single = true;
    int cooldown = attack::ATTACK_TIME;
    // Laid before and after the lowering marker, only on the lowering path.
    move_Look before = {};
    move_Look after = {};
    // The tint and the immunity marker of Prarin, Kregelk and Gravity.
    immunity lifts = immunity::none;
    // The user: `userLead` and then `userFirst` are added to it, then `userLook` is answered
    // (spun when userSpin).
    move_Look userLead = {};
    move_Look userFirst = {};
    move_Look userLook = {};
    bool userSpin = false;
    // The effects layer's user animation by class name, in place of userLook.
    std::string_view userEffect = {};
};

std::span<const lowering_Row> lowering_Table();
const lowering_Row& lowering_Row_Of(int id);

inline constexpr uint32_t IMMUNITY_TINT = 0xFFFFFF;
inline constexpr double IMMUNITY_ALPHA = 0.3;

void register_lowering_moves();

// What a row shows on its user: `first` added, the answered effect not yet added.
std::shared_ptr<effects> user_Look_Of(const lowering_Row& row, const std::shared_ptr<zorv>& user);

}  // namespace moves

class attack_lowering : public attack {
 public:
    attack_lowering(const std::shared_ptr<zorv>& user, int id);

    const moves::lowering_Row& row() const { return row_; }

    bool single_Target() override { return row_.single; }
    effect_Kind one_Per_Target() override;
    int get_coolDown() override { return row_.cooldown; }
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;

 private:
    const moves::lowering_Row& row_;
};

#define ZV_LOWERING_MOVE(NAME, ID)                                                          \
    class NAME : public attack_lowering {                                                   \
     public:                                                                                \
        explicit NAME(const std::shared_ptr<zorv>& user) : attack_lowering(user, ID) {}     \
    };

ZV_LOWERING_MOVE(attack_thonkan, 2)
ZV_LOWERING_MOVE(attack_bromposh, 3)
ZV_LOWERING_MOVE(attack_growl, 5)
ZV_LOWERING_MOVE(attack_daldox, 7)
ZV_LOWERING_MOVE(attack_smokescreen, 17)
ZV_LOWERING_MOVE(attack_leer, 43)
ZV_LOWERING_MOVE(attack_screech, 72)
ZV_LOWERING_MOVE(attack_runvabox, 76)
ZV_LOWERING_MOVE(attack_kregelk, 102)
ZV_LOWERING_MOVE(attack_trigulus, 95)
ZV_LOWERING_MOVE(attack_frarkeka, 113)
ZV_LOWERING_MOVE(attack_prarin, 117)
ZV_LOWERING_MOVE(attack_kazerok, 140)
ZV_LOWERING_MOVE(attack_gravity, 187)

// On the damaging base, yet it never computes damage.
class attack_rastuvon : public attack_physical {
 public:
    static constexpr int ATTACK_DURATION = 180;
    explicit attack_rastuvon(const std::shared_ptr<zorv>& user);
    bool is_Physical() override { return false; }
    int get_Move_Power() override { return 0; }
    int get_Move_Type() override;
    effect_Kind one_Per_Target() override;
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>&) override { return nullptr; }
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
