/*
 * Runs the multi-hit, binding and area moves from a table of rows, with small classes for the
 * moves that need a rule beyond their row. An attack finds its row once, in its constructor, and
 * answers questions about power, type, cooldown and looks from it. On do_Attack the damage is
 * rolled first, and then it is either dealt at once or handed to an effect that lives on the
 * target or the user and delivers it later. Damage comes before the hand-over because the effect
 * also takes the move's attackType along. register_area_moves ties the ids to the classes, so a
 * new move needs a row, a class and a registration.
 */
#include "moves/moves_area.h"

#include <string>
#include <vector>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/carrier_kinds.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/move_conventions.h"
#include "moves/move_names.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "shell/sound_stat_change.h"

namespace moves {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;
using L = spin_Look;

// A row states just what differs from the defaults in area_Row, so Bulldoze without .physical is
// physical and has the normal cooldown. Designated initializers must follow the order in which the
// fields are declared. Earthquake keeps single = true although it strikes the whole field, because
// its own do_Attack walks the enemy list; with single = false that walk could run once per target.
const area_Row kArea[] = {
    // multi-hit: the volley or the dash rolls its blows
    {.id = F::DROKOZ, .power = 20, .type = T::NORMAL, .carrier = "effects_do_Drokoz", .fromUser = true},
    {.id = F::BERNURE, .power = 30, .type = T::BUG, .carrier = "effects_do_Bernure", .fromUser = true},
    {.id = F::MIMPER, .power = 15, .type = T::ROCK, .carrier = "effects_do_mimper", .fromUser = true},
    {.id = F::RENVORK, .power = 15, .type = T::BUG, .carrier = "effects_do_Drokoz", .fromUser = true},
    {.id = F::SLENVOK, .power = 30, .type = T::FIGHT, .carrier = "effects_hit_slenvok"},
    {.id = F::TERVETH, .power = 25, .type = T::NORMAL, .carrier = "effects_hit_terveth"},
    {.id = F::HEDELK, .power = 20, .type = T::NORMAL, .carrier = "effects_hit_hedelk"},
    // binds: the bind laid is the class passed over
    {.id = F::BESKIVUN, .power = 40, .type = T::GRASS},
    {.id = F::WRAP, .power = 25, .type = T::NORMAL, .carrier = "effects_hit_wrap", .bind = true,
     .passOver = "effects_hit_wrap"},
    {.id = F::BIND, .power = 25, .type = T::NORMAL, .carrier = "effects_hit_wrap", .bind = true,
     .passOver = "effects_hit_wrap"},
    {.id = F::BEKAMUTH, .power = 40, .type = T::FIRE, .physical = false, .carrier = "effects_hit_bekamuth",
     .bind = true, .passOver = "effects_hit_bekamuth", .adjusted = true},
    {.id = F::BROLKASK, .power = 40, .type = T::GROUND, .carrier = "effects_hit_brolkask", .bind = true,
     .passOver = "effects_hit_brolkask"},
    // area: every enemy of the tower's list, Earthquake every enemy on the field
    {.id = F::MAGNITUDE, .power = 10, .type = T::GROUND, .single = false, .look = L::effect,
     .userClip = "effects_hit_magnitude"},
    {.id = F::KLORELK, .power = 40, .type = T::FIRE, .physical = false, .single = false, .adjusted = true,
     .look = L::spin, .userClip = "do_klorelk"},
    {.id = F::MALVIRN, .power = 45, .type = T::WATER, .physical = false, .single = false, .adjusted = true,
     .look = L::spin, .userClip = "do_malvirn"},
    {.id = F::BESPARN, .power = 40, .type = T::ICE, .physical = false, .single = false, .cooldown = 72,
     .look = L::spin, .userClip = "do_besparn"},
    {.id = F::VOMPUX, .power = 30, .type = T::GROUND, .physical = false, .single = false, .look = L::spin,
     .userClip = "do_vompux"},
    {.id = F::VEDOMUM, .power = 200, .type = T::NORMAL, .single = false, .look = L::effect,
     .userClip = "effects_vedomum"},
    {.id = F::BULLDOZE, .power = 30, .type = T::GROUND, .single = false, .look = L::shake_V},
    {.id = F::EARTHQUAKE, .power = 20, .type = T::GROUND, .look = L::effect, .userClip = "effects_hit_magnitude"},
};

}  // namespace

