// Level 2 as it is laid out: its schedule tick by tick, the wait and the finale on the cleared
// field, the back key during the finale, its enemy factory and its win scene in the map.
#include <gtest/gtest.h>

#include "battle/level/PauseTimer.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/field/zorv.h"
#include "levels/popups_Level_2.h"
#include "levels/screen_Level_2.h"
#include "platform/dissolve.h"
#include "story_level_fixture.h"
#include "waves/wave_Level_2_Route_1.h"

namespace level_test {
namespace {

using N = finder_Name_Cost;
using W = wave_Level_2_Route_1;

// The map's child made from the clip, or none.
plat::Clip* map_Child(const screen_Level& level, std::string_view clip) {
  // Searches direct children only and returns the first match by asset name. The pointer is
  // borrowed from the map's child list, so it must not be kept once the child may be gone.
  for (const auto& c : level.gfx_BG->children())
    if (auto* k = dynamic_cast<plat::Clip*>(c.get()); k && k->asset_name() == clip) return k;
  return nullptr;
}

// The tests steer by three flags of the route script, which turn true in this order: scheduleDone
// with the eighteenth spawn, finaleStarted on the first empty frame after that, and finished when
// the boss comes. An empty field therefore means something different in each stage: nothing during
// the schedule, the finale after it, and the win once finished is set. The helpers bring a test to
// the edge of the finale and over it.
class Level2 : public StoryLevelTest {
 protected:
  std::shared_ptr<W> route() const { return script<W>(); }

  // Plays waves 1 to 5, each enemy knocked out as it comes; the last is left on the field.
  void through_The_Waves(scripted_Player& player) {
    auto s = route();
    ASSERT_TRUE(s);
    // Eighteen is the number of rows in the schedule table below. Clearing each spawn at once
    // makes a filled enemy list the sign of the next one.
    for (int n = 0; n < 18; ++n) {
      ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); })) << "spawn " << n;
      if (n < 17) clear_Field();
    }
  }
  // Clears the field after wave 5: the finale starts on the next frame.
  void start_Finale() {
    // Works only once scheduleDone is set, because an empty field before that starts nothing.
    clear_Field();
    host_.tick();
  }
};

