// Where the real pack puts things a player presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clip_def.h"

namespace {

class PackLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::assets().clear();
    ASSERT_TRUE(plat::assets().load_folder(ZV_SOURCE_ASSETS)) << "the pack does not load";
  }
  void TearDown() override { plat::assets().clear(); }

  // A child of a definition, placed as the definition places it, in the parent's coordinates.
  static plat::Rect placed(const plat::ChildDef& c) {
    plat::ClipPtr made = c.inline_def ? std::make_shared<plat::Clip>(c.inline_def) : plat::assets().make_clip(c.asset);
    made->x = c.x;
    made->y = c.y;
    made->scale_x = c.scale_x;
    made->scale_y = c.scale_y;
    made->rotation = c.rotation;
    const plat::Rect own = made->local_bounds();
    const plat::Point a = made->local_matrix().apply({own.x, own.y});
    const plat::Point b = made->local_matrix().apply({own.right(), own.bottom()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
  }
  static bool overlap(const plat::Rect& a, const plat::Rect& b) {
    return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
  }
};

// A press on the level's menu as the last enemy falls must not land on the skip of the scene
// that the win opens where the menu was.
TEST_F(PackLayout, NoSceneSkipLiesOverTheLevelHudsButtons) {
  const auto hud = plat::assets().def("gfx_ui_Level");
  ASSERT_TRUE(hud);
  std::vector<std::pair<std::string, plat::Rect>> buttons;
  for (const auto& c : hud->children)
    if (!c.text) buttons.emplace_back(c.name, placed(c));
  ASSERT_GE(buttons.size(), 3u) << "the HUD's menu, sound and ball at least";
  size_t scenes = 0;
  for (const auto& name : plat::assets().clip_names()) {
    const auto def = plat::assets().def(name);
    for (const auto& c : def->children) {
      if (c.name != "butt_skip") continue;
      ++scenes;
      const plat::Rect skip = placed(c);
      for (const auto& [button, r] : buttons)
        EXPECT_FALSE(overlap(skip, r)) << name << ": butt_skip at " << skip.x << "," << skip.y << " lies over the HUD's "
                                       << button;
    }
  }
  EXPECT_GE(scenes, 4u) << "the scan found too few scenes: has the pack changed?";
}

}  // namespace