std::span<const area_Row> area_Table() { return kArea; }

// Searches from the top, so with two rows of one id the first would win. Attacks hold the returned
// reference for as long as they live, which works because both the table and the fallback have
// static storage.
const area_Row& area_Row_Of(int id) {
    for (const auto& r : kArea)
        if (r.id == id) return r;
    // Static so that the reference outlives the call. Its defaults give power 50, no carrier and
    // no bind, which makes an id without a row an immediate hit on a single target.
    static const area_Row fallback{};
    plat::log("moves: no area row for move " + std::to_string(id) + "; a plain NORMAL hit");
    return fallback;
}

// The limits are running totals, so the tests must stay in rising order. Out of 100 rolls, 5 give
// power 10, 10 give 30, 20 give 40, 30 give 60, 20 give 70, 10 give 80 and 5 give 100, an average
// of 56.5. A roll of 50 passes the first three tests by and stops at 65, for power 60.
int magnitude_Power(int roll) {
    if (roll <= 5) return 10;
    if (roll <= 15) return 30;
    if (roll <= 35) return 40;
    if (roll <= 65) return 60;
    if (roll <= 85) return 70;
    if (roll <= 95) return 80;
    return 100;
}

// The id given here must be the one the class passes to attack_area, since the row is found by the
// latter. The classes made with ZV_AREA_MOVE carry it as a plain number, such as 21 for Drokoz, so
// changing a constant in finder_Attacks means changing that number too.
void register_area_moves() {
    move_registry::add<attack_drokoz>(F::DROKOZ);
    move_registry::add<attack_bernure>(F::BERNURE);
    move_registry::add<attack_mimper>(F::MIMPER);
    move_registry::add<attack_renvork>(F::RENVORK);
    move_registry::add<attack_slenvok>(F::SLENVOK);
    move_registry::add<attack_terveth>(F::TERVETH);
    move_registry::add<attack_hedelk>(F::HEDELK);
    move_registry::add<attack_beskivun>(F::BESKIVUN);
    move_registry::add<attack_wrap>(F::WRAP);
    move_registry::add<attack_bind>(F::BIND);
    move_registry::add<attack_bekamuth>(F::BEKAMUTH);
    move_registry::add<attack_brolkask>(F::BROLKASK);
    move_registry::add<attack_magnitude>(F::MAGNITUDE);
    move_registry::add<attack_klorelk>(F::KLORELK);
    move_registry::add<attack_malvirn>(F::MALVIRN);
    move_registry::add<attack_besparn>(F::BESPARN);
    move_registry::add<attack_vompux>(F::VOMPUX);
    move_registry::add<attack_vedomum>(F::VEDOMUM);
    move_registry::add<attack_bulldoze>(F::BULLDOZE);
    move_registry::add<attack_earthquake>(F::EARTHQUAKE);
}

}  // namespace moves

// The id must lie between 0 and TOTAL_MOVES: a missing row has a fallback, but the name is read
// straight from the array with no range check.
attack_area::attack_area(const std::shared_ptr<zorv>& user, int id) : attack_physical(user), row_(moves::area_Row_Of(id)) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
}

// A default effect_Kind stands for no class to pass over. Wrap and Bind name the same class, so a
// target held by one of them is passed over by the other as well.
effect_Kind attack_area::one_Per_Target() {
    if (row_.passOver.empty()) return {};
    return moves::carrier_Kind(row_.passOver);
}

// Builds the effect and returns it without adding it to the user. No target is known at this
// point, so just the user and the row shape the look.
std::shared_ptr<effects> attack_area::get_My_Attack_Animation() {
    auto me = user();
    if (!me) return nullptr;
    using L = moves::spin_Look;
    switch (row_.look) {
        case L::nudge:
            return attack_physical::get_My_Attack_Animation();
        case L::spin:
            return make_effect<effects_simple_ani_wSpin>(me, plat::assets().make_clip(row_.userClip));
        case L::shake_V:
            return make_effect<effects_shake_vertical>(me);
        case L::effect:
            // With this look userClip holds the name of an effect class and not of a clip. The
            // effect is made with no target and 0 damage, so it is for show; the damage comes from
            // do_Attack.
            return moves::make_Carrier(row_.userClip, me, nullptr, 0);
    }
    // Each spin_Look value returns inside the switch, so this line serves a value outside the
    // enum.
    return nullptr;
}

