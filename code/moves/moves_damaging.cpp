/*
 * Carries out the moves that mainly deal damage, driven by rows that give their numbers, their
 * carrier and their looks. do_Attack leads to strike, which rolls the damage, scales it, rolls a
 * second value if the row has one, and passes both to hand_On. That either hits at once or puts an
 * effect on the target or the user to deliver the blow. Two moves with fixed damage leave out the
 * roll and join the path further down. The lookup also covers two tables defined elsewhere, so
 * their moves can share the same class.
 */
#include "moves/moves_damaging.h"

#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/move_conventions.h"
#include "moves/move_looks.h"
#include "moves/move_names.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace moves {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

// ON puts the carrier on the target and FROM puts it on the user. The rows in this table that set
// neither, such as Absorb, name no carrier either.
constexpr carry ON = carry::on_Target;
constexpr carry FROM = carry::from_User;

// Tackle is the template; the others differ in their numbers and their carrier.
const damaging_Row kPlain[] = {
    {.id = F::TACKLE, .power = 50, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_tackle"},
    {.id = F::SELMIS, .power = 60, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_selmis", .look = user_Look::none},
    {.id = F::SCRATCH, .power = 40, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_scratch"},
    {.id = F::WANDIVEZ, .power = 60, .type = T::BUG, .how = ON, .carrier = "effects_hit_wandivez"},
    {.id = F::SPUTIZOV, .power = 70, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_sputizov"},
    {.id = F::GUST, .power = 40, .type = T::FLYING, .physical = false, .how = ON, .carrier = "effects_hit_gust"},
    {.id = F::FRIVES, .power = 50, .type = T::GRASS, .look = user_Look::effect, .userEffect = "effects_do_frives"},
    {.id = F::TISOLK, .power = 45, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_tisolk"},
    {.id = F::PECK, .power = 35, .type = T::FLYING, .how = ON, .carrier = "effects_hit_tackle"},
    {.id = F::NELZASEZ, .power = 60, .type = T::FLYING, .how = ON, .carrier = "effects_hit_nelzasez"},
    {.id = F::POUND, .power = 40, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_tackle"},
    {.id = F::ROUND, .power = 60, .type = T::NORMAL, .physical = false, .preClip = "do_Sing",
     .look = user_Look::clip, .userClip = "do_Sing"},
    {.id = F::ZOLAZUS, .power = 55, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_zolazus"},
    {.id = F::SORNEL, .power = 40, .type = T::BUG, .how = ON, .carrier = "effects_hit_sornel"},
    {.id = F::GRORUMUX, .power = 65, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_grorumux"},
    {.id = F::PEZUMUL, .power = 55, .type = T::ROCK, .how = FROM, .carrier = "effects_do_pezumul"},
    {.id = F::SWIFT, .power = 60, .type = T::NORMAL, .physical = false, .how = FROM, .carrier = "effects_do_swift"},
    {.id = F::GURDIM, .power = 60, .type = T::FLYING, .how = ON, .carrier = "effects_hit_gurdim"},
    {.id = F::REVAMOSK, .power = 65, .type = T::NORMAL, .how = FROM, .carrier = "effects_do_revamosk"},
    {.id = F::BRERKITH, .power = 50, .type = T::ROCK, .how = FROM, .carrier = "effects_do_brerkith"},
    {.id = F::ABSORB, .power = 40, .type = T::GRASS, .physical = false, .hitClip = "hit_absorb",
     .look = user_Look::clip, .userClip = "do_absorb"},
    {.id = F::FROLKISK, .power = 55, .type = T::GRASS, .physical = false, .hitClip = "hit_frolkisk",
     .look = user_Look::clip, .userClip = "do_frolkisk"},
    {.id = F::SLAM, .power = 65, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_tackle"},
    {.id = F::LELKUR, .power = 70, .type = T::WATER, .how = ON, .carrier = "effects_hit_lelkur"},
    {.id = F::GLOSTEL, .power = 80, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_glostel"},
    {.id = F::MIRZES, .power = 80, .type = T::GRASS, .physical = false, .how = FROM, .carrier = "effects_do_mirzes"},
    {.id = F::THRASH, .power = 75, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_thrash"},
    {.id = F::SPOBAS, .power = 75, .type = T::DARK, .how = ON, .carrier = "effects_hit_spobas"},
    {.id = F::KLENIRI, .power = 70, .type = T::ROCK, .physical = false, .how = FROM, .carrier = "effects_do_kleniri"},
    {.id = F::VESPAKUR, .power = 70, .type = T::GRASS, .how = FROM, .carrier = "effects_do_vespakur"},
    {.id = F::KUMBIL, .power = 70, .type = T::FLYING, .how = FROM, .carrier = "effects_do_kumbil"},
    {.id = F::SPOLMO, .power = 70, .type = T::GRASS, .physical = false, .hitClip = "hit_spolmo",
     .look = user_Look::clip, .userClip = "do_spolmo"},
    {.id = F::SONKERE, .power = 70, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_sonkere", .look = user_Look::none},
    // high-critical
    {.id = F::BUSKASAZ, .power = 55, .type = T::GRASS, .how = FROM, .carrier = "effects_do_Buskasaz", .highCrit = true},
    {.id = F::VEZOLEV, .power = 50, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_vezolev", .highCrit = true},
    {.id = F::PLOZIZ, .power = 50, .type = T::FLYING, .physical = false, .how = FROM, .carrier = "effects_do_ploziz",
     .highCrit = true},
    {.id = F::SLASH, .power = 60, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_slash", .highCrit = true},
    {.id = F::POLVIR, .power = 70, .type = T::DARK, .how = FROM, .carrier = "effects_do_polvir", .highCrit = true},
    {.id = F::ZISTESAR, .power = 70, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_zistesar", .highCrit = true},
    {.id = F::DRONKEZ, .power = 60, .type = T::PHYSIC, .how = FROM, .carrier = "effects_do_dronkez", .highCrit = true},
    // fixed damage: the power and type are never used by its own attack
    {.id = F::BLARUN, .power = 60, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_blarun"},
    {.id = F::FREMBES, .power = 40, .type = T::DRAGON, .physical = false, .how = FROM, .carrier = "effects_hit_Frembes",
     .cooldown = 2 * attack::ATTACK_TIME},
};

// Gives a pointer into the table itself, not to a copy, so it is good for as long as the table is.
// Null tells the caller to try the next table.
const damaging_Row* find_In(std::span<const damaging_Row> table, int id) {
    for (const auto& r : table)
        if (r.id == id) return &r;
    return nullptr;
}

// Just makes the effect. The caller must add it to the host or return it, or the clip is not seen.
std::shared_ptr<effects> clip_On(const std::shared_ptr<zorv>& host, std::string_view name) {
    return make_effect<effects_simple_ani>(host, plat::assets().make_clip(name));
}

}  // namespace

std::span<const damaging_Row> plain_Damaging_Table() { return kPlain; }

// Looks through the plain, side-change and special tables in that order, so an id present in two
// of them gets the row from the earlier one. The reference is kept by the attack for its whole
// life.
const damaging_Row& damaging_Row_Of(int id) {
    for (auto table : {plain_Damaging_Table(), side_Change_Table(), special_Rule_Table()})
        if (const damaging_Row* r = find_In(table, id)) return *r;
    // Static because the attack goes on using the reference after this call has returned.
    static const damaging_Row fallback{};
    plat::log("moves: no damaging row for move " + std::to_string(id) + "; a plain NORMAL hit");
    return fallback;
}

// Registers the moves of kPlain alone; the rows of the other two tables are not covered here. A
// new plain move needs both its row and a line in this list: with the line missing its row is not
// put to use from here, and with the row missing the attack falls back to the default row and logs
// it.
void register_damaging_moves() {
    move_registry::add<attack_tackle>(F::TACKLE);
    move_registry::add<attack_selmis>(F::SELMIS);
    move_registry::add<attack_scratch>(F::SCRATCH);
    move_registry::add<attack_wandivez>(F::WANDIVEZ);
    move_registry::add<attack_sputizov>(F::SPUTIZOV);
    move_registry::add<attack_gust>(F::GUST);
    move_registry::add<attack_frives>(F::FRIVES);
    move_registry::add<attack_tisolk>(F::TISOLK);
    move_registry::add<attack_peck>(F::PECK);
    move_registry::add<attack_nelzasez>(F::NELZASEZ);
    move_registry::add<attack_pound>(F::POUND);
    move_registry::add<attack_round>(F::ROUND);
    move_registry::add<attack_zolazus>(F::ZOLAZUS);
    move_registry::add<attack_sornel>(F::SORNEL);
    move_registry::add<attack_grorumux>(F::GRORUMUX);
    move_registry::add<attack_pezumul>(F::PEZUMUL);
    move_registry::add<attack_swift>(F::SWIFT);
    move_registry::add<attack_gurdim>(F::GURDIM);
    move_registry::add<attack_revamosk>(F::REVAMOSK);
    move_registry::add<attack_brerkith>(F::BRERKITH);
    move_registry::add<attack_absorb>(F::ABSORB);
    move_registry::add<attack_frolkisk>(F::FROLKISK);
    move_registry::add<attack_slam>(F::SLAM);
    move_registry::add<attack_lelkur>(F::LELKUR);
    move_registry::add<attack_glostel>(F::GLOSTEL);
    move_registry::add<attack_mirzes>(F::MIRZES);
    move_registry::add<attack_thrash>(F::THRASH);
    move_registry::add<attack_spobas>(F::SPOBAS);
    move_registry::add<attack_kleniri>(F::KLENIRI);
    move_registry::add<attack_vespakur>(F::VESPAKUR);
    move_registry::add<attack_kumbil>(F::KUMBIL);
    move_registry::add<attack_spolmo>(F::SPOLMO);
    move_registry::add<attack_sonkere>(F::SONKERE);
    move_registry::add<attack_buskasaz>(F::BUSKASAZ);
    move_registry::add<attack_vezolev>(F::VEZOLEV);
    move_registry::add<attack_ploziz>(F::PLOZIZ);
    move_registry::add<attack_slash>(F::SLASH);
    move_registry::add<attack_polvir>(F::POLVIR);
    move_registry::add<attack_zistesar>(F::ZISTESAR);
    move_registry::add<attack_dronkez>(F::DRONKEZ);
    move_registry::add<attack_frembes>(F::FREMBES);
    move_registry::add<attack_blarun>(F::BLARUN);
}

}  // namespace moves

// The row is chosen by id and not by class, so a subclass that passes the wrong id gets another
// move's numbers and name. The id must be within MOVE_NAMES, which is indexed without a check.
attack_damaging::attack_damaging(const std::shared_ptr<zorv>& user, int id)
    : attack_physical(user), row_(moves::damaging_Row_Of(id)) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
}

// Returns one effect for the caller to show. Some looks need two at once, and for those the extra
// one is added to the user right here, so calling this twice for one use would double it.
std::shared_ptr<effects> attack_damaging::get_My_Attack_Animation() {
    auto me = user();
    if (!me) return nullptr;
    using L = moves::user_Look;
    switch (row_.look) {
        case L::nudge:
            return attack_physical::get_My_Attack_Animation();
        case L::none:
            return nullptr;
        case L::clip:
            return moves::clip_On(me, row_.userClip);
        case L::tint_Nudge:
            // The tint is added on the side and lasts one attack time, while the returned nudge
            // stays the main effect.
            me->add_Effect(make_effect<effects_color_Change>(me, moves::PSYCHIC_TINT, 0.8, ATTACK_TIME));
            return attack_physical::get_My_Attack_Animation();
        case L::aura:
            // The colour's length is taken from the clip, so both end together even if the clip is
            // changed.
            me->add_Effect(make_effect<effects_color_Change>(me, 0xFFFF00, 0.7, moves::clip_Frames("gfx_shedavin")));
            return moves::clip_On(me, "gfx_shedavin");
        case L::ring:
            me->add_Effect(moves::clip_On(me, "do_reltak_ring"));
            return attack_physical::get_My_Attack_Animation();
        case L::shake:
            return make_effect<effects_shake>(me);
        case L::effect:
            // The effect gets no target and 0 damage, as it is just the user's side of the move;
            // Frives, for one, deals its damage separately through do_Attack.
            return moves::make_Carrier(row_.userEffect, me, nullptr, 0);
    }
    return nullptr;
}

// Applies to moves that hit at once; for the others the carrier shows the blow. The clip before
// the hit is added to the target here, while the hit clip is returned for the caller to add. Round
// has just the first kind, so its clip is added and the result is null; Absorb has just the
// second, so "hit_absorb" is returned.
std::shared_ptr<effects> attack_damaging::get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) {
    if (!target || row_.how != moves::carry::at_Once) return nullptr;
    if (!row_.preClip.empty()) {
        // This test governs the tint alone. The clip is added with or without it, and a tint lasts
        // as long as the clip.
        if (row_.preAlpha > 0)
            target->add_Effect(make_effect<effects_color_Change>(target, row_.preTint, row_.preAlpha,
                                                                 moves::clip_Frames(row_.preClip)));
        target->add_Effect(moves::clip_On(target, row_.preClip));
    }
    if (row_.hitClip.empty()) return nullptr;
    return moves::clip_On(target, row_.hitClip);
}

void attack_damaging::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) {
        plat::log("attack: '" + myName + "' was asked to strike no target");
        return;
    }
    strike(target);
}

// The plain roll, with the row's two extras around it: a doubled critical chance for this roll and
// the weather adjustment on its result. The caller decides the power and whether a raised defence
// counts.
int attack_damaging::damage_Of(zorv& target, int power, bool ignoreRaisedDefence) {
    auto me = user();
    int damage;
    // The chance is kept in the user's profile, so this branch needs both the user and the
    // profile. Without them the roll is made with the ordinary chance.
    if (row_.highCrit && me && me->myProfile) {
        // Steps without a break: the doubled chance serves this one roll only.
        me->myProfile->crit_Chance *= 2;
        damage = get_Damage(target, power, ignoreRaisedDefence);
        // The profile outlives this attack, so the change must be undone before leaving. Without
        // this line three strikes would leave the chance at 2, 4 and then 8 times its value.
        me->myProfile->crit_Chance /= 2;
    } else {
        damage = get_Damage(target, power, ignoreRaisedDefence);
    }
    if (row_.adjusted && me) damage = moves::weather_Adjust(damage, get_Move_Type(), *me, target);
    return damage;
}

// A second roll with a power of its own, handed to the carrier next to the main damage. It gets
// the weather adjustment but not the doubled critical chance, which has been put back by then.
int attack_damaging::second_Value(zorv& target) {
    // 0 means the row has no second value, and no roll is made for it.
    if (row_.second == 0) return 0;
    int value = get_Damage(target, row_.second, row_.secondIgnoresRaise);
    auto me = user();
    if (row_.adjusted && me) value = moves::weather_Adjust(value, get_Move_Type(), *me, target);
    return value;
}

// Delivers damage that has already been worked out, and rolls nothing itself, which lets Blarun
// call it with its own number. The target must not be null.
std::shared_ptr<effects> attack_damaging::hand_On(const std::shared_ptr<zorv>& target, int damage, int extra) {
    using C = moves::carry;
    // The hit is complete when this returns, and extra is not used on this path. A null result can
    // thus mean that the blow has landed as well as that no effect could be made, so it must not
    // be read as a failure.
    if (row_.how == C::at_Once) {
        moves::immediate_Hit(*this, *target, damage);
        return nullptr;
    }
    auto me = user();
    std::shared_ptr<effects> effect;
    std::shared_ptr<zorv> host;
    // The zorv passed first to make_Carrier is also the one the effect is added to. Tackle's
    // carrier gets (target, user) and sits on the target; Swift's gets (user, target) and sits on
    // the user. Swapping one without the other would put the effect on the wrong side.
    switch (row_.how) {
        case C::on_Target:
            effect = moves::make_Carrier(row_.carrier, target, me, damage, extra);
            host = target;
            break;
        case C::from_User:
            effect = moves::make_Carrier(row_.carrier, me, target, damage, extra);
            host = me;
            break;
        case C::target_Only:
            // The carrier is told of no attacker, just of the target it sits on.
            effect = moves::make_Carrier(row_.carrier, target, nullptr, damage, extra);
            host = target;
            break;
        // Already dealt with before the switch; it is named here so that the switch covers this
        // value too.
        case C::at_Once:
            break;
    }
    // The host is null when the move starts from a user that is gone.
    if (!effect || !host) return nullptr;
    // The effect strikes later, when the move may have rolled for another target, so it takes its
    // own attackType now. This has to come before the effect is added.
    effect->attackType = attackType;
    host->add_Effect(effect);
    return effect;
}

// The steps shared by the moves that roll their damage. The target must not be null, as do_Attack
// makes sure before calling. Power, the handling of raised defence and factor let a special rule
// change the blow without repeating the steps.
std::shared_ptr<effects> attack_damaging::strike(const std::shared_ptr<zorv>& target, int power,
                                                 bool ignoreRaisedDefence, double factor) {
    int damage = damage_Of(*target, power, ignoreRaisedDefence);
    // Scales after the critical and weather steps. Damage 25 with factor 1.5 gives 37.5, which
    // trunc_int brings back to an int; factor 1 skips the detour through double.
    if (factor != 1) damage = trunc_int(damage * factor);
    // Rolled after the main damage and not multiplied by factor.
    int extra = second_Value(*target);
    return hand_On(target, damage, extra);
}

attack_frembes::attack_frembes(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::FREMBES) {}

// Goes round strike and hand_On, so stats, critical hits and weather have no say: the trail
// carries FIXED_DAMAGE whoever the target is. From the row it takes the carrier's name, and the
// effect is placed on the user by hand.
void attack_frembes::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // No roll at all: effectiveness 1 is written by hand.
    auto trail = moves::make_Carrier(row().carrier, me, target, FIXED_DAMAGE);
    if (!trail) return;
    trail->attackType = 1;
    me->add_Effect(trail);
}

attack_blarun::attack_blarun(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::BLARUN) {}

// The damage is the user's level, so a user at level 30 hands 30 to the carrier. The row's power
// of 60 does not enter into it, nor does the target's defence. Without a profile there is no level
// to read, and the move does nothing.
void attack_blarun::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me || !me->myProfile) return;
    // Leaves extra at its default, since the second value belongs to strike, which is passed by
    // here.
    hand_On(target, me->myProfile->level);
}
