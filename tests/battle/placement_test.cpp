// Placing party creatures on spots, picking them up again, and the edge scrolling of a drag.
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_transform.h"
#include "battle/effects/path_effects.h"
#include "data/finder_Name_Cost.h"
#include "hands_fixture.h"
#include "sdl_events.h"

namespace hands_test {
namespace {

// Plays whole drags through the pointer: a press on a party block or a placed tower makes
// currentDrag, moves carry it over the map, and the release either builds a tower on a spot or
// leaves the creature in its party slot. The checks read the level, the HUD blocks and the
// profile, which have to agree at each stage. A test that changes partyList on a running level
// calls reset_Zorv before it presses, so that the blocks match the list. Loops over cases build a
// new level for each round.
TEST_F(HandsTest, ADropLandsOnExactlyOneFreeSpotThatAdmitsTheCreature) {
  const int ROCKY = 74;  // ROCK and GROUND
  struct Case {
    const char* what;
    int species;
    // Where the finger lets go, as an offset from a spot.
    int nearSpot;
    double dx;
    int lands;  // the spot number, 0 for none
  } cases[] = {
      {"over exactly one spot", 1, 3, 0, 3},
      {"over two free spots at once", 1, 1, 20, 0},
      {"over one of a close pair", 1, 1, -30, 1},
      {"a rock spot alone refuses others", 1, 4, 0, 0},
      {"a rock spot alone takes a rock creature", ROCKY, 4, 0, 4},
      {"a rock spot and an ordinary one: the ordinary one", 1, 5, 20, 6},
      {"a rock creature over both counts two", ROCKY, 5, 20, 0},
      {"over no spot", 1, 3, 120, 0},
  };
  // A drop lands when exactly one free spot under the creature admits it. 20 pixels right of spot
  // 5 the finger covers both 5 and 6: the rock spot 5 refuses creature 1, which leaves 6 as the
  // single candidate, while the rock creature is admitted by both and so lands on neither.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = hands_Level();
    auto rec = species_Record(c.species);
    // Blocks count from 1 and the list from 0, so index 2 is block 3.
    profile_->partyList[2] = rec;
    l->reset_Zorv();
    const plat::Point at{spot_At(c.nearSpot).x + c.dx, spot_At(c.nearSpot).y};

    press(block(3));
    ASSERT_TRUE(l->currentDrag);
    EXPECT_EQ(l->currentDrag->myProfile, rec);
    EXPECT_EQ(l->partySpot, 2);
    EXPECT_EQ(l->currentDrag->parent(), l.get()) << "above the HUD and the map, not in the map";
    // The level pauses and the HUD hides for the length of the drag. Both have to come back at the
    // release, whether the drop lands or not.
    EXPECT_FALSE(l->levelPlaying);
    EXPECT_FALSE(l->gfx_UI->visible);
    EXPECT_TRUE(hl_spot()->visible);
    EXPECT_TRUE(log_.contains("created a drag zorv"));

    host_.move(at.x, at.y);
    host_.tick();
    EXPECT_EQ(l->currentDrag->x, at.x) << "it follows the finger";
    // Frame 1 with full alpha promises a landing. Frame 2 with half alpha shows a refusal, and
    // looks the same for no candidate as for two.
    EXPECT_EQ(l->currentDrag->yourRange->current_frame(), c.lands ? 1 : 2);
    EXPECT_EQ(l->currentDrag->gfx->alpha, c.lands ? 1 : 0.5);
    release(at);

    EXPECT_EQ(l->currentDrag, nullptr);
    EXPECT_FALSE(hl_spot()->visible);
    EXPECT_TRUE(l->gfx_UI->visible);
    EXPECT_TRUE(l->levelPlaying);
    if (c.lands) {
      ASSERT_EQ(l->towerList.size(), 1u);
      auto t = l->towerList[0];
      EXPECT_EQ(t->currentSpot, spot_N(c.lands));
      EXPECT_TRUE(t->currentSpot->full);
      EXPECT_EQ(t->parent(), l->gfx_BG.get());
      // The tower takes the spot's place and not the finger's: in the close-pair case the finger
      // lets go 30 pixels left of spot 1.
      EXPECT_EQ(t->x, spot_N(c.lands)->gfx->x);
      EXPECT_TRUE(l->is_Zorv_Fighting(rec));
      // Frame 2 of a block's background marks a creature on the field, frame 1 one that is not.
      EXPECT_EQ(bg_Of(3)->current_frame(), 2);
    } else {
      EXPECT_TRUE(l->towerList.empty());
      EXPECT_FALSE(l->is_Zorv_Fighting(rec));
      EXPECT_EQ(bg_Of(3)->current_frame(), 1);
      EXPECT_EQ(profile_->partyList[2], rec) << "it stays in its slot";
    }
    // A drag left on the stage would go on following the pointer after the creature has been
    // placed or refused.
    EXPECT_EQ(plat::stage().dragged(), nullptr);
  }
}

// Through the window's own events: a finger lifts what it drags above it, a mouse pointer's
// tip holds it.
TEST_F(HandsTest, OnAPhoneTheCreatureIsHeld65AndTheBall100PixelsAboveTheFinger) {
  for (bool phone : {false, true}) {
    SCOPED_TRACE(phone ? "phone" : "desktop");
    sdl_events::Window window;
    auto down = [&](plat::Point p) { phone ? window.finger_down(p) : window.mouse_down(p); };
    auto to = [&](plat::Point p) { phone ? window.finger_to(p) : window.mouse_to(p); };
    auto up = [&](plat::Point p) { phone ? window.finger_up(p) : window.mouse_up(p); };
    auto l = hands_Level(!phone);  // the window's events, not the host's, say what the device is
    profile_->partyList[0] = record();
    l->reset_Zorv();
    const plat::Point b = block(1);
    down(b);
    ASSERT_TRUE(l->currentDrag);
    // A finger's place comes as a fraction of the window in a float.
    EXPECT_NEAR(l->currentDrag->y, b.y - (phone ? 65 : 0), 1e-3);
    to({300, 300});
    host_.tick();
    // The lift is vertical only: x stays under the finger at 300, while y becomes 300 - 65 = 235.
    EXPECT_NEAR(l->currentDrag->x, 300, 1e-3);
    EXPECT_NEAR(l->currentDrag->y, phone ? 235 : 300, 1e-3) << "the lift stays while it follows";
    up({300, 300});

    const plat::Point ball = centre(*l->gfx_UI, "zorvball");
    down(ball);
    ASSERT_TRUE(l->currentBallDrag);
    to({300, 300});
    // The ball has a larger lift of its own, 300 - 100 = 200, and the mouse has none.
    EXPECT_NEAR(l->currentBallDrag->y, phone ? 200 : 300, 1e-3);
    up({300, 300});
    EXPECT_EQ(l->currentBallDrag, nullptr);
  }
}

TEST_F(HandsTest, HoldingADragNearAnEdgeScrollsTheMapWithinItsBounds) {
  struct Case {
    const char* what;
    bool ball;
    plat::Point finger;
    int frames;
    plat::Point map;
  } cases[] = {
      {"creature at x 730", false, {730, 240}, 3, {-60, 0}},
      {"creature at x 700", false, {700, 240}, 3, {0, 0}},
      {"creature held until the bound", false, {730, 240}, 30, {-400, 0}},
      {"creature at the bottom", false, {400, 430}, 10, {0, -120}},
      {"creature at the left bound already", false, {50, 240}, 3, {0, 0}},
      {"ball at x 740", true, {740, 240}, 3, {0, 0}},
      {"ball at x 760", true, {760, 240}, 3, {-60, 0}},
  };
  // The map moves 20 pixels a frame to the left: 3 frames give -60, and 30 frames would give -600
  // but stop at the bound of -400. The ball's scrolling zone starts nearer the edge than the
  // creature's, so x 740 does nothing with a ball although x 730 already scrolls with a creature.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = hands_Level();
    profile_->partyList[0] = record();
    l->reset_Zorv();
    press(c.ball ? centre(*l->gfx_UI, "zorvball") : block(1));
    host_.move(c.finger.x, c.finger.y);
    // The finger moves once and then rests, so the frames alone have to do the scrolling.
    host_.ticks(c.frames);
    EXPECT_EQ(l->gfx_BG->x, c.map.x);
    EXPECT_EQ(l->gfx_BG->y, c.map.y);
    release(c.finger);
  }
}

