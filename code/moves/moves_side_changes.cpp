/*
 * Defines the damaging moves that change something beside their damage: a table row for each, a
 * registration that ties its id to a class, and the do_Attack bodies of the moves that lay the
 * change themselves. Most of those bodies call strike for the damage first and then roll for a
 * status, while flordosk raises its user first and fampem computes the damage and hands it on in
 * two steps. Where a status would meet its opposite, such as a slowing against a raised speed, the
 * old marker is ended and nothing new is laid. No state is kept here between uses; what a later
 * use finds is in the markers and the profile of the creatures.
 */
#include "moves/moves_side_changes.h"

#include <array>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/move_conventions.h"
#include "platform/assets.h"
#include "shell/sound_stat_change.h"

namespace moves {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

constexpr carry ON = carry::on_Target;
constexpr carry FROM = carry::from_User;

// Designated initialisers must follow the member order of damaging_Row, and a member left out
// takes its default. Tospem, trazav and confusion have no .second although their status needs a
// tick value: their do_Attack passes 20 to get_Damage itself, so that number is changed in the
// code and not here.
const damaging_Row kSideChanges[] = {
    {.id = F::TOSPEM, .power = 35, .type = T::POISON, .how = ON, .carrier = "effects_hit_Tospem"},
    {.id = F::TWISTER, .power = 40, .type = T::DRAGON, .physical = false, .how = ON, .carrier = "effects_hit_twister"},
    {.id = F::PSYCHIC, .power = 70, .type = T::PHYSIC, .physical = false, .how = carry::target_Only,
     .carrier = "effects_hit_psychic", .look = user_Look::tint_Nudge},
    {.id = F::BITE, .power = 60, .type = T::DARK, .how = ON, .carrier = "effects_hit_bite"},
    {.id = F::CONFUSION, .power = 50, .type = T::PHYSIC, .physical = false, .preClip = "do_Confusion",
     .preTint = attack_confusion::TINT, .preAlpha = 0.5, .look = user_Look::clip, .userClip = "do_Confusion"},
    {.id = F::WUNDAS, .power = 70, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_wundas"},
    {.id = F::ACID, .power = 40, .type = T::POISON, .physical = false, .how = FROM, .carrier = "effects_do_acid"},
    {.id = F::ASTONISH, .power = 45, .type = T::GHOST, .how = ON, .carrier = "effects_hit_astonish"},
    {.id = F::CRUNCH, .power = 70, .type = T::DARK, .how = ON, .carrier = "effects_hit_crunch"},
    {.id = F::ZERZOKIX, .power = 65, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_zerzokix"},
    {.id = F::TRAZAV, .power = 65, .type = T::PHYSIC, .physical = false, .how = FROM, .carrier = "effects_do_trazav"},
    {.id = F::THADUK, .power = 65, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_tackle"},
    {.id = F::LICK, .power = 40, .type = T::GHOST, .how = ON, .carrier = "effects_hit_lick"},
    {.id = F::GRELZEND, .power = 75, .type = T::ICE, .how = ON, .carrier = "effects_hit_grelzend"},
    {.id = F::GLIRIL, .power = 60, .type = T::PHYSIC, .hitClip = "do_gliril", .look = user_Look::clip,
     .userClip = "do_gliril"},
    {.id = F::FLORDOSK, .power = 60, .type = T::BUG, .physical = false, .how = FROM, .carrier = "effects_do_flordosk"},
    {.id = F::VISKEX, .power = 45, .type = T::POISON, .physical = false, .how = FROM, .carrier = "effects_do_viskex"},
    {.id = F::FERDULI, .power = 50, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_ferduli", .second = 20},
    {.id = F::DIRZER, .power = 65, .type = T::ICE, .how = ON, .carrier = "effects_hit_dirzer"},
    {.id = F::WEMBEGIV, .power = 65, .type = T::GROUND, .physical = false, .how = FROM, .carrier = "effects_do_wembegiv"},
    {.id = F::MOLZIRK, .power = 10, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_molzirk"},
    {.id = F::FAMPEM, .power = 40, .type = T::NORMAL, .how = FROM, .carrier = "effects_do_fampem"},
    {.id = F::DONVOS, .power = 70, .type = T::POISON, .how = ON, .carrier = "effects_hit_donvos", .second = 20},
    {.id = F::ZIDOSH, .power = 50, .type = T::POISON, .how = ON, .carrier = "effects_hit_zidosh", .second = 40},
    // No hit clip: the rock volley and the held clip show it.
    {.id = F::STOLOR, .power = 40, .type = T::ROCK, .hitClip = ""},
};

// The confusion a move lays itself: tested, then its tick value, then the roll.
void confuse(attack_damaging& move, const std::shared_ptr<zorv>& target, bool tickForm) {
    // A confused target ends the call before the damage roll and the chance roll, so a running
    // confusion is neither renewed nor doubled.
    if (target->check_Effects<effects_Confusion>()) return;
    // The tick value is worked out before the 10% roll, so this damage roll is made even on the
    // nine uses in ten that lay nothing.
    const int tick = move.get_Damage(*target, 20, tickForm);
    if (!percent_Chance(10)) return;
    deliver<effects_Confusion>(move, target, target, tick);
}

// Constructing the temporary is what gives the cue; no object is kept.
void lower_Cue() { sound_stat_change{sound_stat_change::LOWER_STAT}; }

}  // namespace

// The span views the constant array above, so callers own nothing and must not expect a copy.
std::span<const damaging_Row> side_Change_Table() { return kSideChanges; }

// Each id in the table is paired with one class here. A new move needs both its row above and a
// line in this list.
void register_side_change_moves() {
    move_registry::add<attack_tospem>(F::TOSPEM);
    move_registry::add<attack_twister>(F::TWISTER);
    move_registry::add<attack_psychic>(F::PSYCHIC);
    move_registry::add<attack_bite>(F::BITE);
    move_registry::add<attack_confusion>(F::CONFUSION);
    move_registry::add<attack_wundas>(F::WUNDAS);
    move_registry::add<attack_acid>(F::ACID);
    move_registry::add<attack_astonish>(F::ASTONISH);
    move_registry::add<attack_crunch>(F::CRUNCH);
    move_registry::add<attack_zerzokix>(F::ZERZOKIX);
    move_registry::add<attack_trazav>(F::TRAZAV);
    move_registry::add<attack_thaduk>(F::THADUK);
    move_registry::add<attack_lick>(F::LICK);
    move_registry::add<attack_grelzend>(F::GRELZEND);
    move_registry::add<attack_gliril>(F::GLIRIL);
    move_registry::add<attack_flordosk>(F::FLORDOSK);
    move_registry::add<attack_viskex>(F::VISKEX);
    move_registry::add<attack_ferduli>(F::FERDULI);
    move_registry::add<attack_dirzer>(F::DIRZER);
    move_registry::add<attack_wembegiv>(F::WEMBEGIV);
    move_registry::add<attack_molzirk>(F::MOLZIRK);
    move_registry::add<attack_fampem>(F::FAMPEM);
    move_registry::add<attack_donvos>(F::DONVOS);
    move_registry::add<attack_zidosh>(F::ZIDOSH);
    move_registry::add<attack_stolor>(F::STOLOR);
}

}  // namespace moves

attack_thaduk::attack_thaduk(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::THADUK) {}

void attack_thaduk::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    // The chance is rolled before the target is looked at, so a target that is already paralysed
    // still uses up a roll.
    if (!moves::percent_Chance(30)) return;
    if (target->check_Effects<effects_Paralysis>()) return;
    // A successful roll does one thing only. A target with raised speed loses the raise and is not
    // paralysed, so it takes a second successful roll to paralyse it.
    if (auto raised = target->check_Effects<effects_Increase_Speed>()) {
        moves::lower_Cue();
        raised->remove_Me();
        return;
    }
    target->add_Effect(make_effect<effects_Paralysis>(target));
}

attack_trazav::attack_trazav(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::TRAZAV) {}

void attack_trazav::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    moves::confuse(*this, target, true);
}

attack_confusion::attack_confusion(const std::shared_ptr<zorv>& user)
    : attack_damaging(user, finder_Attacks::CONFUSION) {}

void attack_confusion::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The target is held here: one that the hit fells stays valid, and what is laid on it
    // never acts.
    strike(target);
    // Passes false where trazav passes true, so this tick value is not taken in the form that
    // ignores a raised Sp. Defense.
    moves::confuse(*this, target, false);
}

attack_gliril::attack_gliril(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::GLIRIL) {}

void attack_gliril::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    // Tested before the roll, unlike in stolor: a flinching target costs no roll, and its running
    // flinch is not extended.
    if (target->check_Effects<effects_Flinch>()) return;
    if (moves::percent_Chance(30)) target->add_Effect(make_effect<effects_Flinch>(target, FLINCH_DURATION));
}