// Runs in three stages on one clock: the eighteen spawns, a pause and resume while the last enemy
// stands, and the finale up to the win.
TEST_F(Level2, TheScheduleTickByTick) {
  scripted_Player player(host_);
  play(player, 2);
  auto s = route();
  ASSERT_TRUE(s);
  struct Tick {
    int64_t gap;        // from the tick before (the first from the start)
    const char* label;  // after the tick
    int species, level; // 0: drawn
  };
  // The waves have 2, 3, 3, 5 and 5 spawns. The label is read after the tick, so the last spawn of
  // each of the first four waves already shows the next wave's number.
  const Tick table[] = {
      {4000, "Wave 1 of 6", N::DOMBISH, 0}, {600, "Wave 2 of 6", 0, 0},
      {6000, "Wave 2 of 6", N::PLASPIS, 4}, {600, "Wave 2 of 6", N::DOMBISH, 0}, {600, "Wave 3 of 6", 0, 0},
      {6000, "Wave 3 of 6", N::PLASPIS, 0}, {600, "Wave 3 of 6", 0, 0},         {600, "Wave 4 of 6", N::DOMBISH, 5},
      {6000, "Wave 4 of 6", N::PLASPIS, 0}, {600, "Wave 4 of 6", 0, 0},         {600, "Wave 4 of 6", 0, 0},
      {600, "Wave 4 of 6", 0, 0},           {600, "Wave 5 of 6", N::DOMBISH, 5},
      {6000, "Wave 5 of 6", N::PLASPIS, 0}, {600, "Wave 5 of 6", N::DOMBISH, 0}, {600, "Wave 5 of 6", 0, 0},
      {600, "Wave 5 of 6", 0, 0},           {600, "Wave 5 of 6", 0, 0},
  };
  int64_t last = now();
  for (size_t n = 0; n < std::size(table); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); }));
    EXPECT_NEAR(now() - last, table[n].gap, frame_Slack());
    // Taken before the field is cleared and the two extra frames run, so those frames count
    // towards the next gap.
    last = now();
    EXPECT_EQ(wave_Label(), table[n].label);
    ASSERT_EQ(level_->enemyList.size(), 1u);
    const auto& r = *level_->enemyList[0]->myProfile;
    if (table[n].species) {
      EXPECT_EQ(r.num, table[n].species);
    }
    if (table[n].level) {
      EXPECT_EQ(r.level, table[n].level);
    }
    EXPECT_EQ(s->scheduleDone, n == 17);
    // A field cleared between waves starts nothing.
    if (n < 17) {
      clear_Field();
      host_.ticks(2);
      EXPECT_FALSE(s->finaleStarted);
    }
  }
  EXPECT_FALSE(s->time->running()) << "the wait stops the timer";

  // A resume during the wait ticks 1 ms after it, then every 4000 ms; the ticks add nothing.
  level_->hit_Play(true);
  host_.ticks(30);
  const int64_t resumed = now();
  level_->hit_Play();
  EXPECT_TRUE(s->time->running());
  const int turnBefore = s->turn;
  // These ticks leave no trace in turn or in the enemy list, so _startTime, which moves with each
  // tick, is what shows them.
  host_.ticks(3);
  EXPECT_NEAR(s->time->_startTime - resumed, 1, frame_Slack()) << "the first tick comes 1 ms after the resume";
  // With the three frames already run this passes the tick due at 4001 ms but stays well short of
  // the one at 8001 ms.
  host_.ticks(static_cast<int>(4000 / host_.frame_ms()));
  EXPECT_NEAR(s->time->_startTime - resumed, 1 + 4000, frame_Slack()) << "the next 4000 ms later";
  EXPECT_EQ(level_->enemyList.size(), 1u);
  EXPECT_EQ(s->turn, turnBefore);
  EXPECT_TRUE(s->scheduleDone);
  EXPECT_FALSE(s->finaleStarted);

  // The finale, from the first empty frame.
  level_->gfx_BG->x = -100;
  start_Finale();
  ASSERT_TRUE(s->finaleStarted);
  const int64_t empty = now();
  EXPECT_EQ(wave_Label(), "Wave 6 of 6");
  EXPECT_FALSE(level_->levelPlaying);
  EXPECT_FALSE(level_->gfx_UI->visible);
  // The finale counts turn afresh: 1 when the map starts to move, 2 when the youngster is placed.
  ASSERT_TRUE(player.wait_For(5, [&] { return s->turn == 1; }));
  EXPECT_NEAR(now() - empty, 1, frame_Slack()) << "the map moves 1 ms later";
  ASSERT_TRUE(player.wait_For(60, [&] { return s->turn == 2; }));
  EXPECT_NEAR(now() - empty, 1 + 1000, frame_Slack());
  // The map was put at -100 before the finale, so 0 here proves that it moved.
  EXPECT_DOUBLE_EQ(level_->gfx_BG->x, 0) << "the map eased home in one second";
  auto* youngster = map_Child(*level_, "movie_scene_Level_2_Youngster");
  ASSERT_TRUE(youngster);
  EXPECT_TRUE(youngster->is_playing()) << "it plays by itself";
  EXPECT_TRUE(level_->enemyList.empty());
  ASSERT_TRUE(player.wait_For(300, [&] { return s->finished; }));
  // 1 ms before the map moves, 1000 for the move and 8000 for the scene make 9001. The sum is
  // measured from the empty frame, so the errors of single steps do not add up.
  EXPECT_NEAR(now() - empty, 1 + 1000 + 8000, frame_Slack());
  EXPECT_TRUE(level_->levelPlaying);
  EXPECT_TRUE(level_->gfx_UI->visible);
  EXPECT_EQ(wave_Label(), "Wave 6 of 6") << "the boss comes without a label change";
  // The script's own count runs one ahead of the label, which stays at 6 of 6.
  EXPECT_EQ(s->currentWave, 7);
  EXPECT_TRUE(map_Child(*level_, "movie_scene_Level_2_Youngster")) << "the youngster stays";
  ASSERT_EQ(level_->enemyList.size(), 1u);
  const auto& boss = *level_->enemyList[0]->myProfile;
  EXPECT_EQ(boss.num, N::DOMBISH);
  EXPECT_EQ(boss.level, 15);
  EXPECT_FALSE(boss.canCapture);
  EXPECT_FALSE(boss.runAway);
  // The finale starts once: nothing more comes, and the boss's fall wins.
  host_.ticks(60);
  EXPECT_EQ(level_->enemyList.size(), 1u);
  // The same empty field that started the finale now wins, because finished is set.
  clear_Field();
  host_.tick();
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_2_Win>(level_->currentPopup));
}

