/*
 * Defines the damaging moves whose power, or whose hit itself, depends on the state of the battle:
 * markers on the target or user, candies left, direction of travel, stockpile level or earlier
 * uses. A do_Attack here typically reads that state, picks a power and passes it to strike, and a
 * few lay or end a marker before or after the hit. That order matters, because a marker changed
 * before strike is already in its new state when the damage is dealt. Reversal is the one move
 * here that carries a counter of its own from use to use; the others read their condition anew
 * each time.
 */
#include "moves/moves_special_rules.h"

#include <algorithm>

#include "battle/field/candy.h"
#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "moves/finder_Attacks.h"
#include "moves/move_conventions.h"
#include "platform/assets.h"
#include "shell/sound_stat_change.h"

namespace moves {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

constexpr carry ON = carry::on_Target;
constexpr carry FROM = carry::from_User;

// Where a do_Attack below chooses between powers, the row holds the lowest of them and the code
// repeats it as a literal: pursuit has 40 here and 80 or 40 below. Change both places together.
const damaging_Row kSpecialRules[] = {
    {.id = F::EMBER, .power = 40, .type = T::FIRE, .physical = false, .how = FROM, .carrier = "effects_hit_Ember",
     .adjusted = true, .second = 20},
    {.id = F::BUBBLE, .power = 40, .type = T::WATER, .physical = false, .how = FROM, .carrier = "effects_do_Bubble",
     .adjusted = true},
    {.id = F::SHEDAVIN, .power = 40, .type = T::ELECTRIC, .physical = false, .preClip = "gfx_paralysis",
     .look = user_Look::aura, .adjusted = true},
    {.id = F::SPIBAS, .power = 50, .type = T::WATER, .physical = false, .how = FROM, .carrier = "effects_do_Spibas",
     .adjusted = true},
    {.id = F::PURSUIT, .power = 40, .type = T::DARK, .how = ON, .carrier = "effects_hit_pursuit"},
    {.id = F::GRIRNEL, .power = 80, .type = T::DARK, .how = ON, .carrier = "effects_hit_grirnel"},
    {.id = F::LERZOSK, .power = 60, .type = T::ELECTRIC, .physical = false, .how = FROM, .carrier = "effects_hit_Lerzosk",
     .look = user_Look::aura, .adjusted = true},
    {.id = F::GELKESAV, .power = 30, .type = T::BUG, .how = ON, .carrier = "effects_hit_gelkesav"},
    {.id = F::ROLLOUT, .power = 40, .type = T::ROCK, .how = ON, .carrier = "effects_hit_rollout"},
    {.id = F::ZIVIST, .power = 60, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_zivist"},
    {.id = F::DAVERK, .power = 70, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_daverk"},
    // Its burn value counts a raised Defense.
    {.id = F::MEGERN, .power = 60, .type = T::FIRE, .how = ON, .carrier = "effects_hit_megern", .adjusted = true,
     .second = 20, .secondIgnoresRaise = false},
    {.id = F::RELTAK, .power = 60, .type = T::WATER, .physical = false, .how = FROM, .carrier = "effects_do_reltak",
     .look = user_Look::ring, .adjusted = true, .second = 20},
    {.id = F::ASSURANCE, .power = 40, .type = T::DARK, .how = ON, .carrier = "effects_hit_assurance"},
    {.id = F::DILMEND, .power = 60, .type = T::FIRE, .how = ON, .carrier = "effects_hit_dilmend", .adjusted = true,
     .second = 20},
    {.id = F::REVERSAL, .power = 20, .type = T::FIGHT, .how = ON, .carrier = "effects_hit_reversal"},
    {.id = F::GLORTAN, .power = 100, .type = T::NORMAL, .physical = false, .how = FROM, .carrier = "effects_do_glortan"},
    {.id = F::SHOMBAL, .power = 80, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_shombal"},
    {.id = F::THELVOR, .power = 20, .type = T::DARK, .how = ON, .carrier = "effects_hit_thelvor",
     .cooldown = attack_thelvor::ATTACK_COOLDOWN},
    {.id = F::PRALMIR, .power = 65, .type = T::GRASS, .physical = false, .how = ON, .carrier = "effects_hit_pralmir"},
    {.id = F::THUNDERBOLT, .power = 70, .type = T::ELECTRIC, .physical = false, .preClip = "hit_thunderbolt",
     .look = user_Look::aura, .adjusted = true},
    {.id = F::FLAIL, .power = 20, .type = T::NORMAL, .look = user_Look::shake},
    {.id = F::DINKARN, .power = 40, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_dinkarn"},
    {.id = F::KONTEDEN, .power = 40, .type = T::STEEL, .how = ON, .carrier = "effects_hit_konteden"},
    {.id = F::ACROBATICS, .power = 55, .type = T::FLYING, .how = ON, .carrier = "effects_hit_selmis",
     .look = user_Look::none},
    {.id = F::ENDEAVOR, .power = 40, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_tackle", .look = user_Look::none},
    {.id = F::FEINT, .power = 40, .type = T::NORMAL, .how = ON, .carrier = "effects_hit_sputizov"},
    {.id = F::PAYBACK, .power = 50, .type = T::DARK, .how = ON, .carrier = "effects_hit_payback"},
    {.id = F::FLAMETHROWER, .power = 60, .type = T::FIRE, .physical = false, .how = FROM,
     .carrier = "effects_hit_flamethrower", .adjusted = true, .second = 20},
    // The beam is the engine's own effect, made by the class.
    {.id = F::SARKOR, .power = 60, .type = T::WATER, .physical = false, .how = FROM, .adjusted = true},
    {.id = F::AVALANCHE, .power = 60, .type = T::ICE, .hitClip = "hit_avalanche"},
};

void lower_Cue() { sound_stat_change{sound_stat_change::LOWER_STAT}; }

// Flail's and Endeavor's power for the candies left: all, none of them but one, exactly one.
int candy_Power(const zorv& user, int all, int some, int one) {
    // Without a level there are no candies to count, so the power for a full set is used.
    auto level = user.level();
    if (!level) return all;
    const int left = get_Candy_Left(*level);
    // The full set is tested before the single candy, so a level whose total is one gives the
    // full-set power while that candy is left. For flail (20, 80, 200) and a total of five, five
    // left give 20, four give 80, one gives 200, and none left gives 80 again.
    if (left == level->get_Total_Candy()) return all;
    return left != 1 ? some : one;
}

}  // namespace

std::span<const damaging_Row> special_Rule_Table() { return kSpecialRules; }

// Counts the entries that exist and are not captured; empty slots in the list are passed over.
int get_Candy_Left(const screen_Level& level) {
    return static_cast<int>(std::count_if(level.candyList.begin(), level.candyList.end(),
                                          [](const auto& c) { return c && !c->captured; }));
}

// Ties each id of the table above to its class, so a new move needs a row and a line here.
void register_special_rule_moves() {
    move_registry::add<attack_ember>(F::EMBER);
    move_registry::add<attack_bubble>(F::BUBBLE);
    move_registry::add<attack_shedavin>(F::SHEDAVIN);
    move_registry::add<attack_spibas>(F::SPIBAS);
    move_registry::add<attack_pursuit>(F::PURSUIT);
    move_registry::add<attack_grirnel>(F::GRIRNEL);
    move_registry::add<attack_lerzosk>(F::LERZOSK);
    move_registry::add<attack_gelkesav>(F::GELKESAV);
    move_registry::add<attack_rollout>(F::ROLLOUT);
    move_registry::add<attack_zivist>(F::ZIVIST);
    move_registry::add<attack_daverk>(F::DAVERK);
    move_registry::add<attack_megern>(F::MEGERN);
    move_registry::add<attack_reltak>(F::RELTAK);
    move_registry::add<attack_assurance>(F::ASSURANCE);
    move_registry::add<attack_dilmend>(F::DILMEND);
    move_registry::add<attack_reversal>(F::REVERSAL);
    move_registry::add<attack_glortan>(F::GLORTAN);
    move_registry::add<attack_shombal>(F::SHOMBAL);
    move_registry::add<attack_thelvor>(F::THELVOR);
    move_registry::add<attack_pralmir>(F::PRALMIR);
    move_registry::add<attack_thunderbolt>(F::THUNDERBOLT);
    move_registry::add<attack_flail>(F::FLAIL);
    move_registry::add<attack_dinkarn>(F::DINKARN);
    move_registry::add<attack_konteden>(F::KONTEDEN);
    move_registry::add<attack_acrobatics>(F::ACROBATICS);
    move_registry::add<attack_endeavor>(F::ENDEAVOR);
    move_registry::add<attack_feint>(F::FEINT);
    move_registry::add<attack_payback>(F::PAYBACK);
    move_registry::add<attack_flamethrower>(F::FLAMETHROWER);
    move_registry::add<attack_sarkor>(F::SARKOR);
    move_registry::add<attack_avalanche>(F::AVALANCHE);
}

}  // namespace moves

void attack_zivist::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    int power = 60;
    // Waking the target is the price of the doubled power. The sleep is ended before the hit, so
    // the next use is back at 60 unless the target has been put to sleep again.
    if (auto sleep = target->check_Effects<effects_Sleep>()) {
        sleep->remove_Me();
        power = 120;
    }
    strike(target, power);
}

void attack_lerzosk::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The slowing is only read and stays on the target, so each hit gets 80 for as long as it
    // lasts.
    strike(target, target->check_Effects<effects_Lower_Speed>() ? 80 : 60);
}

void attack_pursuit::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target, target->turnedAround ? 80 : 40);
}

