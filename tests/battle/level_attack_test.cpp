// Challenge 2 played on the headless host with the real pack and moves: the player sends
// the fixed party down the path against the computer's towers. Presses go through the host
// at the stage positions of the art's own children.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "service_doubles.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/popups/popups_Lost.h"
#include "battle/level/screen_Level_attack.h"
#include "battle/popups/screen_Zorv_Check_Attacker.h"
#include "battle/level/wave.h"
#include "battle/level/wave_registry.h"
#include "battle/field/candy.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "level_fixture.h"
#include "levels/popups_Challenge_Level_2.h"
#include "moves/finder_Attacks.h"
#include "moves/register_moves.h"
#include "platform/text_field.h"
#include "waves/register_waves.h"
#include "waves/wave_Challenge_Level_2_Luvane.h"

namespace {

using level_test::stand_In;
using A = finder_Attacks;
using N = finder_Name_Cost;

// The level as a stage would make it when the test needs the field to itself: no computer
// towers, or a map of its own.
class quiet_Level : public screen_Level_attack {
 public:
  using screen_Level_attack::screen_Level_attack;
  // Ignores the caller's second argument and passes true each time, because start_Level runs more
  // than once on the way into play and the towers must stay away on every call.
  void start_Level(bool readyGo, bool) override { screen_Level_attack::start_Level(readyGo, true); }
  plat::ClipPtr get_Level_BG() override {
    return map.empty() ? screen_Level_attack::get_Level_BG() : plat::assets().make_clip(map);
  }
  // Read by get_Level_BG while the level is being set up, so it must be filled before set_Up;
  // open_Quiet keeps that order. Empty means the level's own map.
  std::string map;
};

// The registries, audio settings, random source and web client are global, so the constructor puts
// them into a known state and the destructor empties or replaces what a later test could otherwise
// inherit.
class AttackTest : public testing_support::ServiceDoublesTest {
 protected:
  AttackTest() {
    install_Doubles();
    audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = audio_control::DAMAGE_TEXT = 1;
    // A fixed seed keeps the random draws, and with them the long runs of the candy and win tests,
    // repeatable.
    plat::random().seed(7);
    move_registry::clear();
    moves::register_moves();
    screen_factory::clear();
    wave_registry::clear();
    register_level_attack();
    waves::register_waves();
    levels::register_challenge_level_2();
    for (const char* back : {"screen_Main", "screen_Challenge_Level_Select"})
      screen_factory::add(back, [back](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
        return std::shared_ptr<_obj>(make_obj<stand_In>(parent, back, slot));
      });
    root_ = create_main([](const std::shared_ptr<_obj>& root) { return make_obj<stand_In>(root, "title", nullptr); });
    profile_ = make_obj<profile>(root_, 1);
    // Challenge 1 counts as done, so a win here raises the value from 1 to 2 and is treated as a
    // first win. The last visited level starts at 1 so that the change to 2 on the start can be
    // seen.
    profile_->clevelCompleted = 1;
    profile_->lastLevelVisited = 1;
  }
  ~AttackTest() override {
    // The fixture's own reference to the level goes first, then the root, and only then are
    // deferred releases run, all before the registries are cleared.
    level_.reset();
    root_->remove_from_parent();
    root_.reset();
    plat::release_deferred();
    screen_factory::clear();
    wave_registry::clear();
    move_registry::clear();
    plat::set_http(std::make_shared<plat::ScriptedHttp>());
    plat::random().seed(1);
  }