// Interrupts the one-second map move with the exit confirmation and answers no. That answer turns
// levelPlaying and the UI back on, though the finale had switched both off, and the finale must
// still run to its boss.
TEST_F(Level2, TheBackKeyAndNoInFinaleTurn0KeepPlayingAndTheFinaleGoesOn) {
  scripted_Player player(host_);
  play(player, 2);
  through_The_Waves(player);
  auto s = route();
  start_Finale();
  ASSERT_TRUE(s->finaleStarted);
  ASSERT_TRUE(player.wait_For(5, [&] { return s->turn == 1; }));
  // The moment turn 0 ran, leaving turn at 1. The 1000 ms up to turn 2 are counted from here.
  const int64_t turn0 = now();
  // A press on the field does nothing while the finale holds it still.
  player.tap({400, 200});
  EXPECT_EQ(level_->currentPopup, nullptr);
  host_.ticks(9);
  // The part of the 1000 ms already used. If it were 300, turn 2 would be due 700 ms after the
  // resume.
  const int64_t into = now() - turn0;
  host_.back();
  auto confirm = std::dynamic_pointer_cast<popups_Exit_Confirm>(level_->currentPopup);
  ASSERT_TRUE(confirm);
  host_.ticks(90);
  EXPECT_EQ(s->turn, 1) << "the confirmation pauses the finale's timer";
  ASSERT_TRUE(player.press_Button(confirm->gfx.get(), "butt_no"));
  const int64_t resumed = now();
  EXPECT_EQ(level_->currentPopup, nullptr);
  EXPECT_TRUE(level_->levelPlaying);
  EXPECT_TRUE(level_->gfx_UI->visible);
  ASSERT_TRUE(player.wait_For(60, [&] { return s->turn == 2; }));
  EXPECT_NEAR(now() - resumed, 1000 - into, 2 * frame_Slack()) << "the timer runs on from its remainder";
  ASSERT_TRUE(player.wait_For(300, [&] { return s->finished; }));
  EXPECT_TRUE(level_->levelPlaying) << "turn 2 keeps the level playing";
  EXPECT_TRUE(level_->gfx_UI->visible);
  EXPECT_EQ(level_->enemyList.size(), 1u);
}