void attack_avalanche::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The doubled power is for a target that has a candy at the moment of the attack; acrobatics
    // uses the same test with 110 and 55.
    strike(target, target->myCandy ? 120 : 60);
}

void attack_acrobatics::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target, target->myCandy ? 110 : 55);
}

void attack_rollout::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Looks at the user's own Defense raise and not at the target's, which is why the user must
    // still exist here.
    strike(target, me->check_Effects<effects_Increase_Defense>() ? 80 : 40);
}

void attack_payback::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The speed raise is left in place, unlike in the moves that cancel it, so the higher power
    // holds for as long as the target stays raised.
    strike(target, target->check_Effects<effects_Increase_Speed>() ? 100 : 50);
}

void attack_konteden::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target, target->check_Effects<effects_Increase_Speed>() ? 100 : 40);
}

void attack_pralmir::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Seven uses in ten skip this block and only strike. In the other three the Attack marker is
    // settled before the hit.
    if (moves::percent_Chance(30)) {
        // A target that is already lowered gets neither a second marker nor the damage; the user
        // retries, and the chance is rolled afresh when it attacks again.
        if (target->check_Effects<effects_Lower_Attack>()) {
            moves::retry_Next_Frame(*me);
            return;
        }
        // A raised Attack is ended in place of laying the lowering, and the hit follows in both
        // cases.
        if (auto raised = target->check_Effects<effects_Increase_Attack>()) {
            moves::lower_Cue();
            raised->remove_Me();
        } else {
            target->add_Effect(make_effect<effects_Lower_Attack>(target, 18));
        }
    }
    strike(target);
}