  // Built as the challenge selection builds it, by name, and shown by the root.
  std::shared_ptr<screen_Level_attack> open() {
    auto l = std::dynamic_pointer_cast<screen_Level_attack>(screen_factory::make("screen_Level_attack", profile_, root_));
    show(l);
    return l;
  }
  // Builds the level directly instead of through the factory, because the map must be set between
  // construction and set_Up. T needs a map member and the same constructor arguments.
  template <class T = quiet_Level>
  std::shared_ptr<T> open_Quiet(const std::string& map = {}) {
    auto l = std::make_shared<T>(profile_, root_);
    l->map = map;
    l->set_Up();
    show(l);
    return l;
  }
  // A failed ASSERT leaves only this helper, not the calling test, so after a failure level_ keeps
  // its former value and the test body runs on.
  void show(const std::shared_ptr<screen_Level_attack>& l) {
    ASSERT_TRUE(l);
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(l)));
    level_ = l;
  }
  // Through the intro (its skip button) and the countdown to the first frame of play.
  void start() {
    ASSERT_TRUE(level_->currentPopup) << "no intro";
    tap_Child(*level_->currentPopup->gfx, "butt_skip");
    ASSERT_TRUE(host_.run_until(90, [&] { return level_->levelPlaying; })) << "the countdown never ended";
  }

  // Converts the point through the object's own transforms, so a tap still lands when the map is
  // scrolled or the art sits inside a moved parent.
  void tap_At(const plat::DisplayObject& o, plat::Point local = {0, 0}) {
    plat::Point p = o.local_to_stage(local);
    host_.tap(p.x, p.y);
  }
  void tap_Child(const plat::DisplayObject& art, const std::string& name) {
    auto* c = art.find(name);
    ASSERT_TRUE(c) << "no " << name;
    tap_At(*c);
  }
  // Slots count from 0 like partyList, while the art's children count from 1: slot 0 is block_1.
  plat::Clip& block(int slot) { return *level_->gfx_UI->child_as<plat::Clip>("block_" + std::to_string(slot + 1)); }
  // Frame 1 is a slot ready to be sent, frame 2 one whose creature is on the field.
  int bg_Frame(int slot) { return block(slot).child_as<plat::Clip>("bg")->current_frame(); }
  void tap_Block(int slot) { tap_At(block(slot), {32, 32}); }
  std::string wave_Text() { return level_->gfx_UI->child_as<plat::TextField>("waveInfo")->text; }
  // The party record is the link between a slot and its creature. The creature changes with each
  // send, but the record stays the same, so a pointer from an earlier send must not be reused.
  std::shared_ptr<zorv> attacker(int slot) { return level_->get_Attacker_By_Profile(profile_->partyList.at(slot)); }
  // The damage exceeds whatever life is left by 1000, so a lowered damage still kills, and the
  // null source means that no tower dealt it.
  void knock_Out(const std::shared_ptr<zorv>& a) {
    ASSERT_TRUE(a);
    a->take_Damage(a->life + 1000, nullptr);
  }
  template <class P>
  std::shared_ptr<P> popup() const {
    // Null when there is no level, no popup, or a popup of another type, so a test can use it as a
    // plain yes or no.
    return level_ ? std::dynamic_pointer_cast<P>(level_->currentPopup) : nullptr;
  }
  std::string current_Name() const { return root_->currentFocus ? root_->currentFocus->name : ""; }
  size_t plays_Of(const std::string& sound) const {
    size_t n = 0;
    for (const auto& c : sound_->calls_of(plat::SoundCall::Kind::play)) n += c.name == sound;
    return n;
  }

  plat::LogCapture log_;
  std::shared_ptr<main> root_;
  std::shared_ptr<profile> profile_;
  std::shared_ptr<screen_Level_attack> level_;
};

// --- set-up and start

TEST_F(AttackTest, TheFixedPartyTakesThePartysPlaceBeforeTheBlocksAreDrawn) {
  struct row {
    int species;
    int moves[4];
    int numMoves;
  };
  const row expected[] = {
      {N::VOLDONEV, {A::SING, A::PLULEST, A::POUND, 0}, 3},
      {N::GLAMBUTH, {A::POUND, A::PLULEST, A::SERZAK, A::MINIMIZE}, 4},
      {N::DERZOV, {A::TACKLE, A::PLULEST, A::NENOSH, A::PEZUMUL}, 4},
      {N::DOMBISH, {A::TACKLE, A::THONKAN, 0, 0}, 2},
      {N::STERKUN, {A::GROWL, A::SHEDAVIN, 0, 0}, 2},
      {N::TIMPUV, {A::SCRATCH, A::EMBER, 0, 0}, 2},
  };
  auto old = std::make_shared<profile_zorv>();
  // The party starts with a single blank record. Six entries afterwards, and six blocks on the
  // ready frame, show that the fixed party was in place before the HUD was drawn.
  profile_->partyList = {old};
  open();
  ASSERT_EQ(profile_->partyList.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    const auto& r = *profile_->partyList[static_cast<size_t>(i)];
    EXPECT_EQ(r.num, expected[i].species);
    // Unused move places must be 0, and numMoves counts the filled ones: the first row has three
    // moves and one 0.
    EXPECT_EQ((std::array{r.move1, r.move2, r.move3, r.move4}),
              (std::array{expected[i].moves[0], expected[i].moves[1], expected[i].moves[2], expected[i].moves[3]}));
    EXPECT_EQ(r.numMoves, expected[i].numMoves);
    EXPECT_EQ(r.level, 9);
    EXPECT_EQ(r.id, i + 1);
    EXPECT_EQ(r.reward, 0);
    EXPECT_EQ(r.moveSelected, 1);
    EXPECT_GT(r.base_HP, 0) << "species data not loaded";
    EXPECT_TRUE(r.runAway);
    EXPECT_FALSE(r.freeRoam);
    EXPECT_FALSE(r.shiny);
    EXPECT_EQ(block(i).current_frame(), 1) << "the block was drawn from the old party";
  }
  EXPECT_TRUE(profile_->zorvList.empty()) << "the fixed records joined the collection";
  EXPECT_FALSE(level_->gfx_UI->child("zorvball")->visible);
  EXPECT_TRUE(popup<popups_Challenge_Level_2_Intro>());
}

