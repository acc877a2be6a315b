// The heals: the amount of each, the cap, the bar, Swallow's stockpile, Rest's cures, and a
// tower, which has no life to heal.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/effects_transform.h"
#include "moves/moves_healing.h"
#include "moves_fixture.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

// The moves are called directly with no target, so an enemy and a tower can both be the user and
// nothing depends on range or cooldown.
class Healing : public MoveField {
 protected:
  static void use(const std::shared_ptr<zorv>& user) { user->myAttack->do_Attack(nullptr); }
  // Captures the first n candies of the level. The checked at() throws if n is larger than the
  // list.
  void capture_candies(int n) {
    for (int i = 0; i < n; ++i) level_->candyList.at(static_cast<std::size_t>(i))->captured = true;
  }
};

// healClips also tells whether the use heals: with 0 the bar is not checked and a Swallow level
// must be kept.
struct heal_Case {
  const char* what;
  int move;
  int life, totalLife;
  std::function<void(const std::shared_ptr<zorv>&)> before;
  int lifeAfter;
  int healClips;
};

TEST_F(Healing, HealsAsOneTable) {
  auto none = [](const std::shared_ptr<zorv>&) {};
  // The level is captured by value, because the lambda that is returned outlives this call.
  auto stockpile = [](int level) {
    return [level](const std::shared_ptr<zorv>& z) {
      if (level == 1) z->add_Effect(make_effect<effects_stockpile_1>(z, 0x6600FF, 0.2, 720));
      if (level == 2) z->add_Effect(make_effect<effects_stockpile_2>(z, 0x6600FF, 0.5, 720));
      if (level == 3) z->add_Effect(make_effect<effects_stockpile_3>(z, 0x6600FF, 0.8, 720));
    };
  };
  // Amounts are cut down and then capped. Half of 31 is 15, so 1 becomes 16; a quarter of 30 is 7,
  // so 3 becomes 10; Swallow at level 2 starts from 20 and stops at 30. A quarter of 3 is 0, so
  // the last row heals nothing. Recover at full life still shows its clip.
  const std::vector<heal_Case> cases = {
      {"Recover at full life", F::RECOVER, 30, 30, none, 30, 1},
      {"Recover, half of an odd total", F::RECOVER, 1, 31, none, 16, 1},
      {"Roost", F::ROOST, 3, 30, none, 18, 1},
      {"Vormuk, a quarter", F::VORMUK, 3, 30, none, 10, 1},
      {"Rest, the whole", F::REST, 3, 30, none, 30, 1},
      {"Swallow level 1", F::SWALLOW, 3, 30, stockpile(1), 10, 1},
      {"Swallow level 2", F::SWALLOW, 20, 30, stockpile(2), 30, 1},
      {"Swallow level 3", F::SWALLOW, 1, 30, stockpile(3), 30, 1},
      {"Swallow without a level", F::SWALLOW, 20, 30, none, 20, 0},
      {"Swallow level 1 of a tiny total", F::SWALLOW, 1, 3, stockpile(1), 1, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = still_enemy(c.move);
    e->life = c.life;
    e->totalLife = c.totalLife;
    c.before(e);
    use(e);
    EXPECT_EQ(e->life, c.lifeAfter);
    // a use that heals nothing leaves the bar alone
    if (c.healClips) {
      EXPECT_DOUBLE_EQ(e->lifeBar->scale_x, static_cast<double>(c.lifeAfter) / c.totalLife);
    }
    EXPECT_EQ(clips_named(*e, moves::HEAL_CLIP), c.healClips);
    if (c.move == F::SWALLOW) {
      const int levels =
          count<effects_stockpile_1>(*e) + count<effects_stockpile_2>(*e) + count<effects_stockpile_3>(*e);
      // A healing use must leave no level. Of the two rows that heal nothing, the one that ends
      // with 1 life had a level and keeps it, while the one at 20 never had one.
      EXPECT_EQ(levels, c.healClips ? 0 : c.lifeAfter == 1 ? 1 : 0) << "a spent level is gone, an unused one stays";
    }
    level_->remove_Enemy(e);
  }
}

TEST_F(Healing, MoonlightAndSynthesisHealByTheCandiesLeft) {
  struct Case {
    int captured, totalLife, amount;
  };
  for (int move : {F::MOONLIGHT, F::SYNTHESIS}) {
    // One captured candy gives the smallest of the three amounts for a total of 30: 7, against 20
    // for none and 15 for two. The last case shows that a total of 2 still heals 1.
    for (Case c : {Case{0, 30, 20}, Case{1, 30, 7}, Case{2, 30, 15}, Case{1, 2, 1}}) {
      SCOPED_TRACE(std::to_string(move) + ": " + std::to_string(c.captured) + " captured, total " +
                   std::to_string(c.totalLife));
      // The candies belong to the level and outlast each enemy, so the flags of the previous case
      // are reset first.
      for (const auto& candy : level_->candyList) candy->captured = false;
      capture_candies(c.captured);
      // a carried candy is still left
      level_->candyList.back()->taken = true;
      auto e = still_enemy(move);
      e->totalLife = c.totalLife;
      // From zero life, the life afterwards is the amount healed.
      e->life = 0;
      use(e);
      EXPECT_EQ(e->life, c.amount);
      EXPECT_EQ(clips_named(*e, moves::HEAL_CLIP), 1);
      auto tint = e->check_Effects<effects_color_Change>();
      ASSERT_TRUE(tint);
      EXPECT_EQ(tint->whichColor, move == F::MOONLIGHT ? 0xFFFFFFu : 0xFFFFCCu);
      // The tint has to last exactly as long as the heal clip.
      EXPECT_EQ(tint->endStepTime, plat::assets().def(moves::HEAL_CLIP)->total_frames);
      level_->remove_Enemy(e);
    }
  }
}

// The second use heals again, from 16 to the cap of 30, and shows a second clip, but adds no
// second marker or tint.
TEST_F(Healing, RoostLaysItsMarkerOnlyOnce) {
  auto e = still_enemy(F::ROOST);
  e->life = 1;
  e->totalLife = 30;
  use(e);
  use(e);
  EXPECT_EQ(e->life, 30);
  EXPECT_EQ(count<effects_do_roost>(*e), 1);
  EXPECT_EQ(count<effects_color_Change>(*e), 1);
  EXPECT_EQ(clips_named(*e, moves::HEAL_CLIP), 2);
}

// Burn, Poison and Frozen lie side by side, with a second Poison at the end. A cure that skipped
// the next entry after removing one, or stopped at the first of a kind, would leave something
// behind.
TEST_F(Healing, RestEndsEveryCureableStatusHoweverTheyLie) {
  auto e = still_enemy(F::REST);
  e->life = 4;
  e->totalLife = 30;
  e->add_Effect(make_effect<effects_Sleep>(e, 200));
  e->add_Effect(make_effect<effects_Confusion>(e, 3));
  e->add_Effect(make_effect<effects_Burn>(e, 3));
  e->add_Effect(make_effect<effects_Poison>(e, 3));
  e->add_Effect(make_effect<effects_Frozen>(e, 200));
  e->add_Effect(make_effect<effects_Poison>(e, 3));
  use(e);
  EXPECT_EQ(count<effects_Burn>(*e), 0);
  EXPECT_EQ(count<effects_Poison>(*e), 0);
  EXPECT_EQ(count<effects_Frozen>(*e), 0);
  EXPECT_EQ(count<effects_Sleep>(*e), 1) << "an existing sleep is not doubled";
  EXPECT_EQ(count<effects_Confusion>(*e), 1);
  EXPECT_EQ(e->life, 30);
  EXPECT_DOUBLE_EQ(e->lifeBar->scale_x, 1);
}

TEST_F(Healing, RestAndVormukPutTheUserToSleep) {
  for (auto [move, frames] : {std::pair{F::REST, 36}, std::pair{F::VORMUK, 54}}) {
    auto e = still_enemy(move);
    e->totalLife = 30;
    use(e);
    auto sleep = e->check_Effects<effects_Sleep>();
    ASSERT_TRUE(sleep) << move;
    EXPECT_EQ(sleep->stepEndTime, frames) << move;
    // The factor is still not a number when no damage was computed. NaN never equals itself, hence
    // isnan and not a comparison.
    EXPECT_TRUE(std::isnan(static_cast<attack_physical&>(*e->myAttack).attackType)) << "no damage roll";
    level_->remove_Enemy(e);
  }
}

// A tower has zero life, zero total and no bar, so each heal has to get by without them. Swallow
// then heals nothing, keeps its level and shows no clip, while the other moves still show theirs.
TEST_F(Healing, OnATowerNoNumberChangesButTheShowGoesOn) {
  for (int move : {F::RECOVER, F::ROOST, F::MOONLIGHT, F::SYNTHESIS, F::REST, F::VORMUK, F::SWALLOW}) {
    SCOPED_TRACE(move);
    auto t = tower(move, 0);
    if (move == F::SWALLOW) t->add_Effect(make_effect<effects_stockpile_2>(t, 0x6600FF, 0.5, 720));
    use(t);
    EXPECT_EQ(t->life, 0);
    EXPECT_EQ(t->totalLife, 0);
    EXPECT_FALSE(t->lifeBar);
    if (move == F::SWALLOW) {
      EXPECT_EQ(count<effects_stockpile_2>(*t), 1);
      EXPECT_EQ(clips_named(*t, moves::HEAL_CLIP), 0);
    } else {
      EXPECT_EQ(clips_named(*t, moves::HEAL_CLIP), 1);
    }
    const int roosts = move == F::ROOST ? 1 : 0;
    const int sleeps = move == F::REST || move == F::VORMUK ? 1 : 0;
    const int tints = move == F::MOONLIGHT || move == F::SYNTHESIS || move == F::ROOST ? 1 : 0;
    EXPECT_EQ(count<effects_do_roost>(*t), roosts);
    EXPECT_EQ(count<effects_Sleep>(*t), sleeps);
    // The stockpile effect is itself counted as a colour change, so it is taken off before the
    // move's own tints are compared.
    EXPECT_EQ(count<effects_color_Change>(*t) - count<effects_stockpile_2>(*t), tints);
    t->end_All_Effects();
    level_->return_Zorv(t);
  }
}

}  // namespace
}  // namespace moves_test
