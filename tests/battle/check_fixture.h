#pragma once
// A playing level under the real root with party creatures placed as towers, for the check
// overlay and the popups that follow a bought level. Presses go through the headless host
// at the stage position of the art's own children.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "battle/popups/popups_Evolve.h"
#include "battle/popups/popups_New_Move.h"
#include "battle/popups/screen_Zorv_Check.h"
#include "data/finder_Exp.h"
#include "level_fixture.h"
#include "moves/finder_Attacks.h"
#include "platform/text_field.h"

namespace check_test {

using level_test::script_Level;

// A map wider and taller than the stage, so that centring on a tower moves it: spot_1 near
// the far corner, spot_2 where the tower can be brought to (400, 200) exactly.
inline const char* kCheckManifest = R"({
  "clips": {
    "test_check_map": {
      "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 1200, "h": 600, "fill": "#4a7a3a"}]},
      "children": [
        {"name": "hl_spot", "clip": "gfx_hl_spot"},
        {"name": "wp_0_right_left", "clip": "test_point", "x": 0, "y": 100},
        {"name": "wp_1_front_left", "clip": "test_point", "x": 200, "y": 100},
        {"name": "wp_2_right_back", "clip": "test_point", "x": 200, "y": 300},
        {"name": "spot_1", "clip": "gfx_spot", "x": 1000, "y": 500},
        {"name": "spot_2", "clip": "gfx_spot", "x": 600, "y": 320},
        {"name": "spot_3", "clip": "gfx_spot", "x": 700, "y": 100},
        {"name": "candy_1", "clip": "gfx_candy", "x": 1100, "y": 40},
        {"name": "candy_2", "clip": "gfx_candy", "x": 1150, "y": 40}
      ]
    }
  }
})";

// A move that waits longer before its first strike than the plain one.
class slow_strike : public attack_physical {
 public:
  explicit slow_strike(const std::shared_ptr<zorv>& user) : attack_physical(user) { myName = "Slow strike"; }
  int get_Initial_CoolDown() override { return 40; }
};

enum : int { STRIKE = 1, SLOW = 2, THIRD = 3, FOURTH = 4 };
constexpr int FRIVES = finder_Attacks::FRIVES, BUSKASAZ = finder_Attacks::BUSKASAZ;

// Every move id has a name: "Move <id>", but for the few the tests read.
inline std::span<const std::string_view> catalogue() {
  static const auto names = [] {
    std::array<std::string, finder_Attacks::TOTAL_MOVES + 1> n;
    for (size_t i = 1; i < n.size(); ++i) n[i] = "Move " + std::to_string(i);
    n[STRIKE] = "Strike";
    n[SLOW] = "Slow strike";
    n[FRIVES] = "Frives";
    n[BUSKASAZ] = "Buskasaz";
    return n;
  }();
  static const auto views = [] {
    std::array<std::string_view, finder_Attacks::TOTAL_MOVES + 1> v;
    for (size_t i = 0; i < v.size(); ++i) v[i] = names[i];
    return v;
  }();
  return views;
}

class CheckTest : public level_test::LevelTest {
 protected:
  CheckTest() {
    if (!plat::assets().load_text(kCheckManifest, "check manifest")) ADD_FAILURE() << "test manifest does not load";
    move_registry::clear();
    move_registry::set_Catalogue(catalogue());
    move_registry::add<field_test::strike>(STRIKE);
    move_registry::add<slow_strike>(SLOW);
  }

  std::shared_ptr<script_Level> level_On_Map() {
    return playing_Level([](script_Level& l) { l.map = "test_check_map"; });
  }

