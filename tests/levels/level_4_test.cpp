// Level 4 as it is laid out: ten waves on four paths tick by tick, the edition's insects by
// scripted draws, and the intro that leaves the map where its camera ends.
#include <gtest/gtest.h>

#include "battle/field/zorv.h"
#include "levels/popups_Level_4.h"
#include "levels/screen_Level_4.h"
#include "story_level_fixture.h"
#include "waves/wave_Level_4_Ulmarch_Forest.h"

namespace level_test {
namespace {

using N = finder_Name_Cost;
using W = wave_Level_4_Ulmarch_Forest;

// Checks the level from three sides: the enemies its script sends in a played run, the records its
// factory builds, and the map's position across the intro. The schedule test writes out the
// expected spawns first, then meets them one at a time, emptying the field after each. The factory
// test skips play and asks the wave for records directly, with the random source replaced by a
// queue of draws so that every case is exact. The intro test jumps the scene's clip to its camera
// labels, then plays on into the level and drags the map.
class Level4 : public StoryLevelTest {};

TEST_F(Level4, TheScheduleTickByTickOnItsFourPaths) {
  scripted_Player player(host_);
  play(player, 4);
  auto s = script<W>();
  ASSERT_TRUE(s);
  struct Tick {
    int64_t gap;
    std::string label;
    char path;
    bool boss;
  };
  auto label = [](int w) { return "Wave " + std::to_string(w) + " of 10"; };
  std::vector<Tick> table;
  // A wave's sixth enemy already shows the next wave's label: w = 1 gives five rows of "Wave 1 of
  // 10" and one of "Wave 2 of 10". Gaps count from the previous enemy, so 4000 occurs once and
  // 10000 opens each later wave.
  for (int w = 1; w <= 9; ++w)
    for (int t = 0; t < 6; ++t)
      table.push_back({t > 0 ? 600 : w == 1 ? 4000 : 10000, label(t == 5 ? w + 1 : w), w % 2 ? '2' : 'p', false});
  for (int t = 0; t < 10; ++t) table.push_back({t > 0 ? 600 : 10000, label(10), t % 2 ? '2' : 'p', false});
  for (char p : {'3', '4', '3'}) table.push_back({600, label(10), p, true});
  // 9 * 6 + 10 + 3 = 67 rows, which makes 66 the index at which the script must report itself
  // finished.
  ASSERT_EQ(table.size(), 67u);
  int64_t last = now();
  for (size_t n = 0; n < table.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); }));
    EXPECT_NEAR(now() - last, table[n].gap, frame_Slack());
    last = now();
    EXPECT_EQ(wave_Label(), table[n].label);
    ASSERT_EQ(level_->enemyList.size(), 1u);
    const auto& e = *level_->enemyList[0];
    ASSERT_FALSE(e.walkList.empty());
    EXPECT_EQ(e.walkList[0]->name[1], table[n].path);
    EXPECT_EQ(e.currentPoint, 0);
    EXPECT_EQ(!e.myProfile->canCapture, table[n].boss);
    if (table[n].boss) {
      EXPECT_EQ(e.myProfile->num, N::STERKUN);
      EXPECT_EQ(e.myProfile->level, 12);
    }
    EXPECT_EQ(s->finished, n == 66);
    // Left standing, this enemy would end the next wait at once and the measured gap would be near
    // zero.
    clear_Field();
  }
  EXPECT_EQ(s->currentWave, 11);
  EXPECT_EQ(wave_Label(), "Wave 10 of 10");
}