TEST_F(HandsTest, APressWithin25PixelsOfAPlacedCreaturePicksItUpAndFreesItsSpot) {
  struct Case {
    const char* what;
    double dx, dy;
    bool exploded;
    bool picked;
  } cases[] = {
      {"on its centre", 0, 0, false, true},
      {"25 pixels off in both axes", 25, -25, false, true},
      {"26 pixels off", 26, 0, false, false},
      {"an exploded creature", 0, 0, true, false},
  };
  // Each axis is tested on its own and 25 still counts: (25, -25) lies about 35 pixels from the
  // centre and picks the creature up, while 26 along x alone does not.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = hands_Level();
    auto rec = record();
    profile_->partyList[1] = rec;
    l->reset_Zorv();
    // The map scrolled: the press is tested against the tower's place on the stage.
    l->gfx_BG->x = -100;
    auto tower = place_By_Hand(2, 3);
    ASSERT_TRUE(tower);
    // An exploded creature keeps its place on the field, and the press goes to the map as if it
    // had missed.
    rec->exploded = c.exploded;
    // Taken before the press, because the release needs the same point after the tower has left
    // the field.
    const plat::Point at = tower->local_to_stage({0, 0});
    press({at.x + c.dx, at.y + c.dy});
    if (!c.picked) {
      EXPECT_EQ(l->currentDrag, nullptr);
      EXPECT_EQ(l->towerList.size(), 1u);
      EXPECT_TRUE(l->dragging_Map()) << "a press beside it drags the map";
      release(at);
      continue;
    }
    ASSERT_TRUE(l->currentDrag);
    EXPECT_NE(l->currentDrag, tower) << "a new creature object for the same record";
    EXPECT_EQ(l->currentDrag->myProfile, rec);
    EXPECT_EQ(l->partySpot, 1);
    EXPECT_TRUE(l->towerList.empty());
    EXPECT_FALSE(l->get_Spot(3)->full) << "the spot is free at once";
    EXPECT_FALSE(l->is_Zorv_Fighting(rec));
    EXPECT_FALSE(l->dragging_Map());
    // Let go at once: the drop is refused and it stays off the field.
    release({at.x + c.dx, at.y + c.dy});
    EXPECT_TRUE(l->towerList.empty());
    // The creature ends neither on the field nor in the hand, so its block goes back to the frame
    // of an idle one.
    EXPECT_EQ(bg_Of(2)->current_frame(), 1);
    EXPECT_TRUE(l->levelPlaying);
  }
}

