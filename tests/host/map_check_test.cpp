// The layout checks of a level map: its ground covers the stage at every corner of its scroll
// bounds, and it holds the candies its level counts.
#include <gtest/gtest.h>

#include "host/map_check.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clip_def.h"

namespace {

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

TEST(MapCheck, TheGroundCoversTheStageAtEveryCornerOfTheScrollBounds) {
  plat::assets().clear();
  ASSERT_TRUE(plat::assets().load_text(R"({"clips": {
    "dot": {"look": {"shapes": [{"shape": "circle", "cx": 0, "cy": 0, "r": 4, "fill": "#ffffff"}]}},
    "exact": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#808080"}]}},
    "wide": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 1051, "h": 542, "fill": "#808080"},
                                  {"shape": "rect", "x": 900, "y": 100, "w": 100, "h": 100, "fill": "#404040"}]},
             "children": [{"name": "wp_0", "clip": "dot", "x": 20, "y": 121}]},
    "shifted": {"look": {"shapes": [{"shape": "rect", "x": -100, "y": -10, "w": 1000, "h": 540, "fill": "#808080"}]}},
    "walker_off_ground": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 1000, "h": 540, "fill": "#808080"}]},
             "children": [{"name": "wp_0", "clip": "dot", "x": -130, "y": 110}]},
    "faint_ground": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 900, "h": 500, "fill": "#808080", "alpha": 0.5}]}},
    "small": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 600, "h": 400, "fill": "#808080"}]}},
    "patched": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 500, "h": 480, "fill": "#808080"},
                                     {"shape": "rect", "x": 500, "y": 0, "w": 500, "h": 480, "fill": "#808080"}]}}
  }})", "map check test"));
  struct Case {
    const char* map;
    size_t faults;  // corners left uncovered
  } cases[] = {
      {"exact", 0},              // no scrolling: one position
      {"wide", 0},               // art from the origin, a walker on the ground
      {"shifted", 3},            // art begun left of and above the origin: only (0, 0) is covered
      {"walker_off_ground", 2},  // a point off the ground widens the map past its ground
      {"faint_ground", 4},       // a see-through rectangle is no ground
      {"small", 4},              // smaller than the stage: never covered
      {"patched", 2},            // only one whole rectangle counts as ground
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.map);
    auto clip = plat::assets().make_clip(c.map);
    auto faults = host::check_map_cover(c.map, *clip);
    EXPECT_EQ(faults.size(), c.faults) << joined(faults);
    for (const auto& f : faults) EXPECT_NE(f.find("does not cover the stage"), std::string::npos) << f;
  }
  plat::assets().clear();
}

TEST(MapCheck, AMapHoldsTheCandiesItsLevelCounts) {
  EXPECT_EQ(host::candies_needed("gfx_level_1"), 10);
  EXPECT_EQ(host::candies_needed("gfx_level_9"), 16);
  EXPECT_EQ(host::candies_needed("gfx_challenge_level_2"), 1);
  EXPECT_EQ(host::candies_needed("gfx_level_12_4"), 1) << "a map of several chain stages";
  EXPECT_EQ(host::candies_needed("gfx_not_a_level"), 0);

  auto map = [](std::initializer_list<const char*> names) {
    plat::ClipDef def;
    for (const char* n : names) {
      plat::ChildDef child;
      child.name = n;
      def.children.push_back(child);
    }
    return def;
  };
  struct Case {
    plat::ClipDef def;
    int needed;
    bool fault;
  } cases[] = {
      {map({"candy_1", "candy_2", "candy_3"}), 3, false},
      {map({"candy_1", "candy_2", "candy_3", "candy_4"}), 3, false},
      {map({"candy_1", "candy_2"}), 3, true},
      {map({"candy_1", "candy_3", "candy_4"}), 3, true},  // candy_3 on is never read
      {map({}), 1, true},
      {map({}), 0, false},
  };
  for (const auto& c : cases) {
    auto faults = host::check_map_candies("gfx_level_7", c.def, c.needed);
    EXPECT_EQ(!faults.empty(), c.fault) << c.def.children.size() << " of " << c.needed << "\n" << joined(faults);
  }
  auto line = host::check_map_candies("gfx_level_7", map({"candy_1"}), 3);
  ASSERT_EQ(line.size(), 1u);
  EXPECT_EQ(line[0], "gfx_level_7: the map holds 1 candies where its level counts 3");
}

}  // namespace
