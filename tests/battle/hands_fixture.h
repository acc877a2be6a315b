#pragma once
// The player's hands on a whole level: a wide map with spots close together, rock spots and
// a path, played under the real root; presses, moves and releases go through the stage.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "level_fixture.h"
#include "platform/clip.h"

namespace hands_test {

// Spots 1 and 2 lie so close that a creature between them overlaps both; spot 5 (rock) and
// spot 6 likewise. The map is 1200 x 600, so it scrolls 400 pixels left and 120 up.
inline const char* kHandsManifest = R"({
  "clips": {
    "hands_map": {
      "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 1200, "h": 600, "fill": "#4a7a3a"}]},
      "children": [
        {"name": "hl_spot", "clip": "gfx_hl_spot"},
        {"name": "wp_0_right_left", "clip": "test_point", "x": 0, "y": 120},
        {"name": "wp_1_right_left", "clip": "test_point", "x": 1100, "y": 120},
        {"name": "spot_1", "clip": "gfx_spot", "x": 200, "y": 240},
        {"name": "spot_2", "clip": "gfx_spot", "x": 240, "y": 240},
        {"name": "spot_3", "clip": "gfx_spot", "x": 400, "y": 320},
        {"name": "spot_4_rock", "clip": "gfx_spot_rock", "x": 550, "y": 220},
        {"name": "spot_5_rock", "clip": "gfx_spot_rock", "x": 600, "y": 340},
        {"name": "spot_6", "clip": "gfx_spot", "x": 640, "y": 340},
        {"name": "candy_1", "clip": "gfx_candy", "x": 1150, "y": 40},
        {"name": "candy_2", "clip": "gfx_candy", "x": 1170, "y": 40}
      ]
    },
    "hands_cover": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 1200, "h": 600, "fill": "#8080ff", "alpha": 0.2}]}}
  }
})";

class HandsTest : public level_test::LevelTest {
 protected:
  HandsTest() {
    if (!plat::assets().load_text(kHandsManifest, "hands manifest")) ADD_FAILURE() << "hands manifest does not load";
    root_->usingPhone = false;
  }

  // A playing level on the hands map without a wave script, so nothing walks in unasked.
  std::shared_ptr<level_test::script_Level> hands_Level(bool phone = false) {
    root_->usingPhone = phone;
    return playing_Level([](level_test::script_Level& l) {
      l.map = "hands_map";
      l.withWave = false;
    });
  }

  // The stage centre of a named child of an art clip.
  static plat::Point centre(const plat::DisplayObject& art, const std::string& name) {
    const plat::DisplayObject* c = art.find(name);
    if (!c) {
      ADD_FAILURE() << "no child " << name;
      return {};
    }
    plat::Rect b = c->stage_bounds();
    return {b.x + b.w / 2, b.y + b.h / 2};
  }
  plat::Point block(int n) const { return centre(*level_->gfx_UI, "block_" + std::to_string(n)); }
  void press(plat::Point p) { host_.press(p.x, p.y); }
  void release(plat::Point p) { host_.release(p.x, p.y); }
  void tap(plat::Point p) { host_.tap(p.x, p.y); }
  // The spot numbered n, rock spots too.
  std::shared_ptr<spot> spot_N(int n) const {
    const std::string name = "spot_" + std::to_string(n);
    for (const auto& s : level_->spotList)
      if (s->gfx->name == name || s->gfx->name.starts_with(name + "_")) return s;
    ADD_FAILURE() << "no " << name;
    return level_->spotList.front();
  }
  // A spot's stage position.
  plat::Point spot_At(int n) const { return spot_N(n)->gfx->local_to_stage({0, 0}); }

  // Picks up the creature of a block, holds it at `at` for a frame and lets go there.
  void drag_Block(int n, plat::Point at) {
    press(block(n));
    host_.move(at.x, at.y);
    host_.tick();
    release(at);
  }
  // A tower standing on a spot, placed by a real drag from block `n`.
  std::shared_ptr<zorv_Tower> place_By_Hand(int n, int spotNumber) {
    drag_Block(n, spot_At(spotNumber));
    return level_->towerList.empty() ? nullptr : level_->towerList.back();
  }

  plat::Clip* hl_spot() const { return level_->gfx_BG->child_as<plat::Clip>("hl_spot"); }
  plat::Clip* bg_Of(int n) const {
    return level_->gfx_UI->child_as<plat::Clip>("block_" + std::to_string(n))->child_as<plat::Clip>("bg");
  }
  std::shared_ptr<profile_zorv> species_Record(int num, int lvl = 10) {
    auto r = record(lvl);
    r->num = num;
    finder_Name_Cost::getNameAndCost(*r);
    return r;
  }
};

}  // namespace hands_test
