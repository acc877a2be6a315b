// Level 1 as it is laid out: its schedule tick by tick, its enemies, its map, its pages and
// its win scene.
#include <gtest/gtest.h>

#include <deque>

#include "battle/popups/popups_Ready_Go.h"
#include "battle/field/zorv.h"
#include "level1_fixture.h"
#include "levels/popups_Level_1.h"
#include "scripted_player.h"
#include "waves/wave_Level_1_Velmoth_Lab.h"

namespace level1_test {
namespace {

// Plays level 1 with a scripted player on a host whose clock moves frame by frame, and compares
// what the level shows with tables written out in the tests. The timing, map and win tests begin
// with play, which leaves the level running with its first spawn still ahead. From there they read
// the live wave script, the enemy list, the map and the current popup. The win scene can be
// reached by the whole schedule or by won, which finishes the script by hand. The factory test
// needs no clock: it feeds draws to the random source and inspects the returned profile.
class Level1 : public Level1Test {
 protected:
  // The source installed by draws would otherwise stay in place for the tests that run after this
  // one.
  ~Level1() override { plat::random().set_source(nullptr); }

  // Through the pages and the countdown by the skip button.
  void play(scripted_Player& player) {
    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test goes
    // on.
    ASSERT_TRUE(open_Level());
    ASSERT_TRUE(player.press_Button(level_->currentPopup->gfx.get(), "butt_skip"));
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; }));
  }
  // The next draws of the random source, then 0.5.
  void draws(std::deque<double> values) {
    // The shared pointer keeps the queue alive after this method returns and lets the non-mutable
    // lambda pop from it.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    plat::random().set_source([queue] {
      // An empty queue gives 0.5, which the cases below treat as not shiny, so draws beyond the
      // list do not fail by themselves.
      if (queue->empty()) return 0.5;
      double v = queue->front();
      queue->pop_front();
      return v;
    });
  }
  // A missing waveInfo field reads as an empty string, so the comparison in the test fails instead
  // of a null pointer being followed.
  std::string wave_Label() const {
    auto* t = level_->gfx_UI->child_as<plat::TextField>("waveInfo");
    return t ? t->text : "";
  }
  // Null both when no popup is open and when the open one is of another type, so the tests also
  // use it as the check for a win.
  std::shared_ptr<popups_Level_1_Win> win_Scene() const {
    return std::dynamic_pointer_cast<popups_Level_1_Win>(level_->currentPopup);
  }
  // The script finished with the field empty: the next frame is won.
  std::shared_ptr<popups_Level_1_Win> won() {
    // Only the script is ended here. The field must already be empty, which holds soon after play
    // because the first spawn comes at 4000 ms.
    level_->currentWave->wave_Finished();
    host_.tick();
    return win_Scene();
  }
  int count_Plays(std::string_view name) const {
    int n = 0;
    for (const auto& p : plays()) n += p.name == name;
    return n;
  }
};

// Fifteen spawns in waves of 1, 2, 3, 4 and 5. A wave's first spawn comes after 6000 ms (4000 for
// the first wave), the others 600 ms apart.
TEST_F(Level1, TheScheduleTickByTick) {
  scripted_Player player(host_);
  play(player);
  const int64_t start = now();
  EXPECT_EQ(wave_Label(), "Wave 1 of 5");
  struct Tick {
    int64_t gap;         // from the tick before (the first from the start)
    const char* label;   // shown with the spawn
  };
  const Tick table[] = {{4000, "Wave 1 of 5"}, {6000, "Wave 2 of 5"}, {600, "Wave 2 of 5"}, {6000, "Wave 3 of 5"},
                        {600, "Wave 3 of 5"},  {600, "Wave 3 of 5"},  {6000, "Wave 4 of 5"}, {600, "Wave 4 of 5"},
                        {600, "Wave 4 of 5"},  {600, "Wave 4 of 5"},  {6000, "Wave 5 of 5"}, {600, "Wave 5 of 5"},
                        {600, "Wave 5 of 5"},  {600, "Wave 5 of 5"},  {600, "Wave 5 of 5"}};
  // A spawn is seen only on a frame boundary, so one frame is allowed, plus 1 ms for the fraction
  // the cast cuts off.
  const int64_t frame = static_cast<int64_t>(host_.frame_ms()) + 1;
  int64_t last = start;
  for (int turn = 0; turn < 15; ++turn) {
    SCOPED_TRACE(turn);
    auto script = std::dynamic_pointer_cast<wave_Level_1_Velmoth_Lab>(level_->currentWave);
    ASSERT_TRUE(script);
    // The script's turn counts the ticks already done, so it first exceeds the index in the frame
    // of that spawn.
    ASSERT_TRUE(player.wait_For(400, [&] { return script->turn > turn; }));
    EXPECT_NEAR(now() - last, table[turn].gap, frame);
    // Taken from the clock, not summed from the table, so the rounding to frames does not add up
    // over fifteen rows.
    last = now();
    EXPECT_EQ(wave_Label(), table[turn].label);
    ASSERT_EQ(level_->enemyList.size(), 1u);
    EXPECT_EQ(level_->enemyList[0]->myProfile->num, finder_Name_Cost::PLASPIS);
    // A cleared field brings nothing sooner and wins nothing before the last spawn.
    level_->remove_Enemy(level_->enemyList[0]);
    EXPECT_EQ(script->finished, turn == 14);
    if (turn < 14) {
      // These frames belong to the next gap, since last was taken before them. A win check that
      // looked only at the enemy list would open a popup here.
      host_.ticks(3);
      EXPECT_EQ(level_->currentPopup, nullptr);
    }
  }
  host_.tick();
  EXPECT_TRUE(win_Scene());
  // The profile is already updated when the scene opens, before anything in it is pressed.
  EXPECT_EQ(profile_->levelUnlocked, 1);
}