TEST_F(HandsTest, PickingACreatureUpUndoesItsMarkersMultipliersAndTransformation) {
  auto l = hands_Level();
  // The effects write into this record, which outlives the tower. The pick-up makes a new creature
  // object from the same record, so a change that is not undone would be carried into the next
  // placing.
  auto rec = record();
  profile_->partyList[0] = rec;
  l->reset_Zorv();
  auto tower = place_By_Hand(1, 3);
  ASSERT_TRUE(tower);
  auto target = l->add_Enemy_Zorv(species_Record(16), 1, "p", 0);  // NORMAL and FLYING
  // The enemy is the form to copy, but the effect is laid on the tower, which is the one that
  // changes.
  auto t = make_effect<effects_transform>(target, tower, 900);
  tower->add_Effect(t);
  auto raise = make_effect<effects_Increase_Attack>(tower, 900);
  tower->add_Effect(raise);
  // These three make sure there is something to undo; otherwise the checks after the press could
  // pass on effects that never took hold.
  ASSERT_TRUE(rec->transformed);
  ASSERT_EQ(rec->types, (std::vector<int>{finder_Name_Cost::NORMAL, finder_Name_Cost::FLYING}));
  ASSERT_GT(rec->mod_Attack, 1);
  // Neither effect sets this value here, yet the pick-up has to bring it back to 6.
  rec->crit_Chance = 12;

  press(tower->local_to_stage({0, 0}));
  ASSERT_TRUE(l->currentDrag);
  EXPECT_TRUE(tower->effect_List.empty()) << "its effects ended";
  EXPECT_FALSE(rec->transformed);
  EXPECT_EQ(rec->num, 1);
  EXPECT_EQ(rec->types, (std::vector<int>{finder_Name_Cost::GRASS, finder_Name_Cost::POISON}));
  EXPECT_EQ(rec->mod_Attack, 1);
  EXPECT_EQ(rec->crit_Chance, 6);
  EXPECT_EQ(l->currentDrag->gfx->asset_name(), "zorv_001") << "the dragged creature shows its own species";
  // Put down again, it stands as itself.
  host_.move(spot_At(3).x, spot_At(3).y);
  host_.tick();
  release(spot_At(3));
  ASSERT_EQ(l->towerList.size(), 1u);
  EXPECT_EQ(l->towerList[0]->myProfile->mod_Attack, 1);
}

