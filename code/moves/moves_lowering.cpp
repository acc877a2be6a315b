/*
 * Turns one table row per move into a lowered stat on the target and a look on the user. An
 * attack_lowering finds its row by id when it is built and keeps a reference to it; its animation,
 * its one-per-target marker and its attack are then read from that row. The attack goes through
 * lower_By, except for the feather way, which sends a carrier effect from the user instead.
 * Rastuvon stands beside this with its own class and row, because it sits on another base, and
 * shares only the look code and the stat rule.
 */
#include "moves/moves_lowering.h"

#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/move_names.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace moves {
namespace {

using F = finder_Attacks;
using W = lower_Way;

// The user's short flash in the three rows that lift an immunity. It has the colour and alpha of
// the tint lay_Immunity puts on the target, but lasts ATTACK_TIME instead of 360 frames.
constexpr move_Look kWhite18 = tint(IMMUNITY_TINT, IMMUNITY_ALPHA, attack::ATTACK_TIME);

// A field left out takes its default from lowering_Row: the stat rule on Defense, 360 frames,
// single target, ATTACK_TIME cooldown. Leer therefore names its stat and frames only for clarity,
// while Growl must name its way. Designated initialisers have to follow the order in which the
// struct declares its fields.
const lowering_Row kLowering[] = {
    {.id = F::THONKAN, .way = W::attack_Drop, .which = stat::attack, .frames = 18, .single = false, .cooldown = 36,
     .userLook = clip("do_thonkan"), .userSpin = true},
    {.id = F::BROMPOSH, .which = stat::defense, .frames = 360, .userEffect = "effects_do_bromposh"},
    {.id = F::GROWL, .way = W::alert, .frames = 54, .single = false, .userLook = clip("do_Growl")},
    {.id = F::DALDOX, .which = stat::speed, .frames = 180, .before = held_Clip("gfx_hit_daldox", 180),
     .userLook = nudge()},
    {.id = F::SMOKESCREEN, .way = W::attack_Drop, .which = stat::attack, .frames = 18, .single = false,
     .cooldown = 36, .before = clip("do_smokescreen"), .userLook = nudge()},
    {.id = F::LEER, .which = stat::defense, .frames = 360, .userLook = clip("do_Leer")},
    {.id = F::SCREECH, .which = stat::defense, .frames = 360, .userLook = clip("do_Screech")},
    {.id = F::RUNVABOX, .which = stat::evasiveness, .frames = 360, .after = clip("do_Runvabox"),
     .userFirst = nudge(), .userLook = clip("do_Runvabox")},
    {.id = F::TRIGULUS, .way = W::feather, .which = stat::attack, .frames = 36, .cooldown = 54,
     .userLook = nudge()},
    {.id = F::KREGELK, .which = stat::evasiveness, .frames = 360, .lifts = immunity::kregelk, .userFirst = kWhite18,
     .userLook = nudge()},
    {.id = F::FRARKEKA, .which = stat::crit, .frames = 360, .userLook = clip("do_frarkeka")},
    {.id = F::PRARIN, .which = stat::evasiveness, .frames = 360, .lifts = immunity::prarin, .userFirst = kWhite18,
     .userLook = nudge()},
    {.id = F::KAZEROK, .which = stat::sp_Defense, .frames = 360, .userLook = clip("do_kazerok")},
    {.id = F::GRAVITY, .which = stat::evasiveness, .frames = 360, .lifts = immunity::gravity,
     .userLead = clip("do_gravity"), .userFirst = kWhite18, .userLook = nudge()},
};

// Kept out of kLowering, so lowering_Table() does not list it. Only its look is used by
// attack_rastuvon; the drop's length comes from ATTACK_DURATION there, so a new duration has to be
// set in both places.
constexpr lowering_Row kRastuvon{.id = F::RASTUVON, .which = stat::speed, .frames = 180, .userLook = clip("do_Rastuvon")};

// The look's effect on the creature, not yet added.
std::shared_ptr<effects> look_Effect(const move_Look& look, bool spin, const std::shared_ptr<zorv>& c) {
    using K = move_Look::kind;
    // A look of another kind, such as an empty one, gives null, which callers take as nothing to
    // show. The spin matters only for clips; a nudge or a tint ignores it.
    switch (look.what) {
        case K::nudge:
            return make_effect<effects>(c);
        case K::clip:
            if (spin) return make_effect<effects_simple_ani_wSpin>(c, plat::assets().make_clip(look.clip));
            return make_effect<effects_simple_ani>(c, plat::assets().make_clip(look.clip));
        case K::tint:
            return make_effect<effects_color_Change>(c, look.colour, look.alpha, look.frames);
        default:
            return nullptr;
    }
}

// Runs from the stat rule's callback and puts two effects on the target: the tint and the marker
// for the given immunity. Both last a fixed 360 frames, whatever the row's own frames say, so they
// end together. With none it returns before the tint, so ordinary drops leave no colour.
void lay_Immunity(immunity which, const std::shared_ptr<zorv>& t) {
    if (which == immunity::none) return;
    t->add_Effect(make_effect<effects_color_Change>(t, IMMUNITY_TINT, IMMUNITY_ALPHA, 360));
    switch (which) {
        case immunity::prarin:
            t->add_Effect(make_effect<effects_prarin>(t, 360));
            break;
        case immunity::kregelk:
            t->add_Effect(make_effect<effects_kregelk>(t, 360));
            break;
        case immunity::gravity:
            t->add_Effect(make_effect<effects_gravity>(t, 360));
            break;
        case immunity::none:
            break;
    }
}

void lower_By(const lowering_Row& row, const std::shared_ptr<zorv>& target) {
    switch (row.way) {
        // Adds another drop without looking for one already there, so repeated hits can lay
        // several side by side.
        case W::attack_Drop:
            lay_Look(row.before, target);
            target->add_Effect(make_effect<effects_Lower_Attack>(target, row.frames));
            return;
        // Nothing to do here: attack_lowering::do_Attack handles this way before it would call
        // lower_By.
        case W::feather:
            return;
        case W::alert:
            // A roll of 15 percent; on a miss the target gets nothing and no message is logged.
            if (percent_Chance(15)) target->add_Effect(make_effect<effects_alerted>(target, row.frames));
            return;
        case W::stat_Rule: {
            // Copied out of the row so that the callback holds its own values and no reference to
            // the row.
            const immunity lifts = row.lifts;
            const move_Look after = row.after;
            lower_Stat(target, row.which, row.frames, as_Visual(row.before), [lifts, after](const std::shared_ptr<zorv>& t) {
                lay_Look(after, t);
                lay_Immunity(lifts, t);
            }, true);
            return;
        }
    }
}

}  // namespace

