// The level catalogue as the selection screens use it, and the map contract of the pack.
#include <gtest/gtest.h>

#include <set>

#include "host/asset_check.h"
#include "level1_fixture.h"
#include "levels/level_catalogue.h"
#include "levels/popups_Level_1.h"
#include "platform/clip_def.h"

namespace level1_test {
namespace {

using levels::level_Kind;

// insert() reports false for a pair of kind and number already seen, which is how a duplicate row
// shows up. The comparisons add 0 or 1 to the counts. Chain rows share levelNum 12 and are told
// apart by number, the stage; attack energy is expected on the even stages only.
TEST(Catalogue, EveryLevelStageAndChallengeOnce) {
  int story = 0, chain = 0, challenge = 0;
  std::set<std::pair<int, int>> seen;
  for (const auto& e : levels::catalogue()) {
    EXPECT_TRUE(seen.insert({static_cast<int>(e.kind), e.number}).second) << e.screenClass;
    story += e.kind == level_Kind::story;
    chain += e.kind == level_Kind::chain_Stage;
    challenge += e.kind == level_Kind::challenge;
    if (e.kind == level_Kind::chain_Stage) {
      EXPECT_EQ(e.levelNum, 12);
      EXPECT_EQ(e.candies, 1);
      EXPECT_EQ(e.winPopup.empty(), e.number < 10) << "only the last stage shows a win";
      EXPECT_EQ(e.attackEnergy > 0, e.number % 2 == 0);
    }
  }
  EXPECT_EQ(story, 14);
  EXPECT_EQ(chain, 10);
  EXPECT_EQ(challenge, 4);
  // Back screens by chapter, and the challenges' own selection.
  EXPECT_EQ(levels::find_Level(level_Kind::story, 5)->backScreen, "screen_Level_Select_Chapter_1");
  // Levels 5 and 6 lie on either side of the border between the first two chapters.
  EXPECT_EQ(levels::find_Level(level_Kind::story, 6)->backScreen, "screen_Level_Select_Chapter_2");
  EXPECT_EQ(levels::find_Level(level_Kind::story, 13)->backScreen, "screen_Level_Select_Chapter_3");
  EXPECT_EQ(levels::find_Level(level_Kind::chain_Stage, 4)->backScreen, "screen_Level_Select");
  EXPECT_EQ(levels::find_Level(level_Kind::challenge, 2)->backScreen, "screen_Challenge_Level_Select");
  // A chain stage can be built by the screen of the stage before it: stage 3 names
  // screen_Level_attack_12_2.
  EXPECT_EQ(levels::find_Level(level_Kind::chain_Stage, 3)->builtBy, "screen_Level_attack_12_2");
  EXPECT_EQ(levels::find_Level(level_Kind::challenge, 4)->builtBy, "screen_Party_Select");
}

TEST(Catalogue, Level1AsItIsBuilt) {
  const auto* e = levels::find_Level(level_Kind::story, 1);
  // Stops here if the row is missing, since the lines below follow the pointer.
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->screenClass, "screen_Level_1");
  EXPECT_EQ(e->waveScript, "wave_Level_1_Velmoth_Lab");
  EXPECT_EQ(e->waves, 5);
  EXPECT_EQ(e->mapClip, "gfx_level_1");
  EXPECT_EQ(e->candies, 10);
  EXPECT_EQ(e->lostClip, "popup_Lost");
}

// Adds nothing to Level1Test; it gives these tests a suite name of their own with the profile,
// root and log capture.
class Build : public Level1Test {};

TEST_F(Build, OnlyTheLevelsThatExistAreBuilt) {
  auto made = levels::build_Level(level_Kind::story, 1, profile_, root_);
  EXPECT_TRUE(std::dynamic_pointer_cast<screen_Level_1>(made));
  // Every row of the catalogue is built now; numbers past its rows are refused.
  struct Case {
    level_Kind kind;
    int number;
    const char* line;
  } cases[] = {
      {level_Kind::story, 15, "there is no story level 15"},
      {level_Kind::chain_Stage, 0, "there is no chain stage 0"},
  };
  for (const auto& k : cases) {
    // A refusal is a null result together with a line in the log, and both are checked.
    EXPECT_EQ(levels::build_Level(k.kind, k.number, profile_, root_), nullptr) << k.line;
    EXPECT_TRUE(log_.contains(k.line)) << k.line;
  }
  // A row of the catalogue whose screen is not registered, as in a build without the levels.
  screen_factory::clear();
  // The registry has just been emptied, but the catalogue has not. The row is still found, and the
  // message can name its screen class.
  EXPECT_EQ(levels::build_Level(level_Kind::challenge, 3, profile_, root_), nullptr);
  EXPECT_TRUE(log_.contains("screen_Challenge_Level_3 is not built yet"));
}

TEST_F(Build, Level1sScenesAreTheDefaultsOfALevelThatNamesNone) {
  // The base class is made directly, with no level of its own, so the popups seen here are its
  // defaults.
  auto plain = make_obj<screen_Level>(profile_, root_);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_1_Intro>(plain->currentPopup));
  auto win = plain->get_Win_Popup();
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_1_Win>(win));
}

