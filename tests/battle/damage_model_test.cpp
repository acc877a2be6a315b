// The damage formula, the type chart and the markers that change effectiveness.
#include <cmath>
#include <limits>
#include <map>
#include <set>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle_fixture.h"
#include "data/trunc_int.h"
#include "platform/log.h"

namespace battle_test {
namespace {

// One row of the table, filled by position, so the order of the fields is part of the table's
// format. The stats are base values that the formula scales by level: base 49 at level 10 becomes
// trunc(2 * 49 * 10 / 100) + 5 = 14.
struct damage_Case {
  const char* what;
  int userLevel, attackStat;
  double attackMod;
  std::vector<int> userTypes;
  int targetLevel, defenceStat;
  double defenceMod;
  std::vector<int> targetTypes;
  int moveType, power;
  bool ignoreDefenceRaise;
  double critChance;
  int damage;
  double effectiveness;
};

// First row: A and D are both 14, the level part is 2 * 10 / 5 + 2 = 6, and 6 * 14 * 50 / 14 =
// 300; 300 / 50 + 2 = 8, times 1.5 for a move of the user's own type is 12. Raised by half, A is
// 21: 450 / 50 + 2 = 11, times 1.5 is 16.5, cut to 16. In the row without types the bonus falls
// away and 8 remains.
const damage_Case kDamage[] = {
    {"same type, neutral", 10, 49, 1, {T::NORMAL}, 10, 49, 1, {T::WATER}, T::NORMAL, 50, false, 6, 12, 1},
    {"attack raised by half", 10, 49, 1.5, {T::NORMAL}, 10, 49, 1, {T::WATER}, T::NORMAL, 50, false, 6, 16, 1},
    {"defence raised fourfold, resisted", 5, 52, 1, {T::FIRE}, 5, 43, 4, {T::WATER}, T::FIRE, 40, false, 6, 1, 0.5},
    {"the same, raise ignored", 5, 52, 1, {T::FIRE}, 5, 43, 4, {T::WATER}, T::FIRE, 40, true, 6, 3, 0.5},
    {"a lowered defence still counts when raises are ignored", 5, 52, 1, {T::FIRE}, 5, 43, 0.5, {T::WATER}, T::FIRE,
     40, true, 6, 7, 0.5},
    {"level 1, doubly resisted", 1, 10, 1, {T::WATER}, 1, 10, 1, {T::FIRE, T::POISON}, T::GRASS, 50, false, 6, 1, 0.25},
    {"doubly weak", 10, 49, 1, {T::WATER}, 10, 49, 1, {T::GRASS, T::BUG}, T::FIRE, 50, false, 6, 32, 4},
    {"multiplier 8 counts as 4", 10, 49, 8, {T::NORMAL}, 10, 49, 1, {T::WATER}, T::NORMAL, 50, false, 6, 39, 1},
    {"multiplier 0.1 counts as 0.25", 10, 49, 1, {T::NORMAL}, 10, 49, 0.1, {T::WATER}, T::NORMAL, 50, false, 6, 45, 1},
    {"immune: zero damage", 10, 49, 1, {T::NORMAL}, 10, 49, 1, {T::GHOST}, T::NORMAL, 50, false, 6, 0, 0},
    {"a target without types is neutral", 10, 49, 1, {}, 10, 49, 1, {}, T::NORMAL, 50, false, 6, 8, 1},
    {"critical chance 100 doubles", 10, 49, 1, {T::NORMAL}, 10, 49, 1, {T::WATER}, T::NORMAL, 50, false, 100, 24, 1},
};

class DamageModel : public Field, public ::testing::WithParamInterface<damage_Case> {};

// The ignore flag drops a raise but keeps a lowering. In the fire rows A is 10, D is 9 and the
// level part 4. Raised fourfold, D is 36: 1600 / 36 / 50 gives 0, plus 2, times 1.5 and 0.5 is cut
// to 1. Ignoring the raise, 1600 / 9 / 50 gives 3, plus 2, and ends at 3. Halved, D is cut to 4: 8
// + 2 = 10, which ends at 7.
TEST_P(DamageModel, WorkedExamples) {
  const auto& c = GetParam();
  auto userRec = record(c.userLevel, c.attackStat, 0, {});
  userRec->types = c.userTypes;
  userRec->mod_Attack = c.attackMod;
  userRec->crit_Chance = c.critChance;
  auto targetRec = record(c.targetLevel, 0, c.defenceStat, {});
  targetRec->types = c.targetTypes;
  targetRec->mod_Defense = c.defenceMod;
  auto user = creature(userRec, 0, 0, false);
  auto target = creature(targetRec);
  auto move = make_attack<test_Move>(user, c.moveType, c.power);

  // Power 0 asks for the move's own power, the one given to make_attack above.
  EXPECT_EQ(move->get_Damage(*target, 0, c.ignoreDefenceRaise), c.damage) << c.what;
  // Has to come after get_Damage, which is what writes attackType.
  EXPECT_EQ(move->attackType, c.effectiveness) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, DamageModel, ::testing::ValuesIn(kDamage));

// A stat read from a damaged slot or a trade can be anything up to INT_MAX; no step of the
// formula may overflow (this runs under the sanitizers too).
TEST_F(Field, DamageAtTheTopOfTheRangeStaysNonNegativeAndMonotone) {
  constexpr int MAX = std::numeric_limits<int>::max();
  // Must stay in ascending order, because each result is compared with the one for the edge before
  // it.
  const int edges[] = {0, 1, 5, 10, 49, 255, 1000, 1 << 20, MAX / 100, MAX / 2, MAX - 5, MAX - 1, MAX};
  struct Setting {
    const char* what;
    int level;
    double mod;
    bool physical;
    // Sets the chance to 100 or 0 below, so the critical is certain or ruled out and the results
    // don't depend on the random source.
    bool crit;
  } settings[] = {
      {"level 10, plain", 10, 1, true, false},
      {"level 100, raised fourfold, critical", 100, 4, true, true},
      {"top level, lowered, special", MAX, 0.25, false, false},
  };
  auto damage = [&](const Setting& s, int attack, int defence) {
    auto userRec = record(s.level, attack, 0, {T::WATER});
    // The same multiplier goes to both sides and to both kinds of stat, so one setting serves the
    // physical and the special path.
    userRec->mod_Attack = userRec->mod_Special_Attack = s.mod;
    userRec->crit_Chance = s.crit ? 100 : 0;
    auto targetRec = record(s.level, 0, defence, {T::WATER});
    targetRec->mod_Defense = targetRec->mod_Special_Defense = s.mod;
    auto user = creature(userRec, 0, 0, false);
    auto target = creature(targetRec);
    auto move = make_attack<test_Move>(user, T::NORMAL, 250, s.physical);
    return move->get_Damage(*target);
  };
  for (const auto& s : settings) {
    SCOPED_TRACE(s.what);
    // Each edge is tried as attack against a fixed defence and as defence against a fixed attack;
    // the fixed value MAX adds the pairs where both stats are at the top.
    for (int fixed : {10, MAX}) {
      // Start values that any non-negative damage passes, so the first edge is compared without a
      // special case.
      int lastByAttack = -1, lastByDefence = MAX;
      for (int v : edges) {
        SCOPED_TRACE(testing::Message() << "fixed " << fixed << ", edge " << v);
        const int byAttack = damage(s, v, fixed), byDefence = damage(s, fixed, v);
        EXPECT_GE(byAttack, 0);
        EXPECT_GE(byDefence, 0);
        EXPECT_GE(byAttack, lastByAttack) << "a higher attack never does less";
        EXPECT_LE(byDefence, lastByDefence) << "a higher defence never lets more through";
        lastByAttack = byAttack;
        lastByDefence = byDefence;
      }
    }
  }
  // Worked through the formula at level 10, power 250, no bonus: A = 429496734, D = 7, d = 6.
  EXPECT_EQ(damage(settings[0], MAX, 10), trunc_int(std::trunc(6.0 * 429496734 * 250 / 7) / 50) + 2);
  // A is 7 here and D huge, so the quotient is cut to 0 and the constant 2 of the formula is all
  // that remains.
  EXPECT_EQ(damage(settings[0], 10, MAX), 2) << "the smallest damage of a hit that lands";
}

TEST_F(Field, AttackTypeIsUnsetUntilTheFirstRoll) {
  auto user = creature(0, 0, false);
  auto target = creature();
  auto move = make_attack<test_Move>(user, T::NORMAL);
  // The unset value is NaN, which is unequal even to itself, so it needs isnan instead of a
  // comparison.
  EXPECT_TRUE(std::isnan(move->attackType));
  move->get_Damage(*target);
  EXPECT_EQ(move->attackType, 1);
}

TEST_F(Field, ExplicitPowerZeroMeansTheMovesOwnPower) {
  auto user = creature(record(10, 49, 49, {T::NORMAL}), 0, 0, false);
  auto target = creature();
  auto move = make_attack<test_Move>(user, T::NORMAL, 50);
  EXPECT_EQ(move->get_Damage(*target, 0), 12);
  // Power 100 doubles the middle part: 6 * 14 * 100 / 14 / 50 = 12, plus 2 is 14, times 1.5 is 21.
  // The constant 2 is why the result isn't simply twice 12.
  EXPECT_EQ(move->get_Damage(*target, 100), 21);
}

TEST_F(Field, CriticalRollIsMadeOnEveryCallAndPlaysOnTheUser) {
  auto userRec = record(10, 49, 49, {T::NORMAL});
  auto user = creature(userRec, 0, 0, false);
  auto target = creature();
  auto ghost = creature(record(10, 49, 49, {T::GHOST}));
  auto move = make_attack<test_Move>(user, T::NORMAL);

  int rolls = 0;
  // A counting source shows how often the formula draws. A draw r becomes a roll of 1 to 100, and
  // a roll at or below the chance is critical: 0.05 gives 6, which just meets the default 6, and
  // 0.06 gives 7, which misses.
  plat::random().set_source([&] {
    ++rolls;
    return 0.05;  // rolls 6: critical at the default chance
  });
  EXPECT_EQ(move->get_Damage(*target), 24);
  EXPECT_EQ(rolls, 1);
  auto crit = user->check_Effects<effects_simple_ani_wTimer>();
  ASSERT_NE(crit, nullptr);
  EXPECT_EQ(crit->gfx->asset_name(), "hit_Crit");
  // The effect ends with the last frame of its clip, so the clip plays through once.
  EXPECT_EQ(crit->stepEndTime, crit->gfx->total_frames());
  EXPECT_TRUE(target->effect_List.empty()) << "the critical clip plays on the user, not the target";

  plat::random().set_source([&] {
    ++rolls;
    return 0.06;  // rolls 7
  });
  EXPECT_EQ(move->get_Damage(*target), 12);

  // Rolled also when the damage is 0.
  EXPECT_EQ(move->get_Damage(*ghost), 0);
  // One roll for each of the three calls so far. Skipping the roll for an immune target would
  // shift the random sequence for whatever is drawn next.
  EXPECT_EQ(rolls, 3);

  // The lowest possible roll is 1, so a chance of 0 can never be met.
  userRec->crit_Chance = 0;
  plat::random().set_source([] { return 0.0; });  // rolls 1
  EXPECT_EQ(move->get_Damage(*target), 12);
}

TEST_F(Field, ReflectHalvesPhysicalDamageOnlyAfterTheCriticalRoll) {
  auto userRec = record(10, 49, 49, {T::NORMAL});
  auto user = creature(userRec, 0, 0, false);
  auto target = creature();
  target->add_Effect(make_effect<effects_Reflect>(target, 90));
  auto physical = make_attack<test_Move>(user, T::NORMAL, 50, true);
  auto special = make_attack<test_Move>(user, T::NORMAL, 50, false);

  // 12 halved. The special move beside it keeps its 12, as the marker looks at the kind of move
  // and not at its type.
  EXPECT_EQ(physical->get_Damage(*target), 6);
  EXPECT_EQ(special->get_Damage(*target), 12);
  userRec->crit_Chance = 100;
  // The critical is still rolled and doubles 12 to 24, which Reflect then halves; the marker
  // neither blocks the critical nor is skipped by it.
  EXPECT_EQ(physical->get_Damage(*target), 12);
}

TEST_F(Field, SpecialMovesUseTheSpecialStats) {
  // The physical stats are 0 on both sides to make a mix-up visible: read by mistake, they would
  // give A = 5 * 4 = 20 and D = 5, and so 39 in place of 12.
  auto userRec = record(10, 0, 0, {T::NORMAL});
  userRec->base_Special_Attack = 49;
  userRec->mod_Attack = 4;  // ignored by a special move
  auto targetRec = record(10, 0, 0, {T::WATER});
  targetRec->base_Special_Defense = 49;
  auto user = creature(userRec, 0, 0, false);
  auto target = creature(targetRec);
  EXPECT_EQ(make_attack<test_Move>(user, T::NORMAL, 50, false)->get_Damage(*target), 12);
}

// Effectiveness with the markers that lift immunities.
struct weakness_Case {
  const char* what;
  int moveType;
  std::vector<int> targetTypes;
  std::vector<std::string> markers;
  double factor;
};

// Two kinds of lift differ once a second type is involved. Telekinesis takes out just the zero: a
// fighting move on ghost and rock goes from 0 * 2 to 2. Kregelk, prarin and gravity replace the
// whole product by 1: ground on flying and fire is 1 and not fire's 2, and fighting on ghost and
// poison is 1 and not 0.5. Telekinesis also adds a zero of its own against ground moves, which
// gravity removes for flying targets alone.
const weakness_Case kWeakness[] = {
    {"ghost immune to normal", T::NORMAL, {T::GHOST}, {}, 0},
    {"telekinesis lifts an immunity", T::NORMAL, {T::GHOST}, {"telekinesis"}, 1},
    {"telekinesis keeps the other factors", T::FIGHT, {T::GHOST, T::ROCK}, {"telekinesis"}, 2},
    {"ground misses a lifted target of any type", T::GROUND, {T::FIRE}, {"telekinesis"}, 0},
    {"ground against flying", T::GROUND, {T::FLYING}, {}, 0},
    {"gravity grounds a flying target", T::GROUND, {T::FLYING}, {"gravity"}, 1},
    {"gravity lifts telekinesis's zero on a flying target", T::GROUND, {T::FLYING, T::FIRE}, {"telekinesis", "gravity"}, 1},
    {"gravity does nothing for a target that is not flying", T::GROUND, {T::FIRE}, {"telekinesis", "gravity"}, 0},
    {"kregelk makes the whole factor 1", T::FIGHT, {T::GHOST, T::POISON}, {"kregelk"}, 1},
    {"prarin and gravity leave a ghost immune", T::NORMAL, {T::GHOST}, {"prarin", "gravity"}, 0},
    {"prarin on a dark target", T::PHYSIC, {T::DARK}, {"prarin"}, 1},
    {"prarin makes the whole factor 1, not the poison half's 2", T::PHYSIC, {T::DARK, T::POISON}, {"prarin"}, 1},
    {"the lift makes the whole factor 1, not only the immune part", T::FIGHT, {T::GHOST, T::NORMAL}, {"kregelk"}, 1},
    {"no zero, no lift", T::FIRE, {T::WATER, T::GHOST}, {"kregelk"}, 0.5},
};

class Weakness : public Field, public ::testing::WithParamInterface<weakness_Case> {};

TEST_P(Weakness, Markers) {
  const auto& c = GetParam();
  auto user = creature(0, 0, false);
  auto targetRec = record(10, 49, 49, {});
  targetRec->types = c.targetTypes;
  auto target = creature(targetRec);
  for (const auto& m : c.markers) {
    // Turns a name from the table into an effect. A new marker name needs its own line here, or e
    // stays null. The durations play no part, since no tick runs before the check.
    std::shared_ptr<effects> e;
    if (m == "telekinesis") e = make_effect<effects_hit_telekinesis>(target, 90);
    if (m == "kregelk") e = make_effect<effects_kregelk>(target, 360);
    if (m == "prarin") e = make_effect<effects_prarin>(target, 360);
    if (m == "gravity") e = make_effect<effects_gravity>(target, 360);
    target->add_Effect(e);
  }
  auto move = make_attack<test_Move>(user, c.moveType);
  // The factors are products of 0, 0.5, 1 and 2, which a double holds exactly, so plain equality
  // is enough.
  EXPECT_EQ(move->check_Weakness(c.moveType, *targetRec, *target), c.factor) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Weakness, ::testing::ValuesIn(kWeakness));

// The chart, transcribed independently of the engine's table: per attacking type, the
// types it hits twice as hard, half as hard and not at all.
TEST(TypeChart, EveryPairAsTheChartGivesIt) {
  struct row {
    int attacking;
    std::set<int> twice, half, none;
  };
  // One row for each of the 17 attacking types. A pair in none of the three sets counts as
  // neutral, so a forgotten entry shows up as a wanted 1 against the engine's value.
  const row kRows[] = {
      {T::GRASS, {T::WATER, T::ROCK, T::GROUND}, {T::GRASS, T::POISON, T::FIRE, T::FLYING, T::BUG, T::STEEL, T::DRAGON}, {}},
      {T::POISON, {T::GRASS}, {T::POISON, T::GHOST, T::ROCK, T::GROUND}, {T::STEEL}},
      {T::WATER, {T::FIRE, T::ROCK, T::GROUND}, {T::GRASS, T::WATER, T::DRAGON}, {}},
      {T::FIRE, {T::GRASS, T::BUG, T::STEEL, T::ICE}, {T::WATER, T::FIRE, T::ROCK, T::DRAGON}, {}},
      {T::NORMAL, {}, {T::STEEL, T::ROCK}, {T::GHOST}},
      {T::FLYING, {T::GRASS, T::BUG, T::FIGHT}, {T::STEEL, T::ROCK, T::ELECTRIC}, {}},
      {T::BUG, {T::GRASS, T::DARK, T::PHYSIC}, {T::POISON, T::FIRE, T::FLYING, T::GHOST, T::STEEL, T::FIGHT}, {}},
      {T::GHOST, {T::GHOST, T::PHYSIC}, {T::STEEL, T::DARK}, {T::NORMAL}},
      {T::STEEL, {T::ROCK, T::ICE}, {T::WATER, T::FIRE, T::STEEL, T::ELECTRIC}, {}},
      {T::ROCK, {T::FIRE, T::FLYING, T::BUG, T::ICE}, {T::STEEL, T::FIGHT, T::GROUND}, {}},
      {T::ELECTRIC, {T::WATER, T::FLYING}, {T::GRASS, T::ELECTRIC, T::DRAGON}, {T::GROUND}},
      {T::ICE, {T::GRASS, T::FLYING, T::GROUND, T::DRAGON}, {T::WATER, T::FIRE, T::STEEL, T::ICE}, {}},
      {T::FIGHT, {T::NORMAL, T::STEEL, T::ROCK, T::ICE, T::DARK}, {T::POISON, T::FLYING, T::BUG, T::PHYSIC}, {T::GHOST}},
      {T::GROUND, {T::POISON, T::FIRE, T::STEEL, T::ROCK, T::ELECTRIC}, {T::GRASS, T::BUG}, {T::FLYING}},
      {T::DRAGON, {T::DRAGON}, {T::STEEL}, {}},
      {T::DARK, {T::GHOST, T::PHYSIC}, {T::STEEL, T::FIGHT, T::DARK}, {}},
      {T::PHYSIC, {T::POISON, T::FIGHT}, {T::STEEL, T::PHYSIC}, {T::DARK}},
  };
  for (const auto& r : kRows)
    for (int d = 1; d <= 17; ++d) {
      // The sets are searched in the order twice, half, none, and the first hit decides, so a type
      // belongs in at most one set of a row. Electric against ground is found in none and gives 0;
      // electric against fire is in no set and gives 1.
      double want = r.twice.count(d) ? 2 : r.half.count(d) ? 0.5 : r.none.count(d) ? 0 : 1;
      EXPECT_EQ(attack_physical::check_Types(r.attacking, d), want) << r.attacking << " against " << d;
    }
  EXPECT_EQ(attack_physical::check_Types(0, T::GHOST), 1) << "a type outside the chart is neutral";
  // The defending side is covered in the same way: an unknown number changes nothing instead of
  // reading past the table.
  EXPECT_EQ(attack_physical::check_Types(T::NORMAL, 99), 1);
}

// The limits are 0.25 and 4, and values between them pass unchanged. In the damage table a
// multiplier of 8 therefore turns 14 into 56 and not 112, which gives 26 * 1.5 = 39; 0.1 turns a
// defence of 14 into 3.5, cut to 3, which gives 30 * 1.5 = 45.
TEST(TypeChart, MultipliersAreClamped) {
  EXPECT_EQ(attack_physical::normalize_Mod(8), 4);
  EXPECT_EQ(attack_physical::normalize_Mod(0.1), 0.25);
  EXPECT_EQ(attack_physical::normalize_Mod(1.5), 1.5);
}

}  // namespace
}  // namespace battle_test