TEST_F(Level4, TheFactoryByEditionAndBand) {
  ASSERT_TRUE(open_Story(4));
  using A = finder_Attacks;
  const int O = profile::OSTREL_VERSION, M = profile::MARISK_VERSION;
  struct Case {
    const char* what;
    int edition, kind, level;
    // The case names give the first draw as a band from 1 to 100: 0.535 falls in 54 and 0.995 in
    // 100. In the level draw 0.0 yields the lowest level and 0.9999 the highest.
    std::deque<double> draws;  // band, level (when drawn), shiny
    int species, wantLevel;
    std::vector<int> moves;
    bool shiny, boss;
  } cases[] = {
      {"54, first edition", O, W::kind::RANDOM, 0, {0.535, 0.0, 0.5}, N::BOGESH, 3, {A::TOSPEM, A::DALDOX}, false, false},
      {"54, second edition", M, W::kind::RANDOM, 0, {0.535, 0.9999, 0.5}, N::FLEMARN, 5, {A::TACKLE, A::DALDOX}, false,
       false},
      {"55, first edition", O, W::kind::RANDOM, 0, {0.545, 0.0, 0.5}, N::FREKAMOK, 4,
       {A::HARDEN, A::TOSPEM, A::DALDOX}, false, false},
      {"60, second edition", M, W::kind::RANDOM, 0, {0.595, 0.9999, 0.5}, N::GRALAX, 6,
       {A::HARDEN, A::TACKLE, A::DALDOX}, false, false},
      {"89, no edition yet", 0, W::kind::RANDOM, 0, {0.885, 0.0, 0.5}, N::FREKAMOK, 4,
       {A::HARDEN, A::TOSPEM, A::DALDOX}, false, false},
      {"90, first edition meets the other's", O, W::kind::RANDOM, 0, {0.895, 0.0, 0.5}, N::FLEMARN, 3,
       {A::TACKLE, A::DALDOX}, false, false},
      {"94, second edition", M, W::kind::RANDOM, 0, {0.935, 0.0, 0.5}, N::BOGESH, 3, {A::TOSPEM, A::DALDOX}, false,
       false},
      {"95, first edition", O, W::kind::RANDOM, 0, {0.945, 0.0, 0.5}, N::GRALAX, 4, {A::HARDEN, A::TACKLE, A::DALDOX},
       false, false},
      {"99, second edition", M, W::kind::RANDOM, 0, {0.985, 0.0, 0.5}, N::FREKAMOK, 4,
       {A::HARDEN, A::TOSPEM, A::DALDOX}, false, false},
      {"100 is STERKUN; at 5 three moves", M, W::kind::RANDOM, 0, {0.995, 0.9999, 0.9995}, N::STERKUN, 5,
       {A::GROWL, A::SHEDAVIN, A::BROMPOSH}, true, false},
      {"STERKUN at a given 4: two", O, W::kind::RANDOM, 4, {0.995, 0.5}, N::STERKUN, 4, {A::GROWL, A::SHEDAVIN}, false,
       false},
      {"the boss", O, W::kind::STERKUN_BRO, 0, {0.9995}, N::STERKUN, 12, {A::TACKLE, A::BROMPOSH}, false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // The edition decides what a band holds, so it is set before the record is asked for: 0.535
    // gives BOGESH in one edition and FLEMARN in the other.
    profile_->currentVersion = k.edition;
    auto s = make_wave<W>(level_);
    draws(k.draws);
    // Level 0 leaves the level to a draw. A given level skips that draw, so the STERKUN case at 4
    // queues two values instead of three.
    auto r = s->get_Zorv_Profile(k.kind, 0, k.level);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, k.species);
    EXPECT_EQ(r->level, k.wantLevel);
    const int got[] = {r->move1, r->move2, r->move3, r->move4};
    ASSERT_EQ(r->numMoves, static_cast<int>(k.moves.size()));
    for (size_t m = 0; m < k.moves.size(); ++m) EXPECT_EQ(got[m], k.moves[m]) << "move " << m + 1;
    EXPECT_EQ(r->shiny, k.shiny);
    if (k.boss) {
      // The queued value must still be there. Had the boss consumed it, the empty queue would
      // answer 0.5.
      EXPECT_DOUBLE_EQ(plat::random().next(), 0.9995) << "a boss takes no shiny draw";
    }
    EXPECT_EQ(r->canCapture, !k.boss);
    EXPECT_EQ(r->runAway, !k.boss);
    // A bare record filled from the species alone supplies the unscaled stats, so the factors
    // below hold whatever the species table says.
    profile_zorv plain;
    plain.num = k.species;
    N::getNameAndCost(plain);
    EXPECT_EQ(r->base_HP, plain.base_HP * 5);
    EXPECT_EQ(r->base_Defense, plain.base_Defense * 2);
    // The boss's doubling and the tail's halving leave it at its species speed.
    EXPECT_EQ(r->speed, k.boss ? plain.speed : plain.speed / 2);
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->moveSelected, 1);
  }
}

TEST_F(Level4, TheIntroHidesTheMapWhereItsCameraEndsAndTheLevelStartsThere) {
  ASSERT_TRUE(open_Story(4));
  auto intro = std::dynamic_pointer_cast<popups_Level_4_Intro>(level_->currentPopup);
  ASSERT_TRUE(intro);
  EXPECT_EQ(level_->gfx_BG->x, -241);
  EXPECT_EQ(level_->gfx_BG->y, -40);
  EXPECT_FALSE(level_->gfx_BG->visible);
  EXPECT_FALSE(level_->gfx_UI->visible);
  auto clip = intro->scene_Clip();
  clip->goto_and_stop("camera_down");
  host_.ticks(host_.fps() + 2);
  EXPECT_DOUBLE_EQ(clip->y, -40) << "in one second";
  clip->goto_and_stop("camera_side");
  host_.ticks(host_.fps());
  // Half of the 241 pixels is about 120, so a linear move would only just reach this bound after
  // one of the two seconds.
  EXPECT_LT(clip->x, -120) << "a regular ease-out is past half way at half time";
  EXPECT_GT(clip->x, -241);
  host_.ticks(host_.fps() + 2);
  EXPECT_DOUBLE_EQ(clip->x, -241) << "in two seconds";
  scripted_Player player(host_);
  ASSERT_TRUE(player.play_Through(intro));
  EXPECT_TRUE(level_->gfx_BG->visible);
  EXPECT_TRUE(level_->gfx_UI->visible);
  ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; }));
  EXPECT_EQ(level_->gfx_BG->x, -241);
  EXPECT_EQ(level_->gfx_BG->y, -40);
  // The player scrolls on from there within the map's bounds.
  const plat::Rect bounds = level_->level_Rect;
  EXPECT_LE(bounds.x, -241);
  EXPECT_LE(bounds.y, -40);
  player.press({400, 200});
  player.move({200, 100});
  player.release({200, 100});
  EXPECT_GE(level_->gfx_BG->x, bounds.x);
  EXPECT_GE(level_->gfx_BG->y, bounds.y);
  // The drag goes 200 to the left, so the map must really move from where the intro left it, not
  // merely stay inside the bounds.
  EXPECT_LT(level_->gfx_BG->x, -241);
}

}  // namespace
}  // namespace level_test
