// Where the real pack puts things a player presses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clip_def.h"
#include "platform/stage.h"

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

// The hub and the slot cards count a press only on the button clip itself, never on a child:
// each button's word is its own caption, so a press on the word presses the button.
TEST_F(PackLayout, APressOnTheWordOfAButtonThatMustBePressedItselfPressesIt) {
  struct Screen {
    const char* clip;
    std::vector<std::string> buttons;  // none: every child whose name ends in _butt
  };
  const std::vector<Screen> screens = {
      {"gfx_screen_start", {}},
      {"gfx_screen_profile", {"new_game_butt"}},
  };
  size_t pressed = 0;
  for (const auto& s : screens) {
    SCOPED_TRACE(s.clip);
    plat::Stage& stage = plat::stage();
    stage.reset();
    plat::ClipPtr art = plat::assets().make_clip(s.clip);
    stage.root().add_child(art);
    std::vector<plat::DisplayObject*> buttons;
    std::function<void(plat::DisplayObject&)> walk = [&](plat::DisplayObject& o) {
      for (const auto& c : o.children()) {
        const bool wanted = s.buttons.empty() ? &o == art.get() && c->name.ends_with("_butt")
                                              : std::find(s.buttons.begin(), s.buttons.end(), c->name) != s.buttons.end();
        if (wanted) buttons.push_back(c.get());
        walk(*c);
      }
    };
    walk(*art);
    ASSERT_FALSE(buttons.empty());
    for (plat::DisplayObject* b : buttons) {
      SCOPED_TRACE(b->name);
      const plat::Look* look = b->look();
      ASSERT_TRUE(look && !look->caption.text.empty()) << "the button's word is not its own caption";
      EXPECT_TRUE(b->children().empty()) << "a child would take the presses on the button";
      const plat::Point word = b->local_to_stage(look->caption.at);
      EXPECT_EQ(stage.root().pick(word), b);
      ++pressed;
    }
    stage.reset();
  }
  EXPECT_GE(pressed, 7u + 3u) << "the hub's seven buttons and the three cards' new-game buttons";
}

}  // namespace