  // A record of species 1 at the level, its bar full when asked.
  std::shared_ptr<profile_zorv> creature(int level, bool fullBar = true) {
    auto r = record(level);
    if (fullBar) r->experience = finder_Exp::get_Exp_To_Level(level);
    return r;
  }
  // The record in the party slot, placed on the spot as a drop would put it.
  std::shared_ptr<zorv_Tower> place_In(int slot, int spotNumber, std::shared_ptr<profile_zorv> r) {
    profile_->partyList[static_cast<size_t>(slot)] = r;
    // Its block shows a creature in reserve, as at the start of a level.
    level_->reset_Zorv();
    auto tower = make_obj<zorv_Tower>(level_, r);
    tower->start_Drag();
    tower->stop_Drag();
    level_->enter_Tower_On_Spot(tower, level_->get_Spot(spotNumber));
    return tower;
  }

  static plat::DisplayObject* find(plat::DisplayObject* art, std::string_view path) {
    while (art && !path.empty()) {
      size_t dot = path.find('.');
      art = art->child(path.substr(0, dot));
      path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    }
    return art;
  }
  void press_At(plat::DisplayObject* art) {
    ASSERT_TRUE(art) << "nothing to press";
    const plat::Point at = art->local_to_stage({0, 0});
    host_.tap(at.x, at.y);
  }
  // The HUD block of the party slot, pressed in its middle.
  void press_Block(int slot) {
    auto* block = level_->gfx_UI->child("block_" + std::to_string(slot + 1));
    ASSERT_TRUE(block);
    const plat::Point at = block->local_to_stage({32, 32});
    host_.tap(at.x, at.y);
  }
  std::shared_ptr<screen_Zorv_Check> overlay() const {
    return std::dynamic_pointer_cast<screen_Zorv_Check>(root_->currentFocus);
  }
  // A child of the page of the overlay up (either kind) by its dotted path.
  plat::DisplayObject* page(std::string_view path) const {
    auto o = std::dynamic_pointer_cast<zorv_Check_Page>(root_->currentFocus);
    return o ? find(o->gfx_BG.get(), path) : nullptr;
  }
  void press_Page(std::string_view path) { press_At(page(path)); }

  template <class P>
  std::shared_ptr<P> popup() const {
    return std::dynamic_pointer_cast<P>(level_->currentPopup);
  }
  // A child of the open popup's clip by its dotted path.
  plat::DisplayObject* popup_Part(std::string_view path) const {
    return level_->currentPopup ? find(level_->currentPopup->gfx.get(), path) : nullptr;
  }
  std::string popup_Text(std::string_view path) const {
    auto* t = dynamic_cast<plat::TextField*>(popup_Part(path));
    return t ? t->text : "<no text>";
  }
  // Until the open popup's clip stands at its closing label.
  bool popup_Ready(std::string_view label) {
    return host_.run_until(60, [&] { return level_->currentPopup && level_->currentPopup->gfx->current_label() == label; });
  }
  std::string actual_Label() const {
    auto* a = dynamic_cast<plat::Clip*>(popup_Part("actual"));
    return a ? a->current_label() : "";
  }
  // Opens the overlay on the slot's tower and buys the level.
  void buy_Level(int slot) {
    press_Block(slot);
    ASSERT_TRUE(overlay());
    ASSERT_TRUE(overlay()->upgrade_Usable());
    press_Page("upgrade_butt");
  }
  // Through the evolution to its end (or stopped), then closed.
  void finish_Evolution(bool cancel) {
    ASSERT_TRUE(popup<popups_Evolve>());
    ASSERT_TRUE(popup_Ready("end_evolve"));
    if (cancel) {
      ASSERT_TRUE(host_.run_until(30, [&] { return actual_Label() == "transforming"; }));
      press_At(popup_Part("actual.stop_evolving_butt"));
      return;
    }
    ASSERT_TRUE(host_.run_until(200, [&] { return actual_Label() == "done_evolving"; }));
    host_.tap(400, 100);
  }
  int plays_Of(std::string_view name) const {
    int n = 0;
    for (const auto& c : plays()) n += c.name == name;
    return n;
  }
};

}  // namespace check_test
