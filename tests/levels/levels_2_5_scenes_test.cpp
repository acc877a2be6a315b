// The scenes and the ways into levels 2 to 5: each first-visit intro and first-win scene
// played through without the skip, its label actions once and in order; the skip rule; the
// way from the chapter-1 cards through the party selection; the maps of the catalogue rows.
#include <gtest/gtest.h>

#include "host/asset_check.h"
#include "levels/level_catalogue.h"
#include "levels/level_scene.h"
#include "platform/assets.h"
#include "platform/text_field.h"
#include "screens/screen_Level_Select_Chapter.h"
#include "screens/screen_Party_Select.h"
#include "story_level_fixture.h"

namespace level_test {
namespace {

using Trace = std::vector<std::string>;

// Fixture for the scene tests. The tests rebuild the world with renew_World(19) for each case and
// then set the profile, because the scenes read its counters when the level opens. The helpers
// read level_ afresh at each call, so they follow whichever level was opened last.
class Levels2To5 : public StoryLevelTest {
 protected:
  // Null both when no popup is up and when the popup is of another kind, such as the countdown, so
  // callers assert on the result before using it.
  std::shared_ptr<levels::level_Scene> scene() const {
    return std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup);
  }
  // The sounds since the mark, up to the scene's close.
  Trace since(size_t mark) const {
    Trace t = sound_Trace();
    // The mark is clamped to the trace's length: a mark of 7 on a trace of 5 gives an empty trace,
    // not an iterator past the end.
    return Trace(t.begin() + static_cast<long>(std::min(mark, t.size())), t.end());
  }
  // The script finished and the field clear: the win shows on the next frame.
  void win_Now() {
    level_->currentWave->wave_Finished();
    clear_Field();
    // The tick belongs here because callers ask for scene() straight after and expect the win to
    // be up.
    host_.tick();
  }
};

TEST_F(Levels2To5, FirstScenesArePlayedThroughByNextAloneWithEachLabelOnceInOrder) {
  // The trace holds stops among the sound names, so the lists below also fix where the music is
  // cut between two songs.
  const std::string S = "stop_all";
  struct Case {
    int number;
    Trace intro, win;  // up to the close
    // Differs by level even on a first win: levels 2 and 3 hold the skip back, levels 4 and 5
    // offer it.
    bool winSkipHidden;
  } cases[] = {
      {2, {S, "team_skarra_music", S, "rival_song", "cry_016", "cry_016", "cry_016", "cry_096"},
       {S, "cry_016", "cry_096", "cry_096", S, "superEffectiveSound"}, true},
      {3, {S, "cityMusic", S, "route2Music", "cry_016", "cry_019", "cry_019", S}, {S, "cry_016", "cry_019"}, true},
      {4,
       {S, "ulmarchForestSong", "cry_025", S, "trainerEncounterSong", "cry_015", S, "ulmarchForestSong", "cry_025",
        "cry_015", "cry_015", "cry_015"},
       {S, S, "victory_song"}, false},
      {5, {S, "team_skarra_music", S, "gymMusic", "cry_095", "cry_150", "cry_150", S}, {S, S, "victory_gym_song"},
       false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.number);
    renew_World(19);
    // Both counters one below the level make it a first visit; level 2 runs with 1 and 1.
    profile_->levelUnlocked = k.number - 1;
    profile_->lastLevelVisited = k.number - 1;
    profile_->myName = "Ann";
    party_Member(0, finder_Name_Cost::KARURK, 30);
    scripted_Player player(host_);
    // Marked before the level opens, so that sounds started by the opening itself are counted.
    const size_t opened = sound_Trace().size();
    ASSERT_TRUE(open_Story(k.number));
    auto intro = scene();
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->skip_Hidden()) << "a first visit";
    EXPECT_FALSE(player.button(intro->scene_Clip().get(), "butt_skip"));
    Trace heard;
    ASSERT_TRUE(player.play_Through(intro));
    heard = since(opened);
    // Cut to the expected length so that order and length fail separately. Level 2's intro expects
    // 8 entries: a ninth passes the first comparison and fails the size check after it.
    heard.resize(std::min(heard.size(), k.intro.size()));
    EXPECT_EQ(heard, k.intro);
    EXPECT_EQ(since(opened).size(), k.intro.size()) << "nothing more up to the countdown";
    if (k.number == 5) {
      // The field must show the profile's name with three dots added. The clip is still readable
      // here because intro keeps the closed scene alive.
      auto* name = intro->scene_Clip()->find_as<plat::TextField>("your_name");
      ASSERT_TRUE(name);
      EXPECT_EQ(name->text, "Ann...");
    }
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; }));

    // A fresh mark, taken before the win, keeps the intro's and countdown's sounds out of the
    // win's list.
    const size_t shown = sound_Trace().size();
    win_Now();
    auto win = scene();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->skip_Hidden(), k.winSkipHidden);
    ASSERT_TRUE(player.play_Through(win));
    Trace won = since(shown);
    // Fatal, because the next line steps k.win.size() entries into the trace and would run past
    // the end of a shorter one. Only that opening part is compared, since leaving for the chapter
    // screen may add sounds.
    ASSERT_GE(won.size(), k.win.size());
    EXPECT_EQ(Trace(won.begin(), won.begin() + static_cast<long>(k.win.size())), k.win);
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  }
}