plat::ChildDef named(std::string name) {
  plat::ChildDef c;
  c.name = std::move(name);
  return c;
}

TEST(MapContract, EveryFaultIsNamed) {
  // A map without faults, which the cases alter. A walk point is 'w', a path character, a number
  // and two facings; here path 'p' has points 0 and 1 and path '2' has point 0. Walk points count
  // from 0, candies from 1.
  const std::vector<std::string> good = {"hl_spot", "wp_0_right_left", "wp_1_front_back", "w2_0_left_right",
                                         "spot_1",  "spot_2_rock",     "candy_1",         "candy_2"};
  struct Case {
    std::vector<std::string> change;  // added children; "-name" drops one
    const char* fault;                // "" for none
  } cases[] = {
      {{}, ""},
      {{"wp_3_right_left"}, "path 'p' are not numbered from 0 on: number 2 missing"},
      {{"wp_1_back_left"}, "number 1 twice"},
      {{"wp_2_up_left"}, "facings must be left, right, front or back"},
      {{"wall"}, "begins with 'w' but is no walk point"},
      {{"sign"}, "begins with 's' but is no spot"},
      {{"spot_3_big"}, "begins with 's' but is no spot"},
      {{"wp_2_right_left_back"}, "begins with 'w' but is no walk point"},
      {{"spot_3_rock_2"}, "begins with 's' but is no spot"},
      {{"candy_4"}, "candies are not numbered from 1 on: number 3 missing"},
      {{"-hl_spot"}, "no hl_spot"},
      {{"-wp_0_right_left", "-wp_1_front_back"}, "no walk points of the path 'p'"},
  };
  // Each case starts from a fresh copy of the good names. Adding wp_3_right_left, for instance,
  // gives path 'p' the numbers 0, 1 and 3, so 2 is reported missing.
  for (const auto& k : cases) {
    plat::ClipDef def;
    std::vector<std::string> names = good;
    for (const auto& c : k.change)
      if (c[0] == '-') std::erase(names, c.substr(1));
      else names.push_back(c);
    for (const auto& n : names) def.children.push_back(named(n));
    auto faults = host::check_level_map("gfx_level_99", def);
    std::string all;
    for (const auto& f : faults) all += f + "\n";
    // An empty expectation demands no faults whatever. Otherwise the expected text only has to
    // occur among the joined messages, so further faults caused by the same change do not fail the
    // case.
    if (!*k.fault) EXPECT_TRUE(faults.empty()) << all;
    else EXPECT_NE(all.find(k.fault), std::string::npos) << k.fault << "\n" << all;
  }
  EXPECT_TRUE(host::is_level_map("gfx_level_1"));
  EXPECT_TRUE(host::is_level_map("gfx_level_12_3"));
  EXPECT_TRUE(host::is_level_map("gfx_challenge_level_2"));
  // Any run of numbers joined by underscores counts as a level map; a trailing underscore or a
  // word in place of a number does not.
  EXPECT_TRUE(host::is_level_map("gfx_level_1_2_3_4_5"));
  EXPECT_FALSE(host::is_level_map("gfx_level_1_"));
  EXPECT_FALSE(host::is_level_map("gfx_level_up"));
  EXPECT_FALSE(host::is_level_map("gfx_ui_Level"));
}

}  // namespace
}  // namespace level1_test