void attack_assurance::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // One entry in the list is not enough, since it may be the one the attacking tower made for
    // this very use. The target must also have lost life, so two attackers listed on an undamaged
    // target still give 1.
    const bool twice = target->hit_Me_List.size() > 1 && target->life < target->totalLife;
    strike(target, 0, false, twice ? 2 : 1);
}

// Works only against a protected target: without the marker there is neither damage nor any other
// change. The protection is ended before strike, so the hit lands on a target that no longer has
// it.
void attack_feint::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    auto guard = target->check_Effects<effects_protect>();
    if (!guard) return;
    guard->remove_Me();
    strike(target);
}

void attack_grirnel::do_Attack(const std::shared_ptr<zorv>& target) {
    // The opposite of pursuit, which gains power against a target that has turned around: here
    // such a target is not hit at all.
    if (!target || target->turnedAround) return;
    strike(target);
}

void attack_shombal::do_Attack(const std::shared_ptr<zorv>& target) {
    // One use in four ends here with no damage and no retry.
    if (!target || !moves::percent_Chance(75)) return;
    strike(target);
}

// Power follows the stockpile level, 100, 200 or 300, and with no level laid the use does nothing.
// The marker is only read here, so this method does not spend the stockpile.
void attack_glortan::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    int power = 0;
    if (me->check_Effects<effects_stockpile_1>()) {
        power = 100;
    } else if (me->check_Effects<effects_stockpile_2>()) {
        power = 200;
    } else if (me->check_Effects<effects_stockpile_3>()) {
        power = 300;
    }
    if (power) strike(target, power);
}

void attack_daverk::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // The 70 repeats the row's power because the argument has to be filled to reach the flag after
    // it, which is true for this move.
    strike(target, 70, true);
}

namespace {

// After the immediate electric hit: a target already slowed is left alone; else 10% either
// cancels a speed raise or paralyses.
void electric_Paralysis(const std::shared_ptr<zorv>& target) {
    // Tests the speed marker, where thaduk tests for paralysis, so a target slowed by another move
    // is spared as well. The test comes before the roll.
    if (target->check_Effects<effects_Lower_Speed>()) return;
    if (!moves::percent_Chance(10)) return;
    if (auto raised = target->check_Effects<effects_Increase_Speed>()) {
        moves::lower_Cue();
        raised->remove_Me();
        return;
    }
    target->add_Effect(make_effect<effects_Paralysis>(target));
}

}  // namespace

void attack_thunderbolt::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    electric_Paralysis(target);
}

