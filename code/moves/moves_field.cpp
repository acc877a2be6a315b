/*
 * Each move's do_Attack looks its user up first and returns without effect when that is gone. Rain
 * and sandstorm ask the level whether their own kind is present before adding one. The two throws
 * share attack_patch_throw, whose constructor arguments set the type, power and carrier. For the
 * three damaging moves the damage is rolled at the moment of use and travels inside the effect
 * that is made.
 */
#include "moves/moves_field.h"

#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/move_registry.h"
#include "battle/effects/path_effects.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/move_names.h"
#include "platform/assets.h"

namespace moves {

void register_field_moves() {
    move_registry::add<attack_kanvux>(finder_Attacks::KANVUX);
    move_registry::add<attack_sandstorm>(finder_Attacks::SANDSTORM);
    move_registry::add<attack_vornonik>(finder_Attacks::VORNONIK);
    move_registry::add<attack_wonvelk>(finder_Attacks::WONVELK);
}

}  // namespace moves

namespace {

// The id indexes MOVE_NAMES directly, so it must lie within that table.
std::string name_Of(int id) { return std::string(MOVE_NAMES[static_cast<std::size_t>(id)]); }

}  // namespace

attack_kanvux::attack_kanvux(const std::shared_ptr<zorv>& user) : attack(user) {
    myName = name_Of(finder_Attacks::KANVUX);
    onSelf = true;
}

void attack_kanvux::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    auto level = me ? me->level() : nullptr;
    if (!level) return;
    // Asked before the rain is made, so a refused one never holds a clip at all.
    if (level->check_Path_Effects<path_effect_kanvux>()) return;
    level->add_path_effect(std::make_shared<path_effect_kanvux>(level, me), true);
}

attack_sandstorm::attack_sandstorm(const std::shared_ptr<zorv>& user) : attack_physical(user) {
    myName = name_Of(finder_Attacks::SANDSTORM);
}

int attack_sandstorm::get_Move_Type() { return finder_Name_Cost::ROCK; }

void attack_sandstorm::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!me || !target) return;
    // Rolled before the level is asked, so a use during a running storm still rolls and still
    // spins the user; only the new storm is skipped. A storm that is laid keeps this one value and
    // the attackType read after the roll.
    const int damage = get_Damage(*target, USED_POWER);
    me->add_Effect(make_effect<effects_simple_ani_wSpin>(me, plat::assets().make_clip(moves::SANDSTORM_SPIN_CLIP)));
    auto level = me->level();
    if (!level || level->check_Path_Effects<path_effect_sandstorm>()) return;
    level->add_path_effect(std::make_shared<path_effect_sandstorm>(level, me, damage, attackType), true);
}

// The carrier name is kept as a bare pointer, so the string must outlive the move; both subclasses
// pass literals.
attack_patch_throw::attack_patch_throw(const std::shared_ptr<zorv>& user, int id, int type, int power,
                                       bool ignoreRaise, const char* carrier)
    : attack_physical(user), type_(type), power_(power), ignoreRaise_(ignoreRaise), carrier_(carrier) {
    myName = name_Of(id);
}

void attack_patch_throw::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!me || !target) return;
    const int damage = get_Damage(*target, power_, ignoreRaise_);
    auto shot = moves::make_Carrier(carrier_, me, target, damage);
    if (!shot) return;
    // Copied before the shot is added, so it already holds this roll's attackType when the user
    // receives it.
    shot->attackType = attackType;
    me->add_Effect(shot);
}

attack_vornonik::attack_vornonik(const std::shared_ptr<zorv>& user)
    : attack_patch_throw(user, finder_Attacks::VORNONIK, finder_Name_Cost::ROCK, USED_POWER, false,
                         "effects_do_vornonik") {}

// The throw rolls with the 40 given here, not with get_Move_Power, which answers 0 for this move.
attack_wonvelk::attack_wonvelk(const std::shared_ptr<zorv>& user)
    : attack_patch_throw(user, finder_Attacks::WONVELK, finder_Name_Cost::POISON, USED_POWER, true,
                         "effects_do_wonvelk") {}
