// The rules of single damaging moves on the fixed pair (int(22 P / 50) + 2 at power P).
#include <gtest/gtest.h>

#include "damaging_fixture.h"
#include "effects/dashes.h"
#include "effects/hops.h"
#include "effects/overlay_dashes.h"
#include "battle/effects/effects_markers.h"
#include "effects/trails_beam.h"
#include "effects/volleys_streams.h"
#include <cmath>
#include "moves/moves_special_rules.h"

namespace moves_test {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

// Powers 20, 40 and 60 give 10, 19 and 28, so neighbouring steps in the cases below cannot be
// mistaken for each other.
int at_Power(int p) { return 22 * p / 50 + 2; }

// Adds nothing to the shared field, whose setup already makes draws miss critical hits; a test
// that needs another roll feeds its own.
class DamagingRules : public DamagingField {};

TEST_F(DamagingRules, GelkesavCountsOnlyAnAttackBeforeThisUseAndNeverForAComputerTower) {
  auto t = fixed_Tower(F::GELKESAV);
  auto e = fixed_Enemy(t);
  // The first use deals 15 because it does not count itself as an earlier attack; the next two
  // deal 28.
  for (int expected : {30, 60, 60}) {
    use(t);
    auto dash = e->check_Effects<effects_hit_gelkesav>();
    ASSERT_TRUE(dash);
    EXPECT_EQ(std::static_pointer_cast<effects_dash>(dash)->totalDamage, at_Power(expected));
    e->end_All_Effects();
  }
  // This tower does not come from fixed_Tower, so the stats the damage depends on are set by hand
  // to match.
  auto npc = npc_tower(F::GELKESAV, 2);
  npc->myProfile->level = 50;
  npc->myProfile->base_Attack = 100;
  npc->myProfile->types.clear();
  auto other = fixed_Enemy(npc);
  for (int i = 0; i < 2; ++i) {
    use(npc);
    auto dash = other->check_Effects<effects_hit_gelkesav>();
    ASSERT_TRUE(dash);
    EXPECT_EQ(std::static_pointer_cast<effects_dash>(dash)->totalDamage, at_Power(30));
    other->end_All_Effects();
  }
}

TEST_F(DamagingRules, ReversalClimbsToSixUsesThenStartsAgainAndANewMoveStartsAt20) {
  auto t = fixed_Tower(F::REVERSAL);
  auto e = fixed_Enemy(t);
  // Power rises by 20 a use up to 120, and the seventh use is back at 20.
  for (int power : {20, 40, 60, 80, 100, 120, 20, 40}) {
    use(t);
    auto dash = e->check_Effects<effects_hit_reversal>();
    ASSERT_TRUE(dash);
    EXPECT_EQ(std::static_pointer_cast<effects_dash>(dash)->totalDamage, at_Power(power));
    e->end_All_Effects();
  }
  // Two uses of the new climb are already counted, so without the reset the next hit would be at
  // power 60.
  t->reset_Attack();
  use(t);
  EXPECT_EQ(std::static_pointer_cast<effects_dash>(e->check_Effects<effects_hit_reversal>())->totalDamage,
            at_Power(20));
}

TEST_F(DamagingRules, FlailAndEndeavorByCandiesLeft) {
  // The test level counts 2 candies: both left, one carried off for good, one in a thief's hands.
  ASSERT_EQ(level_->candyList.size(), 2u);
  struct row { bool firstCaptured, firstTaken; int flail, endeavor; };
  for (auto r : {row{false, false, 20, 40}, row{false, true, 20, 40}, row{true, false, 200, 150}}) {
    // Both flags are written for every row because the candies outlive the loop. Only a captured
    // candy counts as lost; one merely taken leaves both powers as they were.
    level_->candyList[0]->captured = r.firstCaptured;
    level_->candyList[0]->taken = r.firstTaken;
    auto flail = fixed_Tower(F::FLAIL, 0);
    auto e = fixed_Enemy(flail);
    use(flail);
    // Flail's damage is off the life at once, while Endeavor's is still carried by a dash and is
    // read from there.
    EXPECT_EQ(e->totalLife - e->life, at_Power(r.flail));
    auto endeavor = fixed_Tower(F::ENDEAVOR, 1);
    auto e2 = fixed_Enemy(endeavor);
    use(endeavor);
    auto dash = e2->check_Effects<effects_hit_tackle>();
    ASSERT_TRUE(dash);
    EXPECT_EQ(std::static_pointer_cast<effects_dash>(dash)->totalDamage, at_Power(r.endeavor));
    clear_Enemies();
    level_->return_Zorv(flail);
    level_->return_Zorv(endeavor);
  }
}

TEST_F(DamagingRules, AHighCriticalRollPassesUpTo12AndGivesTheChanceBack) {
  for (auto [draw, crit] : {std::pair{0.115, true}, std::pair{0.125, false}}) {
    auto t = fixed_Tower(F::SLASH);
    auto e = fixed_Enemy(t);
    // The value goes ahead of the 200 misses, so it decides the critical roll and nothing after it
    // can.
    no_Crits({draw});  // r = int(draw x 100 + 1): 12, then 13
    use(t);
    auto dash = e->check_Effects<effects_hit_slash>();
    ASSERT_TRUE(dash);
    const int dealt = std::static_pointer_cast<effects_dash>(dash)->totalDamage;
    // The limit of 12 is twice the stored chance of 6, and the stored value must be 6 again after
    // the use, or later rolls would keep the higher chance.
    EXPECT_EQ(t->myProfile->crit_Chance, 6);
    // A critical hit doubles the finished damage: 2 x 28 = 56, while power 120 would give 54.
    EXPECT_EQ(dealt, crit ? 2 * at_Power(60) : at_Power(60)) << draw;
    EXPECT_EQ(clips_named(*t, "hit_Crit"), crit ? 1 : 0) << "the critical clip shows at once";
    EXPECT_EQ(e->life, e->totalLife) << "the damage lands later";
    clear_Enemies();
    level_->return_Zorv(t);
  }
}

TEST_F(DamagingRules, FrembesDeals40WithEffectiveness1AndBlarunItsLevelUnset) {
  for (int type : {T::STEEL, T::DRAGON}) {
    auto t = fixed_Tower(F::FREMBES);
    auto e = fixed_Enemy(t, {type});
    // Neither the target's type nor this marker may change the flat 40.
    e->add_Effect(make_effect<effects_Reflect>(e, 500));
    const std::size_t draws = draws_left();
    use(t);
    auto trail = t->check_Effects<effects_hit_Frembes>();
    ASSERT_TRUE(trail);
    EXPECT_EQ(std::static_pointer_cast<effects_trail>(trail)->damageDone, 40);
    EXPECT_EQ(trail->attackType, 1);
    EXPECT_EQ(draws_left(), draws) << "no roll at all";
    clear_Enemies();
    level_->return_Zorv(t);
  }
  auto t = fixed_Tower(F::BLARUN);
  // Away from the fixture's usual 50, so a damage of 25 can only follow the level.
  t->myProfile->level = 25;
  auto e = fixed_Enemy(t);
  use(t);
  auto hop = e->check_Effects<effects_hit_blarun>();
  ASSERT_TRUE(hop);
  EXPECT_EQ(std::static_pointer_cast<effects_hit_blarun>(hop)->totalDamage, 25);
  // NaN is not equal even to itself, so an equality check could never pass here.
  EXPECT_TRUE(std::isnan(hop->attackType));
}

TEST_F(DamagingRules, StolorOnARaisedSpeedCancelsItAndLaysNothingSoItMayChooseItAgain) {
  auto t = fixed_Tower(F::STOLOR);
  auto e = fixed_Enemy(t);
  e->add_Effect(make_effect<effects_Increase_Speed>(e, 500));
  use(t);
  EXPECT_EQ(e->totalLife - e->life, at_Power(40));
  // The raise is cancelled in place of a slowdown, so neither speed marker is left; the damage of
  // 19 still lands.
  EXPECT_FALSE(e->check_Effects<effects_Increase_Speed>());
  EXPECT_FALSE(e->check_Effects<effects_Lower_Speed>());
  EXPECT_EQ(clips_named(*e, "hit_stolor"), 0);
  EXPECT_FALSE(t->check_Effects<effects_do_stolor>());
  EXPECT_EQ(lower_cues(), 1);
}

TEST_F(DamagingRules, LaterStepsOnATargetTheHitFelledNeverAct) {
  for (int id : {F::STOLOR, F::GLIRIL, F::CONFUSION, F::THUNDERBOLT, F::SHEDAVIN}) {
    SCOPED_TRACE(id);
    auto t = fixed_Tower(id);
    auto e = fixed_Enemy(t);
    auto keep = fixed_Enemy(t);  // keeps the wave going
    // Far from the tower, so the use falls on the enemy with 1 life.
    keep->x = keep->y = 2000;
    e->life = 1;
    no_Crits({0.0, 0.0, 0.0});  // the hit is critical and every later roll passes
    use(t);
    EXPECT_FALSE(e->alive);
    EXPECT_FALSE(listed(e));
    // Gives anything the move left pending a few frames to run after the target has left the list.
    host_.ticks(5);
    clear_Enemies();
    level_->return_Zorv(t);
  }
}

TEST_F(DamagingRules, ThelvorRetriesEveryFrameWhileTheDropLasts) {
  auto t = fixed_Tower(F::THELVOR);
  auto e = fixed_Enemy(t);
  use(t);
  ASSERT_TRUE(e->check_Effects<effects_Lower_Attack>());
  EXPECT_EQ(t->currentCoolDown, 108);
  // Removes both the first dash and the drop the move laid itself, so the last check cannot find
  // an old dash. The new drop alone then causes the retry.
  e->end_All_Effects();
  e->add_Effect(make_effect<effects_Lower_Attack>(e, 500));
  use(t);
  // The first use cost 108 frames; this one leaves the 0 that use() set, so the turn is unspent.
  EXPECT_EQ(t->currentCoolDown, 0);
  EXPECT_FALSE(e->check_Effects<effects_hit_thelvor>());
}

}  // namespace
}  // namespace moves_test