void attack_shedavin::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    strike(target);
    electric_Paralysis(target);
}

attack_gelkesav::attack_gelkesav(const std::shared_ptr<zorv>& user)
    : attack_damaging(user, finder_Attacks::GELKESAV) {}

// Tells whether this tower was on the target's list before the present use. A user that is null or
// not a tower gives false. On the first use the tower has just entered itself on its current
// target, so the answer is false and the power 30; on a later use enteredNow no longer holds and
// the answer is true, giving 60. For a target that is not the tower's current one, being on the
// list is enough.
bool attack_gelkesav::already_Hit_You(const zorv& target, const std::shared_ptr<zorv>& user) {
    auto tower = std::dynamic_pointer_cast<zorv_Tower>(user);
    if (!tower) return false;
    const auto& list = target.hit_Me_List;
    if (std::find(list.begin(), list.end(), user) == list.end()) return false;
    // The entry the tower made for this use does not count.
    return !(tower->currentTarget.lock().get() == &target && tower->enteredNow);
}

void attack_gelkesav::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    // Asked before the hit is dealt, so the answer rests on the list as it stands when the attack
    // begins.
    strike(target, already_Hit_You(*target, user()) ? 60 : 30);
}

attack_flail::attack_flail(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::FLAIL) {}

void attack_flail::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Weakest while all candies are there and ten times as strong when a single one is left.
    strike(target, moves::candy_Power(*me, 20, 80, 200));
}

attack_endeavor::attack_endeavor(const std::shared_ptr<zorv>& user)
    : attack_damaging(user, finder_Attacks::ENDEAVOR) {}

void attack_endeavor::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // Starts higher than flail but climbs less, from 40 through 120 to 150.
    strike(target, moves::candy_Power(*me, 40, 120, 150));
}

attack_reversal::attack_reversal(const std::shared_ptr<zorv>& user)
    : attack_damaging(user, finder_Attacks::REVERSAL) {}

void attack_reversal::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target) return;
    const int power = 20 * howManyTimesUsed;
    // The counter runs from 1 to 6 and then starts over, so successive uses have power 20, 40, 60,
    // 80, 100, 120 and again 20. It belongs to the move and not to the target, so changing targets
    // does not reset it. A call without a target returns earlier and does not advance it.
    if (++howManyTimesUsed == 7) howManyTimesUsed = 1;
    strike(target, power);
}

attack_thelvor::attack_thelvor(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::THELVOR) {}

void attack_thelvor::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // The same rule as in pralmir but without a roll: while the lowering lasts, the move deals no
    // damage to that target and the user retries.
    if (target->check_Effects<effects_Lower_Attack>()) {
        moves::retry_Next_Frame(*me);
        return;
    }
    // Ending a raise takes the place of the lowering, so a raised target is only brought back to
    // normal by this use and can be lowered by the next.
    if (auto raised = target->check_Effects<effects_Increase_Attack>()) {
        moves::lower_Cue();
        raised->remove_Me();
    } else {
        target->add_Effect(make_effect<effects_Lower_Attack>(target, ATTACK_DURATION));
    }
    strike(target);
}

attack_dinkarn::attack_dinkarn(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::DINKARN) {}

void attack_dinkarn::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // The hit comes before the raise is laid, so a use that starts without the raise has power 40,
    // and only later uses while it lasts get 80.
    strike(target, me->check_Effects<effects_Increase_Defense>() ? 80 : 40);
    // A running raise is not extended. It has to end before a use can lay a new one, and that use
    // hits with 40 again.
    if (me->check_Effects<effects_Increase_Defense>()) return;
    // A lowered Defense is lifted in place of the raise, so the next use still has power 40 and is
    // the one that lays the raise.
    if (auto lowered = me->check_Effects<effects_Lower_Defense>()) {
        sound_stat_change{sound_stat_change::INCREASE_STAT};
        lowered->remove_Me();
        return;
    }
    me->add_Effect(make_effect<effects_Increase_Defense>(me, ATTACK_DURATION));
}

attack_sarkor::attack_sarkor(const std::shared_ptr<zorv>& user) : attack_damaging(user, finder_Attacks::SARKOR) {}

void attack_sarkor::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!target || !me) return;
    // The damage is fixed now, from the state of both sides at the moment of firing, and travels
    // with the beam as a plain number.
    const int damage = damage_Of(*target);
    // The beam is given to the user, with the target passed along as its aim, unlike the statuses
    // that are delivered to the target itself.
    moves::deliver<effects_beam>(*this, me, me, target, damage, plat::assets().make_clip("hit_sarkor"), false);
}
