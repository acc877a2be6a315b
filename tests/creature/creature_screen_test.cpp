// The creature screen: what it shows, level-up, the move used in battle, evolution, new
// moves and their replacement, release, the back key, and the party screen's tap.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "creature_fixture.h"
#include "data/finder_Name_Cost.h"
#include "moves/finder_Attacks.h"
#include "moves/move_names.h"
#include "screens/move_Display_Name.h"
#include "screens/screen_Party_Select.h"
#include "screens/select_popup_Evolve.h"
#include "screens/select_popup_New_Move.h"

namespace {

using creature_testing::CreatureTest;
using A = finder_Attacks;
using N = finder_Name_Cost;

// Presses the creature screen's art and checks the creature, the money and the art that result. A
// test builds a creature in the slot, opens the screen on it and taps; the screen writes to that
// same profile, so the expectations read z and the slot directly. Popups are told apart by
// popup_Name, and those with an opening animation are run to their end label with open_To before
// their buttons answer. What reached storage is read from the store's flushed data.
class CreatureScreen : public CreatureTest {
 protected:
  std::vector<int> moves_Of(const profile_zorv& z) const { return {z.move1, z.move2, z.move3, z.move4}; }
  int saved_Money() const {
    const auto& flushed = store_->flushed();
    auto it = flushed.find("p1");
    // -1 stands for a slot never flushed or a money entry that is no number, so neither passes for
    // a real amount such as 0.
    return it == flushed.end() ? -1 : static_cast<int>(it->second["money"].as_number().value_or(-1));
  }
  // Runs the evolution clip until the creature has evolved and the art says it is done.
  void run_Evolution() {
    open_To("end_evolve");
    auto* actual = screen_->currentPopup->gfx->child_as<plat::Clip>("actual");
    ASSERT_TRUE(host_.run_until(200, [&] { return actual->current_label() == "done_evolving"; }));
  }
  // Taps a part of the open popup, by name.
  void tap_Part(const std::string& child) { tap(part(child)); }
  // The popup's panel uses the same child names as panel() on the main screen, attack_1 and hl
  // among them, so a tap meant for the popup has to be looked up here.
  plat::Clip* replace_Panel(const std::string& child) const {
    return part("change_Move_screen")->child_as<plat::Clip>(child);
  }
  // Four moves known and a fifth offered: the screen shows the replace popup, opened.
  void offer_Fifth(int move) {
    // Needs a creature with all four slots filled: with a free slot the move is learned at once
    // and the wait for the trying label fails.
    screen_->check_New_Move(move);
    open_To("end_trying_learn_move");
    tap_Part("learn_butt");
    open_To("end_replace_move");
  }
};

TEST_F(CreatureScreen, ShowsTheCreatureItsMovesAndTheMoney) {
  slot_->money = 999;
  auto z = creature(N::STERKUN, 12, {A::GROWL, A::SHEDAVIN});
  z->shiny = true;
  // 432 of the 1728 points that fill the bar at level 12, hence the 0.25 scale below.
  z->experience = 12 * 12 * 12 / 4;
  z->moveSelected = 2;
  z->transformed = true;
  open(z);
  EXPECT_FALSE(z->transformed);
  EXPECT_EQ(dynamic_cast<plat::Clip*>(art("zorv_selected"))->current_label(), "s25");
  EXPECT_EQ(text_Of(art("zorv_name")), "Sterkun");
  EXPECT_EQ(text_Of(art("zorv_level")), "Lvl 12");
  EXPECT_EQ(text_Of(art("money_you")), "999");
  // (12 + 1) x 5 = 65. The button is dimmed although 999 would pay for it, since the bar is a
  // quarter full.
  EXPECT_EQ(text_Of(art("upgrade_butt")->child("upgradeCost")), "65");
  EXPECT_DOUBLE_EQ(art("expBar")->child("actual")->scale_x, 0.25);
  EXPECT_DOUBLE_EQ(art("upgrade_butt")->alpha, 0.4);
  EXPECT_EQ(panel("hl")->current_frame(), 2);
  EXPECT_EQ(move_Frame(panel("attack_1")), A::GROWL);
  EXPECT_EQ(move_Frame(panel("attack_2")), A::SHEDAVIN);
  EXPECT_EQ(move_Frame(panel("attack_3")), 0);
  EXPECT_EQ(move_Frame(panel("attack_4")), 0);
  EXPECT_EQ(move_Frame(panel("attack_description")), A::SHEDAVIN);
  EXPECT_TRUE(art("exp_txt")->visible);
  // No stones, under 1000 and under 10000: all three dimmed and dead.
  for (const char* b : {"item_butt", "relearn_butt", "kazulk_butt"}) {
    SCOPED_TRACE(b);
    EXPECT_DOUBLE_EQ(art(b)->alpha, 0.2);
    tap(art(b));
    EXPECT_EQ(screen_->currentPopup, nullptr);
  }
}

TEST_F(CreatureScreen, LevelUpCostsLevelPlusOneTimesFive) {
  // Each refusing row fails on one condition alone: 54 is one short of (10 + 1) x 5 = 55, 500
  // would pay but the bar is empty, and at 40 both bar and money suffice, so the cap decides.
  const struct Case {
    const char* name;
    int level, money;
    bool full;
    int levelAfter, moneyAfter;
  } cases[] = {
      {"money exactly the cost", 10, 55, true, 11, 0},
      {"one short of the cost", 10, 54, true, 10, 54},
      {"bar not full", 10, 500, false, 10, 500},
      {"at the level cap", 40, 5000, true, 40, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slot_->money = c.money;
    auto z = creature(N::STERKUN, c.level, {A::GROWL}, c.full);
    open(z);
    EXPECT_DOUBLE_EQ(art("upgrade_butt")->alpha, c.levelAfter > c.level ? 1.0 : 0.4);
    // Drops what earlier cases and the opening have played, so the count below covers this tap
    // alone.
    sound_->clear_calls();
    tap(art("upgrade_butt"));
    EXPECT_EQ(z->level, c.levelAfter);
    EXPECT_EQ(slot_->money, c.moneyAfter);
    if (c.levelAfter > c.level) {
      EXPECT_EQ(z->experience, 0);
      EXPECT_EQ(text_Of(art("zorv_level")), "Lvl 11");
      EXPECT_EQ(text_Of(art("money_you")), "0");
      EXPECT_DOUBLE_EQ(art("upgrade_butt")->alpha, 0.4);
      ASSERT_EQ(sound_->calls_of(plat::SoundCall::Kind::play).size(), 1u);
      EXPECT_EQ(sound_->calls_of(plat::SoundCall::Kind::play)[0].name, "levelUpSound");
    }
    EXPECT_EQ(screen_->currentPopup, nullptr);
  }
}

TEST_F(CreatureScreen, TappingAMoveSelectsItOnlyWhenTheSlotHoldsOne) {
  auto z = creature(N::STERKUN, 12, {A::GROWL, A::SHEDAVIN, A::TACKLE});
  open(z);
  tap(panel("attack_3"));
  EXPECT_EQ(z->moveSelected, 3);
  EXPECT_EQ(panel("hl")->current_frame(), 3);
  EXPECT_EQ(move_Frame(panel("attack_description")), A::TACKLE);
  tap(panel("attack_4"));  // empty
  tap(panel("attack_3"));  // already selected
  tap(panel("attack_description"));
  EXPECT_EQ(z->moveSelected, 3);
  EXPECT_EQ(panel("hl")->current_frame(), 3);
  EXPECT_EQ(move_Frame(panel("attack_description")), A::TACKLE);
}

// FLEMARN evolves at 7 into GRALAX, which learns HARDEN at 7.
TEST_F(CreatureScreen, LevelUpToTheEvolveLevelEvolvesThenTeachesTheNewSpeciesMove) {
  slot_->money = 100;
  auto z = creature(N::FLEMARN, 6, {A::TACKLE}, true);
  open(z);
  tap(art("upgrade_butt"));
  ASSERT_EQ(popup_Name(), "select_popup_Evolve");
  EXPECT_FALSE(screen_->gfx_BG->visible);
  EXPECT_EQ(text_Of(part("whoEvolve")), "Flemarn is evolving!");
  const auto plays = sound_->calls_of(plat::SoundCall::Kind::play);
  ASSERT_FALSE(plays.empty());
  // The last sound is checked, because the level-up plays one of its own before the evolution
  // starts.
  EXPECT_EQ(plays.back().name, "evolveMusic");
  EXPECT_EQ(plays.back().loops, 2);

  // The picture: three frames the old species, three the next, in turn, from the old one.
  open_To("end_evolve");
  auto* actual = screen_->currentPopup->gfx->child_as<plat::Clip>("actual");
  auto* picture = dynamic_cast<plat::Clip*>(part("gfx_zorv"));
  ASSERT_TRUE(host_.run_until(100, [&] { return actual->current_label() == "transforming"; }));
  std::string seen;
  // The cap of 24 frames keeps the loop finite if the label never changes, and a picture of
  // neither species is recorded as ? so the comparison fails.
  while (actual->current_label() == "transforming" && seen.size() < 24) {
    seen += picture->current_label() == "10" ? 'o' : picture->current_label() == "11" ? 'n' : '?';
    host_.tick();
  }
  // Three full turns of six frames; what follows is left out, as the end of the label may cut a
  // turn short.
  EXPECT_EQ(seen.substr(0, 18), "ooonnnooonnnooonnn");
  EXPECT_EQ(z->num, N::FLEMARN) << "no evolution before its label";

  ASSERT_TRUE(host_.run_until(100, [&] { return actual->current_label() == "done_evolving"; }));
  EXPECT_EQ(z->num, N::GRALAX);
  EXPECT_EQ(z->name, "Gralax");
  EXPECT_EQ(picture->current_label(), "11");
  EXPECT_EQ(text_Of(part("whoEvolve2")), "Flemarn evolved into Gralax!");
  EXPECT_EQ(sound_->calls_of(plat::SoundCall::Kind::play).back().name, "evolveDoneMusic");
  host_.ticks(30);
  EXPECT_EQ(z->num, N::GRALAX) << "one evolution only";

  // This tap closes the finished evolution, and the move to teach is then looked up for the new
  // species: Flemarn itself learns nothing at 7.
  host_.tap(400, 240);
  ASSERT_EQ(popup_Name(), "select_popup_Learned_New_Move");
  // With one move known the new one goes to slot 2, the first free one, and is already in the
  // profile while the popup is showing.
  EXPECT_EQ(z->move2, A::HARDEN);
  EXPECT_EQ(z->numMoves, 2);
  EXPECT_EQ(text_Of(part("moveText")), "Gralax learned Harden!");
  open_To("end_learn_move");
  host_.tap(400, 240);
  EXPECT_EQ(screen_->currentPopup, nullptr);
  EXPECT_TRUE(screen_->gfx_BG->visible);
  EXPECT_EQ(text_Of(art("zorv_name")), "Gralax");
  EXPECT_EQ(move_Frame(panel("attack_2")), A::HARDEN);
}

TEST_F(CreatureScreen, ACancelledEvolutionComesBackAtTheNextLevelUp) {
  slot_->money = 1000;
  auto z = creature(N::FLEMARN, 6, {A::TACKLE}, true);
  open(z);
  tap(art("upgrade_butt"));
  ASSERT_EQ(popup_Name(), "select_popup_Evolve");
  // Before the panel has opened the stop button does nothing.
  tap_Part("stop_evolving_butt");
  ASSERT_EQ(popup_Name(), "select_popup_Evolve");
  open_To("end_evolve");
  tap_Part("stop_evolving_butt");
  EXPECT_EQ(screen_->currentPopup, nullptr) << "Flemarn learns nothing at 7";
  EXPECT_EQ(z->num, N::FLEMARN);
  EXPECT_TRUE(sound_->playing().empty());
  // The stopped clip must not reach its label later and evolve the creature after all.
  host_.ticks(120);
  EXPECT_EQ(z->num, N::FLEMARN);

  // The first level-up emptied the bar. The profile is written directly here, so set_Profile has
  // to bring the screen up to date before the tap.
  z->experience = z->level * z->level * z->level;
  screen_->set_Profile();
  tap(art("upgrade_butt"));
  EXPECT_EQ(z->level, 8);
  // Level 8 is past the evolve level of 7, so the offer depends on having reached that level, not
  // on hitting it exactly.
  EXPECT_EQ(popup_Name(), "select_popup_Evolve");
}

TEST_F(CreatureScreen, ASpeciesThatNeverEvolvesByLevelNeverOpensTheEvolution) {
  slot_->money = 100000;
  auto z = creature(N::STERKUN, 30, {A::GROWL, A::SHEDAVIN, A::TACKLE, A::THONKAN});
  open(z);
  // The ten level-ups from 30 to 40 cost 5 x (31 + ... + 40) = 1775 together, so money never stops
  // the climb.
  for (int level = 30; level < 40; ++level) {
    z->experience = level * level * level;
    screen_->set_Profile();
    tap(art("upgrade_butt"));
    // Its learned moves (34, 37) come as the trying popup; stop learning each.
    if (popup_Name() == "select_popup_Trying_New_Move") {
      open_To("end_trying_learn_move");
      tap_Part("stop_learning_butt");
    }
    EXPECT_EQ(screen_->currentPopup, nullptr) << "at level " << z->level;
  }
  EXPECT_EQ(z->level, 40);
  EXPECT_EQ(z->num, N::STERKUN);
}

TEST_F(CreatureScreen, AFullMoveListOffersTheTryingPopup) {
  auto z = creature(N::STERKUN, 12, {A::GROWL, A::SHEDAVIN, A::TACKLE, A::THONKAN});
  open(z);
  screen_->check_New_Move(A::EMBER);
  EXPECT_TRUE(log_.contains("can't fit attack"));
  ASSERT_EQ(popup_Name(), "select_popup_Trying_New_Move");
  EXPECT_FALSE(screen_->gfx_BG->visible);
  EXPECT_EQ(text_Of(part("moveText")), "Sterkun is trying to learn Ember.");
  open_To("end_trying_learn_move");
  tap_Part("stop_learning_butt");
  EXPECT_EQ(screen_->currentPopup, nullptr);
  EXPECT_TRUE(screen_->gfx_BG->visible);
  EXPECT_EQ(moves_Of(*z), (std::vector<int>{A::GROWL, A::SHEDAVIN, A::TACKLE, A::THONKAN}));
}

TEST_F(CreatureScreen, ReplacingSwapsTheTappedSlotWithThePendingMove) {
  const int G = A::GROWL, S = A::SHEDAVIN, T = A::TACKLE, H = A::THONKAN, E = A::EMBER;
  // Each tap exchanges the slot's move with the pending one. With slots 1 and 2, EMBER goes in and
  // GROWL comes out, then GROWL goes into slot 2 and SHEDAVIN comes out. The same slot twice swaps
  // back. Whatever is pending when done is tapped is dropped.
  const struct Case {
    const char* name;
    int selected;
    std::vector<int> taps;
    std::vector<int> movesAfter;
    int pendingBeforeDone;
  } cases[] = {
      {"done at once", 1, {}, {G, S, T, H}, E},
      {"slot 1, slot 2, done", 1, {1, 2}, {E, G, T, H}, S},
      {"a slot twice", 1, {3, 3}, {G, S, T, H}, E},
      {"the selected slot", 4, {4}, {G, S, T, E}, H},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto z = creature(N::STERKUN, 12, {G, S, T, H});
    z->moveSelected = c.selected;
    open(z);
    offer_Fifth(E);
    auto* popup = dynamic_cast<select_popup_Replace_Move*>(screen_->currentPopup.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(replace_Panel("hl")->visible);
    EXPECT_EQ(move_Frame(dynamic_cast<plat::Clip*>(part("learn_Attack"))), E);
    for (int k : c.taps) tap(replace_Panel("attack_" + std::to_string(k)));
    EXPECT_EQ(popup->moveNum, c.pendingBeforeDone);
    EXPECT_EQ(move_Frame(dynamic_cast<plat::Clip*>(part("learn_Attack"))), c.pendingBeforeDone);
    EXPECT_EQ(move_Frame(replace_Panel("attack_description")), c.pendingBeforeDone);
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(move_Frame(replace_Panel("attack_" + std::to_string(k))), c.movesAfter[static_cast<size_t>(k - 1)]);
    tap_Part("done_butt");
    EXPECT_EQ(screen_->currentPopup, nullptr);
    EXPECT_EQ(moves_Of(*z), c.movesAfter);
    EXPECT_EQ(z->numMoves, 4);
    EXPECT_EQ(z->moveSelected, c.selected);
    // The selection stays on its slot number, not on its move: in the second row slot 1 is still
    // selected and now shows EMBER.
    EXPECT_EQ(move_Frame(panel("attack_description")), c.movesAfter[static_cast<size_t>(c.selected - 1)]);
  }
}

TEST_F(CreatureScreen, ReleaseTakesTheCreatureFromCollectionAndPartyAndGoesBack) {
  auto keep = creature(N::STERKUN, 12, {A::GROWL});
  auto z = creature(N::DINORK, 5, {A::TACKLE});
  slot_->partyList[0] = keep;
  slot_->partyList[3] = z;
  open(z, 4, 2);
  tap(art("release_butt"));
  ASSERT_EQ(popup_Name(), "select_popup_Release");
  // The release question leaves the screen visible behind it, unlike the evolution and trying
  // popups, which hide it.
  EXPECT_TRUE(screen_->gfx_BG->visible);
  tap_Part("butt_no");
  EXPECT_EQ(screen_->currentPopup, nullptr);
  EXPECT_EQ(slot_->zorvList.size(), 2u);

  tap(art("release_butt"));
  const int flushes = store_->flush_count();
  tap_Part("butt_yes");
  // The collection closes up around the released creature, while the party keeps its places and
  // gets a null at index 3.
  EXPECT_EQ(slot_->zorvList, (std::vector<std::shared_ptr<profile_zorv>>{keep}));
  EXPECT_EQ(slot_->partyList[3], nullptr);
  EXPECT_EQ(slot_->partyList[0], keep);
  EXPECT_GT(store_->flush_count(), flushes);
  auto party = current<screen_Party_Select>();
  ASSERT_NE(party, nullptr);
  EXPECT_EQ(party->currentLevel, 4);
  EXPECT_FALSE(party->firstTimeHere);
}

// The back key leaves at once, whatever popup is open, and what it had pending stays undone.
TEST_F(CreatureScreen, TheBackKeyInEveryPopupSavesAndHandsThePageBack) {
  enum class Step { none, release, evolve, trying, replace, learned };
  const struct Case {
    const char* name;
    Step step;
  } cases[] = {{"no popup", Step::none},          {"release", Step::release},   {"evolution", Step::evolve},
               {"trying", Step::trying},          {"replace", Step::replace},   {"learned", Step::learned}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Set again for each row, because the evolution row spends 35 on its level-up.
    slot_->money = 20000;
    auto z = creature(N::FLEMARN, 6, {A::TACKLE, A::DALDOX, A::GROWL, A::EMBER}, true);
    open(z, 5, 3, true);
    switch (c.step) {
      case Step::none: break;
      case Step::release: tap(art("release_butt")); break;
      case Step::evolve:
        tap(art("upgrade_butt"));
        open_To("end_evolve");
        host_.ticks(12);
        break;
      case Step::trying: screen_->check_New_Move(A::BUBBLE); break;
      case Step::replace:
        offer_Fifth(A::BUBBLE);
        tap(replace_Panel("attack_2"));
        break;
      case Step::learned:
        // Frees slot 4 in both the move and the count, so the move is learned at once and the
        // learned popup opens.
        z->move4 = 0;
        z->numMoves = 3;
        screen_->check_New_Move(A::BUBBLE);
        break;
    }
    // Read after the step and before the key: in the learned row BUBBLE already sits in slot 4 and
    // has to stay there.
    const auto before = moves_Of(*z);
    const int flushes = store_->flush_count();
    host_.back();
    auto party = current<screen_Party_Select>();
    ASSERT_NE(party, nullptr);
    EXPECT_EQ(party->currentPage, 1) << "a short storage shows its one page";
    EXPECT_TRUE(party->challengeMode);
    EXPECT_EQ(party->currentLevel, 5);
    EXPECT_GT(store_->flush_count(), flushes);
    // In the evolution row the level-up is already paid for and is saved as such: 20000 - 35 =
    // 19965.
    EXPECT_EQ(saved_Money(), slot_->money);
    EXPECT_EQ(z->num, N::FLEMARN) << "an evolution before its label never happens";
    EXPECT_EQ(moves_Of(*z), before);
    EXPECT_EQ(slot_->zorvList.back(), z);
    // Gives a clip left running by the closed screen the time to evolve the creature behind the
    // party screen.
    host_.ticks(120);
    EXPECT_EQ(z->num, N::FLEMARN);
  }
}

TEST_F(CreatureScreen, TheBackButtonReturnsToTheStoragePageShownBefore) {
  add_Creatures(30);
  auto z = slot_->zorvList[25];
  open(z, 3, 2);
  tap(art("back_butt"));
  auto party = current<screen_Party_Select>();
  ASSERT_NE(party, nullptr);
  // With 30 creatures the storage has a second page, so the 2 handed to open comes back unchanged;
  // in the short storage above, 3 became 1.
  EXPECT_EQ(party->currentPage, 2);
  EXPECT_FALSE(party->challengeMode);
}

TEST_F(CreatureScreen, ATapOnThePartyScreenOpensTheCreature) {
  add_Creatures(3);
  auto party = make_obj<screen_Party_Select>(7, slot_, root_, false, -1, false);
  show(party);
  const auto& block = party->page_Blocks().at(1);
  tap(block.clip.get());
  auto s = current<screen_Zorv_Check_New>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->zorvProfile, slot_->zorvList[1]);
  EXPECT_EQ(s->currentLevel, 7);
  EXPECT_EQ(s->previousPage, 1);
}

TEST_F(CreatureScreen, RemovingWithNoPopupOpenOnlyLogs) {
  open(creature(N::STERKUN, 12, {A::GROWL}));
  // currentPopup is null here, so the call has to log and return without dereferencing it.
  screen_->remove_Popup();
  EXPECT_TRUE(log_.contains("remove_Popup with no popup open"));
  EXPECT_TRUE(screen_->gfx_BG->visible);
}

TEST(MoveDisplayName, EveryIdHasItsOwnNameAndOthersAreEmpty) {
  // No fixture here to register the moves, so the test does it itself before asking for names.
  moves::register_moves();
  EXPECT_EQ(move_Display_Name(A::TACKLE), "Tackle");
  EXPECT_EQ(move_Display_Name(A::PROTECT), "Protect");
  for (int id = 1; id <= A::TOTAL_MOVES; ++id) EXPECT_FALSE(move_Display_Name(id).empty()) << id;
  // Opened after the valid ids have been asked for, so the count of 3 belongs to the ids below:
  // zero, a negative one and the first past the end.
  plat::LogCapture log;
  for (int id : {0, -3, A::TOTAL_MOVES + 1}) {
    EXPECT_EQ(move_Display_Name(id), "") << id;
  }
  EXPECT_EQ(log.count("no move has the id"), 3u);
}

}  // namespace
