// The four scene shapes on clips of the test's own: the skip rule, the buttons by name, the
// closings, and a broken clip that must still let the player out.
#include <gtest/gtest.h>

#include "battle/popups/popups_Ready_Go.h"
#include "level1_fixture.h"
#include "levels/level_scene.h"
#include "scripted_player.h"

namespace level1_test {
namespace {

// Clips cut down to what each test needs. lvtest_story halts on frame 9 and has butt_close only
// from frame 10, so butt_next must come first. lvtest_plain keeps butt_end inside a child, so
// finding it by name means searching below the top level. lvtest_stuck has its skip set invisible
// and no other way out, and lvtest_bare has no button at all.
const char* kScenes = R"({"clips": {
  "lvtest_button": {"look": {"shapes": [{"shape": "rect", "x": -30, "y": -15, "w": 60, "h": 30, "fill": "#3a7bd5"}]}},
  "lvtest_story": {"frames": 20, "labels": {"1": "page_1", "10": "page_2", "20": "end_intro"},
    "actions": {"9": "stop"},
    "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#202020"}]},
    "children": [{"name": "butt_next", "clip": "lvtest_button", "x": 700, "y": 440},
                 {"name": "butt_close", "clip": "lvtest_button", "x": 100, "y": 440, "from": 10},
                 {"name": "butt_skip", "clip": "lvtest_button", "x": 740, "y": 30}]},
  "lvtest_plain": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#202020"}]},
    "children": [{"name": "actual", "def": {"children": [{"name": "butt_end", "clip": "lvtest_button", "x": 400, "y": 300}]}},
                 {"name": "butt_skip", "clip": "lvtest_button", "x": 740, "y": 30}]},
  "lvtest_stuck": {"frames": 5, "actions": {"5": "stop"},
    "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#202020"}]},
    "children": [{"name": "butt_next", "clip": "lvtest_button", "x": 700, "y": 440},
                 {"name": "butt_skip", "clip": "lvtest_button", "x": 740, "y": 30, "visible": false}]},
  "lvtest_bare": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#202020"}]}}
}})";

// Shows a scene over an opened level 1, so that a test picks the scene class and clip itself and
// does not depend on the game's own story clips.
class Scenes : public Level1Test {
 protected:
  // The fixture's constructor runs before its SetUp, so the clips are known before a test shows
  // one. ADD_FAILURE is used because googletest's fatal assertions cannot be used in a
  // constructor.
  Scenes() {
    if (!plat::assets().load_text(kScenes, "scene test manifest")) ADD_FAILURE() << "the test clips do not load";
  }
  std::shared_ptr<screen_Level> level() { return std::static_pointer_cast<screen_Level>(level_); }
  // Level 1 with its pages put away, and the scene shown in their place.
  template <class S, class... A>
  std::shared_ptr<S> show(A&&... args) {
    if (!open_Level()) return nullptr;
    // Held in a local so that the popup stays alive while it is being removed; it has to go before
    // the scene is added in its place.
    auto pages = level_->currentPopup;
    level_->remove_Popup(pages);
    auto scene = make_popup<S>(level(), std::forward<A>(args)...);
    level_->add_Popup(scene);
    return scene;
  }
  // False for a button that is set invisible and for one not yet on the current frame, such as
  // butt_close before frame 10.
  bool drawn(const std::shared_ptr<levels::level_Scene>& s, const char* button) {
    return scripted_Player::button(s->scene_Clip().get(), button).has_value();
  }
};

TEST(SkipRule, FirstVisitsAndFirstWins) {
  // The rule on a bare profile, with no level open. A visit is a first one only while both
  // counters are below the level: 1 and 1 against 2 is, 1 and 2 against 2 is not, because the
  // level was already entered once.
  struct Visit {
    int unlocked, visited, level;
    bool first;
  } visits[] = {
      {2, 1, 2, false},  // won before: skip shown
      {1, 1, 2, true},   // never played: hidden
      {1, 2, 2, false},  // a second visit after a loss: shown
      {0, 0, 1, true},
      {5, 5, 1, false},
  };
  for (const auto& v : visits) {
    profile p(nullptr, 1);
    p.levelUnlocked = v.unlocked;
    p.lastLevelVisited = v.visited;
    EXPECT_EQ(levels::first_Visit(p, v.level), v.first) << v.unlocked << " " << v.visited;
  }
  // The unlock counter comes first, the level second: a win is a first one while the counter is
  // below the level, so equal (2, 2) and above (9, 2) both fail.
  EXPECT_TRUE(levels::first_Win(1, 2));
  EXPECT_FALSE(levels::first_Win(2, 2));
  EXPECT_FALSE(levels::first_Win(9, 2));
}

