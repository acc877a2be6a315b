/*
 * Writes a move's cooldowns to its user and works out what a damaging move does to one target. An
 * immediate strike goes from do_Attack through get_Damage to do_Damage, which hands the amount and
 * a hit clip to the target's take_Damage. get_Damage combines both records' stats with the
 * same-type bonus, the type chart and the markers on the target. It leaves the effectiveness in
 * attackType, which do_Damage passes on, so the roll has to come before the damage is dealt.
 */
#include "battle/effects/attack.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/random.h"

attack::attack(const std::shared_ptr<zorv>& user) : myParent(user) {}

attack::~attack() = default;

void attack::set_Up() {
  if (auto u = user()) {
    u->coolDown = get_coolDown();
    u->currentCoolDown = get_Initial_CoolDown();
  }
}

attack_physical::attack_physical(const std::shared_ptr<zorv>& user) : attack(user) { myName = "Tackle"; }

int attack_physical::get_Move_Type() { return finder_Name_Cost::NORMAL; }

void attack_physical::do_Attack(const std::shared_ptr<zorv>& target) {
  if (!target) {
    plat::log("attack: '" + myName + "' was asked to strike no target");
    return;
  }
  int damage = get_Damage(*target);
  do_Damage(*target, damage, get_Target_Hit_Animation(target));
}

std::shared_ptr<effects> attack_physical::get_My_Attack_Animation() {
  auto u = user();
  return u ? make_effect<effects>(u) : nullptr;
}

std::shared_ptr<effects> attack_physical::get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) {
  if (!target) return nullptr;
  return make_effect<effects_simple_ani>(target, effect_Clip(*target, "gfx_hit"));
}

void attack_physical::do_Damage(zorv& target, int amount, std::shared_ptr<effects> hitEffect, bool playSound) {
  target.take_Damage(amount, std::move(hitEffect), attackType, playSound);
}

int attack_physical::get_Damage(zorv& target, int power, bool ignoreDefenceRaise) {
  auto u = user();
  // This early return leaves attackType untouched: NaN on a move that has never rolled, otherwise
  // the value from its previous target.
  if (!u || !u->myProfile || !target.myProfile) {
    plat::log("attack: '" + myName + "' rolled damage without a user or a record; no damage");
    return 0;
  }
  const profile_zorv& me = *u->myProfile;
  const profile_zorv& them = *target.myProfile;

  int type = get_Move_Type();
  if (power == 0) power = get_Move_Power();
  double stab = check_Stab(type);
  // Kept in the member as well as used below, because do_Damage reads it later. Rolling against
  // another target in between would replace it.
  attackType = check_Weakness(type, them, target);

  bool physical = is_Physical();
  double attackBase = physical ? me.base_Attack : me.base_Special_Attack;
  double attackMod = physical ? me.mod_Attack : me.mod_Special_Attack;
  double defenceBase = physical ? them.base_Defense : them.base_Special_Defense;
  double defenceMod = physical ? them.mod_Defense : them.mod_Special_Defense;
  // Only a raise is ignored: a multiplier of 1.5 becomes 1, while a lowered 0.5 still helps the
  // attacker.
  if (ignoreDefenceRaise && defenceMod > 1) defenceMod = 1;

  // Each store into an int is a truncation, carried in doubles so that no step overflows at
  // the top of the int range (a stat from a damaged slot or a trade can be that large); only
  // the result is brought into the int range. Every step is non-decreasing in the attack
  // and non-increasing in the defence, so the damage is too.
  auto store = [](double v) { return std::isnan(v) ? 0.0 : std::trunc(v); };
  // Example with level 20 on both sides, base stats of 50, multipliers of 1 and power 50: A is 50
  // * 2 * 20 / 100 = 20, plus 5 = 25, and D comes to 25 the same way.
  double A = store(attackBase * 2 * me.level / 100);
  A = A + 5;
  A = store(A * normalize_Mod(attackMod));
  double D = store(defenceBase * 2 * them.level / 100);
  D = D + 5;
  // The floor of 1 keeps the division below from meeting zero or a negative number, which a
  // negative stat or a NaN turned into 0 by store would otherwise bring.
  D = std::max(1.0, store(D * normalize_Mod(defenceMod)));

  // Continuing the example: 2 * 20 / 5 = 8, plus 2 = 10; 10 * 25 * 50 / 25 = 500; 500 / 50 = 10,
  // plus 2 = 12. The same-type bonus makes it 18 and an effectiveness of 2 makes it 36. The
  // truncation after each step is part of the result, so merging steps can shift the damage by a
  // point or more.
  double d = store(2.0 * me.level / 5);
  d = d + 2;
  d = store(d * A * power / D);
  d = store(d / 50.0);
  d = d + 2;
  d = store(d * stab);
  d = store(d * attackType);

  // A draw of 0.049 gives a roll of 5 and is critical at a crit_Chance of 5; a draw of 0.05 gives
  // 6 and is not. The roll is made even at zero effectiveness, where the clip can play although
  // the doubled damage is still 0.
  int roll = trunc_int(plat::random().next() * 100 + 1);
  if (roll <= me.crit_Chance) {
    auto clip = effect_Clip(*u, "hit_Crit");
    // Read before the clip is moved into the effect below, since the order in which call arguments
    // are evaluated is not fixed.
    int frames = clip->total_frames();
    u->add_Effect(make_effect<effects_simple_ani_wTimer>(u, std::move(clip), frames));
    d = d * 2;
  }

  // Halved after the critical doubling, so a critical 72 lands as 36. Special moves skip this
  // marker.
  if (physical && target.check_Effects<effects_Reflect>()) d = store(d / 2.0);
  // A damaged record can drive the sum below zero; the lower bound keeps a strike from passing on
  // a negative amount.
  return std::max(0, trunc_int(d));
}