TEST_F(AttackTest, TheIntroStartsTheCountdownPlacesTheTowersOnceAndTheWaveShowsTheEnergy) {
  open();
  EXPECT_FALSE(level_->gfx_UI->visible) << "the intro hides the HUD";
  start();
  EXPECT_EQ(profile_->lastLevelVisited, 2);
  EXPECT_TRUE(level_->gfx_UI->visible);
  // The computer's towers, in their order, on their spots, never credited with a hit.
  std::vector<std::shared_ptr<zorv_Tower>> towers;
  // Collects the towers from the map's children, so a second set placed by a repeated start would
  // appear here as four instead of two.
  for (const auto& c : level_->gfx_BG->children())
    if (auto t = std::dynamic_pointer_cast<zorv_Tower>(c)) towers.push_back(t);
  ASSERT_EQ(towers.size(), 2u) << "placed again on the countdown's call";
  struct row {
    int species, level, move;
    const char* spot;
  } const expected[] = {{N::STERKUN, 12, A::SHEDAVIN, "spot_5"}, {N::DERZOV, 9, A::MAGNITUDE, "spot_1"}};
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& r = *towers[i]->myProfile;
    EXPECT_EQ(r.num, expected[i].species);
    EXPECT_EQ(r.level, expected[i].level);
    EXPECT_EQ(r.move1, expected[i].move);
    // The computer's records carry -1, which keeps them apart from the party's ids 1 to 6.
    EXPECT_EQ(r.id, -1);
    ASSERT_TRUE(towers[i]->currentSpot);
    EXPECT_EQ(towers[i]->currentSpot->gfx->name, expected[i].spot);
  }
  EXPECT_EQ(plays_Of("battleGymMusic"), 1u);
  EXPECT_EQ(wave_Text(), "Energy: 120");
  ASSERT_TRUE(std::dynamic_pointer_cast<wave_Challenge_Level_2_Luvane>(level_->currentWave));
  // The script's ticks bring nobody and never finish it; the text stays the energy.
  host_.ticks(host_.fps() * 9);
  EXPECT_EQ(level_->currentWave->turn, 2);
  EXPECT_FALSE(level_->currentWave->finished);
  EXPECT_TRUE(level_->enemyList.empty());
  EXPECT_EQ(wave_Text(), "Energy: 120");
}

TEST_F(AttackTest, AStageSetsItsOwnEnergyAndRefreshesTheText) {
  auto l = open_Quiet();
  l->totalEnergy = 60;
  // The wave numbers passed in are not shown: the text is built from totalEnergy, which is why 60
  // appears and neither 3 nor 7.
  l->update_Wave_Info(3, 7);
  EXPECT_EQ(wave_Text(), "Energy: 60");
}

// --- sends, the loss and freed slots