TEST_F(Levels2To5, TheSkipRule) {
  // An intro hides its skip only when both counters are below the level's number: 2 with 1 and 1
  // hides it, while 2 with 1 and 2, a return after a loss, shows it. A win looks at the unlock
  // alone, and only at levels 2 and 3; at levels 4 and 5 its skip is shown in every row.
  struct Case {
    int number, unlocked, visited;
    bool introSkipHidden, winSkipHidden;
  } cases[] = {
      {2, 1, 1, true, true},   {2, 1, 2, false, true},   {2, 2, 2, false, false},
      {3, 2, 2, true, true},   {3, 3, 3, false, false},  {4, 3, 3, true, false},
      {4, 4, 4, false, false}, {5, 4, 4, true, false},   {5, 4, 5, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.number) + " " + std::to_string(k.unlocked) + " " + std::to_string(k.visited));
    renew_World(19);
    profile_->levelUnlocked = k.unlocked;
    profile_->lastLevelVisited = k.visited;
    ASSERT_TRUE(open_Story(k.number));
    auto intro = scene();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->skip_Hidden(), k.introSkipHidden);
    scripted_Player player(host_);
    // Each intro is left by the way open to the player, and both ways must end in the same state:
    // map and HUD visible, level 4's map at its starting position.
    if (k.introSkipHidden) {
      ASSERT_TRUE(player.play_Through(intro));
    } else {
      ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), "butt_skip"));
      EXPECT_TRUE(intro->closed());
    }
    EXPECT_TRUE(level_->gfx_BG->visible);
    EXPECT_TRUE(level_->gfx_UI->visible);
    if (k.number == 4) {
      EXPECT_EQ(level_->gfx_BG->x, -241);
      EXPECT_EQ(level_->gfx_BG->y, -40);
    }
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; }));
    win_Now();
    auto win = scene();
    ASSERT_TRUE(win);
    EXPECT_EQ(win->skip_Hidden(), k.winSkipHidden);
    if (!k.winSkipHidden) {
      // An allowed skip need not be on the screen from the win's first frame, so the button is
      // given up to 90 frames to appear.
      ASSERT_TRUE(player.wait_For(90, [&] { return player.button(win->scene_Clip().get(), "butt_skip").has_value(); }));
      ASSERT_TRUE(player.press_Button(win->scene_Clip().get(), "butt_skip"));
      EXPECT_TRUE(level_->levelEnded);
    }
  }
}

