// The story map, the chapter screens and the challenge select: locks, the strip's press,
// drag and release, and where each card and back key leads.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "screens/screen_Challenge_Level_Select.h"
#include "screens/screen_Level_Select.h"
#include "screens/screen_Level_Select_Chapter.h"
#include "screens/screen_Party_Select.h"
#include "selection_fixture.h"

namespace {

using selection_testing::SelectionTest;

// Drives the screens built on card_Strip through pointer and back-key events and checks which
// cards are open, how far the strip moves and which screen gets the focus. Screens are built by
// class name from the shared slot and root, so a test sets the slot's progress before it builds
// one. A press picks a card, a long enough move turns the press into a drag, and only a release
// without a drag opens the card's target. Targets replaced with stand_In record the profile and
// parent they were built with in built_.
class CardStrip : public SelectionTest {
 protected:
  // Gives null when the factory makes nothing or something that is not a card_Strip. EXPECT is
  // used because ASSERT does not compile in a function that returns a value.
  std::shared_ptr<card_Strip> make_Screen(const std::string& className) {
    auto s = std::dynamic_pointer_cast<card_Strip>(screen_factory::make(className, slot_, root_));
    EXPECT_NE(s, nullptr) << className;
    return s;
  }
  // n is the number of the level or chapter, not the place on the strip, so the first card of
  // chapter 2 is 6.
  plat::Point card_Centre(const card_Strip& s, int n) { return centre(s.card(n)); }
  plat::Point back_Centre(const card_Strip& s) { return centre(s.gfx_BG->child("back_butt")); }
};

// The highest open card of each screen, by progress.
TEST_F(CardStrip, CardsLockByProgress) {
  struct Case {
    int levelUnlocked, clevelCompleted;
    int storyOpenTo, levelOpenTo, challengeOpenTo;
  };
  // Levels and challenges are open up to one past the last one done: levelUnlocked 4 opens level
  // 5, and clevelCompleted 4 opens challenge 5. A chapter opens with its first level, so 5 opens
  // level 6 and with it chapter 2, and 11 opens level 12 and chapter 3.
  const Case cases[] = {
      {0, 0, 1, 1, 1}, {4, 4, 1, 5, 5}, {5, 0, 2, 6, 1}, {11, 0, 3, 12, 1}, {14, 4, 3, 15, 5},
  };
  // openTo points to the member of Case that holds for that screen, which lets one loop check all
  // five.
  const struct {
    const char* className;
    int first, last;
    int Case::*openTo;
  } screens[] = {
      {"screen_Level_Select", 1, 3, &Case::storyOpenTo},
      {"screen_Level_Select_Chapter_1", 1, 5, &Case::levelOpenTo},
      {"screen_Level_Select_Chapter_2", 6, 11, &Case::levelOpenTo},
      {"screen_Level_Select_Chapter_3", 12, 15, &Case::levelOpenTo},
      {"screen_Challenge_Level_Select", 1, 5, &Case::challengeOpenTo},
  };
  for (const Case& c : cases) {
    slot_->levelUnlocked = c.levelUnlocked;
    slot_->clevelCompleted = c.clevelCompleted;
    for (const auto& s : screens) {
      auto screen = make_Screen(s.className);
      ASSERT_NE(screen, nullptr);
      for (int n = s.first; n <= s.last; ++n) {
        const plat::Clip* card = screen->card(n);
        ASSERT_NE(card, nullptr) << s.className << " card " << n;
        // Frame 1 is open and 2 is locked. With levelUnlocked 11, chapter 3 shows card 12 open and
        // 13 to 15 locked. With 0, every card of chapters 2 and 3 is locked.
        EXPECT_EQ(card->current_frame(), n <= c.*s.openTo ? 1 : 2)
            << s.className << " card " << n << " levelUnlocked " << c.levelUnlocked << " clevelCompleted "
            << c.clevelCompleted;
      }
    }
  }
}

TEST_F(CardStrip, StoryMapFrameFollowsTheEdition) {
  const struct {
    const char* edition;
    // An edition without a picture of its own, here tib, falls back to frame 1.
    int frame;
  } cases[] = {{"kol", 1}, {"rux", 2}, {"nax", 3}, {"tib", 1}};
  for (const auto& c : cases) {
    root_->sponsor = c.edition;
    auto map = make_obj<screen_Level_Select>(slot_, root_);
    EXPECT_EQ(map->sponsor, c.edition);
    EXPECT_EQ(map->gfx_BG->current_frame(), c.frame) << c.edition;
  }
}

// A press on level 1 that moves by (dx, dy) before the release.
TEST_F(CardStrip, APressBecomesADragPastFortyPixels) {
  // The limit is strict and holds for each axis on its own: 40 is still a press and 41 a drag,
  // while (-40, -40) stays a press although it is about 57 pixels long.
  const struct {
    double dx, dy;
    bool drags;
  } cases[] = {{40, 0, false}, {41, 0, true}, {0, 40, false}, {0, 41, true},
               {-40, -40, false}, {-41, 0, true}, {0, -41, true}};
  for (const auto& c : cases) {
    // A new screen for each case, since a press that stays a press hands the focus to the party
    // selection.
    auto chapter = make_Screen("screen_Level_Select_Chapter_1");
    show(chapter);
    const plat::Point from = card_Centre(*chapter, 1);
    press_At(from);
    EXPECT_EQ(chapter->currentLevel, 1);
    EXPECT_EQ(chapter->card(1)->child_as<plat::Clip>("bg")->current_frame(), 2);
    move_To({from.x + c.dx, from.y + c.dy});
    EXPECT_EQ(chapter->draggingZorv, c.drags) << c.dx << "," << c.dy;
    if (c.drags) {
      // Forgetting the card is part of becoming a drag: the highlight goes back to frame 1 and the
      // release has no level to open.
      EXPECT_EQ(chapter->currentLevel, 0);
      EXPECT_EQ(chapter->card(1)->child_as<plat::Clip>("bg")->current_frame(), 1);
    }
    release_At({from.x + c.dx, from.y + c.dy});
    EXPECT_EQ(chapter->card(1)->child_as<plat::Clip>("bg")->current_frame(), 1);
    auto party = current<screen_Party_Select>();
    EXPECT_EQ(party != nullptr, !c.drags) << c.dx << "," << c.dy;
    if (party) {
      EXPECT_EQ(party->currentLevel, 1);
    }
  }
}

// A drag stays a drag: 60 pixels pass the limit, and coming back to the starting point does not
// turn it into a press again.
TEST_F(CardStrip, ADragBackOverItsCardOpensNothing) {
  auto chapter = make_Screen("screen_Level_Select_Chapter_1");
  show(chapter);
  const plat::Point from = card_Centre(*chapter, 1);
  press_At(from);
  move_To({from.x - 60, from.y});
  move_To(from);
  release_At(from);
  EXPECT_EQ(root_->currentFocus, chapter);
  EXPECT_FALSE(chapter->mouseIsDown);
  EXPECT_FALSE(chapter->draggingZorv);
}

TEST_F(CardStrip, AReleaseWithoutAPressHereDoesNothing) {
  auto chapter = make_Screen("screen_Level_Select_Chapter_1");
  show(chapter);
  release_At(card_Centre(*chapter, 1));
  move_To({10, 10});
  EXPECT_EQ(root_->currentFocus, chapter);
  // Without a press on this screen a move must not pull the strip along either.
  EXPECT_EQ(chapter->levelPreview->x, 0);
}

TEST_F(CardStrip, ALockedCardDoesNothing) {
  auto chapter = make_Screen("screen_Level_Select_Chapter_1");
  show(chapter);
  host_.tap(card_Centre(*chapter, 2).x, card_Centre(*chapter, 2).y);
  // Had the locked card reacted, the party selection would hold the focus now.
  EXPECT_EQ(root_->currentFocus, chapter);
}

// Each back button acts on the press, before any release.
TEST_F(CardStrip, BackActsOnThePress) {
  stand_In("screen_Mode");
  const struct {
    const char* from;
    const char* to;
  } cases[] = {{"screen_Level_Select", "screen_Mode"},
               {"screen_Challenge_Level_Select", "screen_Mode"},
               {"screen_Level_Select_Chapter_1", "screen_Level_Select"},
               {"screen_Level_Select_Chapter_2", "screen_Level_Select"},
               {"screen_Level_Select_Chapter_3", "screen_Level_Select"}};
  for (const auto& c : cases) {
    auto s = make_Screen(c.from);
    show(s);
    press_At(back_Centre(*s));
    EXPECT_EQ(current_Name(), c.to) << c.from;
    // Ends the press, so the back key below is tried with nothing held down.
    host_.release(0, 0);
    show(make_Screen(c.from));
    // The result is false here although the screen changes, so the name of the current screen has
    // to be checked as well.
    EXPECT_FALSE(host_.back());
    EXPECT_EQ(current_Name(), c.to) << c.from << " (back key)";
  }
  ASSERT_FALSE(built_.empty());
  EXPECT_EQ(built_.back().profile, slot_);
  EXPECT_EQ(built_.back().parent, root_);
}

TEST_F(CardStrip, TheStripStaysWithinItsBounds) {
  auto chapter = make_Screen("screen_Level_Select_Chapter_2");
  show(chapter);
  const double w = chapter->levelPreview->width();
  // Above 800 the left bound lies below -100, so the first position checked below is not yet cut
  // off by it.
  ASSERT_GT(w, 800);
  const plat::Point from = card_Centre(*chapter, 7);
  press_At(from);
  move_To({from.x - 50, from.y});
  move_To({from.x - 150, from.y + 30});
  // The strip moves from where the drag began, not from the press: the first move uses up 50
  // pixels, and going on to 150 shifts it by the other 100. The 30 pixels downwards are ignored.
  EXPECT_EQ(chapter->levelPreview->x, -100);
  EXPECT_EQ(chapter->levelPreview->y, 0);
  move_To({from.x - 5000, from.y});
  // At the far left, the strip's right end stops 100 pixels before the stage's right edge; at the
  // far right, x stops at 0.
  EXPECT_EQ(chapter->levelPreview->x, 800 - (w + 100));
  move_To({from.x + 5000, from.y});
  EXPECT_EQ(chapter->levelPreview->x, 0);
  release_At({from.x, from.y});
  EXPECT_EQ(root_->currentFocus, chapter);
}

// A strip narrower than the stage margin would get a left bound above the right one.
TEST_F(CardStrip, ANarrowStripStaysPut) {
  const struct {
    // The left bound is 800 - (width + 100), but never above 0: 1200 gives -500 and 700 gives
    // exactly 0, while 300 would give 400 and is held at 0.
    double width, left;
  } cases[] = {{1200, -500}, {700, 0}, {300, 0}, {0, 0}};
  for (const auto& c : cases) {
    const plat::Rect r = card_Strip::drag_Bounds(c.width);
    EXPECT_EQ(r.x, c.left) << c.width;
    EXPECT_EQ(r.right(), 0) << c.width;
  }
  // Replaces the clip before the screen is made, with a strip 500 wide and one card centred on
  // (100, 200), where the press below lands.
  testing_support::load_manifest(R"({"clips": {"gfx_screen_level_select_chapter_1": {"children": [
      {"name": "back_butt", "def": {"hit_box": [0, 440, 100, 40]}},
      {"name": "level_preview", "def": {"hit_box": [0, 100, 500, 200], "children": [
        {"name": "level1", "x": 100, "y": 200, "def": {"frames": 2, "hit_box": [-50, -50, 100, 100],
          "children": [{"name": "bg", "def": {"frames": 2, "hit_box": [-50, -50, 100, 100]}}]}}]}}]}}})");
  auto chapter = make_Screen("screen_Level_Select_Chapter_1");
  show(chapter);
  press_At({100, 200});
  move_To({300, 200});
  // The move before this one starts the drag, so only from here on could the strip follow, and it
  // must not in either direction.
  move_To({400, 200});
  EXPECT_EQ(chapter->levelPreview->x, 0);
  move_To({0, 200});
  EXPECT_EQ(chapter->levelPreview->x, 0);
}

