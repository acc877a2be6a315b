// The tutorial's guards: its last page makes a creature only after both choices, once.
#include <string>

#include "menu_fixture.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Tutorial.h"

namespace {

using menu_testing::MenuTest;

class TutorialTest : public MenuTest {
 protected:
  // A fresh slot 1 in its tutorial.
  std::shared_ptr<screen_Tutorial> start_tutorial() {
    root_ = start_at_title();
    auto slots = show(root_, make_obj<screen_Profile>(root_));
    slots->check_Profile(1, true, "Ann");
    slots->go_To_Mode_Select();
    auto t = focus_as<screen_Tutorial>(root_);
    EXPECT_TRUE(t);
    return t;
  }
  std::shared_ptr<main> root_;
};

TEST_F(TutorialTest, TheLastPageReachedEarlySendsTheMovieBackAndMakesNothing) {
  auto t = start_tutorial();
  ASSERT_TRUE(t);
  const auto before = snapshot();
  struct Step {
    const char* setup;  // a button to release first, or none
    const char* back_to;
  };
  // No edition; an edition but no starter; a starter shown but not confirmed.
  const Step steps[] = {{nullptr, "choose_version"}, {"butt_ostrel", "choose_zorvel"}, {"butt_dinork", "choose_zorvel"}};
  for (const Step& s : steps) {
    if (s.setup) {
      tutorial_tap(*t, s.setup);
      if (std::string(s.setup) == "butt_ostrel") tutorial_tap(*t, "butt_yes");
    }
    t->gfx_BG->goto_and_stop("last_screen");
    plat::LogCapture cap;
    tutorial_tap(*t, "butt_next");
    EXPECT_EQ(t->gfx_BG->current_label(), s.back_to);
    EXPECT_FALSE(t->gfx_BG->is_playing());
    EXPECT_TRUE(cap.contains("confirmed"));
    EXPECT_TRUE(t->currentProfile->zorvList.empty());
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(root_->currentFocus, t);
  }

  // Confirmed at last, with the story map missing from the build: one starter however often
  // the last page is released on.
  screen_factory::add("screen_Level_Select", nullptr);
  tutorial_tap(*t, "butt_dinork");
  tutorial_tap(*t, "butt_yes");
  t->gfx_BG->goto_and_stop("last_screen");
  tutorial_tap(*t, "butt_next");
  tutorial_tap(*t, "butt_next");
  EXPECT_EQ(t->currentProfile->zorvList.size(), 1u);
  EXPECT_EQ(t->currentProfile->currentVersion, profile::OSTREL_VERSION);
  EXPECT_EQ(root_->currentFocus, t);
}

TEST_F(TutorialTest, OnlyAReleaseOnTheButtonItselfCounts) {
  auto t = start_tutorial();
  ASSERT_TRUE(t);
  sound_->clear_calls();
  auto* next = t->gfx_BG->child("butt_next");
  ASSERT_TRUE(next);
  // A press alone does nothing.
  press(next);
  host_.ticks(3);
  EXPECT_EQ(t->gfx_BG->current_label(), "intro");
  // Released elsewhere: nothing.
  host_.release(20, 20);
  host_.ticks(3);
  EXPECT_EQ(t->gfx_BG->current_label(), "intro");

  // Pressed elsewhere, released on the button: it counts.
  t->gfx_BG->goto_and_stop("before_explosion");
  next = t->gfx_BG->child("butt_next");
  host_.press(20, 20);
  auto c = centre(next);
  host_.release(c.x, c.y);
  EXPECT_EQ(sound_->calls_of(plat::SoundCall::Kind::play).at(0).name, "superEffectiveSound");
}

}  // namespace