TEST_F(Scenes, AStoryIntroHidesItsSkipOnAFirstVisitAndStartsTheLevel) {
  profile_->levelUnlocked = 1;
  profile_->lastLevelVisited = 1;
  auto intro = show<levels::scene_Story_Intro>("lvtest_story", 2, true);
  ASSERT_TRUE(intro);
  scripted_Player player(host_);
  host_.tick();
  EXPECT_TRUE(intro->skip_Hidden());
  EXPECT_FALSE(drawn(intro, "butt_skip"));
  EXPECT_FALSE(level_->gfx_UI->visible);
  EXPECT_FALSE(level_->gfx_BG->visible);
  // The clip plays from frame 1 to its stop on frame 9, well inside the 30 frames allowed.
  // butt_close starts on frame 10, so it must not be drawn yet.
  ASSERT_TRUE(player.wait_For(30, [&] { return !intro->scene_Clip()->is_playing(); }));
  EXPECT_FALSE(drawn(intro, "butt_close"));
  // The press carries the clip past its stop to the frames that hold butt_close, without which the
  // next press would find no button.
  ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), "butt_next"));
  ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), "butt_close", 5));
  EXPECT_TRUE(intro->closed());
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
  EXPECT_TRUE(level_->gfx_UI->visible);
  EXPECT_TRUE(level_->gfx_BG->visible);
}

TEST_F(Scenes, AStoryIntroClosesOnItsLabelAndOffersSkipOnALaterVisit) {
  // Unlocked 2 for level 2 is enough to count as a later visit, whatever the visit counter holds.
  profile_->levelUnlocked = 2;
  auto intro = show<levels::scene_Story_Intro>("lvtest_story", 2, false, std::vector<std::string>{"end_intro"});
  ASSERT_TRUE(intro);
  host_.tick();
  EXPECT_FALSE(intro->skip_Hidden());
  EXPECT_TRUE(drawn(intro, "butt_skip"));
  // Jumps over the stop on frame 9 and lets the clip play from 19 into 20, the frame labelled
  // "end_intro"; no button is pressed, so only the label can close the scene.
  intro->scene_Clip()->goto_and_play(19);
  host_.ticks(2);
  EXPECT_TRUE(intro->closed()) << "\"end_intro\" closes it";
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
}

TEST_F(Scenes, PlainScenesCloseOnEndOrSkip) {
  struct Case {
    bool victory;
    const char* button;
  } cases[] = {{true, "butt_end"}, {true, "butt_skip"}, {false, "butt_end"}, {false, "butt_skip"}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.victory ? "victory " : "intro ") + k.button);
    tear_Down_World();
    // A new recorder between the two worlds, so that the song found below was started by this case
    // and not by the one before.
    sound_ = std::make_shared<plat::RecordingSound>();
    set_Up_World(19);
    // Held by the base class, so that the checks on the HUD, the song and the press serve both
    // kinds of scene.
    std::shared_ptr<levels::level_Scene> scene;
    if (k.victory) scene = show<levels::scene_Plain_Victory>("lvtest_plain", "rival_song");
    else scene = show<levels::scene_Plain_Intro>("lvtest_plain", "rival_song");
    ASSERT_TRUE(scene);
    EXPECT_FALSE(level_->gfx_UI->visible);
    ASSERT_FALSE(plays().empty());
    EXPECT_EQ(plays().back().name, "rival_song");
    scripted_Player player(host_);
    ASSERT_TRUE(player.press_Button(scene->scene_Clip().get(), k.button));
    EXPECT_TRUE(scene->closed());
    // The same press ends the level after a victory but brings the map's HUD and the countdown
    // after an intro.
    if (k.victory) {
      EXPECT_TRUE(level_->levelEnded);
    } else {
      EXPECT_TRUE(level_->gfx_UI->visible);
      EXPECT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(level_->currentPopup));
    }
  }
}

TEST_F(Scenes, AClipWithNoWayToCloseStillLetsThePlayerOut) {
  // Neither "end" nor butt_end: the skip is shown, on a first win too.
  auto win = show<levels::scene_Win_With_Scene>("lvtest_stuck", 1, 0, "butt_end", std::vector<std::string>{"end"});
  ASSERT_TRUE(win);
  // The clip itself sets butt_skip invisible, so the press below can only land if the scene turned
  // the button on; the log line shows that it noticed the missing way out.
  EXPECT_TRUE(log_.contains("butt_skip is shown"));
  EXPECT_FALSE(win->skip_Hidden());
  host_.tick();
  scripted_Player player(host_);
  ASSERT_TRUE(player.press_Button(win->scene_Clip().get(), "butt_skip"));
  EXPECT_TRUE(level_->levelEnded);

  // Without even a skip button, any press closes it.
  tear_Down_World();
  set_Up_World(19);
  auto bare = show<levels::scene_Win_With_Scene>("lvtest_bare", 1, 0);
  ASSERT_TRUE(bare);
  EXPECT_TRUE(log_.contains("any press closes it"));
  scripted_Player again(host_);
  // The middle of the 800 by 480 stage, where this clip has only its background.
  again.tap({400, 240});
  EXPECT_TRUE(level_->levelEnded);
}

}  // namespace
}  // namespace level1_test