TEST_F(AttackTest, SixSendsSpendExactlyTheEnergyAndTheLossWaitsForTheLastAttacker) {
  open_Quiet();
  start();
  // Each send costs 20, so six of them take 120 down to exactly 0.
  for (int slot = 0; slot < 6; ++slot) tap_Block(slot);
  EXPECT_EQ(level_->totalEnergy, 0);
  EXPECT_EQ(wave_Text(), "Energy: 0");
  ASSERT_EQ(level_->enemyList.size(), 6u);
  EXPECT_EQ(profile_->fightList, profile_->partyList);
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(bg_Frame(slot), 2);

  // The energy is already 0 during this loop, so the attackers still walking are all that holds
  // the loss back. Each knock-out gets its own frame for the check to run.
  for (int slot = 0; slot < 5; ++slot) {
    knock_Out(attacker(slot));
    host_.tick();
    EXPECT_FALSE(level_->currentPopup) << "lost with an attacker still on the field";
  }
  // A freed slot with too little energy left is not sent.
  EXPECT_EQ(bg_Frame(0), 1);
  // Slot 0 is ready again, but 0 energy does not cover the 20 of a send. The tap must leave the
  // one remaining attacker and its one fightList entry as they are.
  tap_Block(0);
  EXPECT_EQ(level_->enemyList.size(), 1u);
  EXPECT_EQ(profile_->fightList.size(), 1u);

  knock_Out(attacker(5));
  host_.tick();
  auto lost = popup<popups_Lost>();
  ASSERT_TRUE(lost);
  EXPECT_EQ(lost->gfx->name, "popup_Lost_challenge_2");
  // The popup plays its opening first; the close button is tapped once the clip has reached its
  // "end" label.
  ASSERT_TRUE(host_.run_until(60, [&] { return lost->gfx->current_label() == "end"; }));
  tap_Child(*lost->gfx, "butt_close");
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  EXPECT_TRUE(profile_->fightList.empty());
}

TEST_F(AttackTest, TheLossComesOnceTheEnergyIsBelowOneSendEvenWhenItIsNotAMultiple) {
  open_Quiet();
  // With 30 the first send leaves 10, and the second is refused because it needs 20. The loss must
  // therefore test for less than one send; a test for exactly 0 would never end this level.
  level_->totalEnergy = 30;
  start();
  tap_Block(2);
  tap_Block(3);
  EXPECT_EQ(level_->totalEnergy, 10) << "a send beyond the energy was made";
  ASSERT_EQ(level_->enemyList.size(), 1u);
  host_.tick();
  EXPECT_FALSE(level_->currentPopup);
  knock_Out(attacker(2));
  host_.tick();
  EXPECT_TRUE(popup<popups_Lost>());
}

TEST_F(AttackTest, ALeftSlotIsSentAgainAsANewCreatureAtFullLife) {
  open_Quiet();
  start();
  const int money = profile_->money;
  tap_Block(1);
  auto first = attacker(1);
  ASSERT_TRUE(first);
  first->take_Damage(first->life / 2, nullptr);
  // The multiplier sits in the party record, which outlives the creature, so without a reset at
  // the next send the new creature would start at half speed.
  first->myProfile->mod_Speed = 0.5;
  knock_Out(first);
  EXPECT_TRUE(profile_->fightList.empty());
  EXPECT_EQ(bg_Frame(1), 1);
  tap_Block(1);
  auto second = attacker(1);
  ASSERT_TRUE(second);
  EXPECT_NE(second, first);
  EXPECT_EQ(second->life, second->totalLife);
  EXPECT_EQ(second->myProfile->mod_Speed, 1) << "the multipliers were not reset for the send";
  // Two sends were paid for, 120 - 2 x 20 = 80; a knock-out gives nothing back.
  EXPECT_EQ(level_->totalEnergy, 80);
  EXPECT_EQ(profile_->money, money) << "the fixed party pays a reward";
}

TEST_F(AttackTest, AMapWithoutTheAttackPathTakesNoEnergyAndKeepsTheSlotReady) {
  // The map has only w2_ points, so the path "p" that the attackers walk does not exist. The
  // failed send must be noticed before energy is taken or the slot is marked, hence the full 120
  // and the ready frame.
  ASSERT_TRUE(plat::assets().load_text(R"({"clips": {"test_map_path_2_only": {"children": [
      {"name": "hl_spot", "clip": "gfx_hl_spot"},
      {"name": "w2_0_right_left", "clip": "gfx_walk_point", "x": 0, "y": 100},
      {"name": "w2_1_right_left", "clip": "gfx_walk_point", "x": 300, "y": 100},
      {"name": "candy_1", "clip": "gfx_candy", "x": 200, "y": 100}]}}})",
                                       "no-path map"));
  open_Quiet("test_map_path_2_only");
  start();
  tap_Block(0);
  EXPECT_EQ(level_->totalEnergy, 120);
  EXPECT_TRUE(profile_->fightList.empty());
  EXPECT_TRUE(level_->enemyList.empty());
  EXPECT_EQ(bg_Frame(0), 1);
  EXPECT_TRUE(log_.contains("no path \"p\""));
}

// --- the candy