TEST_F(CardStrip, StoryMapCardsOpenTheirChapters) {
  // 11 is the lowest progress that opens all three chapters.
  slot_->levelUnlocked = 11;
  const char* chapters[] = {"screen_Level_Select_Chapter_1", "screen_Level_Select_Chapter_2",
                            "screen_Level_Select_Chapter_3"};
  for (int n = 1; n <= 3; ++n) {
    auto map = make_Screen("screen_Level_Select");
    show(map);
    host_.tap(card_Centre(*map, n).x, card_Centre(*map, n).y);
    EXPECT_EQ(current_Name(), chapters[n - 1]);
  }
}

TEST_F(CardStrip, LevelCardsOpenThePartySelectionForTheirLevel) {
  // Opens every level up to 15, so no lock gets in the way of the cards tried here.
  slot_->levelUnlocked = 14;
  const struct {
    const char* chapter;
    int card;
  } cases[] = {{"screen_Level_Select_Chapter_1", 5}, {"screen_Level_Select_Chapter_2", 6},
               {"screen_Level_Select_Chapter_3", 14}};
  for (const auto& c : cases) {
    auto s = make_Screen(c.chapter);
    show(s);
    host_.tap(card_Centre(*s, c.card).x, card_Centre(*s, c.card).y);
    auto party = current<screen_Party_Select>();
    ASSERT_NE(party, nullptr) << c.chapter;
    EXPECT_EQ(party->currentLevel, c.card);
    EXPECT_FALSE(party->challengeMode);
    EXPECT_EQ(party->parent_Obj(), root_);
  }
  // Card 15 is shown open and leads nowhere yet.
  auto last = make_Screen("screen_Level_Select_Chapter_3");
  show(last);
  host_.tap(card_Centre(*last, 15).x, card_Centre(*last, 15).y);
  EXPECT_EQ(root_->currentFocus, last);
}

