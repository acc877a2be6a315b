// The conventions every wave script keeps: the timer's ticks, the factory's draws, the shiny
// draw, and a spawn on a path the map lacks.
#include <gtest/gtest.h>

#include <deque>

#include "battle/field/zorv.h"
#include "level1_fixture.h"
#include "scripted_player.h"
#include "waves/wave_script.h"

namespace level1_test {
namespace {

// Notes the time of each tick and sets no delay; spawns on the path it is told.
class plain_Script : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;
  // A script's own constants, in its own scope: kind 1 here is no species.
  struct kind {
    static constexpr int RANDOM = wave_Script::RANDOM;
    static constexpr int BOSS = 1;
  };
  int get_Total_Waves() override { return 1; }
  void do_Wave(int) override {
    ticks.push_back(plat::clock().now_ms());
    if (!path.empty()) spawned = spawn(create_Zorv_Profile(kind::BOSS), 1, path);
    ++turn;
  }
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int k, int, int) override {
    auto r = new_Record(k == kind::RANDOM ? finder_Name_Cost::DINORK : finder_Name_Cost::PLASPIS, 5,
                        {finder_Attacks::TACKLE});
    species_Data(*r);
    r->shiny = shiny;
    story_Flags(*r);
    common_Tail(*r);
    return r;
  }
  std::vector<int64_t> ticks;
  std::string path;
  bool shiny = false;
  std::shared_ptr<zorv> spawned;
};

class Conventions : public Level1Test {
 protected:
  std::shared_ptr<plain_Script> script() {
    if (!open_Level()) return nullptr;
    return make_wave<plain_Script>(std::static_pointer_cast<screen_Level>(level_));
  }
};

TEST_F(Conventions, ATickThatSetsNoDelayIsFollowedBy4000Ms) {
  auto s = script();
  ASSERT_TRUE(s);
  const int64_t start = now();
  s->start_Wave();
  host_.run_until(600, [&] { return s->ticks.size() == 3; });
  ASSERT_EQ(s->ticks.size(), 3u);
  const double frame = host_.frame_ms();
  EXPECT_NEAR(s->ticks[0] - start, 4000, frame);
  EXPECT_NEAR(s->ticks[1] - s->ticks[0], 4000, frame);
  EXPECT_NEAR(s->ticks[2] - s->ticks[1], 4000, frame);
  EXPECT_EQ(s->turn, 3);
}

TEST_F(Conventions, BandsRowsAndLevelDraws) {
  // A band constant is used as it is; 0 is replaced by a draw of 1 to n.
  EXPECT_EQ(waves::wave_Script::draw_Band(100), 100);
  draws({0.0, 0.999999, 0.5});
  EXPECT_EQ(waves::wave_Script::draw_Band(0), 1);
  EXPECT_EQ(waves::wave_Script::draw_Band(0), 100);
  EXPECT_EQ(waves::wave_Script::draw_Band(0, 20), 11);
  // band <= threshold, first that holds; the draw's n forces the last row.
  struct Row {
    int band, row;
  } rows[] = {{1, 0}, {40, 0}, {41, 1}, {90, 1}, {91, 2}, {100, 2}};
  for (const auto& r : rows) EXPECT_EQ(waves::wave_Script::pick_Row(r.band, {40, 90, 100}), r.row) << r.band;
  EXPECT_EQ(waves::wave_Script::pick_Row(101, {40, 90, 100}), 2);
  EXPECT_TRUE(log_.contains("above every row"));
  // base + int(random x k): 2 + int(r x 4) is 2 to 5, never 6; a given level stands.
  draws({0.0, 0.9999999});
  EXPECT_EQ(waves::wave_Script::draw_Level(0, 2, 4), 2);
  EXPECT_EQ(waves::wave_Script::draw_Level(0, 2, 4), 5);
  EXPECT_EQ(waves::wave_Script::draw_Level(7, 2, 4), 7);
}

TEST_F(Conventions, EditionRowsReadTheSlotBeingPlayed) {
  // Only the two editions are stored on purpose; anything else (0 before the tutorial, a
  // number from an old or imported slot) reads as the first edition, with one line a script.
  struct Case {
    int stored, read;
    bool logged;
  } cases[] = {
      {profile::OSTREL_VERSION, profile::OSTREL_VERSION, false},
      {profile::MARISK_VERSION, profile::MARISK_VERSION, false},
      {0, profile::OSTREL_VERSION, true},
      {3, profile::OSTREL_VERSION, true},
      {-2, profile::OSTREL_VERSION, true},
  };
  ASSERT_TRUE(open_Level());
  for (const auto& k : cases) {
    SCOPED_TRACE(k.stored);
    log_.clear();
    profile_->currentVersion = k.stored;
    auto s = make_wave<plain_Script>(std::static_pointer_cast<screen_Level>(level_));
    EXPECT_EQ(s->edition(), k.read);
    EXPECT_EQ(s->edition(), k.read);
    EXPECT_EQ(log_.count("is none; its rows are read as edition 1"), k.logged ? 1u : 0u);
    EXPECT_EQ(profile_->currentVersion, k.stored) << "the slot itself is left as it is";
  }
}

TEST_F(Conventions, IsShinyHoldsForExactlyOneOfTheThousandDraws) {
  auto s = script();
  ASSERT_TRUE(s);
  int shiny = 0, at = -1;
  for (int i = 0; i < 1000; ++i) {
    draws({(i + 0.5) / 1000.0});
    if (s->is_Shiny()) {
      ++shiny;
      at = i;
    }
  }
  EXPECT_EQ(shiny, 1);
  EXPECT_EQ(at, 999);
}

TEST_F(Conventions, AShinyStoryEnemyCanBeCaughtAtOnce) {
  auto s = script();
  ASSERT_TRUE(s);
  s->shiny = true;
  s->path = "p";
  s->start_Wave();
  ASSERT_TRUE(host_.run_until(200, [&] { return s->spawned != nullptr; }));
  EXPECT_FALSE(s->spawned->myProfile->canCapture);
  EXPECT_TRUE(s->spawned->weakened) << "the ball must take a shiny whatever canCapture says";
}

TEST_F(Conventions, ASpawnOnAPathTheMapLacksAddsNothing) {
  auto s = script();
  ASSERT_TRUE(s);
  s->path = "4";
  s->start_Wave();
  ASSERT_TRUE(host_.run_until(300, [&] { return s->ticks.size() == 2; }));
  EXPECT_EQ(s->spawned, nullptr);
  EXPECT_TRUE(level_->enemyList.empty());
  EXPECT_FALSE(level_->enemyListMade);
  EXPECT_EQ(log_.count("no path '4'"), 2u);
  EXPECT_EQ(s->turn, 2) << "the schedule goes on";
}

}  // namespace
}  // namespace level1_test