TEST_F(Levels2To5, FromTheChapterCardThroughThePartysStartButtonToTheIntro) {
  for (int number = 2; number <= 5; ++number) {
    SCOPED_TRACE(number);
    renew_World(19);
    // Asked for before the chapter screen is made, so that the card's tap leads to a real
    // screen_Party_Select, as the cast below demands.
    use_Real_Selection();
    profile_->levelUnlocked = number - 1;
    party_Member(0, finder_Name_Cost::KARURK, 30);
    auto chapter = std::dynamic_pointer_cast<screen_Level_Select_Chapter_1>(
        screen_factory::make("screen_Level_Select_Chapter_1", profile_, root_));
    ASSERT_TRUE(chapter);
    root_->send_Msg(Msg("change_Screen", chapter));
    scripted_Player player(host_);
    auto card = scripted_Player::centre(chapter->card(number));
    ASSERT_TRUE(card);
    player.tap(*card);
    auto party = std::dynamic_pointer_cast<screen_Party_Select>(current());
    ASSERT_TRUE(party) << "the card leads to the party selection";
    EXPECT_EQ(party->currentLevel, number);
    ASSERT_TRUE(player.press_Button(party->gfx_BG.get(), "start_butt"));
    // No open_Story call has set level_ on this route, and scene() reads it, so it is pointed at
    // the screen the start button brought up.
    level_ = std::dynamic_pointer_cast<screen_Level>(current());
    ASSERT_TRUE(level_);
    EXPECT_EQ(level_->get_Level_Num(), number);
    auto intro = scene();
    ASSERT_TRUE(intro);
    EXPECT_EQ(intro->scene_Clip()->asset_name(), "movie_scene_Intro_" + std::to_string(number));
  }
}

TEST_F(Levels2To5, TheMapsHoldTheirCandiesPathsAndSpotsAndNothingNamedIsMissing) {
  struct Case {
    int number;
    // One path to a character, matched against the second character of the walk points' names:
    // "p234" asks level 4 for four paths, p, 2, 3 and 4.
    std::string paths;
    // Spots that must carry the plain name, "spot_2" and "spot_5" at level 3, and not the "_rock"
    // one.
    std::vector<int> plainSpots;
  } cases[] = {{2, "p", {}}, {3, "p", {2, 5}}, {4, "p234", {}}, {5, "p2", {}}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.number);
    renew_World(19);
    const auto* row = levels::find_Level(levels::level_Kind::story, k.number);
    ASSERT_TRUE(row);
    auto def = plat::assets().def(row->mapClip);
    ASSERT_TRUE(def);
    EXPECT_TRUE(host::check_level_map(std::string(row->mapClip), *def).empty());
    // Emptied before the level opens, so that the missing-asset messages sought at the end can
    // only come from this level's run.
    log_.clear();
    // Unlocked up to the level itself, which makes the intro offer the skip pressed further down.
    profile_->levelUnlocked = k.number;
    ASSERT_TRUE(open_Story(k.number));
    EXPECT_EQ(level_->candyList.size(), static_cast<size_t>(row->candies));
    EXPECT_EQ(level_->get_Total_Candy(), row->candies);
    for (char p : k.paths) {
      bool found = false;
      for (const auto& w : level_->walkPointList) found = found || w->name[1] == p;
      EXPECT_TRUE(found) << "path " << p;
    }
    int plain = 0, rock = 0;
    for (const auto& s : level_->spotList) (s->gfx->name.ends_with("_rock") ? rock : plain)++;
    // Level 3 needs at least 6 + 2 = 8 plain spots: six for the party and the two listed.
    EXPECT_GE(plain, 6 + static_cast<int>(k.plainSpots.size())) << "a full party, beside the computer towers";
    EXPECT_GE(rock, 1);
    for (int n : k.plainSpots) EXPECT_EQ(level_->get_Spot(n)->gfx->name, "spot_" + std::to_string(n));
    // The ground, from the map's origin, covers the stage at every corner of the scroll bounds.
    const plat::Rect b = static_cast<const plat::DisplayObject&>(*level_->gfx_BG).own_bounds();
    EXPECT_LE(b.x, 0);
    EXPECT_LE(b.y, 0);
    EXPECT_GE(b.x + b.w, 800);
    EXPECT_GE(b.y + b.h, 480);
    // The whole level, scenes and all, names only what the pack has.
    scripted_Player player(host_);
    ASSERT_TRUE(player.press_Button(scene()->scene_Clip().get(), "butt_skip"));
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; }));
    // 600 ticks of play give the waves time to call for their clips and sounds before the log is
    // read.
    host_.ticks(30 * 20);
    win_Now();
    ASSERT_TRUE(scene());
    host_.ticks(60);
    EXPECT_FALSE(log_.contains("assets: no clip")) << k.number;
    EXPECT_FALSE(log_.contains("no sound asset")) << k.number;
    for (const auto& c : sound_->calls_of(plat::SoundCall::Kind::create)) EXPECT_TRUE(c.ok) << c.name;
  }
}

}  // namespace
}  // namespace level_test
