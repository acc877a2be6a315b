// The party selection: drops between party and storage, paging, the blocks, start, back,
// the help popup and the tap that opens a creature.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/text_field.h"
#include "screens/popups_How_To_Select_Party.h"
#include "screens/screen_Party_Select.h"
#include "sdl_events.h"
#include "selection_fixture.h"

namespace {

using selection_testing::SelectionTest;
using Party = std::vector<std::shared_ptr<profile_zorv>>;

// Two kinds of index meet in these helpers: a party slot runs from 0 to 5, while a storage index
// counts the creatures outside the party, across pages. With z(0) in the party, storage index 1 is
// therefore z(2). Points are stage positions, fed to the host as presses and moves, so a screen
// must be shown before it can be dragged on.
class PartySelect : public SelectionTest {
 protected:
  // The hook is a static member and outlives the test that sets it. Clearing it here keeps a
  // lambda that captured a finished test's locals from being called later, and gives the next test
  // an empty hook.
  ~PartySelect() override { screen_Party_Select::open_Creature_Screen = nullptr; }

  // Builds the screen and makes it the root's current focus, since input from the host has to
  // reach it. Calling it again within a test replaces the screen shown before. The default page of
  // -1 ends up as page 1.
  std::shared_ptr<screen_Party_Select> open(int level = 2, bool firstTime = true, int page = -1,
                                            bool challenge = false) {
    auto s = make_obj<screen_Party_Select>(level, slot_, root_, firstTime, page, challenge);
    show(s);
    return s;
  }
  // Counts from 0 in the present order of the collection, so after a reordering drop the same k
  // can name another creature. The index is not checked against the size.
  std::shared_ptr<profile_zorv> z(int k) const { return slot_->zorvList[static_cast<size_t>(k)]; }
  // Collection order as the creatures' ids.
  std::vector<int> order() const {
    // A reorder moves entries but leaves their ids alone, so ids listed in place order show
    // exactly who moved.
    std::vector<int> ids;
    for (const auto& r : slot_->zorvList) ids.push_back(r->id);
    return ids;
  }
  plat::Point party_Centre(const screen_Party_Select& s, int slot) { return centre(s.party_Block(slot)); }
  // Blocks exist for the page on show and are found by name, so the index must lie on that page:
  // index 21 has no block while page 1 is up.
  plat::Point storage_Centre(const screen_Party_Select& s, int index) {
    const plat::DisplayObject* b = s.yourZorvel->child("block_storage_" + std::to_string(index));
    EXPECT_NE(b, nullptr) << "block_storage_" << index;
    return centre(b);
  }
  // Press at `from`, then drag so that the copy (70 px above the finger) lands on `to`.
  void drag(plat::Point from, plat::Point to) {
    press_At(from);
    // A step of 45 pixels passes the 40 pixel limit for a tap, so the press has become a drag
    // before it heads for the target, even when the target is the block it started on.
    move_To({from.x + 45, from.y});
    // The finger goes below the target by the lift. To put the copy at y 140 the finger moves to y
    // 210, as the lift is 70.
    move_To({to.x, to.y + screen_Party_Select::PHONE_LIFT});
    release_At({to.x, to.y + screen_Party_Select::PHONE_LIFT});
  }
};

TEST_F(PartySelect, OpeningEmptiesTheFightListAndSaves) {
  add_Creatures(3);
  slot_->fightList = {z(0)};
  // The count runs on through the whole test, so a save shows as a rise over a value noted just
  // before the step.
  const int flushes = store_->flush_count();
  auto s = open();
  EXPECT_TRUE(slot_->fightList.empty());
  EXPECT_GT(store_->flush_count(), flushes);
  EXPECT_TRUE(s->usingPhone);
  EXPECT_EQ(s->currentPage, 1);
  EXPECT_EQ(s->page_Blocks().size(), 3u);
}

// Where a drop lands, as party slots and collection places. Party and sources are
// collection indexes; a storage target is a storage index on the page as shown.
TEST_F(PartySelect, DropsMoveCreaturesBetweenPartyAndStorage) {
  enum class From { party, storage };
  enum class To { party, storage, outside };
  // Each row describes one drop on a fresh collection of eight, with ids 1 to 8 in order. Reading
  // a row means turning storage indexes into creatures first: with party {0, 1}, storage index 0
  // is id 3.
  const struct Case {
    const char* name;
    std::vector<int> party;  // -1: empty slot
    From from;
    int source;  // party slot or storage index
    To to;
    int target;  // party slot or storage index
    std::vector<int> partyAfter;
    std::vector<int> orderAfter;  // ids
    bool saved;
  } cases[] = {
      {"storage to an empty party block", {0, -1, -1, -1, -1, -1}, From::storage, 0, To::party, 1,
       {0, 1, -1, -1, -1, -1}, {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {"party to an occupied block", {0, -1, 2, -1, -1, -1}, From::party, 0, To::party, 2,
       {-1, -1, 0, -1, -1, -1}, {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {"party to its own block", {0, 1, -1, -1, -1, -1}, From::party, 1, To::party, 1,
       {0, 1, -1, -1, -1, -1}, {1, 2, 3, 4, 5, 6, 7, 8}, false},
      {"party to outside every block", {0, 1, -1, -1, -1, -1}, From::party, 0, To::outside, 0,
       {-1, 1, -1, -1, -1, -1}, {1, 2, 3, 4, 5, 6, 7, 8}, false},
      // Storage is ids 3..8; id 8 (storage 5) goes before id 5, the third stored.
      {"reorder from a later place onto block 3", {0, 1, -1, -1, -1, -1}, From::storage, 5, To::storage, 2,
       {0, 1, -1, -1, -1, -1}, {1, 2, 3, 4, 8, 5, 6, 7}, true},
      // Id 3 (storage 0) goes before id 5: it becomes the second stored.
      {"reorder from an earlier place onto block 3", {0, 1, -1, -1, -1, -1}, From::storage, 0, To::storage, 2,
       {0, 1, -1, -1, -1, -1}, {1, 2, 4, 3, 5, 6, 7, 8}, true},
      {"storage onto its own block", {-1, -1, -1, -1, -1, -1}, From::storage, 4, To::storage, 4,
       {-1, -1, -1, -1, -1, -1}, {1, 2, 3, 4, 5, 6, 7, 8}, true},
      {"party to a storage block", {0, 1, -1, -1, -1, -1}, From::party, 0, To::storage, 3,
       {-1, 1, -1, -1, -1, -1}, {2, 3, 4, 1, 5, 6, 7, 8}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_->zorvList.clear();
    // Restarting the ids gives each case ids 1 to 8 again. Without this the second case would
    // start at id 9, and both the expected orders and the id - 1 step below would fail.
    slot_->latestID = 0;
    add_Creatures(8);
    slot_->partyList.assign(6, nullptr);
    for (size_t k = 0; k < c.party.size(); ++k)
      if (c.party[k] >= 0) slot_->partyList[k] = z(c.party[k]);
    // The party is filled before the screen opens, so the blocks and the storage numbering already
    // reflect it.
    auto s = open();
    // Both points are taken before the drag, while the blocks still show the layout that the row's
    // indexes refer to.
    const plat::Point from = c.from == From::party ? party_Centre(*s, c.source) : storage_Centre(*s, c.source);
    const plat::Point to = c.to == To::party     ? party_Centre(*s, c.target)
                           : c.to == To::storage ? storage_Centre(*s, c.target)
                                                 : plat::Point{400, 140};
    // Noted after open(), because opening the screen saves too and would otherwise count as the
    // drop's save.
    const int flushes = store_->flush_count();
    drag(from, to);
    // Party slots name collection places from before the drop (id - 1).
    std::vector<int> party_Ids;
    for (const auto& p : slot_->partyList) party_Ids.push_back(p ? p->id - 1 : -1);
    EXPECT_EQ(party_Ids, c.partyAfter);
    // In the last case id 1 counts as stored again when the target is found: storage is then 1, 3,
    // 4, 5 and so on, index 3 is id 5, and id 1 goes in front of it. That gives 2, 3, 4, 1, 5, 6,
    // 7, 8.
    EXPECT_EQ(order(), c.orderAfter);
    // Changes inside the party, or out of it to nowhere, do not save. A drop on a storage block
    // does, even on the creature's own block, where the order stays as it was.
    EXPECT_EQ(store_->flush_count() > flushes, c.saved);
    // Whatever the outcome, a drop must leave no drag state behind: no dragged copy, no pressed
    // creature, no leftover child in the picture, and the same screen in focus.
    EXPECT_EQ(s->draggingZorv, nullptr);
    EXPECT_EQ(s->currentPressedZorv, nullptr);
    EXPECT_EQ(s->gfx_BG->child("draggingZorv"), nullptr);
    EXPECT_EQ(root_->currentFocus, s);
  }
}

// The copy is drawn 70 px above the finger, and the drop is judged where the copy is.
TEST_F(PartySelect, TheDropPointIsTheCopyAboveTheFinger) {
  add_Creatures(4);
  auto s = open();
  const plat::Point from = storage_Centre(*s, 0);
  const plat::Point block = party_Centre(*s, 2);
  press_At(from);
  // One pixel more than a tap allows, so this is about the shortest move that starts a drag. The
  // copy then stands 41 + 70 = 111 pixels above the starting point.
  move_To({from.x, from.y - 41});
  ASSERT_NE(s->draggingZorv, nullptr);
  EXPECT_EQ(s->draggingZorv->x, from.x);
  EXPECT_EQ(s->draggingZorv->y, from.y - 41 - 70);
  // This time the finger itself goes onto the block, with no allowance for the lift, so the copy
  // ends 70 pixels above the block's centre and misses it.
  move_To(block);
  EXPECT_EQ(s->draggingZorv->y, block.y - 70);
  release_At(block);
  EXPECT_EQ(slot_->partyList[2], nullptr) << "the finger was on the block, the copy above it";
  // All four creatures are still in storage, so the missed drop neither lost nor placed any.
  EXPECT_EQ(s->page_Blocks().size(), 4u);
}

// Through the window's own events: with a mouse the copy sits under the pointer's tip, so a
// short, well-aimed drag lands where it was aimed; with a finger it is 70 above.
TEST_F(PartySelect, WithAMouseTheCopyIsUnderThePointerAndWithAFingerAboveIt) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "finger" : "mouse");
    // The slot is shared by both passes, so the collection and party are emptied by hand. Ids run
    // on to 3 and 4 in the second pass, which does no harm because creatures are picked by place
    // here.
    slot_->zorvList.clear();
    slot_->partyList.assign(6, nullptr);
    add_Creatures(2);
    auto s = open();
    sdl_events::Window window;
    const plat::Point from = storage_Centre(*s, 1);
    const plat::Point block = party_Centre(*s, 4);
    if (phone) {
      window.finger_down(from);
      window.finger_to(block);
    } else {
      window.mouse_down(from);
      window.mouse_to(block);
    }
    ASSERT_NE(s->draggingZorv, nullptr);
    // A finger's place comes as a fraction of the window in a float.
    EXPECT_NEAR(s->draggingZorv->y, block.y - (phone ? 70 : 0), 1e-3);
    phone ? window.finger_up(block) : window.mouse_up(block);
    // Both passes aim the pointer at the same block. The mouse's copy lands on it and fills slot
    // 4, while the finger's copy is 70 pixels higher and leaves the slot empty.
    EXPECT_EQ(slot_->partyList[4], phone ? nullptr : z(1));
  }
}

// Some levels leave a party list of their own that is shorter than six.
TEST_F(PartySelect, AShortPartyListReadsAsEmptyPastItsEnd) {
  add_Creatures(4);
  // Two entries instead of six, so slots 2 to 5 lie past the end of the list and must read as
  // empty rather than be indexed.
  slot_->partyList = {z(0), z(1)};
  auto s = open();
  for (int k = 2; k < 6; ++k) EXPECT_EQ(s->party_Block(k)->current_label(), "empty") << k;
  EXPECT_EQ(s->page_Blocks().size(), 2u);
  drag(storage_Centre(*s, 0), party_Centre(*s, 4));
  // Dropping on slot 4 has to grow the list before it can be written: it becomes six long, with
  // null in the untouched slots. Storage index 0 is z(2), as the first two creatures are in the
  // party.
  ASSERT_EQ(slot_->partyList.size(), 6u);
  EXPECT_EQ(slot_->partyList, (Party{z(0), z(1), nullptr, nullptr, z(2), nullptr}));
}

TEST_F(PartySelect, ATapWithinFortyPixelsOpensTheCreature) {
  add_Creatures(3);
  slot_->partyList[0] = z(0);
  // Holds the arguments of one call to the hook, so the test can check what the screen passes on
  // without the real creature screen.
  struct Call {
    int level, page;
    std::shared_ptr<profile> slot;
    std::shared_ptr<profile_zorv> creature;
    std::shared_ptr<_obj> parent;
    bool challenge;
  };
  std::vector<Call> calls;
  // Captures the local list by reference, so the hook must not be called after this test ends; the
  // fixture's destructor clears it. The returned probe is named "creature", which is how the
  // change of screen is recognised below.
  screen_Party_Select::open_Creature_Screen = [&](int level, std::shared_ptr<profile> p,
                                                  std::shared_ptr<profile_zorv> c, std::shared_ptr<_obj> parent,
                                                  int page, bool challenge) {
    calls.push_back({level, page, p, c, parent, challenge});
    return std::static_pointer_cast<_obj>(std::make_shared<shell_testing::probe_Screen>(parent, "creature"));
  };
  auto s = open(4, true, -1, true);
  // On an empty party block a tap does nothing.
  const plat::Point empty = party_Centre(*s, 3);
  host_.tap(empty.x, empty.y);
  EXPECT_TRUE(calls.empty());
  const plat::Point from = storage_Centre(*s, 1);
  press_At(from);
  // Moves 40 pixels on both axes, about 57 in a straight line, and still counts as a tap. The
  // limit therefore applies to each axis on its own, and 40 itself is inside it.
  move_To({from.x + 40, from.y - 40});
  release_At({from.x + 40, from.y - 40});
  ASSERT_EQ(calls.size(), 1u);
  // Storage index 1 is z(2), because z(0) sits in the party and is left out of the count.
  EXPECT_EQ(calls[0].creature, z(2));
  EXPECT_EQ(calls[0].level, 4);
  EXPECT_EQ(calls[0].page, 1);
  EXPECT_EQ(calls[0].slot, slot_);
  EXPECT_EQ(calls[0].parent, root_);
  EXPECT_TRUE(calls[0].challenge);
  EXPECT_EQ(current_Name(), "creature");
}

// With the hook empty, a tap must stay on the party screen and leave a log line instead of calling
// an empty function.
TEST_F(PartySelect, ATapWithoutTheCreatureScreenOnlyLogs) {
  add_Creatures(1);
  auto s = open();
  const plat::Point p = storage_Centre(*s, 0);
  host_.tap(p.x, p.y);
  EXPECT_EQ(root_->currentFocus, s);
  EXPECT_TRUE(log_.contains("creature screen"));
}

TEST_F(PartySelect, StoragePagesTwentyOneAtATime) {
  // Gives the visibility of the left and right arrows, in that order.
  auto arrows = [](const screen_Party_Select& s) {
    return std::pair{s.gfx_BG->child("arrow_left")->visible, s.gfx_BG->child("arrow_right")->visible};
  };
  add_Creatures(21);
  auto s = open();
  EXPECT_EQ(s->page_Blocks().size(), 21u);
  EXPECT_EQ(arrows(*s), std::pair(false, false));
  // The grid: columns of three from (114, 40), 80 down and 87 across.
  EXPECT_EQ(s->yourZorvel->child("block_storage_0")->x, 114);
  EXPECT_EQ(s->yourZorvel->child("block_storage_2")->y, 200);
  EXPECT_EQ(s->yourZorvel->child("block_storage_3")->x, 201);
  // Index 20 is in column 20 / 3 = 6, so its x is 114 + 6 x 87 = 636. Seven columns of three make
  // the 21 blocks of a full page.
  EXPECT_EQ(s->yourZorvel->child("block_storage_20")->x, 636);

  // The twenty-second creature is the first that needs a second page. The screen is opened anew so
  // that its blocks and arrows are laid out for the larger collection.
  add_Creatures(1);
  s = open();
  EXPECT_EQ(arrows(*s), std::pair(false, true));
  tap(s->gfx_BG->child("butt_right"));
  EXPECT_EQ(s->currentPage, 2);
  EXPECT_EQ(arrows(*s), std::pair(true, false));
  ASSERT_EQ(s->page_Blocks().size(), 1u);
  // The name keeps the index within all of storage, while the position starts again at the first
  // column. Code that looks blocks up by name must not use the place on the page.
  EXPECT_EQ(s->page_Blocks()[0].clip->name, "block_storage_21");
  EXPECT_EQ(s->page_Blocks()[0].clip->x, 114);
  // A hidden arrow's button does nothing.
  tap(s->gfx_BG->child("butt_right"));
  EXPECT_EQ(s->currentPage, 2);
  tap(s->gfx_BG->child("butt_left"));
  EXPECT_EQ(s->currentPage, 1);
}

TEST_F(PartySelect, APagePastTheEndShowsNothingButTheWayBack) {
  // Two full pages of 21 and one creature over, so page 3 holds storage index 42 alone.
  add_Creatures(43);
  auto s = open(2, false, 3);
  ASSERT_EQ(s->page_Blocks().size(), 1u);
  EXPECT_EQ(s->page_Blocks()[0].clip->name, "block_storage_42");
  drag(storage_Centre(*s, 42), party_Centre(*s, 0));
  EXPECT_EQ(slot_->partyList[0], z(42));
  // The 42 creatures left in storage fit on two pages, yet the screen stays on page 3 and shows it
  // empty. The left arrow must remain, or there would be no way back to the others.
  EXPECT_EQ(s->currentPage, 3);
  EXPECT_TRUE(s->page_Blocks().empty());
  EXPECT_TRUE(s->gfx_BG->child("arrow_left")->visible);
  EXPECT_FALSE(s->gfx_BG->child("arrow_right")->visible);
}

TEST_F(PartySelect, BlocksShowTheCreature) {
  add_Creatures(3);
  z(0)->shiny = true;
  z(0)->level = 12;
  z(1)->level = 9;
  // A full bar at level 9 is 9 cubed, 729 points, which marks the creature as ready for its next
  // level.
  z(1)->experience = 9 * 9 * 9;  // a full bar
  z(2)->level = 40;
  z(2)->experience = 99999;  // capped: never ready
  // The next level costs (9 + 1) x 5 = 50, so 49 is one short.
  slot_->money = 49;         // below (9 + 1) x 5
  slot_->partyList[0] = z(0);
  auto s = open();
  plat::Clip* block = s->party_Block(0);
  EXPECT_EQ(block->current_frame(), 1);
  // The shiny creature's label carries an s before its number; z(1), which is not shiny, shows the
  // bare number further down.
  EXPECT_EQ(block->child_as<plat::Clip>("zorv_actual")->current_label(), "s" + std::to_string(z(0)->num));
  EXPECT_EQ(block->child_as<plat::TextField>("zorv_Level")->text, "Lvl12");
  EXPECT_FALSE(block->child("upgrade_bg")->visible);
  EXPECT_FALSE(block->child("tapIn")->visible);
  for (int k = 1; k < 6; ++k) {
    EXPECT_EQ(s->party_Block(k)->current_label(), "empty");
    EXPECT_FALSE(s->party_Block(k)->child("upgrade_bg")->visible);
    EXPECT_FALSE(s->party_Block(k)->child("tapIn")->visible);
  }
  const plat::Clip& ready = *s->page_Blocks()[0].clip;
  EXPECT_EQ(ready.child_as<plat::Clip>("zorv_actual")->current_label(), std::to_string(z(1)->num));
  auto* up = ready.child_as<plat::Clip>("upgrade_bg");
  EXPECT_TRUE(up->visible);
  // Two separate signals: the mark is visible when the experience is full, and it plays when the
  // money is there as well.
  EXPECT_FALSE(up->is_playing()) << "the player cannot pay for the level";
  EXPECT_FALSE(s->page_Blocks()[1].clip->child("upgrade_bg")->visible);
  // Exactly the price is enough. A new screen is opened so that the blocks are drawn with the new
  // balance.
  slot_->money = 50;
  s = open();
  EXPECT_TRUE(s->page_Blocks()[0].clip->child_as<plat::Clip>("upgrade_bg")->is_playing());
}

TEST_F(PartySelect, StartWorksOnlyWithAPartyAndSavesBeforeTheLevelBegins) {
  stand_In("screen_Level_1");
  add_Creatures(2);
  // Passing false for the first visit keeps the help popup away. On level 1 it could open and take
  // the taps meant for the start button.
  auto s = open(1, false);
  plat::DisplayObject* start = s->gfx_BG->child("start_butt");
  EXPECT_EQ(start->alpha, screen_Party_Select::START_DIM);
  tap(start);
  EXPECT_TRUE(built_.empty());
  EXPECT_EQ(root_->currentFocus, s);

  drag(storage_Centre(*s, 1), party_Centre(*s, 0));
  EXPECT_EQ(start->alpha, 1);
  const int flushes = store_->flush_count();
  tap(start);
  ASSERT_EQ(built_.size(), 1u);
  EXPECT_EQ(built_[0].className, "screen_Level_1");
  EXPECT_EQ(built_[0].flushesBefore, flushes) << "built first";
  EXPECT_GT(store_->flush_count(), flushes) << "then saved";
  EXPECT_EQ(built_[0].profile, slot_);
  EXPECT_EQ(built_[0].parent, root_);
  EXPECT_EQ(current_Name(), "screen_Level_1");
}

TEST_F(PartySelect, StartBuildsOnlyALevelThatExists) {
  stand_In("screen_Challenge_Level_4");
  stand_In("screen_Level_4");
  add_Creatures(1);
  // A filled party makes the start button live, so a case that builds nothing does so because its
  // level has no maker.
  slot_->partyList[0] = z(0);
  const struct {
    int level;
    bool challenge;
    const char* built;
  } cases[] = {{4, true, "screen_Challenge_Level_4"}, {4, false, "screen_Level_4"}, {3, true, nullptr},
               {2, false, nullptr}, {15, false, nullptr}, {0, false, nullptr}};
  for (const auto& c : cases) {
    built_.clear();
    auto s = open(c.level, false, -1, c.challenge);
    const int flushes = store_->flush_count();
    tap(s->gfx_BG->child("start_butt"));
    if (c.built) {
      ASSERT_EQ(built_.size(), 1u) << c.level;
      EXPECT_EQ(built_[0].className, c.built);
      EXPECT_EQ(current_Name(), c.built);
    } else {
      EXPECT_TRUE(built_.empty()) << c.level;
      // A level without a maker must leave the player where they were, with the party screen still
      // in focus.
      EXPECT_EQ(root_->currentFocus, s) << c.level;
      EXPECT_EQ(store_->flush_count(), flushes) << "nothing saved for a level that is not there";
    }
  }
}

TEST_F(PartySelect, BackReturnsToTheListItCameFromWithoutSaving) {
  add_Creatures(2);
  slot_->partyList[0] = z(0);
  const struct {
    bool challenge;
    const char* to;
  } cases[] = {{false, "screen_Level_Select"}, {true, "screen_Challenge_Level_Select"}};
  for (const auto& c : cases) {
    auto s = open(4, true, -1, c.challenge);
    // Opening has already saved, so the count is taken here to show that going back adds no save
    // of its own.
    const int flushes = store_->flush_count();
    tap(s->gfx_BG->child("back_butt"));
    EXPECT_EQ(current_Name(), c.to);
    EXPECT_EQ(store_->flush_count(), flushes);
  }
}

TEST_F(PartySelect, TheHelpOpensOnlyOnTheFirstVisitToLevelOneBeforeItIsWon) {
  // The first row meets all three conditions, and each later row breaks just one: the first visit,
  // the level, or the level not yet being won.
  const struct {
    int level;
    bool firstTime;
    int levelUnlocked;
    bool help;
  } cases[] = {{1, true, 0, true}, {1, false, 0, false}, {2, true, 0, false}, {1, true, 1, false}};
  for (const auto& c : cases) {
    slot_->levelUnlocked = c.levelUnlocked;
    auto s = open(c.level, c.firstTime);
    EXPECT_EQ(std::dynamic_pointer_cast<popups_How_To_Select_Party>(s->currentPopup) != nullptr, c.help)
        << c.level << " " << c.firstTime << " " << c.levelUnlocked;
    // The screen behind the popup is dimmed to half but stays visible.
    EXPECT_EQ(s->gfx_BG->alpha, c.help ? 0.5 : 1);
    EXPECT_TRUE(s->gfx_BG->visible);
  }
}

TEST_F(PartySelect, TheHelpClosesOnlyOnItsCloseButton) {
  add_Creatures(2);
  auto s = open(1);
  auto popup = std::dynamic_pointer_cast<popups_How_To_Select_Party>(s->currentPopup);
  ASSERT_NE(popup, nullptr);
  // A press on the screen's creatures or buttons reaches the popup only.
  tap(s->party_Block(0));
  host_.tap(10, 10);
  tap(popup->gfx->find("line_112"));
  EXPECT_EQ(s->currentPopup, popup);
  EXPECT_EQ(s->gfx_BG->alpha, 0.5);
  tap(popup->gfx->find("butt_close"));
  EXPECT_EQ(s->currentPopup, nullptr);
  EXPECT_EQ(popup->parent(), nullptr);
  EXPECT_EQ(s->gfx_BG->alpha, 1);
  // Clearing the log first ties the message below to this second removal, which finds no popup and
  // must report that rather than fail.
  log_.clear();
  s->remove_Popup();
  EXPECT_TRUE(log_.contains("no popup"));
  // The creatures take presses again.
  drag(storage_Centre(*s, 0), party_Centre(*s, 0));
  // A completed drag shows that closing the popup gave input back to the screen.
  EXPECT_EQ(slot_->partyList[0], z(0));
}

TEST_F(PartySelect, TheBackKeyLeavesWhileTheHelpIsOpen) {
  auto s = open(1);
  ASSERT_NE(s->currentPopup, nullptr);
  // The back key does not stop at closing the popup: it leaves the party screen altogether.
  EXPECT_FALSE(host_.back());
  EXPECT_EQ(current_Name(), "screen_Level_Select");
}

}  // namespace
