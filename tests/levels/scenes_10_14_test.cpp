// The story scenes of levels 10, 11, 13 and 14: each intro's label actions once and in
// order, played through by butt_next alone; the map shown again at "showBG"; the skip rule
// of intros and wins; what the wins start and stop.
#include <gtest/gtest.h>

#include "battle/popups/popups_Ready_Go.h"
#include "levels_10_14_fixture.h"

namespace levels_10_14_test {
namespace {

// Two records of sound are used here: plays() lists the sounds started, while sound_Trace() also
// holds the stops, which the win test needs to tell when the level music ends.
class StoryScenes : public Levels10To14 {
 protected:
  std::vector<std::string> plays_Since(size_t from) const {
    std::vector<std::string> out;
    const auto all = plays();
    for (size_t i = from; i < all.size(); ++i) out.push_back(all[i].name);
    return out;
  }
  // The level won at once, from a visit that starts with the counters given.
  std::shared_ptr<levels::level_Scene> won(int n, int unlocked, scripted_Player& player) {
    // With the visit counter at the level itself, the unlock counter alone decides whether this is
    // a first win: n - 1 makes it one, n does not. Both are set before to_Play opens the level.
    profile_->levelUnlocked = unlocked;
    profile_->lastLevelVisited = n;
    party_Member(0, N::KIRZEMO, 20, A::BUBBLE);
    // Null stands for a level that never reached play as well as for a win that showed no scene;
    // the caller's one assertion covers both.
    if (!to_Play(n, player)) return nullptr;
    // Marked after the intro, because level 10's intro plays "gymMusic" and level 14's
    // "quarritMusic", the very songs their wins are checked for.
    winAt_ = sound_Trace().size();
    level_->currentWave->wave_Finished();
    host_.tick();
    return scene();
  }
  size_t winAt_ = 0;
};

TEST_F(StoryScenes, EachIntroPlaysItsLabelsOnceInOrderAndClosesByNextAlone) {
  struct Case {
    int n;
    std::vector<std::string> sounds;
  } cases[] = {
      {10,
       {"route4Music", "cry_015", "dravel_song", "regularHitSound", "dravel_song", "gymMusic", "cry_121",
        "regularHitSound"}},
      {11, {"gymMusic", "cry_150", "tavik_song"}},
      {13, {"jatrevoMusic"}},
      {14, {"quarritMusic", "cry_005", "cry_061", "team_skarra_music"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    renew_World();
    profile_->levelUnlocked = profile_->lastLevelVisited = c.n - 1;
    ASSERT_TRUE(open_Story(c.n));
    auto intro = scene();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->skip_Hidden()) << "a first visit";
    EXPECT_FALSE(level_->gfx_BG->visible);
    EXPECT_FALSE(level_->gfx_UI->visible);
    // Marked once the intro is open, so sounds started by the opening are left out of the
    // comparison.
    const size_t from = plays().size();
    scripted_Player player(host_);
    ASSERT_TRUE(player.play_Through(intro));
    // The whole list is compared, so a label action that ran twice fails just as a missing one
    // does.
    EXPECT_EQ(plays_Since(from), c.sounds);
    EXPECT_TRUE(level_->gfx_BG->visible);
    EXPECT_TRUE(level_->gfx_UI->visible);
    EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
    EXPECT_EQ(profile_->lastLevelVisited, c.n);
  }
}

TEST_F(StoryScenes, ShowBGShowsTheMapWhileTheIntroPlaysOn) {
  for (int n : {13, 14}) {
    SCOPED_TRACE(n);
    renew_World();
    ASSERT_TRUE(open_Story(n));
    auto intro = scene();
    auto clip = intro->scene_Clip();
    scripted_Player player(host_);
    // Each pass takes one page: wait for the clip to halt, check the map is still hidden, press
    // on. The wait is fatal, so a clip that runs 300 frames without halting ends the test.
    while (clip->current_label() != "showBG") {
      ASSERT_TRUE(player.wait_For(300, [&] { return !clip->is_playing(); }));
      EXPECT_FALSE(level_->gfx_BG->visible);
      ASSERT_TRUE(player.press_Button(clip.get(), "butt_next", 5));
      player.wait(1);
    }
    EXPECT_TRUE(level_->gfx_BG->visible);
    EXPECT_FALSE(level_->gfx_UI->visible) << "the HUD waits for the close";
    EXPECT_FALSE(intro->closed());
  }
}

TEST_F(StoryScenes, TheIntrosSkipRule) {
  struct Case {
    // Level 10 with 1 and 1 means visited 9 and unlocked 9, a first visit. One counter at the
    // level's number is enough to show the skip, and the 5 and 5 row checks that a larger distance
    // still hides it.
    int visitedBelow, unlockedBelow;  // how far below the level's number
    bool hidden;
  } rules[] = {{1, 1, true}, {0, 1, false}, {1, 0, false}, {5, 5, true}};
  for (int n : {10, 11, 13, 14}) {
    for (const auto& r : rules) {
      SCOPED_TRACE(testing::Message() << "level " << n << " visited " << n - r.visitedBelow << " unlocked "
                                      << n - r.unlockedBelow);
      renew_World();
      profile_->lastLevelVisited = n - r.visitedBelow;
      profile_->levelUnlocked = n - r.unlockedBelow;
      ASSERT_TRUE(open_Story(n));
      auto intro = scene();
      ASSERT_TRUE(intro);
      EXPECT_EQ(intro->skip_Hidden(), r.hidden);
      scripted_Player player(host_);
      auto skip = player.button(intro->scene_Clip().get(), "butt_skip");
      // The scene's flag and the button on the screen must agree.
      EXPECT_EQ(skip.has_value(), !r.hidden);
      if (!skip) continue;
      player.tap(*skip);
      EXPECT_TRUE(intro->closed());
      EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
    }
  }
}

TEST_F(StoryScenes, TheWinsSkipRuleWhatTheyStopAndWhereTheyLead) {
  struct Case {
    int n;
    bool trade;
    const char* song;
    const char* back;
  } cases[] = {{10, true, "gymMusic", "screen_Level_Select_Chapter_2"},
               {11, false, "victory_song", "screen_Level_Select_Chapter_2"},
               {13, false, "victory_song", "screen_Level_Select_Chapter_3"},
               {14, true, "quarritMusic", "screen_Level_Select_Chapter_3"}};
  for (const auto& c : cases) {
    for (bool first : {true, false}) {
      SCOPED_TRACE(testing::Message() << "level " << c.n << (first ? " first win" : " won before"));
      renew_World();
      scripted_Player player(host_);
      // The unlock starts at n - 1 or at n, yet must read n after the win: a first win raises it,
      // a repeat leaves it alone.
      auto s = won(c.n, first ? c.n - 1 : c.n, player);
      ASSERT_TRUE(s);
      EXPECT_EQ(profile_->levelUnlocked, c.n);
      EXPECT_FALSE(level_->levelPlaying);
      EXPECT_FALSE(level_->gfx_UI->visible);
      // A plain victory always offers the skip; a win with scene only after a first win.
      EXPECT_EQ(s->skip_Hidden(), c.trade && first);
      if (c.trade) {
        EXPECT_FALSE(level_->gfx_BG->visible);
        // The level music plays on until the scene's song starts.
        const auto trace = sound_Trace();
        EXPECT_NE(trace.back(), "stop_all");
        EXPECT_EQ(std::count(trace.begin() + static_cast<long>(winAt_), trace.end(), std::string(c.song)), 0);
      } else {
        // A plain victory starts its song at once, so after a single tick it is already the newest
        // entry.
        EXPECT_EQ(sound_Trace().back(), c.song);
      }
      if (first) {
        if (c.trade) play_Trade_Win(player, false);
        else ASSERT_TRUE(player.play_Through(s));
      } else {
        ASSERT_TRUE(player.press_Button(s->scene_Clip().get(), "butt_skip", 5));
      }
      EXPECT_TRUE(s->closed());
      EXPECT_TRUE(level_->levelEnded);
      EXPECT_EQ(current_Name(), c.back);
      // Counted only when the scene was played through, since a skipped trade win can close before
      // its song has begun.
      if (first) {
        const auto trace = sound_Trace();
        EXPECT_EQ(std::count(trace.begin() + static_cast<long>(winAt_), trace.end(), std::string(c.song)), 1)
            << "the song once";
      }
      EXPECT_EQ(sound_Trace().back(), "stop_all") << "closing stops every sound";
    }
  }
}

}  // namespace
}  // namespace levels_10_14_test
