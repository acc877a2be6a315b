// The scenes of levels 6 to 9: each first-visit intro and first-win scene played through by
// butt_next alone with every label's action once and in order, the skip rule, and level 7's
// win standing on a frozen field.
#include <gtest/gtest.h>

#include "battle/popups/popups_Ready_Go.h"
#include "chapter_2_fixture.h"
#include "levels/popups_Level_7.h"

namespace chapter2_test {
namespace {

using Trace = std::vector<std::string>;

// Adds a filtered view of the sound log to the chapter fixture. A test notes the log's length
// before the step it checks, then compares the slice recorded after it with an expected list.
class Chapter2Scenes : public Chapter2Test {
 protected:
  // The sounds from call number `from` on.
  Trace trace_From(size_t from) const {
    Trace all, out;
    size_t i = 0;
    // Calls of other kinds are left out of the trace but still counted, so `from` has to be a size
    // of calls(), not the length of an earlier trace.
    for (const auto& c : sound_->calls()) {
      if (i++ < from) continue;
      if (c.kind == plat::SoundCall::Kind::play) out.push_back(c.name);
      else if (c.kind == plat::SoundCall::Kind::stop_all) out.push_back("stop_all");
    }
    return out;
  }
};

// The sound trace stands in for the label actions: it is compared whole, so a sounding action that
// ran twice, was passed over or came out of order changes the list.
TEST_F(Chapter2Scenes, EachFirstVisitIntroPlaysThroughByNextAloneItsLabelsOnceAndInOrder) {
  struct Case {
    int level;
    bool mapHidden;
    Trace sounds;
  };
  const Case cases[] = {
      {6,
       false,
       {"stop_all", "team_skarra_music", "stop_all", "gymMusic", "stop_all", "battleGymMusic", "cry_095", "cry_015",
        "levelUpSound", "stop_all", "victory_gym_song", "cry_097", "stop_all", "gymMusic", "stop_all"}},
      {7, false, {"stop_all", "ulmarchForestSong", "cry_012", "cry_025", "cry_012", "cry_025"}},
      {8, true, {"stop_all", "gymMusic", "cry_041", "cry_025", "cry_041", "cry_095", "cry_041"}},
      {9,
       true,
       {"stop_all", "team_skarra_music", "stop_all", "rival_song", "stop_all", "tavik_song", "stop_all", "dravel_song",
        "cry_145", "stop_all", "dravel_song"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    renew_World();
    // Both counters have to be below the level for a first visit; either one at the level would
    // already offer the skip.
    profile_->levelUnlocked = profile_->lastLevelVisited = c.level - 1;
    // Taken after the world is renewed and before the level opens, so the sounds of the opening
    // itself, such as the leading stop_all, belong to the trace.
    const size_t from = sound_->calls().size();
    ASSERT_TRUE(open_Story(c.level));
    auto intro = scene();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->skip_Hidden()) << "a first visit cannot skip";
    scripted_Player player(host_);
    host_.tick();
    EXPECT_FALSE(level_->gfx_UI->visible);
    // The HUD is hidden under all four intros, the map only under those of levels 8 and 9; both
    // must be back once the countdown stands.
    EXPECT_EQ(level_->gfx_BG->visible, !c.mapHidden);
    ASSERT_TRUE(player.play_Through(intro));
    EXPECT_EQ(trace_From(from), c.sounds);
    EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup)) << "closing starts the countdown";
    EXPECT_TRUE(level_->gfx_UI->visible);
    EXPECT_TRUE(level_->gfx_BG->visible);
    // It was set to one less before the level opened, so the visit has been counted by the time
    // the intro is closed.
    EXPECT_EQ(profile_->lastLevelVisited, c.level);
  }
}

// Each win is forced by ending the wave script by hand, and the scene is then played to the
// level's end. Level 7 is the odd one: no skip on a first win, no pause, a hidden map and a longer
// trace.
TEST_F(Chapter2Scenes, EachFirstWinPlaysThroughByNextAloneAndEndsTheLevel) {
  struct Case {
    int level;
    bool skipHidden, paused, mapHidden;
    Trace sounds;  // from the win on, to the level's end
  };
  const Trace plain = {"stop_all", "stop_all", "victory_song", "stop_all"};
  const Case cases[] = {
      {6, false, true, false, plain},
      {7,
       true,
       false,
       true,
       {"stop_all", "stop_all", "ulmarchForestSong", "stop_all", "battleWildMusic", "cry_019", "cry_025", "stop_all",
        "victory_song", "stop_all"}},
      {8, false, true, false, plain},
      {9, false, true, false, plain},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    renew_World();
    scripted_Player player(host_);
    start(c.level, player);
    // The first enemy is due only 4000 ms after the countdown, so the field is still empty and the
    // next tick can open the win scene.
    level_->currentWave->wave_Finished();
    // Read after the intro and countdown but before the tick that opens the win, which keeps their
    // sounds out and the win's first stop_all in.
    const size_t from = sound_->calls().size();
    host_.tick();
    auto win = scene();
    ASSERT_TRUE(win);
    // `start` left the counter at level - 1, so the win raises it when the scene opens, not when
    // it is closed.
    EXPECT_EQ(profile_->levelUnlocked, c.level);
    EXPECT_EQ(win->skip_Hidden(), c.skipHidden);
    EXPECT_EQ(level_->levelPlaying, !c.paused);
    EXPECT_FALSE(level_->gfx_UI->visible);
    EXPECT_EQ(level_->gfx_BG->visible, !c.mapHidden);
    ASSERT_TRUE(player.play_Through(win));
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(trace_From(from), c.sounds);
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_2");
  }
}

// A story intro offers butt_skip unless both counters are below the level; level 7's win
// offers it once the level had been won before; the plain victories always offer it.
TEST_F(Chapter2Scenes, TheSkipRule) {
  struct Case {
    int level, lastVisited, unlocked;
    bool hidden;
  };
  std::vector<Case> cases;
  // For level 7 the pairs of visited and unlocked are 6/6 hidden, 7/6 offered, 6/7 offered and 0/0
  // hidden: one counter at the level is enough.
  for (int n = 6; n <= 9; ++n) {
    cases.push_back({n, n - 1, n - 1, true});
    cases.push_back({n, n, n - 1, false});
    cases.push_back({n, n - 1, n, false});
    cases.push_back({n, 0, 0, true});
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " visited " << c.lastVisited << " unlocked "
                                    << c.unlocked);
    renew_World();
    profile_->lastLevelVisited = c.lastVisited;
    profile_->levelUnlocked = c.unlocked;
    ASSERT_TRUE(open_Story(c.level));
    auto intro = scene();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->skip_Hidden(), c.hidden);
    host_.tick();
    scripted_Player player(host_);
    // The scene's own answer and the button found on its clip are checked separately, since a
    // player can only use the second.
    auto at = player.button(intro->scene_Clip().get(), "butt_skip");
    EXPECT_EQ(at.has_value(), !c.hidden);
    if (at) {
      player.tap(*at);
      EXPECT_TRUE(intro->closed());
      EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
    }
  }
  struct Win {
    int level, unlockedBefore;
    bool hidden;
  };
  const Win wins[] = {{7, 6, true}, {7, 0, true}, {7, 7, false}, {7, 9, false},
                      {6, 5, false}, {8, 7, false}, {9, 8, false}};
  for (const auto& w : wins) {
    SCOPED_TRACE(testing::Message() << "win of level " << w.level << " unlocked before " << w.unlockedBefore);
    renew_World();
    scripted_Player player(host_);
    start(w.level, player);
    // Has to come after `start`, which writes level - 1 here, and before the tick that opens the
    // win, which raises the counter.
    profile_->levelUnlocked = w.unlockedBefore;
    level_->currentWave->wave_Finished();
    host_.tick();
    auto win = scene();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->skip_Hidden(), w.hidden);
    host_.tick();
    auto at = player.button(win->scene_Clip().get(), "butt_skip");
    EXPECT_EQ(at.has_value(), !w.hidden);
    if (at) {
      player.tap(*at);
      EXPECT_TRUE(level_->levelEnded);
      EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_2");
    }
  }
}