// The carrier brings its own picture of the blow, and a second one here would show the hit twice.
std::shared_ptr<effects> attack_area::get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) {
    if (!row_.carrier.empty()) return nullptr;
    return attack_physical::get_Target_Hit_Animation(target);
}

// A power of 0 is passed on to get_Damage as it is; Magnitude is the one move here that gives a
// power of its own.
int attack_area::damage_Of(zorv& target, int power) {
    int damage = get_Damage(target, power);
    auto me = user();
    // Applied to the finished roll, and just for rows marked adjusted: Bekamuth, Klorelk and
    // Malvirn. Without a user the roll is returned unadjusted.
    if (row_.adjusted && me) damage = moves::weather_Adjust(damage, get_Move_Type(), *me, target);
    return damage;
}

// The target must not be null, and the damage must have been rolled for this same target just
// before, because the move's current attackType goes along with it. The result is null when
// nothing was added.
std::shared_ptr<effects> attack_area::hand_On(const std::shared_ptr<zorv>& target, int damage) {
    auto me = user();
    // A volley lives on the user and so needs one. If the user is gone, the damage already rolled
    // is dropped.
    if (row_.fromUser) {
        if (!me) return nullptr;
        auto volley = moves::make_Carrier(row_.carrier, me, target, damage);
        if (!volley) return nullptr;
        volley->attackType = attackType;
        me->add_Effect(volley);
        return volley;
    }
    // A bind is made without the user, while another carrier on the target gets the user as its
    // second argument. The bind flag in the row must match what the carrier class expects.
    auto effect = row_.bind ? moves::make_Carrier(row_.carrier, target, nullptr, damage)
                            : moves::make_Carrier(row_.carrier, target, me, damage);
    if (!effect) return nullptr;
    effect->attackType = attackType;
    target->add_Effect(effect);
    return effect;
}

// The shared path for moves without a do_Attack of their own. Klorelk has no carrier, so its
// damage lands inside this call; Wrap has one, so its damage goes into the bind and this call
// deals none itself.
void attack_area::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) {
        plat::log("attack: '" + myName + "' was asked to strike no target");
        return;
    }
    int damage = damage_Of(*target);
    if (row_.carrier.empty()) {
        moves::immediate_Hit(*this, *target, damage);
        return;
    }
    hand_On(target, damage);
}

attack_bernure::attack_bernure(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::BERNURE) {}

void attack_bernure::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The volley goes out before the poison is considered, and it takes its attackType before the
    // second roll below.
    hand_On(target, damage_Of(*target));
    // The chance is drawn first, so a random number is used up even when the target is already
    // poisoned. A running poison is neither stacked nor renewed.
    if (!moves::percent_Chance(20) || target->check_Effects<effects_Poison>()) return;
    // The tick is a damage roll of its own with power 20, separate from the needles' power of 30
    // in the row.
    const int tick = get_Damage(*target, POISON_POWER);
    auto poison = make_effect<effects_Poison>(target, tick);
    poison->attackType = attackType;
    target->add_Effect(poison);
}

attack_brolkask::attack_brolkask(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::BROLKASK) {}

void attack_brolkask::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    int damage = damage_Of(*target);
    // hand_On would not do here: it sets attackType after the carrier is made, too late for a bind
    // that strikes during its making. This call passes it in as an argument.
    auto bind = moves::make_Graded_Carrier(row().carrier, target, damage, attackType);
    if (bind) target->add_Effect(bind);
}

attack_beskivun::attack_beskivun(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::BESKIVUN) {}

// The tower passes over targets that carry the sprout. The flying seed is a different class, so
// do_Attack has to look for it separately.
effect_Kind attack_beskivun::one_Per_Target() { return kind_of<effects_Sprout_Beskivun>(); }

void attack_beskivun::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Leaves before the damage roll, so a wait costs no roll, and asks for another try on the next
    // frame instead of laying a second seed.
    if (target->check_Effects<effects_hit_Beskivun>()) {
        moves::retry_Next_Frame(*me);
        return;
    }
    int damage = damage_Of(*target);
    moves::deliver<effects_hit_Beskivun>(*this, target, target, me, damage);
}

attack_magnitude::attack_magnitude(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::MAGNITUDE) {}