double attack_physical::check_Stab(int type) {
  auto u = user();
  if (!u || !u->myProfile) return 1;
  const auto& types = u->myProfile->types;
  return std::find(types.begin(), types.end(), type) != types.end() ? 1.5 : 1;
}

// Multiplies one chart cell per type of the target, so a target without types gives 1. A lifted
// target zeroes GROUND moves whatever its types, and for other moves each zero cell counts as 1:
// ELECTRIC against a lifted GROUND type is neutral.
double attack_physical::check_Weakness(int type, const profile_zorv& targetRecord, zorv& target) {
  bool lifted = target.check_Effects<effects_hit_telekinesis>() != nullptr;
  double factor = 1;
  for (int t : targetRecord.types) {
    double f;
    if (type == finder_Name_Cost::GROUND && lifted) {
      f = 0;
    } else {
      f = check_Types(type, t);
      if (f == 0 && lifted) f = 1;
    }
    factor *= f;
  }
  // A marker replaces the whole product, not just the cell that was zero. NORMAL against GHOST and
  // ROCK is 0 * 0.5 = 0, and with the marker it becomes 1, not 0.5. A GROUND move zeroed by
  // lifting can also be restored here.
  if (factor == 0 && check_Kregelk(targetRecord, target)) factor = 1;
  if (factor == 0 && check_Prarin(targetRecord, target)) factor = 1;
  if (factor == 0 && check_Gravity(targetRecord, target)) factor = 1;
  return factor;
}