// Level 7's win does not pause: the level still counts as playing, but with the scene as its
// popup nothing on the field moves and no timer of the destroyed script fires.
TEST_F(Chapter2Scenes, Level7sWinStandsOnAFrozenField) {
  scripted_Player player(host_);
  start(7, player);
  // Kept in a pointer of its own because the script is still read and asked for a record after the
  // win has ended it.
  auto script = level_->currentWave;
  ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); }));
  auto walker = level_->enemyList[0];
  // The wait shows the script was really spawning; the enemy is then taken off because a win needs
  // an empty field.
  level_->remove_Enemy(walker);
  script->wave_Finished();
  host_.tick();
  auto win = std::dynamic_pointer_cast<popups_Level_7_Win>(level_->currentPopup);
  ASSERT_TRUE(win);
  EXPECT_TRUE(level_->levelPlaying) << "the win scene does not toggle the pause";
  EXPECT_TRUE(level_->field_Still());
  EXPECT_EQ(script->time, nullptr);
  // A creature on the field under the scene stays where it is, and no enemy comes.
  auto record = script->get_Zorv_Profile();
  // Added by hand, as the ended script sends nobody; without a creature on the field there would
  // be nothing to see standing still.
  auto standing = level_->add_Enemy_Zorv(record);
  ASSERT_TRUE(standing);
  const double x = standing->x, y = standing->y;
  const size_t enemies = level_->enemyList.size();
  auto clip = win->scene_Clip();
  const int frame = clip->current_frame();
  host_.ticks(200);
  EXPECT_EQ(standing->x, x);
  EXPECT_EQ(standing->y, y);
  EXPECT_EQ(level_->enemyList.size(), enemies);
  // Shows that the 200 ticks did run, so the unchanged position and enemy count come from the
  // frozen field and not from an idle host.
  EXPECT_NE(clip->current_frame(), frame) << "the scene itself plays on";
  EXPECT_EQ(level_->currentPopup, win);
}

}  // namespace
}  // namespace chapter2_test
