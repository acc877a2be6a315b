// The hub and the profile menu: which button opens what, and every back key on the way.
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "platform/text_field.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Profile_Menu.h"
#include "screens/screen_Tutorial.h"

namespace {

using menu_testing::MenuTest;

const std::string ONE_CREATURE = "Dee|3|300|2|3|1|1|7|4|12|0|2|0|6|5|1|0|0|0";

class HubTest : public MenuTest {
 protected:
  std::shared_ptr<screen_Mode> open_hub(const std::string& slot = ONE_CREATURE) {
    root_ = start_at_title();
    put_slot(1, slot);
    auto slots = show(root_, make_obj<screen_Profile>(root_));
    slots->check_Profile(1);
    return show(root_, make_obj<screen_Mode>(slots->myProfile, root_));
  }
  // A label laid on a button, as art may put one: it takes the presses on it.
  static std::shared_ptr<plat::TextField> lay_label(plat::DisplayObject* button) {
    auto label = std::make_shared<plat::TextField>();
    label->box_width = 40;
    label->box_height = 20;
    label->x = -20;
    label->y = -10;
    button->add_child(label);
    return label;
  }
  // A point on the button clip, beside its word.
  void tap_button(const plat::DisplayObject* button) {
    ASSERT_TRUE(button);
    plat::Rect r = button->stage_bounds();
    host_.tap(r.x + 6, r.y + r.h / 2);
  }
  std::shared_ptr<main> root_;
};

TEST_F(HubTest, EachButtonOpensItsScreenWithTheProfile) {
  struct Case {
    const char* button;
    const char* screen;
  };
  const std::vector<Case> cases = {{"story_butt", "screen_Level_Select"}, {"cm_butt", "screen_Challenge_Level_Select"},
                                   {"mg_butt", "screen_Mystery_Gift"},    {"zm_butt", "screen_zorvmart"},
                                   {"t_butt", "screen_Trading"},          {"cx_butt", "screen_Catalox"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto hub = open_hub();
    auto* button = hub->gfx_BG->child(c.button);
    ASSERT_TRUE(button);
    // A press on a child inside the button does nothing; one on its word presses it.
    auto label = lay_label(button);
    tap(label.get());
    EXPECT_EQ(root_->currentFocus, hub);
    label->remove_from_parent();
    tap(button);
    EXPECT_EQ(probe_tag(root_), c.screen);
    auto opened = focus_as<menu_testing::opened_Screen>(root_);
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->given_Profile, hub->currentProfile);
    EXPECT_EQ(opened->parent_Obj(), root_);
  }

  // Without creatures the story button leads to the tutorial.
  auto hub = open_hub("Eve|0|0|0|0|0|0|0");
  tap_button(hub->gfx_BG->child("story_butt"));
  auto tutorial = focus_as<screen_Tutorial>(root_);
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->currentProfile, hub->currentProfile);

  // A screen not in the build: one line, and the hub stays.
  hub = open_hub();
  screen_factory::add("screen_Trading", nullptr);
  plat::LogCapture cap;
  tap_button(hub->gfx_BG->child("t_butt"));
  EXPECT_EQ(root_->currentFocus, hub);
  EXPECT_EQ(cap.count("screen_Trading"), 1u);
}

TEST_F(HubTest, BackKeysLeadFromTheHubToTheSlotsToTheMenuToTheTitle) {
  auto hub = open_hub();
  auto label = lay_label(hub->gfx_BG->child("back_butt"));
  tap(label.get());
  EXPECT_EQ(root_->currentFocus, hub);
  label->remove_from_parent();
  tap_button(hub->gfx_BG->child("back_butt"));
  ASSERT_TRUE(focus_as<screen_Profile>(root_));
  hub = open_hub();
  EXPECT_FALSE(host_.back());
  auto slots = focus_as<screen_Profile>(root_);
  ASSERT_TRUE(slots);
  EXPECT_FALSE(slots->myProfile);

  // With a popup open, the back key still leaves and writes nothing.
  const auto before = snapshot();
  tap(card(slots->gfx_BG, 1)->child("new_game_butt"));
  ASSERT_TRUE(slots->currentPopup);
  EXPECT_FALSE(host_.back());
  auto menu = focus_as<screen_Profile_Menu>(root_);
  ASSERT_TRUE(menu);
  EXPECT_EQ(snapshot(), before);
  show(root_, make_obj<screen_Profile>(root_));
  tap(focus_as<screen_Profile>(root_)->gfx_BG->child("back_butt"));
  ASSERT_TRUE(focus_as<screen_Profile_Menu>(root_));

  EXPECT_FALSE(host_.back());
  auto title = focus_as<screen_Main>(root_);
  ASSERT_TRUE(title);
  EXPECT_EQ(title->gfx_BG->asset_name(), "gfx_screen_main");
}

TEST_F(MenuTest, TheProfileMenuOpensTheSlotsAndTheAccountScreens) {
  using shown = bool (*)(const std::shared_ptr<main>&);
  struct Case {
    const char* button;
    shown check;
  };
  const std::vector<Case> cases = {
      {"choose_butt", [](const std::shared_ptr<main>& r) { return focus_as<screen_Profile>(r) != nullptr; }},
      {"save_butt", [](const std::shared_ptr<main>& r) { return probe_tag(r) == "screen_Profile_Save"; }},
      {"import_butt", [](const std::shared_ptr<main>& r) { return probe_tag(r) == "screen_Profile_Import"; }},
      {"back_butt", [](const std::shared_ptr<main>& r) { return focus_as<screen_Main>(r) != nullptr; }}};
  auto root = start_at_title();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    auto menu = show(root, make_obj<screen_Profile_Menu>(root));
    tap(menu->gfx_BG->child(c.button));
    EXPECT_TRUE(c.check(root));
    // The account screens are built with the root alone.
    if (auto opened = focus_as<menu_testing::opened_Screen>(root)) {
      EXPECT_FALSE(opened->given_Profile);
    }
  }

  // The account screens come with a later layer; until then the button only logs.
  screen_factory::add("screen_Profile_Import", nullptr);
  auto menu = show(root, make_obj<screen_Profile_Menu>(root));
  tap(menu->gfx_BG->child("import_butt"));
  EXPECT_EQ(root->currentFocus, menu);
}

}  // namespace