TEST_F(AttackTest, ACarrierWithALoweredAttackDropsTheCandyAndAnotherPicksItUp) {
  open_Quiet();
  start();
  tap_Block(3);
  auto carrier = attacker(3);
  ASSERT_TRUE(host_.run_until(3000, [&] { return carrier->myCandy != nullptr; })) << "the candy was never reached";
  EXPECT_TRUE(carrier->turnedAround);
  auto candy = carrier->myCandy;
  // The carrier walks on with the candy for a while, so the drop happens during the carry and not
  // in the frame of the pickup.
  host_.ticks(30);
  // As a tower's growl would leave it.
  carrier->myProfile->mod_Attack = 0.5;
  // A single frame is enough: a carrier whose attack multiplier is below 1 lets go on its next
  // step, and the candy's clip returns to the map, free to be taken.
  host_.tick();
  EXPECT_FALSE(carrier->myCandy);
  EXPECT_FALSE(candy->taken);
  EXPECT_EQ(candy->gfx->parent(), level_->gfx_BG.get());
  tap_Block(4);
  auto second = attacker(4);
  ASSERT_TRUE(host_.run_until(3000, [&] { return second->myCandy != nullptr; }));
  // Compares pointers, so the second attacker must hold the very candy that was dropped, not
  // another one from the map.
  EXPECT_EQ(second->myCandy, candy);
}

// --- the win

TEST_F(AttackTest, ASelfMoveAttackerCarriesTheCandyHomePastTheTowersAndWins) {
  // Uses the real level, since the run must pass the computer's towers; open_Quiet would leave
  // them out.
  open();
  start();
  // The move chosen in the check overlay: a self raise. Two more follow it as cover.
  auto record = profile_->partyList[0];
  // Moves are chosen by place counting from 1, so 2 is PLULEST in this record. It has to be set
  // before the tap that sends the creature.
  record->moveSelected = 2;
  tap_Block(0);
  auto runner = attacker(0);
  ASSERT_TRUE(runner);
  host_.ticks(45);
  tap_Block(1);
  host_.ticks(45);
  tap_Block(2);
  // Keeps the creatures alive after they leave the field, so their life and hit lists can still be
  // read once the level has ended.
  std::vector<std::shared_ptr<zorv>> sent = {runner, attacker(1), attacker(2)};
  bool hit = false, raised = false;
  // The condition also serves as an observer on every frame. The raise is undone by the end of the
  // run, so looking at mod_Defense only afterwards would miss it; both flags stay true once set.
  ASSERT_TRUE(host_.run_until(6000, [&] {
    for (const auto& a : sent) hit = hit || a->life < a->totalLife;
    raised = raised || record->mod_Defense > 1;
    return level_->currentPopup != nullptr;
  })) << "nothing ended the level";
  auto win = popup<popups_Challenge_Level_2_Win>();
  ASSERT_TRUE(win) << "the runner did not make it home";
  EXPECT_TRUE(hit) << "the towers never struck";
  EXPECT_TRUE(runner->offField) << "the carrier did not leave with the candy";
  for (const auto& a : sent) EXPECT_TRUE(a->hit_Me_List.empty()) << "a computer tower was credited";
  EXPECT_TRUE(raised) << "the self move was never used";
  EXPECT_EQ(record->mod_Defense, 1) << "the raise outlived the run";
  EXPECT_EQ(profile_->clevelCompleted, 2);
  EXPECT_EQ(profile_->inventory, std::vector<int>{N::LUVANE});
  EXPECT_TRUE(log_.contains("Got luvane!"));
  EXPECT_FALSE(level_->currentWave->time) << "the script outlived the win";
  EXPECT_EQ(plays_Of("victory_gym_song"), 1u);
  tap_Child(*win->gfx, "butt_skip");
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  EXPECT_TRUE(profile_->fightList.empty());
}

TEST_F(AttackTest, OnlyTheFirstWinGivesTheFishingItem) {
  struct step {
    int completedBefore;
    size_t items;
    int completedAfter;
  } const cases[] = {{1, 1, 2}, {2, 0, 2}, {3, 0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.completedBefore);
    profile_->clevelCompleted = c.completedBefore;
    profile_->inventory.clear();
    auto l = open_Quiet();
    l->unlock_Next_Level();
    // The second call repeats the unlock on the same level. After the first call in the first case
    // the value is already 2, so the inventory must stay at one item.
    l->unlock_Next_Level();
    EXPECT_EQ(profile_->inventory.size(), c.items);
    EXPECT_EQ(profile_->clevelCompleted, c.completedAfter);
  }
}

