// Levels 10, 11, 13 and 14 reached as a player reaches them: the chapter's card, the party
// selection's start button, then the level's own intro.
#include <gtest/gtest.h>

#include "levels/popups_Level_10.h"
#include "levels/popups_Level_11.h"
#include "levels/popups_Level_13.h"
#include "levels/popups_Level_14.h"
#include "levels/screen_Level_10.h"
#include "levels/screen_Level_11.h"
#include "levels/screen_Level_13.h"
#include "levels/screen_Level_14.h"
#include "levels_10_14_fixture.h"
#include "screens/card_strip.h"
#include "screens/screen_Party_Select.h"

namespace levels_10_14_test {
namespace {

// Walks four levels through the real chain of screens by taps alone: a chapter screen is made by
// the factory and sent to the root, its card is tapped, the party selection's start button is
// tapped, and the level that results is checked. A tick follows the screen message and each tap
// before the current screen is read again. The cases run in one test, so the world is renewed at
// the head of each.
class WayIn10To14 : public Levels10To14 {};

TEST_F(WayIn10To14, FromTheChapterCardToEachIntro) {
  struct Case {
    // The unlocked count is one below the level, as before its first win: 9 for level 10, 13 for
    // level 14.
    int n, unlocked;
    const char* chapter;
    std::function<bool(const std::shared_ptr<_obj>&)> level;  // the level's own screen
    std::function<bool(const std::shared_ptr<popups>&)> intro;
  } cases[] = {
      {10, 9, "screen_Level_Select_Chapter_2",
       [](auto& l) { return std::dynamic_pointer_cast<screen_Level_10>(l) != nullptr; },
       [](auto& p) { return std::dynamic_pointer_cast<popups_Level_10_Intro>(p) != nullptr; }},
      {11, 10, "screen_Level_Select_Chapter_2",
       [](auto& l) { return std::dynamic_pointer_cast<screen_Level_11>(l) != nullptr; },
       [](auto& p) { return std::dynamic_pointer_cast<popups_Level_11_Intro>(p) != nullptr; }},
      {13, 12, "screen_Level_Select_Chapter_3",
       [](auto& l) { return std::dynamic_pointer_cast<screen_Level_13>(l) != nullptr; },
       [](auto& p) { return std::dynamic_pointer_cast<popups_Level_13_Intro>(p) != nullptr; }},
      {14, 13, "screen_Level_Select_Chapter_3",
       [](auto& l) { return std::dynamic_pointer_cast<screen_Level_14>(l) != nullptr; },
       [](auto& p) { return std::dynamic_pointer_cast<popups_Level_14_Intro>(p) != nullptr; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // The renewal comes before the profile, party and player are set up, as those belong to the
    // world of this case.
    renew_World();
    use_Real_Selection();
    profile_->levelUnlocked = c.unlocked;
    party_Member(0, N::KIRZEMO, 20, A::BUBBLE);
    scripted_Player player(host_);
    auto chapter = std::dynamic_pointer_cast<card_Strip>(screen_factory::make(c.chapter, profile_, root_));
    ASSERT_TRUE(chapter);
    root_->send_Msg(Msg("change_Screen", std::static_pointer_cast<_obj>(chapter)));
    host_.tick();
    // The centre is empty when the card is absent or any parent is hidden, so the assertion also
    // proves that the card is drawn.
    auto card = scripted_Player::centre(chapter->card(c.n));
    ASSERT_TRUE(card);
    player.tap(*card);
    host_.tick();
    auto party = std::dynamic_pointer_cast<screen_Party_Select>(current());
    ASSERT_TRUE(party) << "the card did not open the party selection";
    EXPECT_EQ(party->currentLevel, c.n);
    auto start = scripted_Player::centre(party->gfx_BG->child("start_butt"));
    ASSERT_TRUE(start);
    player.tap(*start);
    host_.tick();
    auto level = std::dynamic_pointer_cast<screen_Level>(current());
    ASSERT_TRUE(level) << "no level after the start button";
    // The number alone would also fit a general level class, so the cast checks the concrete type.
    EXPECT_TRUE(c.level(level)) << "not the level's own screen";
    EXPECT_EQ(level->get_Level_Num(), c.n);
    EXPECT_TRUE(c.intro(level->currentPopup)) << "not the level's own intro";
    EXPECT_TRUE(level->currentPopup->gfx && level->currentPopup->gfx->visible);
  }
}

}  // namespace
}  // namespace levels_10_14_test
