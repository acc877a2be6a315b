#pragma once
// Damaging moves that read one more thing as they act (a marker, the target's walk or candy,
// the candies left, the stockpile, a use counter, the weather, a roll) and let it change the
// power, the damage, or whether they act at all.
#include <memory>

#include "battle/effects/attack.h"
#include "moves/moves_damaging.h"

class screen_Level;

namespace moves {
// Candies of the level not yet carried off for good; one in a thief's hands still counts.
int get_Candy_Left(const screen_Level& level);
void register_special_rule_moves();
}  // namespace moves

// --- the row alone: the weather and sport adjustment is in the row
ZV_DAMAGING_MOVE(attack_ember, 10)
ZV_DAMAGING_MOVE(attack_bubble, 11)
ZV_DAMAGING_MOVE(attack_spibas, 31)
ZV_DAMAGING_MOVE(attack_megern, 92)
ZV_DAMAGING_MOVE(attack_reltak, 93)
ZV_DAMAGING_MOVE(attack_dilmend, 103)
ZV_DAMAGING_MOVE(attack_flamethrower, 184)

// --- power from a marker or a state
#define ZV_RULED_MOVE(NAME, ID)                                                          \
    class NAME : public attack_damaging {                                                \
     public:                                                                             \
        explicit NAME(const std::shared_ptr<zorv>& user) : attack_damaging(user, ID) {} \
        void do_Attack(const std::shared_ptr<zorv>& target) override;                    \
    };
ZV_RULED_MOVE(attack_zivist, 86)
ZV_RULED_MOVE(attack_lerzosk, 41)
ZV_RULED_MOVE(attack_pursuit, 33)
ZV_RULED_MOVE(attack_avalanche, 195)
ZV_RULED_MOVE(attack_acrobatics, 162)
ZV_RULED_MOVE(attack_rollout, 68)
ZV_RULED_MOVE(attack_payback, 169)
ZV_RULED_MOVE(attack_konteden, 160)
ZV_RULED_MOVE(attack_pralmir, 132)
// --- doubled on a hurt target that another tower attacked
ZV_RULED_MOVE(attack_assurance, 96)
// --- acting only under a condition
ZV_RULED_MOVE(attack_feint, 168)
ZV_RULED_MOVE(attack_grirnel, 35)
ZV_RULED_MOVE(attack_shombal, 127)
ZV_RULED_MOVE(attack_glortan, 126)
// --- a raised Defense of the target counts as unraised
ZV_RULED_MOVE(attack_daverk, 88)
// --- a 10% paralysis after the immediate electric hit
ZV_RULED_MOVE(attack_thunderbolt, 142)
ZV_RULED_MOVE(attack_shedavin, 22)
#undef ZV_RULED_MOVE

// 30, or 60 on a target that the user attacked before this use.
class attack_gelkesav : public attack_damaging {
 public:
    explicit attack_gelkesav(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
    // The user stood in the target's hitters before the entry of this use.
    static bool already_Hit_You(const zorv& target, const std::shared_ptr<zorv>& user);
};

// Stronger the fewer candies are left.
class attack_flail : public attack_damaging {
 public:
    explicit attack_flail(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
    static int get_Candy_Left(const screen_Level& level) { return moves::get_Candy_Left(level); }
};

class attack_endeavor : public attack_damaging {
 public:
    explicit attack_endeavor(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
    static int get_Candy_Left(const screen_Level& level) { return moves::get_Candy_Left(level); }
};

// 20 x its use count, 1 to 6 and round again; a new move object starts at 1.
class attack_reversal : public attack_damaging {
 public:
    explicit attack_reversal(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
    int howManyTimesUsed = 1;
};

// The target's Attack drops first; a target already lowered makes the user retry at once.
class attack_thelvor : public attack_damaging {
 public:
    static constexpr int ATTACK_COOLDOWN = 108;
    static constexpr int ATTACK_DURATION = 54;
    explicit attack_thelvor(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// 80 while the user's Defense is raised; the hit then raises it.
class attack_dinkarn : public attack_damaging {
 public:
    static constexpr int ATTACK_DURATION = 360;
    explicit attack_dinkarn(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The water beam; it does not turn after the target.
class attack_sarkor : public attack_damaging {
 public:
    explicit attack_sarkor(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
