// The terms every move family shares: rolls, the stat rules, the hand-over order, the weather
// adjustment, the sides and the life bar.
#include "moves/move_conventions.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "data/finder_Name_Cost.h"
#include "moves_fixture.h"

namespace moves_test {
namespace {

using moves::stat;

// Calls the helpers that moves share directly, without ticking the field. The tests feed draws or
// lay markers on fresh creatures, call a helper and read what it left behind: the outcome, the
// effect list, the cues played and currentCoolDown. The raise and lower tests repeat the same
// call, because each one starts from the state the last one left. The rest covers effect delivery,
// damage adjusted by markers, the lists of each side and the life bar.
class Conventions : public MoveField {};

TEST_F(Conventions, PercentRollAtItsEdges) {
  struct Case {
    double draw;
    int roll;
  };
  // The expected rolls fit the draw times 100, cut down, plus 1: 0.295 gives 29.5, then 29, then
  // 30, while 0.30 already gives 31. The ends stay within 1 and 100.
  for (Case c : {Case{0.0, 1}, Case{0.0099, 1}, Case{0.01, 2}, Case{0.295, 30}, Case{0.30, 31}, Case{0.999999, 100}}) {
    feed({c.draw});
    EXPECT_EQ(moves::percent_Roll(), c.roll) << c.draw;
    EXPECT_EQ(draws_left(), 0u) << "one roll is one draw";
  }
  for (int r = 1; r <= 100; ++r) {
    // The middle of each hundredth gives roll r without resting on a rounding boundary: r = 30
    // draws 0.295.
    const double draw = (r - 0.5) / 100;
    feed({draw, draw, draw});
    EXPECT_TRUE(moves::percent_Chance(100)) << r;
    EXPECT_FALSE(moves::percent_Chance(0)) << r;
    EXPECT_EQ(moves::percent_Chance(30), r <= 30) << r;
  }
}

TEST_F(Conventions, RandomIndexIsOneDrawOverTheCount) {
  feed({0.0, 0.34, 0.67, 0.999999});
  EXPECT_EQ(moves::random_Index(3), 0);
  EXPECT_EQ(moves::random_Index(3), 1);
  EXPECT_EQ(moves::random_Index(3), 2);
  EXPECT_EQ(moves::random_Index(3), 2);
  EXPECT_EQ(moves::random_Index(0), 0);
  EXPECT_EQ(draws_left(), 0u);
}

TEST_F(Conventions, EachStatPairsItsOwnRaiseAndLower) {
  auto e = still_enemy();
  for (const auto& p : moves::all_Stat_Pairs()) {
    // Addresses are compared, so pair_Of must hand back the table's own entry and not a copy.
    EXPECT_EQ(&moves::pair_Of(p.which), &p) << p.name;
    auto up = p.make_Raising(e, 5);
    auto down = p.make_Lowering(e, 5);
    EXPECT_TRUE(p.raising.is(*up)) << p.name;
    EXPECT_FALSE(p.lowering.is(*up)) << p.name;
    EXPECT_TRUE(p.lowering.is(*down)) << p.name;
    EXPECT_FALSE(p.raising.is(*down)) << p.name;
    // not added: the markers undo their factors
    up->remove_Me();
    down->remove_Me();
  }
  // The loop only proves that each entry agrees with itself; these three tie entries to concrete
  // marker classes, so one filed under the wrong stat shows up.
  EXPECT_TRUE(moves::pair_Of(stat::defense).raising.is(*make_effect<effects_Increase_Defense>(e, 1)));
  EXPECT_TRUE(moves::pair_Of(stat::sp_Attack).lowering.is(*make_effect<effects_Lower_Sp_Attack>(e, 1)));
  EXPECT_TRUE(moves::pair_Of(stat::evasiveness).raising.is(*make_effect<effects_Increase_Evasiveness>(e, 1)));
}

TEST_F(Conventions, SingleRaiseRule) {
  auto e = still_enemy();
  e->currentCoolDown = 50;
  int before = 0, after = 0, lowerEnded = 0;
  // Counts one ahead: on an empty list it stores 1, and the after callback stores 1 only once the
  // marker is listed. They match only if the list grew by exactly one in between.
  auto b = [&](const std::shared_ptr<zorv>&) { before = static_cast<int>(e->effect_List.size()) + 1; };
  auto a = [&](const std::shared_ptr<zorv>&) { after = static_cast<int>(e->effect_List.size()); };
  auto l = [&](const std::shared_ptr<zorv>&) { ++lowerEnded; };

  e->add_Effect(make_effect<effects_Lower_Attack>(e, 100));
  // A lowering is cancelled, not overlaid: this call ends it, adds no raise and leaves the
  // cooldown alone. It takes a second call to raise the stat.
  EXPECT_EQ(moves::raise_Stat(e, stat::attack, 40, b, a, l), moves::raise_Outcome::lower_Ended);
  EXPECT_EQ(count<effects_Lower_Attack>(*e), 0);
  EXPECT_EQ(count<effects_Increase_Attack>(*e), 0);
  EXPECT_EQ(raise_cues(), 1);
  EXPECT_EQ(lowerEnded, 1);
  EXPECT_EQ(e->currentCoolDown, 50);

  EXPECT_EQ(moves::raise_Stat(e, stat::attack, 40, b, a, l), moves::raise_Outcome::raised);
  EXPECT_EQ(count<effects_Increase_Attack>(*e), 1);
  EXPECT_EQ(before, after) << "before runs ahead of the marker, after behind it";

  // With the raise already on, no second marker is stacked and the cooldown drops from 50 to 0.
  EXPECT_EQ(moves::raise_Stat(e, stat::attack, 40, b, a, l), moves::raise_Outcome::already_Raised);
  EXPECT_EQ(count<effects_Increase_Attack>(*e), 1);
  EXPECT_EQ(e->currentCoolDown, 0);
}

TEST_F(Conventions, CombinedRaiseRule) {
  const stat both[] = {stat::sp_Attack, stat::attack};
  auto e = still_enemy();
  e->currentCoolDown = 9;
  int extras = 0;
  auto extra = [&](const std::shared_ptr<zorv>&) { ++extras; };

  EXPECT_FALSE(moves::retry_If_All_Raised(*e, both));
  e->add_Effect(make_effect<effects_Lower_Attack>(e, 100));
  // Each stat is handled on its own: attack only loses its lowering, while special attack, which
  // had none, is raised in the same call. One raise is enough for the extra to run.
  EXPECT_EQ(moves::raise_Stats(e, both, 30, extra), moves::combined_Outcome::changed);
  EXPECT_EQ(count<effects_Lower_Attack>(*e), 0);
  EXPECT_EQ(count<effects_Increase_Attack>(*e), 0);
  EXPECT_EQ(count<effects_Increase_Sp_Attack>(*e), 1);
  EXPECT_EQ(extras, 1);
  EXPECT_EQ(raise_cues(), 1) << "only the special attack marker's own cue";

  EXPECT_EQ(moves::raise_Stats(e, both, 30, extra), moves::combined_Outcome::changed);
  EXPECT_EQ(count<effects_Increase_Attack>(*e), 1);
  EXPECT_EQ(count<effects_Increase_Sp_Attack>(*e), 1) << "a raised stat is not touched";

  // Nothing is left to change, so the extra stays at its two earlier runs. Clearing the cooldown
  // is left to the separate retry call.
  EXPECT_EQ(moves::raise_Stats(e, both, 30, extra), moves::combined_Outcome::untouched);
  EXPECT_EQ(extras, 2);
  EXPECT_EQ(e->currentCoolDown, 9) << "steps 3 to 5 never retry";
  EXPECT_TRUE(moves::retry_If_All_Raised(*e, both));
  EXPECT_EQ(e->currentCoolDown, 0);
}

TEST_F(Conventions, CombinedRaiseWithEveryStatLoweredPlaysOneCue) {
  const stat both[] = {stat::sp_Defense, stat::defense};
  auto e = still_enemy();
  e->add_Effect(make_effect<effects_Lower_Sp_Defense>(e, 100));
  e->add_Effect(make_effect<effects_Lower_Defense>(e, 100));
  const int cuesBefore = raise_cues();
  int extras = 0;
  // Both lowerings end and nothing is raised, so the two stats share one cue and the extra does
  // not run.
  EXPECT_EQ(moves::raise_Stats(e, both, 30, [&](const std::shared_ptr<zorv>&) { ++extras; }),
            moves::combined_Outcome::lowers_Ended);
  EXPECT_TRUE(e->effect_List.empty());
  EXPECT_EQ(raise_cues() - cuesBefore, 1);
  EXPECT_EQ(extras, 0);
}

TEST_F(Conventions, LowerRule) {
  auto e = still_enemy();
  e->currentCoolDown = 7;
  e->add_Effect(make_effect<effects_Increase_Speed>(e, 100));
  // The first call ends the opposite marker, the second lays the lowering, the third changes
  // nothing. Unlike a repeated raise, a repeated lowering keeps the cooldown, here 7.
  EXPECT_EQ(moves::lower_Stat(e, stat::speed, 20), moves::lower_Outcome::raise_Ended);
  EXPECT_TRUE(e->effect_List.empty());
  EXPECT_EQ(lower_cues(), 1);
  EXPECT_EQ(moves::lower_Stat(e, stat::speed, 20), moves::lower_Outcome::lowered);
  EXPECT_EQ(count<effects_Lower_Speed>(*e), 1);
  EXPECT_EQ(moves::lower_Stat(e, stat::speed, 20), moves::lower_Outcome::already_Lowered);
  EXPECT_EQ(count<effects_Lower_Speed>(*e), 1);
  EXPECT_EQ(e->currentCoolDown, 7);
}

// Notes what its host and its own attackType look like while its set-up runs.
class probe_Effect : public effects {
 public:
  probe_Effect(const std::shared_ptr<zorv>& host, const std::shared_ptr<zorv>& other, int damage)
      : effects(host), other_(other), damage_(damage) {}
  void init() override {
    auto h = host();
    listedAtInit = h && h->check_Effects<probe_Effect>() != nullptr;
    typeAtInit = attackType;
  }
  void run() override {}
  // Both start values differ from what the test expects, so a set-up that never ran fails instead
  // of passing by default.
  bool listedAtInit = true;
  double typeAtInit = 0;
  // Held weakly because the test puts a probe on each creature that names the other; owning
  // pointers would keep the pair alive in a cycle.
  std::weak_ptr<zorv> other_;
  int damage_;
};

TEST_F(Conventions, DeliveryMakesThenCopiesThenAdds) {
  auto user = tower(finder_Attacks::TACKLE, 1);
  auto target = still_enemy();
  auto move = make_attack<attack_physical>(user);
  move->attackType = 2;

  auto onTarget = moves::deliver_On_Target<probe_Effect>(*move, target, user, 12);
  EXPECT_FALSE(onTarget->listedAtInit);
  // isnan is needed because NaN does not even equal itself. The type is still unset during set-up
  // and is copied only afterwards.
  EXPECT_TRUE(std::isnan(onTarget->typeAtInit));
  EXPECT_EQ(onTarget->attackType, 2);
  EXPECT_EQ(onTarget->host(), target);
  EXPECT_EQ(onTarget->other_.lock(), user);
  EXPECT_EQ(target->check_Effects<probe_Effect>(), onTarget);

  auto fromUser = moves::deliver_From_User<probe_Effect>(*move, user, target, 5);
  EXPECT_EQ(fromUser->host(), user);
  EXPECT_EQ(fromUser->other_.lock(), target);
  EXPECT_EQ(fromUser->damage_, 5);
  EXPECT_EQ(user->check_Effects<probe_Effect>(), fromUser);
}

TEST_F(Conventions, WeatherAndSportAdjustment) {
  using N = finder_Name_Cost;
  auto user = still_enemy();
  auto target = still_enemy();
  struct Case {
    int type;
    bool rain, fireGuard, electricGuard;
    int damage, expected;
  };
  // Results are cut to whole numbers: water in rain turns 7 into 10 (from 10.5), a halved 7 is 3
  // and a halved 9 is 4. Rain and the fire guard together halve fire once, so 7 gives 3 and not 1.
  const Case cases[] = {
      {N::WATER, false, false, false, 7, 7},    {N::WATER, true, false, false, 7, 10},
      {N::FIRE, false, true, false, 7, 3},      {N::FIRE, true, false, false, 7, 3},
      {N::FIRE, true, true, false, 7, 3},       {N::ELECTRIC, false, false, true, 9, 4},
      {N::ELECTRIC, true, true, false, 9, 9},   {N::WATER, false, true, true, 9, 9},
      {N::NORMAL, true, true, true, 9, 9},      {N::FIRE, false, false, true, 9, 9},
  };
  for (const Case& c : cases) {
    user->end_All_Effects();
    target->end_All_Effects();
    if (c.rain) user->add_Effect(make_effect<effects_kanvux>(user, 100));
    if (c.fireGuard) target->add_Effect(make_effect<effects_barvond>(target, 100));
    if (c.electricGuard) target->add_Effect(make_effect<effects_nenosh>(target, 100));
    EXPECT_EQ(moves::weather_Adjust(c.damage, c.type, *user, *target), c.expected)
        << "type " << c.type << " rain " << c.rain << " fire guard " << c.fireGuard << " electric guard "
        << c.electricGuard;
  }
}

TEST_F(Conventions, SidesOfTowersAndEnemies) {
  auto first = tower(finder_Attacks::TACKLE, 2);
  auto second = tower(finder_Attacks::TACKLE, 3);
  auto npc = npc_tower(finder_Attacks::TACKLE, 1);
  ASSERT_EQ(level_->npcTowerList.size(), 1u);
  auto e1 = still_enemy();
  auto e2 = still_enemy();

  // The cast gives both entries one type, which the braced list needs. The computer-placed tower
  // gets the two party towers as its own side and is not listed itself.
  for (const auto& user : {std::static_pointer_cast<zorv>(first), std::static_pointer_cast<zorv>(npc)}) {
    moves::side_List own(user);
    EXPECT_FALSE(own.is_Live());
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0], first);
    EXPECT_EQ(own[1], second);
    moves::side_List other(user, true);
    EXPECT_TRUE(other.is_Live());
    EXPECT_EQ(other.size(), 2u);
  }
  moves::side_List enemies(e1);
  EXPECT_TRUE(enemies.is_Live());
  auto e3 = still_enemy();
  // The list was made with two enemies and must see the third without being rebuilt.
  EXPECT_EQ(enemies.size(), 3u) << "the live list";
  EXPECT_EQ(enemies[2], e3);
  moves::side_List towers(e2, true);
  EXPECT_EQ(towers.size(), 2u);
}

TEST_F(Conventions, LifeBarWithoutATotalIsEmptyNotADivisionByZero) {
  auto e = still_enemy();
  ASSERT_TRUE(e->lifeBar);
  e->totalLife = 20;
  e->life = 5;
  moves::update_Life_Bar(*e);
  EXPECT_DOUBLE_EQ(e->lifeBar->scale_x, 0.25);
  // Life stays at 5 here, so an unguarded 5 / 0 would give the bar an infinite scale.
  e->totalLife = 0;
  moves::update_Life_Bar(*e);
  EXPECT_EQ(e->lifeBar->scale_x, 0);
  auto t = tower(finder_Attacks::TACKLE, 1);
  EXPECT_FALSE(t->lifeBar);
  moves::update_Life_Bar(*t);  // no bar: nothing to do
}

}  // namespace
}  // namespace moves_test
