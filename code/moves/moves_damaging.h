#pragma once
// The damaging moves: one engine on attack_physical and one table row per move. A row holds
// the move's numbers, how it hands its damage on (an effect of the effects layer made by its
// class name, or the immediate hit with its clips), what it shows on its user and whether the
// weather and sport adjustment applies. Classes whose move has a rule of its own override
// do_Attack and use the engine's steps; the others are the row alone.
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "battle/effects/attack.h"

namespace moves {

// How the damage reaches the target.
enum class carry {
    on_Target,    // an effect on the target, made as (target, user, damage[, extra])
    from_User,    // an effect on the user flying to the target, made as (user, target, damage[, extra])
    target_Only,  // an effect on the target made as (target, damage[, extra])
    at_Once,      // the immediate hit
};

enum class user_Look {
    nudge,       // the plain one-frame effect
    none,        // no effect
    clip,        // userClip, ended at its "end"
    tint_Nudge,  // the move's tint on the user, then the nudge
    aura,        // a yellow tint as long as gfx_shedavin, then that clip
    ring,        // do_reltak_ring, then the nudge
    shake,       // effects_shake
    effect,      // the effects layer's userEffect, made for the user
};

struct damaging_Row {
    int id = 0;
    int power = 50;
    int type = 5;  // NORMAL
    bool physical = true;
    carry how = carry::at_Once;
    // The carrying effect's class name (not at_Once).
    std::string_view carrier = {};
    // at_Once: the hit animation's clip ("" for none); preClip is laid on the target first,
    // with preTint over the sprite as long as that clip plays when preAlpha is set.
    std::string_view hitClip = "gfx_hit";
    std::string_view preClip = {};
    uint32_t preTint = 0;
    double preAlpha = 0;
    user_Look look = user_Look::nudge;
    std::string_view userClip = {};
    // The weather and sport adjustment on every value the move computes.
    bool adjusted = false;
    // The user's crit_Chance is doubled around the damage roll.
    bool highCrit = false;
    // A second value handed to the effect: its power (0: none), and whether a raised defence
    // of the target counts as unraised.
    int second = 0;
    bool secondIgnoresRaise = true;
    int cooldown = 18;
    std::string_view userEffect = {};
};

// The rows by family, and one row by id across them (a default row and a debug line when
// no family has the id).
std::span<const damaging_Row> plain_Damaging_Table();
std::span<const damaging_Row> side_Change_Table();
std::span<const damaging_Row> special_Rule_Table();
const damaging_Row& damaging_Row_Of(int id);

// The moves' psychic tint on target and user.
inline constexpr uint32_t PSYCHIC_TINT = 0x0000FF;

void register_damaging_moves();

}  // namespace moves

class attack_damaging : public attack_physical {
 public:
    attack_damaging(const std::shared_ptr<zorv>& user, int id);

    const moves::damaging_Row& row() const { return row_; }

    bool is_Physical() override { return row_.physical; }
    int get_Move_Power() override { return row_.power; }
    int get_Move_Type() override { return row_.type; }
    int get_coolDown() override { return row_.cooldown; }
    std::shared_ptr<effects> get_My_Attack_Animation() override;
    // None for a move whose damage an effect carries.
    std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) override;
    void do_Attack(const std::shared_ptr<zorv>& target) override;

 protected:
    // The damage with the row's adjustment (and its doubled critical chance); power 0: the
    // row's.
    int damage_Of(zorv& target, int power = 0, bool ignoreRaisedDefence = false);
    // The row's second value: 0 when it has none (and then no draw).
    int second_Value(zorv& target);
    // Hands the damage on as the row says; answers the effect made (none for the immediate
    // hit).
    std::shared_ptr<effects> hand_On(const std::shared_ptr<zorv>& target, int damage, int extra = 0);
    // The common path: damage, second value, hand on.
    std::shared_ptr<effects> strike(const std::shared_ptr<zorv>& target, int power = 0,
                                    bool ignoreRaisedDefence = false, double factor = 1);

 private:
    const moves::damaging_Row& row_;
};

// A move that is its row and nothing more.
#define ZV_DAMAGING_MOVE(NAME, ID)                                                              \
    class NAME : public attack_damaging {                                                       \
     public:                                                                                    \
        explicit NAME(const std::shared_ptr<zorv>& user) : attack_damaging(user, ID) {}         \
    };

// --- plain damaging moves
ZV_DAMAGING_MOVE(attack_tackle, 1)
ZV_DAMAGING_MOVE(attack_selmis, 4)
ZV_DAMAGING_MOVE(attack_scratch, 6)
ZV_DAMAGING_MOVE(attack_wandivez, 13)
ZV_DAMAGING_MOVE(attack_sputizov, 27)
ZV_DAMAGING_MOVE(attack_gust, 15)
ZV_DAMAGING_MOVE(attack_frives, 16)
ZV_DAMAGING_MOVE(attack_tisolk, 32)
ZV_DAMAGING_MOVE(attack_peck, 42)
ZV_DAMAGING_MOVE(attack_nelzasez, 44)
ZV_DAMAGING_MOVE(attack_pound, 48)
ZV_DAMAGING_MOVE(attack_round, 50)
ZV_DAMAGING_MOVE(attack_zolazus, 51)
ZV_DAMAGING_MOVE(attack_sornel, 54)
ZV_DAMAGING_MOVE(attack_grorumux, 59)
ZV_DAMAGING_MOVE(attack_pezumul, 66)
ZV_DAMAGING_MOVE(attack_swift, 69)
ZV_DAMAGING_MOVE(attack_gurdim, 75)
ZV_DAMAGING_MOVE(attack_revamosk, 80)
ZV_DAMAGING_MOVE(attack_brerkith, 90)
ZV_DAMAGING_MOVE(attack_absorb, 107)
ZV_DAMAGING_MOVE(attack_frolkisk, 108)
ZV_DAMAGING_MOVE(attack_slam, 125)
ZV_DAMAGING_MOVE(attack_lelkur, 133)
ZV_DAMAGING_MOVE(attack_glostel, 136)
ZV_DAMAGING_MOVE(attack_mirzes, 153)
ZV_DAMAGING_MOVE(attack_thrash, 171)
ZV_DAMAGING_MOVE(attack_spobas, 176)
ZV_DAMAGING_MOVE(attack_kleniri, 179)
ZV_DAMAGING_MOVE(attack_vespakur, 183)
ZV_DAMAGING_MOVE(attack_kumbil, 185)
ZV_DAMAGING_MOVE(attack_spolmo, 189)
ZV_DAMAGING_MOVE(attack_sonkere, 192)
// --- high-critical moves
ZV_DAMAGING_MOVE(attack_buskasaz, 28)
ZV_DAMAGING_MOVE(attack_vezolev, 52)
ZV_DAMAGING_MOVE(attack_ploziz, 100)
ZV_DAMAGING_MOVE(attack_slash, 130)
ZV_DAMAGING_MOVE(attack_polvir, 181)
ZV_DAMAGING_MOVE(attack_zistesar, 190)
ZV_DAMAGING_MOVE(attack_dronkez, 196)

// --- fixed damage: 40 whatever the creatures, effectiveness 1
class attack_frembes : public attack_damaging {
 public:
    static constexpr int FIXED_DAMAGE = 40;
    explicit attack_frembes(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};

// The user's level as its damage; no roll ever sets its effectiveness, so the hit is silent.
class attack_blarun : public attack_damaging {
 public:
    explicit attack_blarun(const std::shared_ptr<zorv>& user);
    void do_Attack(const std::shared_ptr<zorv>& target) override;
};
