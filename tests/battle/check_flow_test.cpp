// What follows a level bought in the check overlay, on the field: the evolution popup, the
// new-move check and its three popups.
#include <gtest/gtest.h>

#include <vector>

#include "check_fixture.h"

namespace check_test {
namespace {

// Fills in only the number of a blank profile and lets finder_Name_Cost write the name, so
// expected popup texts follow the game's own table and survive a renamed species.
std::string species_Name(int num) {
  profile_zorv r;
  r.num = num;
  finder_Name_Cost::getNameAndCost(r);
  return r.name;
}

// The tests share one path: ready_Tower sets the stage, buy_Level(0) buys through the overlay, and
// whatever popup follows is read from level_->currentPopup. The readers below turn a missing popup
// part into a value that fails a comparison, so a wrong popup shows up as a failed check and not
// as a crash.
class FlowTest : public CheckTest {
 protected:
  // A playing level with a species-1 tower in party slot 0, ready to buy its next level.
  std::shared_ptr<zorv_Tower> ready_Tower(int level, int moves = 1) {
    // The level has to exist before place_In can put a tower on it. The money is far above need: a
    // level costs (level + 1) * 5, so the dearest purchase from these levels, 19 to 20, takes 100.
    level_On_Map();
    profile_->money = 10000;
    auto r = creature(level);
    const int extra[] = {SLOW, THIRD, FOURTH};
    // Steps through the record from move2, which counts on move2, move3 and move4 standing in that
    // order. move1 comes from creature(), hence k + 1: moves = 3 writes SLOW and THIRD, moves = 1
    // writes nothing, and moves may not exceed 4, the size of extra plus one.
    for (int k = 0; k + 1 < moves; ++k) *(&r->move2 + k) = extra[k];
    return place_In(0, 2, r);
  }
  // The picture clip labels its frames with species numbers, "1" before the evolution and "2"
  // after it.
  std::string picture() const {
    auto* p = dynamic_cast<plat::Clip*>(popup_Part("actual.gfx_zorv"));
    return p ? p->current_label() : "";
  }
  // Slot clips use the move number as frame number, so the result compares directly with STRIKE,
  // SLOW and the rest. k runs from 1 to 4, like the slots.
  int slot_Frame(int k) const {
    auto* c = dynamic_cast<plat::Clip*>(popup_Part("actual.change_Move_screen.attack_" + std::to_string(k)));
    return c ? c->current_frame() : -1;
  }
  // The same reading for the move waiting to be learned, which sits outside the four slots.
  int learn_Frame() const {
    auto* c = dynamic_cast<plat::Clip*>(popup_Part("actual.learn_Attack"));
    return c ? c->current_frame() : -1;
  }
};

TEST_F(FlowTest, TheEvolutionFlickersEvolvesOnceAndHandsBackToTheLevelWithItsMusic) {
  auto tower = ready_Tower(15);
  auto& r = *tower->myProfile;
  // A copy, because r refers to the live record and its name is overwritten by the evolution,
  // while the closing text still needs the old one.
  const std::string oldName = r.name;
  // Holding the old sprite keeps it alive, so the later pointer comparison cannot be fooled by a
  // new sprite at the same address.
  auto sprite = tower->gfx;
  buy_Level(0);
  EXPECT_EQ(current(), level_) << "the overlay is gone";
  auto evolve = popup<popups_Evolve>();
  ASSERT_TRUE(evolve);
  EXPECT_FALSE(level_->levelPlaying);
  EXPECT_FALSE(level_->gfx_UI->visible);
  EXPECT_EQ(level_->levelMusicChannel, nullptr) << "the level music is paused";
  EXPECT_EQ(plays_Of("evolveMusic"), 1);
  EXPECT_EQ(popup_Text("actual.whoEvolve"), oldName + " is evolving!");
  // The very same tap closes the popup at the end of this test, so its failure here is due to the
  // moment and not to the place.
  host_.tap(400, 100);
  EXPECT_EQ(level_->currentPopup, evolve) << "a press before the end of the opening does nothing";

  ASSERT_TRUE(popup_Ready("end_evolve"));
  ASSERT_TRUE(host_.run_until(60, [&] { return actual_Label() == "transforming"; }));
  // The first sample is taken before any further tick, since run_until has just stopped on the
  // first frame of "transforming". Eleven ticks more give twelve samples, two full rounds of three
  // ticks per picture.
  std::vector<std::string> seen{picture()};
  for (int i = 1; i < 12; ++i) {
    host_.tick();
    seen.push_back(picture());
  }
  const std::vector<std::string> flicker = {"1", "1", "1", "2", "2", "2", "1", "1", "1", "2", "2", "2"};
  EXPECT_EQ(seen, flicker);
  EXPECT_EQ(r.num, 1) << "not before almost_done_evolving";
  host_.tap(400, 100);
  EXPECT_EQ(level_->currentPopup, evolve) << "only the stop button counts before done_evolving";

  ASSERT_TRUE(host_.run_until(100, [&] { return actual_Label() == "done_evolving"; }));
  EXPECT_EQ(r.num, 2);
  EXPECT_EQ(r.name, species_Name(2));
  EXPECT_NE(tower->gfx, sprite) << "the new species' sprite shows at once";
  EXPECT_EQ(tower->index_of(tower->gfx.get()), 1) << "at the old sprite's depth, above the range";
  EXPECT_EQ(picture(), "2");
  EXPECT_EQ(popup_Text("actual.whoEvolve2"), oldName + " evolved into " + species_Name(2) + "!");
  EXPECT_EQ(plays_Of("evolveDoneMusic"), 1);
  // Extra ticks on the resting popup would expose an evolution step that ran again while the label
  // stays the same.
  host_.ticks(20);
  EXPECT_EQ(r.num, 2) << "once";

  // The level started this music before the purchase, so the count is compared with its value just
  // before the closing press.
  const int music = plays_Of("battleWildMusic");
  host_.tap(400, 100);
  EXPECT_EQ(level_->currentPopup, nullptr) << "the evolved species learns nothing at 16";
  EXPECT_TRUE(level_->levelPlaying);
  EXPECT_TRUE(level_->gfx_UI->visible);
  EXPECT_EQ(plays_Of("battleWildMusic"), music + 1);
  auto* block = dynamic_cast<plat::Clip*>(find(level_->gfx_UI->child("block_1"), "zorv"));
  ASSERT_TRUE(block);
  EXPECT_EQ(block->current_label(), "2") << "the party block shows the new species";
  EXPECT_NE(level_->levelMusicChannel, nullptr);
}

TEST_F(FlowTest, ACancelledEvolutionKeepsTheSpeciesAndIsOfferedAgainAtTheNextLevel) {
  auto tower = ready_Tower(15);
  auto& r = *tower->myProfile;
  auto sprite = tower->gfx;
  buy_Level(0);
  // The argument is the cancel flag: true stops the evolution, false lets it run to its end.
  finish_Evolution(true);
  EXPECT_EQ(level_->currentPopup, nullptr);
  EXPECT_EQ(r.num, 1);
  EXPECT_EQ(tower->gfx, sprite);
  EXPECT_EQ(plays_Of("evolveDoneMusic"), 0);
  EXPECT_TRUE(level_->levelPlaying);
  host_.ticks(100);
  EXPECT_EQ(r.num, 1) << "a closed popup evolves nothing later";

  // The first purchase emptied the bar, and a level can't be bought without a full one. Cancelling
  // gives nothing back: the creature stays at 16 and pays again for 17.
  r.experience = finder_Exp::get_Exp_To_Level(r.level);
  level_->reset_Zorv();
  buy_Level(0);
  EXPECT_EQ(r.level, 17);
  EXPECT_TRUE(popup<popups_Evolve>()) << "evolution level 16 is at most the new level 17";
  finish_Evolution(false);
  EXPECT_EQ(r.num, 2);
}

TEST_F(FlowTest, TheMoveCheckRunsForTheSpeciesAsItStandsAfterTheEvolution) {
  struct Case {
    int from;
    bool cancel;
    std::string learned;  // "" when nothing is offered
  };
  // Species 1 learns its move at 19, species 2 the same move at 20.
  const Case cases[] = {
      {18, true, species_Name(1) + " learned Buskasaz!"},
      {18, false, ""},
      {19, true, ""},
      {19, false, species_Name(2) + " learned Buskasaz!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << (c.cancel ? " cancelled" : " evolved"));
    auto tower = ready_Tower(c.from);
    const int ups = plays_Of("levelUpSound");
    buy_Level(0);
    finish_Evolution(c.cancel);
    EXPECT_EQ(plays_Of("levelUpSound") - ups, c.learned.empty() ? 1 : 2) << "at the purchase and for the offer";
    if (c.learned.empty()) {
      EXPECT_EQ(level_->currentPopup, nullptr);
      EXPECT_TRUE(level_->levelPlaying);
      continue;
    }
    ASSERT_TRUE(popup<popups_Learned_New_Move>());
    EXPECT_EQ(popup_Text("actual.moveText"), c.learned);
    // The tower came with one move, so slot 2 is the first free one.
    EXPECT_EQ(tower->myProfile->move2, BUSKASAZ);
    EXPECT_FALSE(level_->levelPlaying);
    ASSERT_TRUE(popup_Ready("end_learn_move"));
    host_.tap(400, 100);
    EXPECT_EQ(level_->currentPopup, nullptr);
    EXPECT_TRUE(level_->levelPlaying);
    EXPECT_TRUE(level_->gfx_UI->visible);
  }
}

TEST_F(FlowTest, ANewMoveFillsTheFirstFreeSlotOrAsksAboutAFullSet) {
  struct Case {
    int moves;
    const char* text;
  };
  const std::string name = species_Name(1);
  // Species 1 learns Frives at 9, below its evolution level 16, so the move popup comes straight
  // after the purchase. One known move leaves slot 2 free and three leave slot 4; with four the
  // popup asks first.
  for (const Case c : {Case{1, " learned Frives!"}, Case{3, " learned Frives!"}, Case{4, " is trying to learn Frives."}}) {
    SCOPED_TRACE(testing::Message() << c.moves << " moves");
    auto tower = ready_Tower(8, c.moves);
    auto& r = *tower->myProfile;
    auto move = tower->myAttack;
    buy_Level(0);
    EXPECT_EQ(r.level, 9);
    ASSERT_TRUE(level_->currentPopup);
    EXPECT_EQ(popup_Text("actual.moveText"), name + c.text);
    EXPECT_FALSE(level_->levelPlaying);
    EXPECT_FALSE(level_->gfx_UI->visible);
    EXPECT_EQ(r.moveSelected, 1);
    EXPECT_EQ(tower->myAttack, move) << "the tower fights on with its move";
    if (c.moves < 4) {
      EXPECT_TRUE(popup<popups_Learned_New_Move>());
      // Counts on from move1: with 1 move this is move2, with 3 it is move4.
      EXPECT_EQ(*(&r.move1 + c.moves), FRIVES);
    } else {
      EXPECT_TRUE(popup<popups_Trying_New_Move>());
    }
    host_.tap(400, 100);
    EXPECT_TRUE(level_->currentPopup) << "nothing before the closing label";
    // Closes the popup directly, without waiting for its label, so that the next case starts
    // without it.
    level_->currentPopup->remove_Me();
  }
}

TEST_F(FlowTest, GivingUpTheNewMoveLeavesAllFourAndLearningItOpensTheReplacement) {
  for (bool learn : {false, true}) {
    SCOPED_TRACE(learn ? "learn_butt" : "stop_learning_butt");
    auto tower = ready_Tower(8, 4);
    auto& r = *tower->myProfile;
    buy_Level(0);
    ASSERT_TRUE(popup<popups_Trying_New_Move>());
    ASSERT_TRUE(popup_Ready("end_trying_learn_move"));
    press_At(popup_Part(learn ? "actual.learn_butt" : "actual.stop_learning_butt"));
    // Holds for both buttons: choosing to learn writes nothing yet, it just opens the replacement,
    // where a slot press does the writing.
    EXPECT_EQ((std::vector<int>{r.move1, r.move2, r.move3, r.move4}), (std::vector<int>{STRIKE, SLOW, THIRD, FOURTH}));
    if (!learn) {
      EXPECT_EQ(level_->currentPopup, nullptr);
      EXPECT_TRUE(level_->levelPlaying);
      EXPECT_TRUE(level_->gfx_UI->visible);
      continue;
    }
    ASSERT_TRUE(popup<popups_Replace_Move>());
    EXPECT_FALSE(level_->levelPlaying);
    EXPECT_FALSE(level_->gfx_UI->visible);
    EXPECT_FALSE(popup_Part("actual.change_Move_screen.hl")->visible);
    EXPECT_EQ((std::vector<int>{slot_Frame(1), slot_Frame(2), slot_Frame(3), slot_Frame(4)}),
              (std::vector<int>{STRIKE, SLOW, THIRD, FOURTH}));
    EXPECT_EQ(learn_Frame(), FRIVES);
    level_->currentPopup->remove_Me();
  }
}

// A slot press exchanges the slot's move with the pending one, so no move is lost until the popup
// closes. Presses {1, 4} run like this: Frives goes to slot 1 and STRIKE becomes pending, then
// STRIKE goes to slot 4 and FOURTH is left over.
TEST_F(FlowTest, TheReplacementSwapsThePendingMoveThroughTheOwnSlots) {
  struct Case {
    const char* what;
    std::vector<int> presses;
    std::vector<int> moves;
    int pending;
    // True when the selected slot, here 1, was pressed. Pressing it twice restores the moves but
    // still leaves the tower with a new attack object.
    bool rebuilt;
    bool transformed = false;
  };
  const Case cases[] = {
      {"done without a press", {}, {STRIKE, SLOW, THIRD, FOURTH}, FRIVES, false},
      {"the selected slot", {1}, {FRIVES, SLOW, THIRD, FOURTH}, STRIKE, true},
      {"the selected slot twice", {1, 1}, {STRIKE, SLOW, THIRD, FOURTH}, FRIVES, true},
      {"another slot", {3}, {STRIKE, SLOW, FRIVES, FOURTH}, THIRD, false},
      {"the displaced move elsewhere", {1, 4}, {FRIVES, SLOW, THIRD, STRIKE}, FOURTH, true},
      {"transformed: still the own moves", {2}, {STRIKE, FRIVES, THIRD, FOURTH}, SLOW, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto tower = ready_Tower(8, 4);
    auto& r = *tower->myProfile;
    // The copied set gets a different move in slot 1 than the own set, so a press that wrote to
    // the wrong set would show in tmove1.
    if (c.transformed) {
      r.transformed = true;
      r.tnum = 1;
      r.tmove1 = THIRD;
      r.tmoveSelected = 1;
    }
    buy_Level(0);
    ASSERT_TRUE(popup_Ready("end_trying_learn_move"));
    press_At(popup_Part("actual.learn_butt"));
    ASSERT_TRUE(popup<popups_Replace_Move>());
    ASSERT_TRUE(popup_Ready("end_replace_move"));
    // Taken after the purchase and the popups, so that a difference later can come only from the
    // slot presses.
    auto move = tower->myAttack;
    for (int k : c.presses) press_At(popup_Part("actual.change_Move_screen.attack_" + std::to_string(k)));
    EXPECT_EQ((std::vector<int>{r.move1, r.move2, r.move3, r.move4}), c.moves);
    EXPECT_EQ((std::vector<int>{slot_Frame(1), slot_Frame(2), slot_Frame(3), slot_Frame(4)}), c.moves);
    EXPECT_EQ(learn_Frame(), c.pending);
    EXPECT_EQ(tower->myAttack != move, c.rebuilt);
    if (c.rebuilt) {
      EXPECT_EQ(tower->myAttack->myName, c.moves[0] == FRIVES ? "Frives" : "Strike");
    }
    EXPECT_EQ(r.tmove1, c.transformed ? THIRD : 0);
    press_At(popup_Part("actual.done_butt"));
    EXPECT_EQ(level_->currentPopup, nullptr);
    EXPECT_EQ((std::vector<int>{r.move1, r.move2, r.move3, r.move4}), c.moves) << "the pending move is forgotten";
    EXPECT_TRUE(level_->levelPlaying);
    EXPECT_TRUE(level_->gfx_UI->visible);
  }
}

}  // namespace
}  // namespace check_test