void attack_magnitude::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // Rolled inside the call, so targets struck by one use can meet different powers. A roll of 90
    // gives power 80, and the row's power of 10 plays no part in this hit.
    const int power = moves::magnitude_Power(moves::percent_Roll());
    int damage = damage_Of(*target, power);
    target->add_Effect(make_effect<effects_shake>(target));
    moves::immediate_Hit(*this, *target, damage);
}

attack_malvirn::attack_malvirn(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::MALVIRN) {}

void attack_malvirn::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    moves::immediate_Hit(*this, *target, damage_Of(*target));
    // The blow has landed by now, so the speed drop, a chance of 10 in 100, cannot change its
    // damage. Drop and blue tint get the same length of 180.
    if (!moves::percent_Chance(10)) return;
    moves::lower_Stat(target, moves::stat::speed, ATTACK_DURATION, {}, [](const std::shared_ptr<zorv>& t) {
        t->add_Effect(make_effect<effects_color_Change>(t, 0x0099FF, 0.5, ATTACK_DURATION));
    });
}

attack_besparn::attack_besparn(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::BESPARN) {}

void attack_besparn::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // Heard, not shown: the blow has no hit clip.
    do_Damage(*target, damage_Of(*target), nullptr);
    // Frozen targets are left as they are, so a second hit does not extend the 90 frames. The
    // chance is drawn before that check.
    if (moves::percent_Chance(10) && !target->check_Effects<effects_Frozen>())
        target->add_Effect(make_effect<effects_Frozen>(target, FREEZE_FRAMES));
}

attack_vompux::attack_vompux(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::VOMPUX) {}

void attack_vompux::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The raise is looked at before the drop: a target with both loses the raise.
    if (auto raised = target->check_Effects<effects_Increase_Speed>()) {
        // Making this object is what plays the sound; it is dropped at once.
        sound_stat_change{sound_stat_change::LOWER_STAT};
        raised->remove_Me();
    } else if (!target->check_Effects<effects_Lower_Speed>()) {
        // Reached when there is neither a raise nor a drop. A raised target thus loses its raise
        // on the first hit, gets the drop on the second, and takes just damage from further hits
        // while the drop lasts.
        target->add_Effect(make_effect<effects_Lower_Speed>(target, ATTACK_DURATION));
    }
    int damage = damage_Of(*target);
    target->add_Effect(make_effect<effects>(target));
    moves::immediate_Hit(*this, *target, damage);
}

attack_vedomum::attack_vedomum(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::VEDOMUM) {}

// More than a getter: asking for the animation marks the user's profile as exploded, so call it
// just when the move is really used. The mark is set before the effect is made.
std::shared_ptr<effects> attack_vedomum::get_My_Attack_Animation() {
    auto me = user();
    if (!me) return nullptr;
    if (me->myProfile) me->myProfile->exploded = true;
    return attack_area::get_My_Attack_Animation();
}

attack_bulldoze::attack_bulldoze(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::BULLDOZE) {}

void attack_bulldoze::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The damage is rolled and dealt before the drop is laid, the other way round from Vompux.
    moves::immediate_Hit(*this, *target, damage_Of(*target));
    // No raise is looked at: a raise stays beside the drop.
    if (!target->check_Effects<effects_Lower_Speed>())
        target->add_Effect(make_effect<effects_Lower_Speed>(target, ATTACK_DURATION));
    target->add_Effect(make_effect<effects_shake_vertical>(target));
}

attack_earthquake::attack_earthquake(const std::shared_ptr<zorv>& user) : attack_area(user, finder_Attacks::EARTHQUAKE) {}

// The target passed in is ignored, since the level's list already holds it. Without a user or a
// level there is no list to walk, and nothing happens.
void attack_earthquake::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    auto level = me->level();
    if (!level) return;
    // A copy: an enemy that faints leaves the live list at once, and the one behind it must
    // not be skipped.
    const std::vector<std::shared_ptr<zorv>> struck = level->enemyList;
    // The copy holds shared pointers, so an enemy taken off the field by an earlier hit still
    // exists when its turn comes.
    for (const auto& enemy : struck) {
        if (!enemy) continue;
        enemy->new_Hit_Me(me);
        int damage = get_Damage(*enemy);
        enemy->add_Effect(make_effect<effects_shake>(enemy));
        moves::immediate_Hit(*this, *enemy, damage, false);
    }
}