TEST_F(Level2, TheFactoryRowByRow) {
  ASSERT_TRUE(open_Story(2));
  auto s = make_wave<W>(level_);
  // Plain species data, filled once, as the base for the scaled figures checked in each case.
  profile_zorv dombish, plaspis;
  dombish.num = N::DOMBISH;
  plaspis.num = N::PLASPIS;
  N::getNameAndCost(dombish);
  N::getNameAndCost(plaspis);
  using A = finder_Attacks;
  struct Case {
    const char* what;
    int kind, band;
    std::deque<double> draws;  // in order: band (when 0), level (when drawn), shiny
    int species, level;
    std::vector<int> moves;
    bool shiny, story;
  } cases[] = {
      {"band 50 is DOMBISH", W::kind::RANDOM, 0, {0.495, 0.0, 0.5}, N::DOMBISH, 2, {A::TACKLE}, false, false},
      {"band 51 is PLASPIS", W::kind::RANDOM, 0, {0.505, 0.0, 0.5}, N::PLASPIS, 2, {A::TACKLE, A::BROMPOSH}, false,
       false},
      {"DOMBISH knows THONKAN at 5", W::kind::RANDOM, W::band::RANDOM_DOMBISH, {0.9999, 0.5}, N::DOMBISH, 5,
       {A::TACKLE, A::THONKAN}, false, false},
      {"DOMBISH at 4 does not", W::kind::RANDOM, W::band::RANDOM_DOMBISH, {0.7, 0.5}, N::DOMBISH, 4, {A::TACKLE},
       false, false},
      {"PLASPIS is never above 4", W::kind::RANDOM, W::band::RANDOM_PLASPIS, {0.9999, 0.5}, N::PLASPIS, 4,
       {A::TACKLE, A::BROMPOSH, A::SELMIS}, false, false},
      {"PLASPIS at 3", W::kind::RANDOM, W::band::RANDOM_PLASPIS, {0.5, 0.5}, N::PLASPIS, 3, {A::TACKLE, A::BROMPOSH},
       false, false},
      {"a shiny mixed one", W::kind::RANDOM, W::band::RANDOM_PLASPIS, {0.0, 0.9995}, N::PLASPIS, 2,
       {A::TACKLE, A::BROMPOSH}, true, false},
      {"PLASPIS_4", W::kind::PLASPIS_4, 0, {0.9995}, N::PLASPIS, 4, {A::TACKLE, A::BROMPOSH, A::SELMIS}, true, false},
      {"DOMBISH_5", W::kind::DOMBISH_5, 0, {0.5}, N::DOMBISH, 5, {A::TACKLE, A::THONKAN}, false, false},
      {"the trainer's DOMBISH draws no shiny", W::kind::KISAROKS_DOMBISH_12, 0, {0.9995}, N::DOMBISH, 15,
       {A::TACKLE, A::THONKAN}, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    draws(k.draws);
    auto r = s->get_Zorv_Profile(k.kind, k.band, 9);  // the third argument is never used
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, k.species);
    EXPECT_EQ(r->level, k.level);
    const int got[] = {r->move1, r->move2, r->move3, r->move4};
    // Fatal on purpose, since the loop below indexes by this count. Slots beyond it are not
    // compared.
    ASSERT_EQ(r->numMoves, static_cast<int>(k.moves.size()));
    for (size_t m = 0; m < k.moves.size(); ++m) EXPECT_EQ(got[m], k.moves[m]) << "move " << m + 1;
    EXPECT_EQ(r->shiny, k.shiny);
    if (k.story) {
      // The value is still at the head of the queue only if the factory drew nothing. In the
      // PLASPIS_4 row the same 0.9995 makes a shiny one.
      EXPECT_DOUBLE_EQ(plat::random().next(), 0.9995) << "a boss takes no shiny draw";
    }
    EXPECT_EQ(r->canCapture, !k.story);
    EXPECT_EQ(r->runAway, !k.story);
    const profile_zorv& plain = k.species == N::DOMBISH ? dombish : plaspis;
    // This level halves the speed and gives five times the species HP, while the defence stays as
    // it is.
    EXPECT_EQ(r->speed, plain.speed / 2);
    EXPECT_EQ(r->base_HP, plain.base_HP * 5);
    EXPECT_EQ(r->base_Defense, plain.base_Defense);
    EXPECT_EQ(r->name, plain.name);
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->moveSelected, 1);
  }
}

// The map jumps home in the same frame instead of gliding, so the scene can be attached at once
// and uncovered by a dissolve of 30 by 30 cells.
TEST_F(Level2, TheWinSceneStandsOnTheMapAtHomeAndDissolvesIn) {
  scripted_Player player(host_);
  play(player, 2);
  // Moved away from 0 first, or the check for home would pass without any jump.
  level_->gfx_BG->x = -80;
  level_->gfx_BG->y = -30;
  level_->currentWave->wave_Finished();
  host_.tick();
  auto scene = std::dynamic_pointer_cast<popups_Level_2_Win>(level_->currentPopup);
  ASSERT_TRUE(scene);
  EXPECT_EQ(level_->gfx_BG->x, 0) << "at once";
  EXPECT_EQ(level_->gfx_BG->y, 0);
  EXPECT_FALSE(level_->levelPlaying);
  EXPECT_FALSE(level_->gfx_UI->visible);
  auto movie = scene->scene_Clip();
  ASSERT_TRUE(movie);
  EXPECT_EQ(movie->asset_name(), "movie_scene_win_2");
  EXPECT_EQ(movie->parent(), level_->gfx_BG.get());
  // A borrowed pointer, read only before the ticks below: once the dissolve has ended, dissolve_of
  // gives null for the clip.
  const plat::Dissolve* dissolve = plat::dissolve_of(*movie);
  ASSERT_TRUE(dissolve);
  EXPECT_TRUE(dissolve->reveals());
  EXPECT_EQ(dissolve->columns(), 30);
  EXPECT_EQ(dissolve->rows(), 30);
  // One second of frames and one more, so the dissolve's last step has run.
  host_.ticks(host_.fps() + 1);
  EXPECT_FALSE(plat::dissolve_of(*movie)) << "in one second";
  EXPECT_FALSE(scene->skip_Hidden()) << "level 2 was won before";
  ASSERT_TRUE(player.press_Button(movie.get(), "butt_skip"));
  EXPECT_TRUE(level_->levelEnded);
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
}

}  // namespace
}  // namespace level_test
