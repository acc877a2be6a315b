// The check overlay of a placed creature: opening it from the HUD, the page, closing it, the
// price of a level and the move choice.
#include <gtest/gtest.h>

#include "battle/effects/effects_timed_markers.h"
#include "check_fixture.h"

namespace check_test {
namespace {

// The fallback differs from an empty string, so a missing field can't pass for a blank one.
std::string text_Of(plat::DisplayObject* o) {
  auto* t = dynamic_cast<plat::TextField*>(o);
  return t ? t->text : "<no text>";
}
// For move clips the frame is the move number and for the highlight it is the slot number; -1
// means there was no clip to read.
int frame_Of(plat::DisplayObject* o) {
  auto* c = dynamic_cast<plat::Clip*>(o);
  return c ? c->current_frame() : -1;
}
// Used where a frame is known by name, such as the "empty" frame of a slot without a move.
std::string label_Of(plat::DisplayObject* o) {
  auto* c = dynamic_cast<plat::Clip*>(o);
  return c ? c->current_label() : "";
}

TEST_F(CheckTest, ABlockPressOnAPlacedCreatureOpensItsOverlayOverTheFrozenLevel) {
  struct Case {
    int spot;
    double mapX, mapY;
  };
  // Brought to (400, 200) exactly, and held inside the map's bounds.
  for (const Case c : {Case{2, -200, -120}, Case{1, -400, -120}}) {
    SCOPED_TRACE(testing::Message() << "spot " << c.spot);
    auto l = level_On_Map();
    auto chosen = place_In(0, c.spot, creature(10));
    // The second creature shows what happens to the rest of the field: it is dimmed to 0.2 while
    // the chosen one stays opaque, and its position tells whether the level still moves.
    auto other = place_In(1, 3, creature(10));
    press_Block(0);
    auto o = overlay();
    ASSERT_TRUE(o) << "the overlay is the current screen";
    EXPECT_EQ(root_->backdrop, l);
    EXPECT_TRUE(l->frozen);
    EXPECT_TRUE(l->levelPlaying) << "the level stays playing; the root no longer runs it";
    // The overlay refers to the level weakly, so it has to be locked first; the root holds the
    // same level as its backdrop.
    EXPECT_EQ(o->pausedGame.lock(), l);
    EXPECT_EQ(o->whichZorv, chosen);
    EXPECT_FALSE(l->gfx_UI->visible);
    EXPECT_TRUE(chosen->yourRange->visible);
    EXPECT_EQ(chosen->alpha, 1);
    EXPECT_EQ(other->alpha, 0.2);
    EXPECT_FALSE(page("block_current")->visible);
    // The map position is read after a few ticks, and the other creature's position after that, so
    // the 30 ticks that follow measure the frozen level alone.
    host_.ticks(10);
    EXPECT_DOUBLE_EQ(l->gfx_BG->x, c.mapX);
    EXPECT_DOUBLE_EQ(l->gfx_BG->y, c.mapY);
    const double x = other->x;
    host_.ticks(30);
    EXPECT_EQ(other->x, x);
    // Closing has to undo each change made on opening: focus, freeze, HUD, range circle and
    // dimming.
    o->pressed_Done();
    EXPECT_EQ(current(), l);
    EXPECT_FALSE(l->frozen);
    EXPECT_TRUE(l->gfx_UI->visible);
    EXPECT_FALSE(chosen->yourRange->visible);
    EXPECT_EQ(other->alpha, 1);
  }
}

TEST_F(CheckTest, TheWaveTimersStandWhileTheOverlayIsUpAndResumeWithTheirRest) {
  auto l = level_On_Map();
  place_In(0, 2, creature(10));
  auto s = script();
  ASSERT_TRUE(s && s->time->running());
  host_.ticks(20);
  // Both clock readings are taken just outside the overlay's life, this one before the press and
  // closedAt before the back key, so their difference covers the whole time it was up.
  const int64_t openedAt = now();
  press_Block(0);
  ASSERT_TRUE(overlay());
  EXPECT_FALSE(s->time->running());
  // Once stopped, the timer holds the time it still had to run, and it must go on with that rest
  // after the overlay closes.
  const double rest = s->time->delay();
  EXPECT_GT(rest, 0);
  host_.ticks(200);  // longer than the whole period
  EXPECT_TRUE(l->enemyList.empty());
  EXPECT_TRUE(s->ticks.empty());
  const int64_t closedAt = now();
  host_.back();
  EXPECT_EQ(current(), l);
  EXPECT_TRUE(s->time->running());
  ASSERT_TRUE(host_.run_until(200, [&] { return !s->ticks.empty(); }));
  // The two bounds pin the tick to the saved rest. A tick before the lower one would mean that
  // time went on under the overlay; a timer begun anew would overshoot the upper one, because 20
  // ticks had already run off before the press.
  EXPECT_GE(s->ticks[0], closedAt + static_cast<int64_t>(rest));
  EXPECT_LT(s->ticks[0], closedAt + static_cast<int64_t>(rest) + 34);
  EXPECT_GT(closedAt - openedAt, 4000) << "the overlay was up longer than the period";
}

TEST_F(CheckTest, TheOverlayClosesWithoutAPurchaseByDoneBackKeyOrAPressBesideThePage) {
  struct Case {
    const char* how;
    std::function<void()> close;
  };
  // The closing actions are stored as lambdas because they may run only once the overlay of their
  // own case is open.
  const Case cases[] = {
      {"done_butt", [this] { press_Page("done_butt"); }},
      {"the back key", [this] { host_.back(); }},
      {"the level around the page", [this] { host_.tap(400, 100); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    auto l = level_On_Map();
    profile_->money = 1000;
    auto r = creature(12);
    place_In(0, 2, r);
    press_Block(0);
    ASSERT_TRUE(overlay());
    // Makes sure that a purchase was possible: the bar is full and 1000 covers the price of 65.
    // Without this, an unchanged level would prove nothing about the way of closing.
    ASSERT_TRUE(overlay()->upgrade_Usable());
    c.close();
    EXPECT_EQ(current(), l);
    EXPECT_EQ(r->level, 12);
    EXPECT_EQ(profile_->money, 1000);
    EXPECT_FALSE(l->currentPopup);
    EXPECT_TRUE(l->levelPlaying);
  }
}

TEST_F(CheckTest, ThePageShowsMoneyPriceAndMovesAndPressesElsewhereOnItDoNothing) {
  auto l = level_On_Map();
  profile_->money = 321;
  // The set has a gap, slot 3 empty before a filled slot 4, and the selection sits behind the gap.
  // A page that packed the moves together or took the first one for its description would show the
  // wrong frames.
  auto r = creature(12);
  r->move2 = SLOW;
  r->move3 = 0;
  r->move4 = FRIVES;
  r->moveSelected = 4;
  place_In(0, 2, r);
  press_Block(0);
  ASSERT_TRUE(overlay());
  EXPECT_EQ(text_Of(page("yourMoney")), "321");
  // (12 + 1) * 5 = 65, the price of the level to be reached and not of the present one.
  EXPECT_EQ(text_Of(page("upgrade_butt.upgradeCost")), "65");
  EXPECT_EQ(frame_Of(page("attacks.hl")), 4);
  EXPECT_EQ(frame_Of(page("attacks.attack_1")), STRIKE);
  EXPECT_EQ(frame_Of(page("attacks.attack_2")), SLOW);
  EXPECT_EQ(label_Of(page("attacks.attack_3")), "empty");
  EXPECT_EQ(frame_Of(page("attacks.attack_4")), FRIVES);
  EXPECT_EQ(frame_Of(page("attacks.attack_description")), FRIVES);
  press_Page("attacks.attack_description");
  press_Page("yourMoney");
  EXPECT_EQ(overlay(), root_->currentFocus) << "still open";
  EXPECT_EQ(r->moveSelected, 4);
}

TEST_F(CheckTest, ALevelCostsLevelPlusOneTimesFiveAndNeedsAFullBarBelowTheCap) {
  struct Case {
    int level;
    bool fullBar;
    int money;
    bool usable;
  };
  // The rows sit on the edges: 65 is exactly enough for level 13 and 64 is one short; a half-empty
  // bar blocks even with 1000. 39 may still go to 40 for 40 * 5 = 200, but 40 is the cap, so
  // neither a full bar nor 10000 helps.
  const Case cases[] = {
      {12, true, 65, true},   {12, true, 64, false}, {12, false, 1000, false},
      {39, true, 200, true},  {40, true, 10000, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " full " << c.fullBar << " money " << c.money);
    auto l = level_On_Map();
    profile_->money = c.money;
    auto r = creature(c.level, c.fullBar);
    r->num = 3;  // never evolves, and learns nothing at 13 or 40
    // The number was changed after creature() had filled the record, so the fields that depend on
    // the species are looked up again.
    finder_Name_Cost::getNameAndCost(*r);
    place_In(0, 2, r);
    // Taken after the setup, so that just the overlay's own work can raise it; a purchase changes
    // the profile in memory and leaves the writing to the level.
    const int flushes = store_->flush_count();
    press_Block(0);
    ASSERT_TRUE(overlay());
    EXPECT_EQ(overlay()->upgrade_Usable(), c.usable);
    EXPECT_EQ(page("upgrade_butt")->alpha, c.usable ? 1 : 0.4);
    const int ups = plays_Of("levelUpSound");
    press_Page("upgrade_butt");
    if (!c.usable) {
      EXPECT_TRUE(overlay()) << "a dim button is ignored";
      EXPECT_EQ(r->level, c.level);
      EXPECT_EQ(profile_->money, c.money);
      // A refused press leaves the overlay open, and the next case needs to start from a level in
      // play.
      overlay()->pressed_Done();
      continue;
    }
    EXPECT_EQ(current(), l);
    EXPECT_EQ(r->level, c.level + 1);
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(profile_->money, c.money - (c.level + 1) * 5);
    EXPECT_EQ(plays_Of("levelUpSound"), ups + 1);
    EXPECT_EQ(text_Of(find(l->gfx_UI->child("block_1"), "lvl")), "Lvl " + std::to_string(c.level + 1));
    EXPECT_EQ(l->currentPopup, nullptr) << "neither an evolution nor a move at this level";
    EXPECT_TRUE(l->levelPlaying);
    EXPECT_FALSE(r->ready_To_Level());
    press_Block(0);
    ASSERT_TRUE(overlay());
    EXPECT_FALSE(overlay()->upgrade_Usable()) << "never past the cap, and the bar is empty again";
    overlay()->pressed_Done();
    EXPECT_EQ(store_->flush_count(), flushes) << "the level's next save takes the purchase to the store";
  }
}

TEST_F(CheckTest, AMovePressChangesTheSelectionOnlyWhenItMayAndRebuildsTheMove) {
  enum class Mark { none, encore, transformed };
  struct Case {
    const char* what;
    Mark mark;
    int pressed;
    bool changes;
  };
  const Case cases[] = {
      {"the selected slot", Mark::none, 1, false},
      {"another slot", Mark::none, 2, true},
      {"an empty slot", Mark::none, 3, false},
      {"under the encore marker", Mark::encore, 2, false},
      {"transformed: another copied slot", Mark::transformed, 2, true},
      {"transformed: the selected copied slot", Mark::transformed, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto l = level_On_Map();
    auto r = creature(10);
    r->move2 = SLOW;
    // The copied set holds the own two moves in reverse order. Slot 2 then means STRIKE when
    // transformed and SLOW otherwise, so the move shown tells which set the page read.
    if (c.mark == Mark::transformed) {
      r->transformed = true;
      r->tnum = 1;
      r->tmove1 = SLOW;
      r->tmove2 = STRIKE;
      r->tmoveSelected = 1;
    }
    auto tower = place_In(0, 2, r);
    if (c.mark == Mark::encore) tower->add_Effect(make_effect<effect_hit_encore>(tower, 100));
    // A marker value: it survives where the move is kept, and is replaced by the new move's own
    // time where the move is rebuilt.
    tower->currentCoolDown = 5;
    auto before = tower->myAttack;
    press_Block(0);
    ASSERT_TRUE(overlay());
    press_Page("attacks.attack_" + std::to_string(c.pressed));
    ASSERT_TRUE(overlay()) << "the overlay stays open";
    // A reference to the selection that counts in this case, so one check serves both sets. A
    // transformed creature changes tmoveSelected, and moveSelected must stay at 1.
    auto& selected = c.mark == Mark::transformed ? r->tmoveSelected : r->moveSelected;
    EXPECT_EQ(selected, c.changes ? c.pressed : 1);
    EXPECT_EQ(frame_Of(page("attacks.hl")), c.changes ? c.pressed : 1);
    // Slot 1 stays selected if nothing changes, so the description keeps STRIKE from the own set
    // or SLOW from the copied one. A change to slot 2 turns these round.
    const int shown = c.mark == Mark::transformed ? (c.changes ? STRIKE : SLOW) : (c.changes ? SLOW : STRIKE);
    EXPECT_EQ(frame_Of(page("attacks.attack_description")), shown);
    if (c.mark == Mark::transformed) {
      EXPECT_EQ(r->moveSelected, 1) << "the own set is left alone";
    }
    if (c.changes) {
      EXPECT_NE(tower->myAttack, before);
      EXPECT_EQ(tower->myAttack->myName, shown == SLOW ? "Slow strike" : "Strike");
      // The cooldown starts over with the chosen move, 40 for the slow one, so switching can't
      // carry a nearly finished wait over to a stronger move.
      EXPECT_EQ(tower->currentCoolDown, shown == SLOW ? 40 : attack::ATTACK_TIME);
    } else {
      EXPECT_EQ(tower->myAttack, before);
      EXPECT_EQ(tower->currentCoolDown, 5);
    }
    overlay()->pressed_Done();
  }
}

}  // namespace
}  // namespace check_test