// --- presses

TEST_F(AttackTest, ABlockOnTheFieldOpensTheAttackersCheckAndClosingResumesTheLevel) {
  open_Quiet();
  start();
  tap_Block(2);
  auto a = attacker(2);
  // The same tap that sent the creature now opens its check, because the slot is taken. The energy
  // stays at 120 - 20 = 100.
  tap_Block(2);
  auto overlay = std::dynamic_pointer_cast<screen_Zorv_Check_Attacker>(root_->currentFocus);
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->whichZorv, a);
  EXPECT_FALSE(level_->gfx_UI->visible);
  EXPECT_EQ(level_->totalEnergy, 100) << "an inspection was charged";
  const int turns = level_->currentWave->turn;
  // Five seconds pass under the overlay without a turn. The same five seconds after closing it
  // must bring at least one, which shows that the wait was long enough to matter.
  host_.ticks(host_.fps() * 5);
  EXPECT_EQ(level_->currentWave->turn, turns) << "the waves ran under the overlay";
  root_->currentFocus->back_Pressed();
  EXPECT_EQ(root_->currentFocus, level_);
  EXPECT_TRUE(level_->gfx_UI->visible);
  EXPECT_EQ(bg_Frame(2), 2);
  host_.ticks(host_.fps() * 5);
  EXPECT_GT(level_->currentWave->turn, turns);
}

TEST_F(AttackTest, TheExitButtonAsksDirectlyAndAPressOffTheHudDragsTheMap) {
  open_Quiet();
  start();
  // Called with no attacker, the check must return before it hides the HUD; otherwise the HUD
  // would be gone with no overlay to bring it back.
  level_->check_Zorv_Attacker(nullptr);
  EXPECT_TRUE(level_->gfx_UI->visible) << "no attacker, yet the HUD went";
  host_.press(400, 200);
  EXPECT_TRUE(level_->dragging_Map());
  host_.release(400, 200);
  tap_Child(*level_->gfx_UI, "exit_butt");
  EXPECT_TRUE(popup<popups_Exit_Confirm>());
}

TEST_F(AttackTest, RemovingACreatureNotOnTheFieldOnlyWritesItsLine) {
  open_Quiet();
  start();
  tap_Block(0);
  auto a = attacker(0);
  level_->remove_Enemy(a);
  EXPECT_TRUE(profile_->fightList.empty());
  log_.clear();
  // The record is put back by hand without a creature on the field. If the second removal freed
  // slots before looking for the creature in its list, this entry would disappear and the size
  // would be 0.
  profile_->fightList.push_back(profile_->partyList[0]);
  level_->remove_Enemy(a);
  EXPECT_TRUE(log_.contains("ERROR-> screen_LEVEL -> remove_Enemy, should always be an enemy to remove"));
  EXPECT_EQ(profile_->fightList.size(), 1u) << "an unlisted creature freed a slot";
}

// --- leaving

TEST_F(AttackTest, LeavingMidLevelEndsTheMarkersOfTheAttackersStillWalking) {
  open_Quiet();
  start();
  auto first = profile_->partyList[0], second = profile_->partyList[2];
  // Place 2 is PLULEST in both records, so both creatures raise their own defense and neither
  // needs a target.
  first->moveSelected = second->moveSelected = 2;
  tap_Block(0);
  tap_Block(2);
  // Waits until both raises are active at once, so that leaving has two running effects to end.
  ASSERT_TRUE(host_.run_until(600, [&] { return first->mod_Defense > 1 && second->mod_Defense > 1; }))
      << "the self raises never came";
  tap_Child(*level_->gfx_UI, "exit_butt");
  auto confirm = popup<popups_Exit_Confirm>();
  ASSERT_TRUE(confirm);
  tap_Child(*confirm->gfx, "butt_yes");
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  // The records belong to the profile and outlive the level, so a raise that is not undone on
  // leaving would carry over into the next run.
  EXPECT_EQ(first->mod_Defense, 1);
  EXPECT_EQ(second->mod_Defense, 1);
  EXPECT_TRUE(profile_->fightList.empty());
  level_.reset();
  plat::release_deferred();
  // Runs frames after the level has been let go, giving a timer or marker left behind by it the
  // chance to fire within the test.
  host_.ticks(5);
}

}  // namespace
