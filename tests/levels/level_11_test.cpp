// Level 11, the sleeping giant: its one tick, the boss's record, how it walks, sleeps and
// heals, and the badge its victory grants when closed.
#include <gtest/gtest.h>

#include "battle/field/candy.h"
#include "battle/effects/effects_status.h"
#include "levels/popups_Level_11.h"
#include "levels_10_14_fixture.h"
#include "waves/wave_Level_11_Lennoc_Gym.h"

namespace levels_10_14_test {
namespace {

// The level sends a single enemy, so the helpers can take the first entry of the enemy list as the
// giant.
class Level11 : public Levels10To14 {
 protected:
  // Returns null when no enemy came in time. The failure is noted with EXPECT because the function
  // returns a value, so callers have to assert the result before using it.
  std::shared_ptr<zorv> boss(scripted_Player& player) {
    EXPECT_TRUE(player.wait_For(200, [&] { return !level_->enemyList.empty(); }));
    return level_->enemyList.empty() ? nullptr : level_->enemyList[0];
  }
  // True as long as a sleep effect is on the giant's list, which the tests poll to catch the
  // moment it falls asleep or wakes.
  static bool asleep(const zorv& z) {
    for (const auto& e : z.effect_List)
      if (dynamic_cast<effects_Sleep*>(e.get())) return true;
    return false;
  }
};

TEST_F(Level11, OneTickOneGiantAndTheLabelStaysAtWave1Of1) {
  scripted_Player player(host_);
  ASSERT_TRUE(to_Play(11, player));
  auto spawns = record_Spawns(400, false);
  ASSERT_EQ(spawns.size(), 1u);
  const sent& b = spawns[0];
  EXPECT_NEAR(b.ms, 4000, host_.frame_ms() + 1);
  EXPECT_EQ(b.path, 'p');
  EXPECT_EQ(b.scale, 3);
  EXPECT_EQ(b.label, "Wave 1 of 1");
  // One past the only wave, though the label still reads wave 1.
  EXPECT_EQ(level_->currentWave->currentWave, 2);
  EXPECT_TRUE(level_->currentWave->finished);

  const profile_zorv& r = *b.record;
  profile_zorv plain;
  plain.num = N::ZOLVIDIN;
  finder_Name_Cost::getNameAndCost(plain);
  EXPECT_EQ(r.num, N::ZOLVIDIN);
  EXPECT_EQ(r.level, 25);
  EXPECT_EQ(r.move1, A::VORMUK);
  EXPECT_EQ(r.numMoves, 1);
  // The table value is pinned as well, so the halving is checked in plain numbers: 90 becomes 45.
  EXPECT_EQ(plain.speed, 90);
  EXPECT_EQ(r.speed, 45);
  EXPECT_EQ(r.base_HP, plain.base_HP * 40);
  EXPECT_EQ(r.reward, plain.reward * 5);
  EXPECT_FALSE(r.canCapture);
  EXPECT_FALSE(r.runAway);
  EXPECT_FALSE(r.freeRoam);
  EXPECT_FALSE(r.shiny);
  EXPECT_EQ(r.moveSelected, 1);
  EXPECT_EQ(r.id, 0);
  EXPECT_EQ(r.experience, 0);
}

TEST_F(Level11, TheGiantSleepsHealsAndNeverLeaves) {
  scripted_Player player(host_);
  ASSERT_TRUE(to_Play(11, player));
  auto giant = boss(player);
  ASSERT_TRUE(giant);
  // Wounded, it heals a quarter of its full life when it next falls asleep.
  ASSERT_TRUE(player.wait_For(600, [&] { return !asleep(*giant); }));
  // Set while it is awake, so the next sleep is a new one. Half life leaves room for the full
  // heal: of 1000, 500 rises to 750 without reaching the top.
  giant->life = giant->totalLife / 2;
  const int wounded = giant->life;
  ASSERT_TRUE(player.wait_For(20 * 18, [&] { return asleep(*giant); })) << "it never used its move";
  // The 1 allows for rounding in the quarter.
  EXPECT_NEAR(giant->life, wounded + giant->totalLife / 4, 1);
  EXPECT_FALSE(giant->weakened) << "never catchable";
  // It carries a candy back to the start and walks on: the candy is lost, the giant stays.
  ASSERT_TRUE(player.wait_For(30 * 120, [&] {
    return std::any_of(level_->candyList.begin(), level_->candyList.end(), [](auto& c) { return c->captured; });
  }));
  player.wait(30 * 20);
  ASSERT_EQ(level_->enemyList.size(), 1u);
  EXPECT_EQ(level_->enemyList[0], giant);
  EXPECT_FALSE(giant->offField);
  EXPECT_EQ(wave_Label(), "Wave 1 of 1");
}

// The rows show that the badge count is raised to 2 but never lowered: 0 and 1 become 2, while 3
// stays 3.
TEST_F(Level11, TheSecondBadgeIsGrantedWhenTheVictoryCloses) {
  struct Case {
    int before, after;
  } cases[] = {{0, 2}, {1, 2}, {2, 2}, {3, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    renew_World();
    profile_->badges = c.before;
    party_Member(0, N::KIRZEMO, 20, A::BUBBLE);  // a slot without creatures keeps no badges
    scripted_Player player(host_);
    ASSERT_TRUE(to_Play(11, player));
    auto giant = boss(player);
    ASSERT_TRUE(giant);
    // One point more than the life it has, so a single blow brings the faint.
    giant->take_Damage(giant->life + 1, nullptr);
    ASSERT_TRUE(player.wait_For(10, [&] { return scene() != nullptr; }));
    auto win = std::dynamic_pointer_cast<popups_Level_11_Win>(scene());
    ASSERT_TRUE(win);
    EXPECT_EQ(profile_->badges, c.before) << "not at the faint";
    // A second profile made on the same slot shows what is stored, apart from the live one in
    // memory.
    EXPECT_EQ(make_obj<profile>(root_, 1)->badges, c.before);
    // The badge is granted during this call, so the checks before it expect the old count and
    // those after it the new one.
    ASSERT_TRUE(player.play_Through(win));
    EXPECT_EQ(profile_->badges, c.after);
    EXPECT_EQ(make_obj<profile>(root_, 1)->badges, c.after) << "saved";
    EXPECT_EQ(profile_->levelUnlocked, 11);
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_2");
  }
}

}  // namespace
}  // namespace levels_10_14_test
