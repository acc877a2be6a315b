#pragma once
// Moves that raise their user's own stats for a number of frames. One engine for the single-
// stat members (the stat-raise rule with each member's looks) and one for the members that
// raise several stats at once; each move is its own thin class over its table row.
#include <memory>
#include <span>
#include <vector>

#include "battle/effects/attack.h"
#include "moves/move_conventions.h"
#include "moves/move_looks.h"

namespace moves {

struct self_Raise_Row {
    int id;
    stat which;
    int frames;
    int cooldown;
    // Laid around the new raising marker, in this order.
    move_Look before, after;
    // Laid after the cue when a lowering marker was ended instead.
    move_Look onLowerEnded;
};

struct multi_Raise_Row {
    int id;
    std::vector<stat> stats;
    int frames;
    int cooldown;
    // Step 5's extra.
    move_Look extra;
    // Step 1: retry while every raise is on (every member but Stockpile).
    bool retryWhenRaised;
};

std::span<const self_Raise_Row> self_Raise_Table();
std::span<const multi_Raise_Row> multi_Raise_Table();
const self_Raise_Row& self_Raise_Row_Of(int id);
const multi_Raise_Row& multi_Raise_Row_Of(int id);

void register_self_raising_moves();

}  // namespace moves

class attack_self_Raise : public attack {
 public:
    attack_self_Raise(const std::shared_ptr<zorv>& user, const moves::self_Raise_Row& row);

    void do_Attack(const std::shared_ptr<zorv>& target) override;
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    int get_coolDown() override { return row_.cooldown; }

 private:
    const moves::self_Raise_Row& row_;
};

class attack_multi_Raise : public attack {
 public:
    attack_multi_Raise(const std::shared_ptr<zorv>& user, const moves::multi_Raise_Row& row);

    void do_Attack(const std::shared_ptr<zorv>& target) override;
    int get_Initial_CoolDown() override { return ATTACK_TIME; }
    int get_coolDown() override { return row_.cooldown; }

 protected:
    // Step 2: false stops the use before anything is noted.
    virtual bool pay_Cost(zorv& user) { return true; }
    // After step 5.
    virtual void after_Raise(const std::shared_ptr<zorv>& user) {}

 private:
    const moves::multi_Raise_Row& row_;
};

#define ZV_SELF_RAISE_MOVE(cls, base, duration, cooldown) \
    class cls : public base {                              \
     public:                                               \
        static constexpr int ATTACK_DURATION = duration;   \
        static constexpr int COOLDOWN_DURATION = cooldown; \
        explicit cls(const std::shared_ptr<zorv>& user);   \
    };

ZV_SELF_RAISE_MOVE(attack_harden, attack_self_Raise, 360, 324)
ZV_SELF_RAISE_MOVE(attack_withdraw, attack_self_Raise, 360, 324)
ZV_SELF_RAISE_MOVE(attack_plulest, attack_self_Raise, 360, 324)
ZV_SELF_RAISE_MOVE(attack_barrier, attack_self_Raise, 360, 324)
ZV_SELF_RAISE_MOVE(attack_naskizuv, attack_self_Raise, 360, 180)
ZV_SELF_RAISE_MOVE(attack_rage, attack_self_Raise, 792, 720)
ZV_SELF_RAISE_MOVE(attack_flalzos, attack_self_Raise, 792, 720)
ZV_SELF_RAISE_MOVE(attack_betirn, attack_self_Raise, 792, 720)
ZV_SELF_RAISE_MOVE(attack_stirik, attack_self_Raise, 792, 720)
ZV_SELF_RAISE_MOVE(attack_ginkox, attack_self_Raise, 54, 90)
ZV_SELF_RAISE_MOVE(attack_agility, attack_self_Raise, 180, 270)
ZV_SELF_RAISE_MOVE(attack_grarkusk, attack_self_Raise, 90, 270)
ZV_SELF_RAISE_MOVE(attack_minimize, attack_self_Raise, 180, 540)
ZV_SELF_RAISE_MOVE(attack_growth, attack_multi_Raise, 792, 720)
ZV_SELF_RAISE_MOVE(attack_zarzirex, attack_multi_Raise, 252, 180)
#undef ZV_SELF_RAISE_MOVE

// Pays a quarter of its total life first; at or below a quarter it does nothing.
class attack_zogosh : public attack_multi_Raise {
 public:
    static constexpr int ATTACK_DURATION = 252;
    static constexpr int COOLDOWN_DURATION = 180;
    explicit attack_zogosh(const std::shared_ptr<zorv>& user);

 protected:
    bool pay_Cost(zorv& user) override;
};

// Never retries; lays or advances one stockpile level on every use.
class attack_stockpile : public attack_multi_Raise {
 public:
    static constexpr int ATTACK_DURATION = 720;
    static constexpr int COOLDOWN_DURATION = 72;
    static constexpr uint32_t STOCKPILE_COLOUR = 0x6600FF;
    explicit attack_stockpile(const std::shared_ptr<zorv>& user);

 protected:
    void after_Raise(const std::shared_ptr<zorv>& user) override;
};