TEST_F(HandsTest, RainAndSandstormOverTheMapDoNotSwallowPressesOnTowersOrBlocks) {
  for (bool rain : {true, false}) {
    SCOPED_TRACE(rain ? "rain" : "sandstorm");
    auto l = hands_Level();
    auto rec = record();
    profile_->partyList[0] = rec;
    profile_->partyList[1] = record();
    l->reset_Zorv();
    auto tower = place_By_Hand(1, 3);
    ASSERT_TRUE(tower);
    std::shared_ptr<path_effect> weather;
    if (rain) weather = std::make_shared<path_effect_kanvux>(l, tower);
    else weather = std::make_shared<path_effect_sandstorm>(l, tower, 5, 1.0);
    // The weather goes onto the map together with the towers, so without special care it would be
    // the first thing a press there meets.
    l->add_path_effect(weather, true);
    // A heavy one: its clip covers the whole map.
    weather->add_child(plat::assets().make_clip("hands_cover"));
    const plat::Point at = tower->local_to_stage({0, 0});
    // If the cover missed the tower, the press below would succeed for the wrong reason and prove
    // nothing.
    ASSERT_TRUE(weather->contains(plat::stage().root().pick(at))) << "the weather lies over the tower";

    press(at);
    ASSERT_TRUE(l->currentDrag) << "the tower is picked up through the weather";
    EXPECT_EQ(l->currentDrag->myProfile, rec);
    host_.move(spot_At(6).x, spot_At(6).y);
    host_.tick();
    release(spot_At(6));
    ASSERT_EQ(l->towerList.size(), 1u);
    EXPECT_EQ(l->towerList[0]->currentSpot, l->get_Spot(6)) << "dropped where the finger let go";

    // Blocks stay above the weather.
    press(block(2));
    EXPECT_TRUE(l->currentDrag);
    release(block(2));
  }
}

TEST_F(HandsTest, BlocksBeyondAShortPartyAndEmptySlotsIgnorePresses) {
  auto l = hands_Level();
  // Five entries leave block 6 beyond the end of the list, while index 3, emptied below, is block
  // 4. These are two different ways of having no creature, and both have to refuse a press.
  profile_->partyList.assign(5, nullptr);
  for (int i = 0; i < 5; ++i) profile_->partyList[static_cast<size_t>(i)] = record();
  profile_->partyList[3] = nullptr;
  l->reset_Zorv();
  auto* b6 = l->gfx_UI->child_as<plat::Clip>("block_6");
  // Frame 4 at half alpha is the look of a block with nothing to pick up.
  EXPECT_EQ(b6->current_frame(), 4);
  EXPECT_EQ(b6->alpha, 0.5);
  for (int n : {4, 6}) {
    press(block(n));
    EXPECT_EQ(l->currentDrag, nullptr) << "block " << n;
    EXPECT_FALSE(l->dragging_Map()) << "a press on the HUD never drags the map";
    release(block(n));
    // A real pick-up pauses the level; a refused press must not.
    EXPECT_TRUE(l->levelPlaying);
  }
  // Even a block sent to its first frame holds no creature beyond the list.
  b6->goto_and_stop(1);
  press(block(6));
  EXPECT_EQ(l->currentDrag, nullptr);
  release(block(6));
  // Asking for a creature past the end must not lengthen the list.
  EXPECT_EQ(profile_->partyList.size(), 5u);
}