// Uses about 1000 ms of the 6000 ms gap, pauses, and expects about 5000 ms after the resume. A
// timer that began the gap again would take 6000 and fail.
TEST_F(Level1, APauseInAGapKeepsWhatWasLeftOfIt) {
  scripted_Player player(host_);
  play(player);
  auto script = level_->currentWave;
  ASSERT_TRUE(player.wait_For(200, [&] { return script->turn == 1; }));
  const int64_t tick = now();
  ASSERT_TRUE(player.wait_For(40, [&] { return now() - tick >= 1000; }));
  level_->hit_Play(true);
  host_.ticks(300);
  EXPECT_EQ(script->turn, 1);
  const int64_t resumed = now();
  level_->hit_Play();
  ASSERT_TRUE(player.wait_For(400, [&] { return script->turn == 2; }));
  // Two frames are allowed because the wait for 1000 ms and the wait for the spawn each end on a
  // whole frame.
  EXPECT_NEAR(now() - resumed, 6000 - 1000, host_.frame_ms() * 2);
}

// The rows agree with level = 2 + floor(4 * draw): 0.25 gives 3, 0.5 gives 4, and 0.9999999 still
// gives 5. The third move belongs to level 4 alone, not to 4 and above.
TEST_F(Level1, TheEnemiesLevelsMovesAndSpeed) {
  ASSERT_TRUE(open_Level());
  auto script = make_wave<wave_Level_1_Velmoth_Lab>(std::static_pointer_cast<screen_Level>(level_));
  profile_zorv plain;
  plain.num = finder_Name_Cost::PLASPIS;
  finder_Name_Cost::getNameAndCost(plain);
  struct Case {
    double levelDraw, shinyDraw;
    int level, numMoves, move3;
    bool shiny;
  } cases[] = {
      {0.0, 0.5, 2, 2, 0, false},
      {0.25, 0.5, 3, 2, 0, false},
      {0.5, 0.5, 4, 3, finder_Attacks::SELMIS, false},
      {0.9999999, 0.5, 5, 2, 0, false},
      {0.5, 0.999, 4, 3, finder_Attacks::SELMIS, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.levelDraw);
    // The order matters: the level is drawn first, then the shiny flag. Each call replaces what
    // was left of the former queue.
    draws({k.levelDraw, k.shinyDraw});
    auto r = script->create_Zorv_Profile(3, 7, 9);  // the arguments change nothing
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, finder_Name_Cost::PLASPIS);
    EXPECT_EQ(r->level, k.level);
    EXPECT_EQ(r->move1, finder_Attacks::TACKLE);
    EXPECT_EQ(r->move2, finder_Attacks::BROMPOSH);
    EXPECT_EQ(r->numMoves, k.numMoves);
    EXPECT_EQ(r->move3, k.move3);
    EXPECT_EQ(r->shiny, k.shiny);
    EXPECT_EQ(r->speed, plain.speed / 2);
    EXPECT_EQ(r->name, plain.name);
    EXPECT_EQ(r->moveSelected, 1);
    EXPECT_EQ(r->id, 0);
    EXPECT_TRUE(r->canCapture);
    EXPECT_TRUE(r->runAway);
    EXPECT_FALSE(r->freeRoam);
  }
}

TEST_F(Level1, TheMapStartsShiftedAndTheFirstDragBringsItInside) {
  scripted_Player player(host_);
  play(player);
  EXPECT_EQ(level_->gfx_BG->x, 100);
  EXPECT_EQ(level_->gfx_BG->y, 10);
  EXPECT_EQ(level_->candyList.size(), 10u);
  // The start lies outside the scroll bounds.
  plat::Point inside = level_->check_Screen_Position(100, 10);
  EXPECT_NE(inside.x, 100);
  player.press({400, 200});
  // The drag moves only 2 pixels, so the drop of x from 100 to 0 or below must come from the
  // bounds, not from the drag.
  player.move({402, 201});
  player.release({402, 201});
  // A position that check_Screen_Position returns unchanged lies inside the bounds.
  EXPECT_EQ(level_->check_Screen_Position(level_->gfx_BG->x, level_->gfx_BG->y).x, level_->gfx_BG->x);
  EXPECT_EQ(level_->check_Screen_Position(level_->gfx_BG->x, level_->gfx_BG->y).y, level_->gfx_BG->y);
  EXPECT_LE(level_->gfx_BG->x, 0);

  // However scrolled, the win scene glides the map back to where the level began it.
  player.press({400, 200});
  player.move({300, 120});
  player.release({300, 120});
  auto scene = won();
  ASSERT_TRUE(scene);
  // One second of frames and two to spare. The glide ends on the start position, which is outside
  // the scroll bounds, so it must not be clamped.
  host_.ticks(host_.fps() + 2);
  EXPECT_DOUBLE_EQ(level_->gfx_BG->x, 100);
  EXPECT_DOUBLE_EQ(level_->gfx_BG->y, 10);
}

