// From the title through a new slot and the tutorial to the story map, as a player goes.
#include <string>
#include <vector>

#include "menu_fixture.h"
#include "screens/popups_Profile_Choose_Name.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Profile_Menu.h"
#include "screens/screen_Tutorial.h"

namespace {

using menu_testing::MenuTest;

// Plays one whole new game through the menus: title, slot menu, slot screen, name popup, tutorial,
// story map. The taps form one chain, since each step works on the screen or popup that the step
// before it left in focus, so their order matters. On the way it checks what the store holds, and
// at the end it compares the full saved string and the sequence of stops and plays. The bool
// parameter switches music and sound together, and only the volume may differ between the two
// runs.
class NewGameTest : public MenuTest, public testing::WithParamInterface<bool> {
 protected:
  // What the sound system was asked, in order: stops, and plays as "name x loops @ volume".
  std::vector<std::string> sound_story() const {
    std::vector<std::string> out;
    // Calls of other kinds are dropped and the volume is cut to a whole number, so ten loops of
    // velmoth_lab at volume 1 read "velmoth_lab x10 @1".
    for (const auto& c : sound_->calls()) {
      if (c.kind == plat::SoundCall::Kind::stop_all) out.push_back("stop all");
      if (c.kind == plat::SoundCall::Kind::play)
        out.push_back(c.name + " x" + std::to_string(c.loops) + " @" + std::to_string(static_cast<int>(c.volume)));
    }
    return out;
  }
};

TEST_P(NewGameTest, TitleToStoryMap) {
  const bool on = GetParam();
  // Both settings are in the store before start_at_title, so the title already runs with them.
  store_->set("musicSetting", on ? "on" : "off");
  store_->set("soundSetting", on ? "on" : "off");
  auto root = start_at_title();
  tap(focus_as<screen_Main>(root)->gfx_BG->child("start_butt"));
  auto menu = focus_as<screen_Profile_Menu>(root);
  ASSERT_TRUE(menu);
  tap(menu->gfx_BG->child("choose_butt"));
  auto slots = focus_as<screen_Profile>(root);
  ASSERT_TRUE(slots);
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(card(slots->gfx_BG, n)->current_frame(), 1) << n;

  // On an empty card only the new-game button reacts.
  tap(card(slots->gfx_BG, 2));
  EXPECT_FALSE(slots->currentPopup);
  EXPECT_EQ(root->currentFocus, slots);
  tap(card(slots->gfx_BG, 2)->child("new_game_butt"));
  auto popup = std::dynamic_pointer_cast<popups_Profile_Choose_Name>(slots->currentPopup);
  ASSERT_TRUE(popup);
  EXPECT_EQ(slots->gfx_BG->alpha, 0.4);
  auto* actual = popup->gfx->child_as<plat::Clip>("actual");
  // Keys are taken while the popup is still opening: this text becomes the saved name although the
  // OK press that follows is ignored.
  host_.stage().type_text("Ann");
  // Presses wait for the opening to end.
  tap(actual->child("ok_butt"));
  EXPECT_EQ(slots->currentPopup, popup);
  EXPECT_FALSE(store_->has("p2"));
  open_fully(popup);
  tap(actual->child("ok_butt"));

  auto tutorial = focus_as<screen_Tutorial>(root);
  ASSERT_TRUE(tutorial);
  EXPECT_EQ(tutorial->currentProfile->myID, 2);
  EXPECT_EQ(tutorial->currentProfile->myName, "Ann");
  // The starting money is in memory only at this point. The string checked next still has 0 in its
  // third field, and the 50 appears there in the last saved string.
  EXPECT_EQ(tutorial->currentProfile->money, 50);
  // The first save of a store also writes the later fields of the string.
  EXPECT_EQ(store_->flushed().at("timePlayed2").as_text()->rfind("Ann|0|0|0|0|0|0|0", 0), 0u);

  // Changed minds: no on an edition page, a second starter.
  tutorial_tap(*tutorial, "butt_next");
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "choose_version");
  tutorial_tap(*tutorial, "butt_marisk");
  tutorial_tap(*tutorial, "butt_no");
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "choose_version");
  EXPECT_EQ(tutorial->whichVersion, 0);
  tutorial_tap(*tutorial, "butt_marisk");
  tutorial_tap(*tutorial, "butt_yes");
  EXPECT_EQ(tutorial->whichVersion, profile::MARISK_VERSION);
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "before_explosion");
  tutorial_tap(*tutorial, "butt_next");
  tutorial_tap(*tutorial, "butt_next");
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "choose_zorvel");
  // The slide has to finish first, because a value of y read in the middle of the tween would not
  // be -200.
  ASSERT_TRUE(host_.run_until(200, [&] { return !tutorial->myTween->running(); }));
  EXPECT_EQ(tutorial->gfx_BG->y, -200);
  tutorial_tap(*tutorial, "butt_dinork");
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "choose_dinork");
  tutorial_tap(*tutorial, "butt_no");
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "choose_zorvel");
  tutorial_tap(*tutorial, "butt_timpuv");
  // The starter is noted as soon as its page opens, before yes, and replaces the one refused
  // above.
  EXPECT_EQ(tutorial->whichZorv, finder_Name_Cost::TIMPUV);
  tutorial_tap(*tutorial, "butt_yes");
  EXPECT_EQ(tutorial->gfx_BG->current_label(), "done_choosing");
  for (const char* page : {"kelzex_next", "show_kelzex", "bundasul_done", "last_screen"}) {
    tutorial_tap(*tutorial, "butt_next");
    EXPECT_EQ(tutorial->gfx_BG->current_label(), page);
  }
  // The back key does not leave the tutorial.
  EXPECT_FALSE(host_.back());
  EXPECT_EQ(root->currentFocus, tutorial);
  tutorial_tap(*tutorial, "butt_next");

  EXPECT_EQ(probe_tag(root), "screen_Level_Select");
  auto p = std::dynamic_pointer_cast<profile>(focus_as<menu_testing::opened_Screen>(root)->given_Profile);
  // Compares pointers: the story map must get the very profile the tutorial worked on, not a copy
  // reloaded from the store.
  ASSERT_EQ(p, tutorial->currentProfile);
  EXPECT_EQ(p->currentVersion, profile::MARISK_VERSION);
  ASSERT_EQ(p->zorvList.size(), 1u);
  const profile_zorv& z = *p->zorvList[0];
  EXPECT_EQ(z.num, finder_Name_Cost::TIMPUV);
  EXPECT_EQ(z.id, 1);
  EXPECT_EQ(z.level, 5);
  EXPECT_EQ(z.experience, 0);
  EXPECT_EQ(z.numMoves, 2);
  EXPECT_EQ(z.move1, finder_Attacks::SCRATCH);
  EXPECT_EQ(z.move2, finder_Attacks::GROWL);
  EXPECT_EQ(z.move3, 0);
  EXPECT_EQ(z.moveSelected, 1);
  EXPECT_FALSE(z.shiny);
  EXPECT_EQ(z.name, "Timpuv");
  // Reads as name Ann, 50 money in the third field, edition 2 in the sixth, then one creature with
  // id 1, number 4, level 5 and experience 0.
  EXPECT_EQ(*store_->flushed().at("timePlayed2").as_text(), "Ann|0|50|0|0|2|1|1|4|5|0|2|0|6|5|1|0|0|0");
  EXPECT_FALSE(store_->has("p1"));

  // Switched off, the same sounds are still requested in the same order, but at volume 0, so one
  // expected list serves both runs.
  const std::string m = on ? "@1" : "@0";
  EXPECT_EQ(sound_story(), (std::vector<std::string>{"stop all", "velmoth_lab x10 " + m, "stop all",
                                                     "superEffectiveSound x1 " + m, "stop all",
                                                     "team_skarra_music x10 " + m, "cry_096 x1 " + m,
                                                     "cry_097 x1 " + m, "cry_100 x1 " + m, "stop all",
                                                     "velmoth_lab x10 " + m}));
}

INSTANTIATE_TEST_SUITE_P(Settings, NewGameTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& i) { return i.param ? "SoundOn" : "SoundOff"; });

}  // namespace