TEST_F(HandsTest, TheLevelUpMarkPlaysOnlyWithTheMoneyForTheNextLevel) {
  struct Case {
    int money;
    bool playing;
  } cases[] = {{54, false}, {55, true}, {0, false}, {400, true}};
  // The price is 55, so 54 is one short and 55 is just enough. The other two amounts are the far
  // ends.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.money);
    auto l = hands_Level();
    auto rec = record(10);  // the price is (10 + 1) x 5
    // Experience decides whether the mark is shown and money whether it moves, so the experience
    // is kept ample in all four cases.
    rec->experience = 100000;
    ASSERT_TRUE(rec->ready_To_Level());
    profile_->partyList[0] = rec;
    profile_->money = c.money;
    l->reset_Zorv();
    auto* mark = l->gfx_UI->child_as<plat::Clip>("block_1")->child_as<plat::Clip>("zorvUp");
    ASSERT_TRUE(mark->visible);
    EXPECT_EQ(mark->is_playing(), c.playing);
    // Three frames show that a playing mark really advances past frame 1 and that a still one
    // stays there.
    host_.ticks(3);
    EXPECT_EQ(mark->current_frame() > 1, c.playing);
    // Money spent: it stands still again.
    profile_->money = 0;
    // The money was changed directly in the profile, so the level has to be told before the mark
    // stops and goes back to its first frame.
    l->update_Money();
    EXPECT_FALSE(mark->is_playing());
    EXPECT_EQ(mark->current_frame(), 1);
  }
}

TEST_F(HandsTest, TheCountdownTakesNoPressOnTheBlocks) {
  // The party is filled before the level is made, so no reset_Zorv has to follow.
  profile_->partyList[0] = record();
  auto l = make_Level([](level_test::script_Level& s) {
    s.map = "hands_map";
    s.withWave = false;
  });
  host_.tap(400, 240);  // the intro
  ASSERT_TRUE(l->currentPopup);
  tap(block(1));
  host_.tap(90, 442);
  EXPECT_EQ(l->currentDrag, nullptr);
  EXPECT_EQ(l->currentBallDrag, nullptr);
  // The same press is repeated once the level plays. Its success shows that the countdown refused
  // the earlier one, and not a wrong position or an empty slot.
  ASSERT_TRUE(host_.run_until(60, [&] { return l->levelPlaying; }));
  press(block(1));
  EXPECT_TRUE(l->currentDrag) << "once playing, the block is picked up";
  release(block(1));
}

TEST_F(HandsTest, ADragCutShortByTheLevelsEndOrAPopupBuildsNoTower) {
  for (bool ending : {true, false}) {
    SCOPED_TRACE(ending ? "the level ends" : "a popup opens");
    auto l = hands_Level();
    auto rec = record();
    profile_->partyList[0] = rec;
    l->reset_Zorv();
    press(block(1));
    host_.move(spot_At(3).x, spot_At(3).y);
    host_.tick();
    // The range clip promises a landing on spot 3. Without this check a badly chosen position
    // could explain why no tower appears.
    ASSERT_EQ(l->currentDrag->yourRange->current_frame(), 1);
    // The pointer is still down when the level ends or the popup opens, so the release afterwards
    // finds a drag that was cut short and must not build from it.
    if (ending) l->end_Level();
    else l->add_Popup(make_popup<level_test::test_Win>(l));
    release(spot_At(3));
    EXPECT_EQ(l->currentDrag, nullptr);
    EXPECT_TRUE(l->towerList.empty());
    EXPECT_FALSE(l->get_Spot(3)->full);
    EXPECT_FALSE(l->is_Zorv_Fighting(rec));
    EXPECT_EQ(profile_->partyList[0], rec);
    EXPECT_EQ(plat::stage().dragged(), nullptr);
    if (!ending) {
      EXPECT_FALSE(l->levelPlaying) << "the popup keeps the level paused";
      EXPECT_TRUE(l->currentPopup);
    }
  }
}

}  // namespace
}  // namespace hands_test
