#pragma once
// The game root on the real pack with the selection screens registered, a loaded slot, and
// stand-ins for the screens of other layers (hub, levels) that record how they were built.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/species_table.h"
#include "platform/log.h"
#include "screens/selection_screens.h"
#include "shell/screen_factory.h"
#include "shell/shell_fixture.h"

namespace selection_testing {

class SelectionTest : public shell_testing::ShellTest {
 protected:
  // What a stand-in saw when it was built.
  struct built_Screen {
    std::string className;
    std::shared_ptr<_obj> profile, parent;
    int flushesBefore = 0;
  };

  SelectionTest() {
    screen_factory::clear();
    register_selection_screens();
    root_ = start_game();
    store_->set("p1", plat::Value(plat::Value::Object{{"hmp", plat::Value(0)}, {"name", plat::Value("Ann")}}));
    store_->set("timePlayed1", plat::Value("Ann|0|0|0|0|0|0|0"));
    slot_ = make_obj<profile>(root_, 1);
  }
  ~SelectionTest() override { screen_factory::clear(); }

  // A maker under `className` that builds a recording probe.
  void stand_In(const std::string& className) {
    screen_factory::add(className, [this, className](std::shared_ptr<_obj> p, std::shared_ptr<_obj> parent) {
      built_.push_back({className, p, parent, store_->flush_count()});
      return std::static_pointer_cast<_obj>(std::make_shared<shell_testing::probe_Screen>(parent, className));
    });
  }

  // Appends n creatures to the collection, ids 1..n, species from the table in turn.
  void add_Creatures(int n) {
    const auto rows = species_rows();
    for (int k = 0; k < n; ++k) {
      auto z = std::make_shared<profile_zorv>();
      z->num = rows[static_cast<size_t>(k) % rows.size()].num;
      finder_Name_Cost::getNameAndCost(*z);
      z->level = 5 + k % 30;
      z->move1 = 1;
      z->numMoves = 1;
      z->moveSelected = 1;
      z->id = ++slot_->latestID;
      slot_->zorvList.push_back(z);
    }
  }

  void show(const std::shared_ptr<_obj>& screen) {
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(root_->send_Msg(Msg("change_Screen", screen)).is_true());
  }
  template <class S>
  std::shared_ptr<S> current() const {
    return std::dynamic_pointer_cast<S>(root_->currentFocus);
  }
  std::string current_Name() const { return root_->currentFocus ? root_->currentFocus->name : ""; }

  void press_At(plat::Point p) { host_.press(p.x, p.y); }
  void move_To(plat::Point p) { host_.move(p.x, p.y); }
  void release_At(plat::Point p) { host_.release(p.x, p.y); }

  std::shared_ptr<main> root_;
  std::shared_ptr<profile> slot_;
  std::vector<built_Screen> built_;
  plat::LogCapture log_;
};

}  // namespace selection_testing
