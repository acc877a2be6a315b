#pragma once
// Multi-hit, binding and area moves. One row per move holds its numbers, the class name of the
// effect that carries its blow (made by the effects layer) and what the tower passes over;
// the area members add their rule per target in a do_Attack of their own.
#include <memory>
#include <span>
#include <string_view>

#include "battle/effects/attack.h"

namespace moves {

enum class spin_Look {
    nudge,    // the plain one-frame effect
    spin,     // userClip with effects_simple_ani_wSpin
    shake_V,  // effects_shake_vertical
    effect,   // the effects layer's userClip class, made for the user
};

struct area_Row {
    int id = 0;
    int power = 50;
    int type = 5;  // NORMAL
    bool physical = true;
    bool single = true;
    int cooldown = attack::ATTACK_TIME;
    // The blow's carrier ("" for the immediate hit) and whether it rides on the target made as
    // (target, user, damage), or is a bind made as (target, damage).
    std::string_view carrier = {};
    bool bind = false;
    // A volley from the user, made as (user, target, damage) and added to the user.
    bool fromUser = false;
    // The class a tower passes over, by name (a carrier's) - "" for none.
    std::string_view passOver = {};
    // The weather and sport adjustment on the damage.
    bool adjusted = false;
    spin_Look look = spin_Look::nudge;
    std::string_view userClip = {};
};

std::span<const area_Row> area_Table();
const area_Row& area_Row_Of(int id);

// Magnitude's power for a percentage roll of 1 to 100.
int magnitude_Power(int roll);

void register_area_moves();

}  // namespace moves

class attack_area : public attack_physical {
 public:
    attack_area(const std::shared_ptr<zorv>& user, int id);

    const moves::area_Row& row() const { return row_; }

    bool is_Physical() override { return row_.physical; }
    int get_Move_Power() override { return row_.power; }
    int get_Move_Type() override { return row_.type; }
    int get_coolDown() override { return row_.cooldown; }
    bool single_Target() override { return row_.single; }
    effect_Kind one_Per_Target() override;
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    // None for a move whose blow an effect carries.
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;

 protected:
    // The damage with the row's adjustment.
    int damage_Of(zorv& target, int power = 0);
    // Hands the damage to the row's carrier, attackType copied before it is added.
    std::shared_ptr<effects> hand_On(const std::shared_ptr<zorv>& target, int damage);

 private:
    const moves::area_Row& row_;
};

#define ZV_AREA_MOVE(NAME, ID)                                                          \
    class NAME : public attack_area {                                                   \
     public:                                                                            \
        explicit NAME(const std::shared_ptr<zorv>& user) : attack_area(user, ID) {}     \
    };

// --- multi-hit volleys from the user
ZV_AREA_MOVE(attack_drokoz, 21)
ZV_AREA_MOVE(attack_mimper, 82)
ZV_AREA_MOVE(attack_renvork, 135)
// --- multi-hit dashes on the target
ZV_AREA_MOVE(attack_slenvok, 45)
ZV_AREA_MOVE(attack_terveth, 46)
ZV_AREA_MOVE(attack_hedelk, 61)
// --- binds
ZV_AREA_MOVE(attack_wrap, 70)
ZV_AREA_MOVE(attack_bind, 198)
ZV_AREA_MOVE(attack_bekamuth, 105)
// --- area members whose row is the whole rule
ZV_AREA_MOVE(attack_klorelk, 106)

// Its poison is laid in the frame of the attack, before the first needle lands.
class attack_bernure : public attack_area {
 public:
    static constexpr int POISON_POWER = 20;
    explicit attack_bernure(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Its bind strikes once while it is made, so it gets the effectiveness before that.
class attack_brolkask : public attack_area {
 public:
    explicit attack_brolkask(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Waits, frame by frame, while a seed still flies to its target.
class attack_beskivun : public attack_area {
 public:
    explicit attack_beskivun(const std::shared_ptr<zorv>& user);
    effect_Kind one_Per_Target() override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_magnitude : public attack_area {
 public:
    explicit attack_magnitude(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_malvirn : public attack_area {
 public:
    static constexpr int ATTACK_DURATION = 180;
    explicit attack_malvirn(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_besparn : public attack_area {
 public:
    static constexpr int FREEZE_FRAMES = 90;
    explicit attack_besparn(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

class attack_vompux : public attack_area {
 public:
    static constexpr int ATTACK_DURATION = 180;
    explicit attack_vompux(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// Its user leaves the field and the party when its clip ends.
class attack_vedomum : public attack_area {
 public:
    explicit attack_vedomum(const std::shared_ptr<zorv>& user);
    std::shared_ptr<effects> get_My_Attack_Animation() override;
};

class attack_bulldoze : public attack_area {
 public:
    static constexpr int ATTACK_DURATION = 180;
    explicit attack_bulldoze(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// One call that strikes every enemy on the field, the one it was given among them.
class attack_earthquake : public attack_area {
 public:
    explicit attack_earthquake(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