TEST_F(Level1, TheHowToPlayPages) {
  scripted_Player player(host_);
  ASSERT_TRUE(open_Level());
  auto intro = std::dynamic_pointer_cast<popups_Level_1_Intro>(level_->currentPopup);
  ASSERT_TRUE(intro);
  auto pages = intro->gfx;
  EXPECT_EQ(pages->x, 20);
  EXPECT_EQ(pages->y, 37);
  EXPECT_EQ(level_->gfx_BG->alpha, 0.3);
  EXPECT_EQ(level_->gfx_UI->alpha, 0.3);
  EXPECT_FALSE(intro->skip_Hidden()) << "the pages always offer the skip";
  // A press on the page itself is no button.
  player.tap({200, 300});
  host_.tick();
  EXPECT_EQ(level_->currentPopup, intro);
  EXPECT_EQ(pages->current_frame(), 1);
  ASSERT_TRUE(player.press_Button(pages.get(), "butt_next"));
  // Frames without any input would carry a playing clip past page 2.
  host_.ticks(5);
  EXPECT_EQ(pages->current_frame(), 2) << "a page stands until the next is asked for";
  ASSERT_TRUE(player.press_Button(pages.get(), "butt_skip"));
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
  EXPECT_EQ(level_->gfx_BG->alpha, 1);
  EXPECT_EQ(level_->gfx_UI->alpha, 1);
  EXPECT_EQ(profile_->lastLevelVisited, 1);
}

// Each case needs a world of its own, because a win changes the profile and ends the level.
TEST_F(Level1, TheWinSceneSkipOnlyAfterAFirstWinAndItsLabels) {
  struct Case {
    int unlockedBefore;
    bool skipHidden;
  } cases[] = {{0, true}, {1, false}, {5, false}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.unlockedBefore);
    tear_Down_World();
    // A new recorder starts the counts at zero, which the exact counts of 1 further down rely on.
    sound_ = std::make_shared<plat::RecordingSound>();
    set_Up_World(19);
    // The skip goes by the value from before this win. With 0 it stays hidden, although the win
    // itself raises levelUnlocked to 1.
    profile_->levelUnlocked = k.unlockedBefore;
    scripted_Player player(host_);
    play(player);
    auto scene = won();
    ASSERT_TRUE(scene);
    EXPECT_EQ(scene->skip_Hidden(), k.skipHidden);
    EXPECT_FALSE(level_->levelPlaying);
    EXPECT_FALSE(level_->gfx_UI->visible);
    auto movie = scene->scene_Clip();
    ASSERT_TRUE(movie);
    EXPECT_TRUE(level_->gfx_BG->contains(movie.get()));
    // Still at its first frame for the one-second wait, then playing.
    host_.ticks(host_.fps() - 3);
    EXPECT_EQ(movie->current_frame(), 1);
    ASSERT_TRUE(player.wait_For(10, [&] { return movie->current_frame() > 1; }));
    if (!k.skipHidden) {
      ASSERT_TRUE(player.press_Button(movie.get(), "butt_skip"));
      EXPECT_TRUE(level_->levelEnded);
      EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
      continue;
    }
    EXPECT_FALSE(player.button(movie.get(), "butt_skip"));
    EXPECT_EQ(count_Plays("rival_song"), 1);
    // On through the pages to "hits": the hit sound every second frame while it stands.
    while (movie->current_label() != "hits") {
      ASSERT_TRUE(player.wait_For(100, [&] { return !movie->is_playing(); }));
      ASSERT_TRUE(player.press_Button(movie.get(), "butt_next"));
      host_.tick();
    }
    EXPECT_EQ(count_Plays("cry_009"), 1);
    const int before = count_Plays("regularHitSound");
    host_.ticks(20);
    // Twenty frames with a hit on every second one make 10, whichever frame comes first. Earlier
    // hits are subtracted, since the loop's last tick may already have played one.
    EXPECT_EQ(count_Plays("regularHitSound") - before, 10);
    ASSERT_TRUE(player.wait_For(100, [&] { return !movie->is_playing(); }));
    ASSERT_TRUE(player.press_Button(movie.get(), "butt_next"));
    ASSERT_TRUE(player.wait_For(60, [&] { return level_->levelEnded; })) << "the scene never closed at \"end\"";
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  }
}

}  // namespace
}  // namespace level1_test