namespace {

constexpr int kTypes = 17;
constexpr double H = 0.5;  // not very effective
constexpr double S = 2;    // super effective
constexpr double O = 0;    // no effect

// Attacking type by row, defending type by column, both in type-id order:
// GRASS POISON WATER FIRE NORMAL FLYING BUG GHOST STEEL ROCK ELECTRIC ICE FIGHT GROUND DRAGON DARK PHYSIC
constexpr std::array<std::array<double, kTypes>, kTypes> kChart = {{
    /* GRASS    */ {H, H, S, H, 1, H, H, 1, H, S, 1, 1, 1, S, H, 1, 1},
    /* POISON   */ {S, H, 1, 1, 1, 1, 1, H, O, H, 1, 1, 1, H, 1, 1, 1},
    /* WATER    */ {H, 1, H, S, 1, 1, 1, 1, 1, S, 1, 1, 1, S, H, 1, 1},
    /* FIRE     */ {S, 1, H, H, 1, 1, S, 1, S, H, 1, S, 1, 1, H, 1, 1},
    /* NORMAL   */ {1, 1, 1, 1, 1, 1, 1, O, H, H, 1, 1, 1, 1, 1, 1, 1},
    /* FLYING   */ {S, 1, 1, 1, 1, 1, S, 1, H, H, H, 1, S, 1, 1, 1, 1},
    /* BUG      */ {S, H, 1, H, 1, H, 1, H, H, 1, 1, 1, H, 1, 1, S, S},
    /* GHOST    */ {1, 1, 1, 1, O, 1, 1, S, H, 1, 1, 1, 1, 1, 1, H, S},
    /* STEEL    */ {1, 1, H, H, 1, 1, 1, 1, H, S, H, S, 1, 1, 1, 1, 1},
    /* ROCK     */ {1, 1, 1, S, 1, S, S, 1, H, 1, 1, S, H, H, 1, 1, 1},
    /* ELECTRIC */ {H, 1, S, 1, 1, S, 1, 1, 1, 1, H, 1, 1, O, H, 1, 1},
    /* ICE      */ {S, 1, H, H, 1, S, 1, 1, H, 1, 1, H, 1, S, S, 1, 1},
    /* FIGHT    */ {1, H, 1, 1, S, H, H, O, S, S, 1, S, 1, 1, 1, S, H},
    /* GROUND   */ {H, S, 1, S, 1, O, H, 1, S, S, S, 1, 1, 1, 1, 1, 1},
    /* DRAGON   */ {1, 1, 1, 1, 1, 1, 1, 1, H, 1, 1, 1, 1, 1, S, 1, 1},
    /* DARK     */ {1, 1, 1, 1, 1, 1, 1, S, H, 1, 1, 1, H, 1, 1, H, S},
    /* PHYSIC   */ {1, S, 1, 1, 1, 1, 1, 1, H, 1, 1, 1, S, 1, 1, O, H},
}};

bool has_Type(const profile_zorv& record, int type) {
  return std::find(record.types.begin(), record.types.end(), type) != record.types.end();
}

}  // namespace

double attack_physical::check_Types(int attackingType, int defendingType) {
  // A type id outside the chart (a damaged record) is neutral.
  if (attackingType < 1 || attackingType > kTypes || defendingType < 1 || defendingType > kTypes) return 1;
  // Type ids start at 1 and array indexes at 0. WATER (3) attacking FIRE (4) reads row 2, column
  // 3, which is 2.
  return kChart[attackingType - 1][defendingType - 1];
}

// NaN fails both comparisons and comes back unchanged; get_Damage relies on its store step to turn
// the product into 0.
double attack_physical::normalize_Mod(double mod) {
  if (mod > 4) return 4;
  if (mod < 0.25) return 0.25;
  return mod;
}

// Like the two checks below, this needs both the type and its marker on the target. It does not
// ask which type caused the zero.
bool attack_physical::check_Kregelk(const profile_zorv& targetRecord, zorv& target) {
  return has_Type(targetRecord, finder_Name_Cost::GHOST) && target.check_Effects<effects_kregelk>();
}

bool attack_physical::check_Prarin(const profile_zorv& targetRecord, zorv& target) {
  return has_Type(targetRecord, finder_Name_Cost::DARK) && target.check_Effects<effects_prarin>();
}

bool attack_physical::check_Gravity(const profile_zorv& targetRecord, zorv& target) {
  return has_Type(targetRecord, finder_Name_Cost::FLYING) && target.check_Effects<effects_gravity>();
}