attack_stolor::attack_stolor(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::STOLOR) {}

// do_Attack depends on this kind being reported, because it adds the speed marker without testing
// for one that is already there.
effect_Kind attack_stolor::one_Per_Target() { return kind_of<effects_Lower_Speed>(); }

void attack_stolor::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    strike(target);
    if (moves::percent_Chance(10) && !target->check_Effects<effects_Flinch>())
        target->add_Effect(make_effect<effects_Flinch>(target, FLINCH_DURATION));
    // A raised speed is cancelled in place of the slowing. The early return also leaves out the
    // volley and the held clip, so that use shows only the damage, a possible flinch and the cue.
    if (auto raised = target->check_Effects<effects_Increase_Speed>()) {
        moves::lower_Cue();
        raised->remove_Me();
        return;
    }
    // The volley deals nothing, so it gets no effectiveness.
    if (auto volley = moves::make_Carrier("effects_do_stolor", me, target, 0)) me->add_Effect(volley);
    // The clip gets the same 180 frames as the speed marker below, so the look lasts as long as
    // the slowing. Change both together.
    target->add_Effect(
        make_effect<effects_simple_ani_wTimer>(target, plat::assets().make_clip("hit_stolor"), ATTACK_DURATION));
    target->add_Effect(make_effect<effects_Lower_Speed>(target, ATTACK_DURATION));
}