TEST_F(CardStrip, TheChallengeSelectEmptiesThePartyEvenWhenLeftAtOnce) {
  stand_In("screen_Mode");
  add_Creatures(3);
  slot_->partyList = {slot_->zorvList[0], slot_->zorvList[1]};
  slot_->fightList = {slot_->zorvList[0]};
  show(make_Screen("screen_Challenge_Level_Select"));
  EXPECT_FALSE(host_.back());
  EXPECT_EQ(current_Name(), "screen_Mode");
  // Six empty places remain, not an empty list. The two chosen creatures leave the party but stay
  // in the collection, and no card had to be tapped for it.
  EXPECT_EQ(slot_->partyList, std::vector<std::shared_ptr<profile_zorv>>(6));
  EXPECT_TRUE(slot_->fightList.empty());
  EXPECT_EQ(slot_->zorvList.size(), 3u);
}

TEST_F(CardStrip, ChallengeCardsBuildTheirLevels) {
  slot_->clevelCompleted = 4;
  stand_In("screen_Level_attack");
  stand_In("screen_Challenge_Level_3");
  // Builds a new screen each time because the tap before may have moved the focus, and returns it
  // so that a caller can check that the focus stayed.
  auto tap_Card = [&](int n) {
    auto s = make_Screen("screen_Challenge_Level_Select");
    show(s);
    host_.tap(card_Centre(*s, n).x, card_Centre(*s, n).y);
    return s;
  };
  tap_Card(2);
  EXPECT_EQ(current_Name(), "screen_Level_attack");
  ASSERT_EQ(built_.size(), 1u);
  EXPECT_EQ(built_[0].profile, slot_);
  EXPECT_EQ(built_[0].parent, root_);
  tap_Card(3);
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_3");
  // Nothing is registered for challenge 1 in this build of the test.
  log_.clear();
  // The log was cleared just before, so the class name found in it comes from this tap. A target
  // that cannot be made leaves the player on the select screen.
  auto s = tap_Card(1);
  EXPECT_EQ(root_->currentFocus, s);
  EXPECT_TRUE(log_.contains("screen_Challenge_Level_1"));
  tap_Card(4);
  auto party = current<screen_Party_Select>();
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->currentLevel, 4);
  // The same selection screen serves story and challenge; this flag, false for the level cards
  // above, tells them apart.
  EXPECT_TRUE(party->challengeMode);
  EXPECT_TRUE(party->firstTimeHere);
  EXPECT_EQ(party->currentPage, 1);
  s = tap_Card(5);
  EXPECT_EQ(root_->currentFocus, s);
}

// The factory is what the hub, the tutorial and the levels use.
TEST_F(CardStrip, TheScreensAreMadeByClassNameOnlyForALoadedSlot) {
  for (const char* name : {"screen_Level_Select", "screen_Level_Select_Chapter_1", "screen_Level_Select_Chapter_2",
                           "screen_Level_Select_Chapter_3", "screen_Challenge_Level_Select"}) {
    auto s = screen_factory::make(name, slot_, root_);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_EQ(s->name, name);
    EXPECT_EQ(s->parent_Obj(), root_);
    EXPECT_EQ(screen_factory::make(name, nullptr, root_), nullptr);
    // An object that is not a profile is refused like a null one, with null as the result.
    EXPECT_EQ(screen_factory::make(name, root_, root_), nullptr);
  }
}

}  // namespace
