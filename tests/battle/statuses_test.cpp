// The statuses' own rules: ticks, flinch chances, waking, the seed's flight and sprout, the
// safeguard's sweep, and stacking by factors.
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "marker_fixture.h"

namespace battle_test {
namespace {

using Statuses = Markers;

// Lays statuses on a walker and steps it by calling run_Effects, one call for one frame, so the
// frame numbers in the checks are exact. The statuses act through their host: they cost it life,
// scale its speed through mod_Speed, tint its sprite or add further effects, and they take back
// their own share when they end. Since a run walks effect_List while entries leave it, the tests
// also fix what happens to the neighbours of an effect that ends.
TEST_F(Statuses, ABurnOfSevenDealsFortyTwoInSixTicksThenEnds) {
  auto z = walker(species(T::DUSKEL));
  int start = z->life;
  auto burn = lay<effects_Burn>(z, z, 7);
  std::vector<int> tickFrames;
  // Ticks come every 36 frames, so the sixth, which brings the damage to 6 x 7 = 42, falls on
  // frame 216. One frame more lets the burn leave the list.
  for (int f = 1; f <= 217; ++f) {
    int was = z->life;
    z->run_Effects();
    if (z->life != was) tickFrames.push_back(f);
  }
  EXPECT_EQ(tickFrames, (std::vector<int>{36, 72, 108, 144, 180, 216}));
  EXPECT_EQ(start - z->life, 42);
  EXPECT_FALSE(listed(*z, burn));
  EXPECT_TRUE(z->gfx->color.is_identity());
}

TEST_F(Statuses, ATickThatFaintsItsHostEndsEveryStatusWithItsUndo) {
  auto z = walker(species(T::DUSKEL));
  z->life = 5;
  lay<effects_Poison>(z, z, 9);
  lay<effects_Sleep>(z, z, 72);
  // The first poison tick comes on frame 36 and its 9 exceeds the 5 life left. The sleep still has
  // time to run then, so its slow-down and tint go only if fainting ends it too.
  for (int f = 0; f < 36; ++f) z->run_Effects();
  EXPECT_FALSE(z->alive);
  EXPECT_TRUE(z->effect_List.empty());
  EXPECT_EQ(z->myProfile->mod_Speed, 1);
  EXPECT_TRUE(z->gfx->color.is_identity());
  EXPECT_EQ(level_->fainted.size(), 1u);
}

TEST_F(Statuses, ParalysisRollsForAFlinchOnSteps55_109_163UnlessOneIsOn) {
  u_ = 0;  // every roll wins
  auto z = walker(species(T::DUSKEL));
  auto paralysis = lay<effects_Paralysis>(z, z);
  std::vector<int> flinchFrames;
  for (int f = 1; f <= 181; ++f) {
    // Asked before the step, so that a frame is noted when a flinch appears and not while an
    // earlier one is still on.
    bool had = z->check_Effects<effects_Flinch>() != nullptr;
    z->run_Effects();
    if (!had && z->check_Effects<effects_Flinch>()) flinchFrames.push_back(f);
  }
  EXPECT_EQ(flinchFrames, (std::vector<int>{55, 109, 163}));
  EXPECT_FALSE(listed(*z, paralysis));

  // A flinch that is still on when the chance comes: no second one, whatever the roll.
  auto y = walker(species(T::DUSKEL));
  lay<effects_Paralysis>(y, y);
  // With 200 frames this flinch outlasts the paralysis, so all three chances find it on.
  lay<effects_Flinch>(y, y, 200);
  for (int f = 0; f < 181; ++f) y->run_Effects();
  int flinches = 0;
  for (const auto& e : y->effect_List) flinches += dynamic_cast<effects_Flinch*>(e.get()) != nullptr;
  EXPECT_EQ(flinches, 1);
}

TEST_F(Statuses, AParalysisEndedAtOnceLeavesItsSlowDownAndClipToTheirOwnEnd) {
  auto z = walker(species(T::DUSKEL));
  double full = z->speed;
  auto paralysis = lay<effects_Paralysis>(z, z);
  lay<effects_safeguard>(z, z, 90);
  z->run_Effects();
  z->run_Effects();
  EXPECT_FALSE(listed(*z, paralysis));
  EXPECT_DOUBLE_EQ(z->speed, full / 2);
  // The slow-down is an effect of its own in the list. Two steps have already run, and 2 + 179 =
  // 181.
  EXPECT_EQ(frames_Until_Gone(*z, z->check_Effects<effects_Lower_Speed>()), 179) << "its own step 181";
  EXPECT_DOUBLE_EQ(z->speed, full);
}

TEST_F(Statuses, TheSafeguardSweepsStatusesStandingBackToBackOnTwoFrames) {
  auto z = walker(species(T::DUSKEL));
  auto guard = lay<effects_safeguard>(z, z, 90);
  auto burn = lay<effects_Burn>(z, z, 1);
  auto frozen = lay<effects_Frozen>(z, z, 90);
  auto confusion = lay<effects_Confusion>(z, z, 1);
  // The guard stands first and ends the burn behind it. The list closes up, the walk goes on to
  // the next index, and the frozen status in the freed slot is passed over until the next run.
  z->run_Effects();
  EXPECT_FALSE(listed(*z, burn));
  EXPECT_TRUE(listed(*z, frozen)) << "it moved into the burn's slot";
  z->run_Effects();
  EXPECT_FALSE(listed(*z, frozen));
  EXPECT_TRUE(listed(*z, confusion)) << "confusion is left alone";
  EXPECT_EQ(z->myProfile->mod_Speed, 1);
}

TEST_F(Statuses, TeldirisWakesASleeperOnTheSleepsNextStep) {
  auto z = walker(species(T::DUSKEL));
  double full = z->speed;
  auto sleep = lay<effects_Sleep>(z, z, 72);
  z->run_Effects();
  // Sleep scales the speed down to almost nothing instead of storing 0, which is why the full
  // speed can come back exactly below.
  EXPECT_LT(z->speed, full / 1000);
  lay<effects_Teldiris>(z, z, 180);
  z->run_Effects();
  EXPECT_FALSE(listed(*z, sleep));
  EXPECT_DOUBLE_EQ(z->speed, full);
}

TEST_F(Statuses, StoppingStatusesStackByFactorsAndEndInAnyOrder) {
  auto z = walker(species(T::DUSKEL));
  auto frozen = lay<effects_Frozen>(z, z, 90);
  auto sleep = lay<effects_Sleep>(z, z, 72);
  auto flinch = lay<effects_Flinch>(z, z, 18);
  lay<effects_Increase_Speed>(z, z, 40);
  double s = effects_stop_Status::STOP_FACTOR;
  // Each of the three stops multiplies by the same factor and the raise by 2. Ending one removes a
  // single factor, so the order does not matter. The comparisons are exact, so a new STOP_FACTOR
  // must leave no rounding error behind.
  EXPECT_EQ(z->myProfile->mod_Speed, s * s * s * 2);
  sleep->remove_Me();
  EXPECT_EQ(z->myProfile->mod_Speed, s * s * 2);
  frozen->remove_Me();
  flinch->remove_Me();
  EXPECT_EQ(z->myProfile->mod_Speed, 2);
}

TEST_F(Statuses, TheSeedFliesToItsVictimAndPlantsASproutWithItsEffectiveness) {
  auto user = walker(species(T::DUSKEL), 100, -45);
  auto victim = walker(species(T::DUSKEL), 0, 0);
  auto seed = make_effect<effects_hit_Beskivun>(victim, user, 4);
  seed->attackType = 2;
  victim->add_Effect(seed);
  EXPECT_EQ(seed->gfx->x, 100);
  EXPECT_EQ(seed->gfx->y, -45);
  // Both axes close in by 20 a step, independently: 100 becomes 80 and -45 becomes -25.
  victim->run_Effects();
  EXPECT_EQ(seed->gfx->x, 80);
  EXPECT_EQ(seed->gfx->y, -25);
  // x: 60, 40, 20, 0; y: -5, then 0 (under 20).
  EXPECT_EQ(frames_Until_Gone(*victim, seed), 5);
  // Four steps bring x from 80 to 0 and the fifth ends the seed, so the sprout is looked for only
  // now.
  auto sprout = victim->check_Effects<effects_Sprout_Beskivun>();
  ASSERT_TRUE(sprout);
  EXPECT_EQ(sprout->attackType, 2);
  EXPECT_EQ(sprout->damageDone, 4);
}

TEST_F(Statuses, ASeedWhoseVictimLeavesBeforeItArrivesPlantsASproutThatNeverStrikes) {
  auto user = walker(species(T::DUSKEL), 200, 0);
  auto victim = walker(species(T::DUSKEL), 0, 0);
  int life = victim->life;
  lay<effects_hit_Beskivun>(victim, victim, user, 4);
  victim->run_Effects();
  // After one step the seed is still far from the victim. Ending it plants a sprout while the list
  // is being cleared, and that sprout has to go in the same call, before it can cost any life.
  victim->end_All_Effects();
  EXPECT_TRUE(victim->effect_List.empty());
  EXPECT_EQ(victim->life, life);
  EXPECT_EQ(victim->num_children(), 1u) << "only the sprite is left";
}

TEST_F(Statuses, ConfusionHurtsItsHostOnEachWonChance) {
  u_ = 0;
  auto z = walker(species(T::DUSKEL));
  int life = z->life;
  auto confusion = lay<effects_Confusion>(z, z, 3);
  EXPECT_EQ(frames_Until_Gone(*z, confusion), 91);
  // The chances come every 18 steps, at 18, 36, 54, 72 and 90, and each hit costs 3: 5 x 3 = 15.
  EXPECT_EQ(life - z->life, 15) << "five self-hits on steps 18 to 90";
}

}  // namespace
}  // namespace battle_test