attack_flordosk::attack_flordosk(const std::shared_ptr<zorv>& user)
    : attack_damaging(user, finder_Attacks::FLORDOSK) {}

void attack_flordosk::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    if (moves::percent_Chance(10)) {
        using S = moves::stat;
        // Each stat is settled on its own. With Attack already raised and Defense lowered, the
        // user gains a Sp. Attack raise, keeps its Attack raise as it is, only loses the Defense
        // lowering, and gains a Sp. Defense raise.
        for (S which : std::array{S::sp_Attack, S::attack, S::defense, S::sp_Defense}) {
            const auto& pair = moves::pair_Of(which);
            if (me->check_Effects(pair.raising)) continue;
            if (auto lowered = me->check_Effects(pair.lowering)) {
                lowered->remove_Me();
                continue;
            }
            me->add_Effect(pair.make_Raising(me, ATTACK_DURATION));
        }
        // Outside the loop, so a successful roll gives one cue and not up to four, whatever the
        // loop changed.
        sound_stat_change{sound_stat_change::INCREASE_STAT};
    }
    // Has to stay after the raises: striking first would leave a new Sp. Attack raise out of this
    // hit.
    strike(target);
}

attack_fampem::attack_fampem(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::FAMPEM) {}

void attack_fampem::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    const int damage = damage_Of(*target);
    // Adds 10 plus a tenth of the user's level and cuts off the fraction on each use, so fractions
    // never build up. With a reward of 50 and a level 25 user, 50 + 10 + 2.5 gives 62.5, stored as
    // 62, and the next use makes it 74. If either profile is absent only this step is skipped and
    // the damage is still handed on.
    if (target->myProfile && me->myProfile)
        target->myProfile->reward = trunc_int(target->myProfile->reward + 10 + me->myProfile->level / 10.0);
    hand_On(target, damage);
}

attack_tospem::attack_tospem(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::TOSPEM) {}

void attack_tospem::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    // The roll comes first here and the tick value is worked out last, so the second damage roll
    // is made only when poison is really going to be laid.
    if (!moves::percent_Chance(30) || target->check_Effects<effects_Poison>()) return;
    const int tick = get_Damage(*target, 20, false);
    moves::deliver<effects_Poison>(*this, target, target, tick);
}

attack_psychic::attack_psychic(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::PSYCHIC) {}

void attack_psychic::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    // Laid with no roll and no test for an earlier tint, so each use on a target adds one.
    target->add_Effect(make_effect<effects_color_Change>(target, moves::PSYCHIC_TINT, 0.8, ATTACK_TIME));
}
