// The way a player reaches the chain and challenge 1: from the chapter-3 card through the
// party selection's start button, and from challenge card 1, to their intros; and the
// first win of challenge 1 opening card 2.
#include <gtest/gtest.h>

#include "level_12_fixture.h"
#include "levels/popups_Challenge_Level_2.h"
#include "screens/card_strip.h"

namespace level12_test {
namespace {

// Drives the menus by taps and button presses instead of building levels directly, so the card
// strips, the party selection and the level screens have to hand over to one another through the
// root. A strip is made by name and shown, a card is tapped at its centre, and the screen the root
// then shows is cast to the class expected. The profile carries party and progress from screen to
// screen.
class WayIn : public ChainTest {
 protected:
  WayIn() {
    use_Real_Selection();
    register_level_attack();
  }
  // Returns null when the factory's screen is not a card strip, and in that case the root is left
  // showing what it had.
  std::shared_ptr<card_Strip> show_Strip(const char* name) {
    auto s = std::dynamic_pointer_cast<card_Strip>(screen_factory::make(name, profile_, root_));
    if (s) root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    return s;
  }
  // False means the card has no centre to tap. The one-frame wait lets the tap take effect before
  // the caller looks at the root.
  bool tap_Card(scripted_Player& player, const card_Strip& s, int n) {
    auto at = scripted_Player::centre(s.card(n));
    if (!at) return false;
    player.tap(*at);
    player.wait(1);
    return true;
  }
};

TEST_F(WayIn, FromTheChapter3CardToTheChainsFirstIntro) {
  strong_Party();
  profile_->levelUnlocked = 11;
  scripted_Player player(host_);
  auto chapter = show_Strip("screen_Level_Select_Chapter_3");
  ASSERT_TRUE(chapter);
  ASSERT_TRUE(tap_Card(player, *chapter, 12));
  auto party = current();
  ASSERT_TRUE(party);
  EXPECT_EQ(party->name, "screen_Party_Select");
  ASSERT_TRUE(player.press_Button(party.get(), "start_butt"));
  player.wait(1);
  auto l = std::dynamic_pointer_cast<screen_Level_12>(shown());
  ASSERT_TRUE(l);
  auto intro = std::dynamic_pointer_cast<popups_Level_12_Intro>(l->currentPopup);
  ASSERT_TRUE(intro);
  EXPECT_TRUE(intro->skip_Hidden()) << "a first visit";
  EXPECT_EQ(profile_->partyList[0]->num, finder_Name_Cost::KIRZEMO);
}

TEST_F(WayIn, FromChallengeCard1ToItsIntroAndOnToCard2) {
  strong_Party();
  scripted_Player player(host_);
  auto challenges = show_Strip("screen_Challenge_Level_Select");
  ASSERT_TRUE(challenges);
  EXPECT_EQ(challenges->card(2)->current_frame(), 2) << "card 2 is locked";
  ASSERT_TRUE(tap_Card(player, *challenges, 1));
  auto l = std::dynamic_pointer_cast<screen_Challenge_Level_1>(shown());
  ASSERT_TRUE(l);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Challenge_Level_1_Intro>(l->currentPopup));
  EXPECT_EQ(profile_->partyList.size(), 5u) << "the fixed party, not the player's";
  ASSERT_TRUE(start_Shown(player));
  // Ending the script by hand spares playing the waves; the win popup is expected one frame later.
  l->currentWave->wave_Finished();
  player.wait(1);
  auto win = std::dynamic_pointer_cast<popups_Challenge_Level_1_Win>(l->currentPopup);
  ASSERT_TRUE(win);
  ASSERT_TRUE(player.press_Button(win->scene_Clip().get(), "butt_end"));
  player.wait(1);
  // Drops the test's own hold on the level that was just left, so it does not outlive its screen
  // here.
  l.reset();

  // The strip is fetched again because the win leads to the one the root shows now, where card 2
  // has gone from frame 2 to frame 1.
  challenges = std::dynamic_pointer_cast<card_Strip>(current());
  ASSERT_TRUE(challenges);
  EXPECT_EQ(challenges->name, "screen_Challenge_Level_Select");
  EXPECT_TRUE(profile_->partyList.empty() || !profile_->partyList[0]) << "emptied again";
  EXPECT_EQ(challenges->card(2)->current_frame(), 1);
  ASSERT_TRUE(tap_Card(player, *challenges, 2));
  auto second = std::dynamic_pointer_cast<screen_Level_attack>(shown());
  ASSERT_TRUE(second);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Challenge_Level_2_Intro>(second->currentPopup));
}

}  // namespace
}  // namespace level12_test