std::span<const lowering_Row> lowering_Table() { return kLowering; }

// The returned reference always points at static storage, so a move may keep it for its whole
// life. Rastuvon is tested first because the table search would not find it.
const lowering_Row& lowering_Row_Of(int id) {
    if (id == F::RASTUVON) return kRastuvon;
    for (const auto& r : kLowering)
        if (r.id == id) return r;
    // An unknown id gets a row of pure defaults, a Defense drop of 360 frames with no looks, and a
    // log line, so the move still works.
    static const lowering_Row fallback{};
    plat::log("moves: no lowering row for move " + std::to_string(id) + "; a Defense drop");
    return fallback;
}

// Adds the lead and first looks to the user itself, in that order, but hands the last one back for
// the caller to add. Each call therefore changes the user; calling it merely to inspect the look
// would add those effects again.
std::shared_ptr<effects> user_Look_Of(const lowering_Row& row, const std::shared_ptr<zorv>& user) {
    if (!user) return nullptr;
    // A named carrier replaces the whole look, so lead and first are skipped too. It gets no
    // target and damage 0.
    if (!row.userEffect.empty()) return make_Carrier(row.userEffect, user, nullptr, 0);
    if (auto lead = look_Effect(row.userLead, false, user)) user->add_Effect(lead);
    if (auto first = look_Effect(row.userFirst, false, user)) user->add_Effect(first);
    return look_Effect(row.userLook, row.userSpin, user);
}

// The id given here must equal the one the class passes to its constructor, since the row is
// looked up by the latter.
void register_lowering_moves() {
    move_registry::add<attack_thonkan>(F::THONKAN);
    move_registry::add<attack_bromposh>(F::BROMPOSH);
    move_registry::add<attack_growl>(F::GROWL);
    move_registry::add<attack_daldox>(F::DALDOX);
    move_registry::add<attack_smokescreen>(F::SMOKESCREEN);
    move_registry::add<attack_rastuvon>(F::RASTUVON);
    move_registry::add<attack_leer>(F::LEER);
    move_registry::add<attack_screech>(F::SCREECH);
    move_registry::add<attack_runvabox>(F::RUNVABOX);
    move_registry::add<attack_kregelk>(F::KREGELK);
    move_registry::add<attack_trigulus>(F::TRIGULUS);
    move_registry::add<attack_frarkeka>(F::FRARKEKA);
    move_registry::add<attack_prarin>(F::PRARIN);
    move_registry::add<attack_kazerok>(F::KAZEROK);
    move_registry::add<attack_gravity>(F::GRAVITY);
}

}  // namespace moves

attack_lowering::attack_lowering(const std::shared_ptr<zorv>& user, int id)
    : attack(user), row_(moves::lowering_Row_Of(id)) {
    // The name is read by the id passed in, not by the row's, so the id must be a valid index into
    // MOVE_NAMES even where the row falls back.
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
}

// Names the marker that matches what the attack lays. The attack_Drop way names none, in keeping
// with its drops piling up; the feather names the lowering marker of its stat although that
// arrives later.
effect_Kind attack_lowering::one_Per_Target() {
    switch (row_.way) {
        case moves::lower_Way::attack_Drop:
            return {};
        case moves::lower_Way::alert:
            return kind_of<effects_alerted>();
        case moves::lower_Way::stat_Rule:
        case moves::lower_Way::feather:
            return moves::pair_Of(row_.which).lowering;
    }
    return {};
}

std::shared_ptr<effects> attack_lowering::get_My_Attack_Animation() { return moves::user_Look_Of(row_, user()); }

void attack_lowering::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) {
        plat::log("attack: '" + myName + "' was asked to lower no target");
        return;
    }
    if (row_.way == moves::lower_Way::feather) {
        // Damage 0 and no effectiveness: the feather only carries the drop.
        auto me = user();
        if (!me) return;
        if (auto feather = moves::make_Carrier("effects_do_trigulus", me, target, 0)) me->add_Effect(feather);
        return;
    }
    moves::lower_By(row_, target);
}

attack_rastuvon::attack_rastuvon(const std::shared_ptr<zorv>& user) : attack_physical(user) {
    myName = std::string(MOVE_NAMES[finder_Attacks::RASTUVON]);
}

int attack_rastuvon::get_Move_Type() { return finder_Name_Cost::NORMAL; }

effect_Kind attack_rastuvon::one_Per_Target() { return kind_of<effects_Lower_Speed>(); }

std::shared_ptr<effects> attack_rastuvon::get_My_Attack_Animation() {
    return moves::user_Look_Of(moves::lowering_Row_Of(finder_Attacks::RASTUVON), user());
}

void attack_rastuvon::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The empty arguments mean no extra look and no callback around the marker.
    moves::lower_Stat(target, moves::stat::speed, ATTACK_DURATION, {}, {}, true);
}
