#pragma once
// The creature screen on the real pack: a loaded slot, one creature of our making, and the
// helpers to press the screen's art and run a popup's opening to its end label.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "data/finder_Name_Cost.h"
#include "moves/register_moves.h"
#include "platform/text_field.h"
#include "screens/creature_screens.h"
#include "screens/screen_Party_Select.h"
#include "screens/screen_Zorv_Check_New.h"
#include "selection/selection_fixture.h"

namespace creature_testing {

class CreatureTest : public selection_testing::SelectionTest {
 protected:
  CreatureTest() {
    moves::register_moves();
    register_creature_screens();
  }
  ~CreatureTest() override { screen_Party_Select::open_Creature_Screen = nullptr; }

  // A creature of the collection; `full` fills its experience bar.
  std::shared_ptr<profile_zorv> creature(int num, int level, std::initializer_list<int> moves, bool full = false) {
    auto z = std::make_shared<profile_zorv>();
    z->num = num;
    finder_Name_Cost::getNameAndCost(*z);
    z->level = level;
    for (int m : moves) z->add_Attack(m);
    z->numMoves = static_cast<int>(moves.size());
    z->moveSelected = 1;
    z->experience = full ? level * level * level : 0;
    z->id = ++slot_->latestID;
    slot_->zorvList.push_back(z);
    return z;
  }

  std::shared_ptr<screen_Zorv_Check_New> open(const std::shared_ptr<profile_zorv>& z, int level = 3, int page = 2,
                                              bool challenge = false) {
    auto s = make_obj<screen_Zorv_Check_New>(level, slot_, z, root_, page, challenge);
    show(s);
    screen_ = s;
    return s;
  }

  plat::DisplayObject* art(const std::string& child) const { return screen_->gfx_BG->child(child); }
  plat::Clip* panel(const std::string& child) const {
    return screen_->gfx_BG->child("change_move")->child_as<plat::Clip>(child);
  }
  std::string text_Of(const plat::DisplayObject* o) const {
    auto* t = dynamic_cast<const plat::TextField*>(o);
    return t ? t->text : "<no text>";
  }
  // A part of the open popup's `actual`.
  plat::DisplayObject* part(const std::string& child) const {
    EXPECT_NE(screen_->currentPopup, nullptr);
    if (!screen_->currentPopup) return nullptr;
    return screen_->currentPopup->gfx->child("actual")->child(child);
  }
  // Runs the open popup's opening until its clip stands at `label`.
  void open_To(const std::string& label) {
    ASSERT_NE(screen_->currentPopup, nullptr);
    ASSERT_TRUE(host_.run_until(60, [&] {
      return screen_->currentPopup && screen_->currentPopup->gfx->current_label() == label;
    })) << screen_->currentPopup->name << " never reached " << label;
  }
  std::string popup_Name() const { return screen_->currentPopup ? screen_->currentPopup->name : ""; }
  // The frame a move picture shows: the move id, or 0 for "empty".
  static int move_Frame(const plat::Clip* c) {
    if (!c) return -1;
    return c->current_label() == "empty" ? 0 : c->current_frame();
  }

  std::shared_ptr<screen_Zorv_Check_New> screen_;
};

}  // namespace creature_testing
