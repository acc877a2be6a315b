// Scenario tests of a whole level: intro, countdown, the wave script on its pausable timer,
// pause and resume on a frozen field, the end checks, the back key and leaving.
#include <gtest/gtest.h>

#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/effects/effects_animations.h"
#include "battle/field/spot.h"
#include "data/stored_login.h"
#include "level_fixture.h"
#include "platform/clip_pool.h"
#include "platform/text_field.h"

namespace level_test {
namespace {

// Reads the HUD's wave line. A level without a HUD, or a HUD without that field, gives "?", so a
// comparison fails with readable text instead of a null dereference.
std::string wave_Text(const screen_Level& l) {
  auto* t = l.gfx_UI ? l.gfx_UI->child_as<plat::TextField>("waveInfo") : nullptr;
  return t ? t->text : "?";
}

// Walks the opening in order: the intro is open from the start, a tap closes it and brings the
// countdown, and the countdown's end starts play, script and music together. The visit is recorded
// in the profile when the intro closes, not when the level is made.
TEST_F(LevelTest, IntroThenCountdownThenPlayWithMusicAndTheFirstWave) {
  auto l = make_Level();
  EXPECT_EQ(current(), l);
  ASSERT_TRUE(std::dynamic_pointer_cast<test_Intro>(l->currentPopup)) << "the default intro is open";
  EXPECT_FALSE(l->levelPlaying);
  EXPECT_FALSE(l->gfx_UI->child("audio_butt")->visible);
  EXPECT_FALSE(l->gfx_BG->child("hl_spot")->visible);
  // Frames that pass over the open intro must not start the script or count as a visit.
  host_.ticks(5);
  EXPECT_EQ(l->currentWave, nullptr);
  EXPECT_EQ(profile_->lastLevelVisited, 0);

  host_.tap(400, 240);
  auto ready = std::dynamic_pointer_cast<popups_Ready_Go>(l->currentPopup);
  ASSERT_TRUE(ready) << "closing the intro shows the countdown";
  EXPECT_EQ(profile_->lastLevelVisited, 1);
  EXPECT_EQ(ready->gfx->x, 400);
  EXPECT_EQ(ready->gfx->y, 145);
  host_.tap(400, 240);
  EXPECT_EQ(l->currentPopup, ready) << "presses on the countdown do nothing";

  int frames = 0;
  // The limit of 60 turns a countdown that never ends into a failed count rather than an endless
  // loop. The checks stand before the tick, so they look at each frame that play has not yet
  // reached.
  while (!l->levelPlaying && frames < 60) {
    EXPECT_EQ(l->currentWave, nullptr);
    EXPECT_TRUE(plays().empty()) << "no music before the countdown's end";
    host_.tick();
    ++frames;
  }
  // Made between frames on its first frame, the clip stands at "end" (frame 40) 39 frames on.
  EXPECT_EQ(frames, 39) << "play starts in the frame the countdown reaches \"end\"";
  EXPECT_EQ(ready->gfx->current_label(), "end");
  EXPECT_EQ(l->currentPopup, nullptr);
  ASSERT_TRUE(script());
  EXPECT_EQ(wave_Text(*l), "Wave 1 of 2");
  ASSERT_EQ(plays().size(), 1u);
  EXPECT_EQ(plays()[0].name, "battleWildMusic");
  EXPECT_EQ(plays()[0].loops, 10);
  EXPECT_EQ(plays()[0].start_ms, 0);
}

// Follows a level to its win. The win needs both a finished script and an empty field, so the test
// finishes the script first and then takes the enemies away in two steps, with a check between
// them.
TEST_F(LevelTest, TheScriptSendsItsEnemiesOnTimeAndTheLevelIsWonOnceTheFieldIsEmpty) {
  auto l = playing_Level();
  const int64_t start = now();
  ASSERT_TRUE(host_.run_until(400, [&] { return script()->ticks.size() == 3; }));
  auto s = script();
  // Every tick lands on the first frame at or after it is due.
  const int64_t frame = 34;
  EXPECT_GE(s->ticks[0], start + 4000);
  EXPECT_LT(s->ticks[0], start + 4000 + frame);
  EXPECT_GE(s->ticks[1] - start, 5000);
  EXPECT_LT(s->ticks[1] - start, 5000 + frame);
  EXPECT_GE(s->ticks[2] - start, 9000);
  EXPECT_LT(s->ticks[2] - start, 9000 + frame);
  EXPECT_EQ(wave_Text(*l), "Wave 2 of 2");
  EXPECT_TRUE(s->finished);
  EXPECT_EQ(s->time, nullptr) << "a finished script has no timer";
  EXPECT_EQ(l->enemyList.size(), 3u);

  // Still walking: nothing ends.
  host_.ticks(5);
  EXPECT_EQ(l->currentPopup, nullptr);
  // Taken before any enemy leaves, so that the later comparison shows at least one new flush on
  // the way to the win.
  const int flushes = store_->flush_count();
  auto last = l->enemyList.back();
  // The loop runs over a copy because the messages take enemies out of enemyList, which would
  // upset iterators into the list itself. The last enemy is held back to show that one walker is
  // enough to keep the level open.
  for (auto e : std::vector(l->enemyList.begin(), l->enemyList.end() - 1)) l->send_Msg(Msg("fainted", e));
  host_.tick();
  EXPECT_EQ(l->currentPopup, nullptr);
  l->send_Msg(Msg("escape", last));
  // Checked after the escape as well as the faints: 50 to begin with plus 12 for each of two
  // faints makes 74, so the enemy that escaped paid nothing.
  EXPECT_EQ(profile_->money, 50 + 24) << "two faints paid";
  host_.tick();
  ASSERT_TRUE(std::dynamic_pointer_cast<test_Win>(l->currentPopup)) << "the frame after the last one left";
  EXPECT_EQ(profile_->levelUnlocked, 1);
  EXPECT_GT(store_->flush_count(), flushes) << "saved before the win shows";
  EXPECT_FALSE(l->levelPlaying);

  host_.tap(400, 240);
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  EXPECT_EQ(std::static_pointer_cast<stand_In>(current())->slot, profile_);
}

// wave_Gone counts calls on the script, one for each frame the field is empty. Ten frames at the
// start are well short of the first enemy at 4000 ms, and four frames after the escape are well
// short of the next one a second later, so the field stays empty while the calls are counted.
TEST_F(LevelTest, WaveGoneIsCalledOnEveryFrameOfAnEmptyFieldOnceAnEnemyHasBeen) {
  auto l = playing_Level();
  host_.ticks(10);
  EXPECT_EQ(script()->gone, 0) << "not before the first enemy";
  ASSERT_TRUE(host_.run_until(200, [&] { return !l->enemyList.empty(); }));
  l->send_Msg(Msg("escape", l->enemyList[0]));
  host_.ticks(4);
  EXPECT_EQ(script()->gone, 4);
}

// Pausing must keep the unspent part of the timer's period. With the first enemy at T, 17 frames
// bring the pause to about T + 567, leaving about 433 ms. After 90 frames of pause the second
// enemy is due about 433 ms after the resume, not at once and not after a fresh 1000 ms.
TEST_F(LevelTest, PausedAtAnArbitraryMomentTheFieldStandsAndTheNextEnemyComesAfterExactlyTheRest) {
  auto l = playing_Level();
  auto tower = place(1);
  tower->disabled = true;  // it counts its cooldown but strikes nobody
  ASSERT_TRUE(host_.run_until(200, [&] { return l->enemyList.size() == 1; }));
  // Started well above zero, so that a cooldown still counting during the pause would show as a
  // changed number.
  tower->currentCoolDown = 50;
  auto s = script();
  auto enemy = l->enemyList[0];
  auto mark = plat::assets().make_clip("test_looping");
  // Hung on the enemy rather than on the map, so it has to stop with the creature although nothing
  // pauses this clip by itself.
  enemy->add_child(mark);
  const int64_t due = s->ticks[0] + 1000;  // the second enemy
  host_.ticks(17);
  const int64_t pausedAt = now();
  // With true the call pauses; without an argument, as further down, it toggles and so resumes.
  l->hit_Play(true);
  // A scene clip put on the map while the field stands, as a finale does.
  auto scene = plat::assets().make_clip("test_scene_clip");
  l->gfx_BG->add_child(scene);
  EXPECT_EQ(s->time->delay(), static_cast<double>(due - pausedAt)) << "the rest of the period is kept";
  const double x = enemy->x, y = enemy->y;
  const int cooldown = tower->currentCoolDown;
  const int markFrame = mark->current_frame(), sceneFrame = scene->current_frame();
  const int spriteFrame = enemy->gfx->current_frame();
  // Far longer than the rest of the period, so a timer that ran on during the pause would have
  // sent the second enemy by now.
  host_.ticks(90);  // three seconds
  EXPECT_EQ(l->enemyList.size(), 1u) << "the paused timer sent nobody";
  EXPECT_EQ(enemy->x, x);
  EXPECT_EQ(enemy->y, y);
  EXPECT_EQ(tower->currentCoolDown, cooldown);
  EXPECT_EQ(mark->current_frame(), markFrame) << "clips on field creatures stand";
  EXPECT_EQ(enemy->gfx->current_frame(), spriteFrame);
  EXPECT_GT(scene->current_frame(), sceneFrame) << "the map itself plays on";

  const int64_t resumedAt = now();
  l->hit_Play();
  ASSERT_TRUE(host_.run_until(60, [&] { return l->enemyList.size() == 2; }));
  const int64_t expected = resumedAt + (due - pausedAt);
  EXPECT_GE(s->ticks[1], expected);
  EXPECT_LT(s->ticks[1], expected + 34) << "on the first frame at or after the rest ran out";
  // True when at least one coordinate has changed; an enemy walking along one axis keeps the
  // other.
  EXPECT_NE(enemy->x == x && enemy->y == y, true) << "the field moves again";
  EXPECT_NE(mark->current_frame(), markFrame);
}

// Runs the same freeze and thaw checks over three causes on one level. Each thaw has to leave the
// level playing again, since the next case starts from there.
TEST_F(LevelTest, APopupOrADragFreezesTheFieldAndItsClips) {
  auto l = playing_Level();
  ASSERT_TRUE(host_.run_until(200, [&] { return !l->enemyList.empty(); }));
  auto enemy = l->enemyList[0];
  struct Case {
    const char* what;
    std::function<void()> freeze, thaw;
  };
  // Declared outside the table because two closures share it by reference: the freeze stores the
  // popup it made and the thaw removes that same one.
  std::shared_ptr<popups> popup;
  const std::vector<Case> cases = {
      {"a popup", [&] { l->add_Popup(popup = make_popup<test_Win>(l)); },
       [&] {
         l->remove_Popup(popup);
         // Taking the popup off does not restart play. As hit_Play toggles, this call would pause
         // the level if the removal had already resumed it, and the thaw check would fail.
         l->hit_Play();
       }},
      {"a creature drag",
       [&] {
         l->currentDrag = make_obj<zorv_Tower>(l, record());
         l->hit_Play(true);
       },
       [&] {
         l->currentDrag = nullptr;
         l->hit_Play();
       }},
      {"the ball",
       [&] {
         l->currentBallDrag = std::make_shared<plat::Clip>();
         l->hit_Play(true);
       },
       [&] {
         l->currentBallDrag = nullptr;
         l->hit_Play();
       }},
  };
  for (const auto& c : cases) {
    c.freeze();
    EXPECT_TRUE(enemy->frozen) << c.what;
    EXPECT_TRUE(l->candyList[0]->gfx->frozen) << c.what;
    // The freeze is set on the creatures and candies one by one; the map clip that carries them is
    // left running.
    EXPECT_FALSE(l->gfx_BG->frozen) << c.what;
    const double x = enemy->x, y = enemy->y;
    host_.ticks(10);
    EXPECT_TRUE(enemy->x == x && enemy->y == y) << c.what;
    c.thaw();
    EXPECT_FALSE(enemy->frozen) << c.what;
    host_.ticks(2);
    EXPECT_FALSE(enemy->x == x && enemy->y == y) << c.what;
  }
}

// Sets up a win and a loss for the same frame: the script is finished and the field is empty, yet
// every candy is captured. The loss has to be the one that is found.
TEST_F(LevelTest, AllCandiesTakenShowsTheLostPopupWhichLeavesTheLevel) {
  auto l = playing_Level();
  ASSERT_TRUE(host_.run_until(400, [&] { return script()->finished; }));
  for (auto e : std::vector(l->enemyList)) l->send_Msg(Msg("escape", e));
  for (auto& c : l->candyList) c->captured = true;
  const int flushes = store_->flush_count();
  host_.tick();
  auto lost = std::dynamic_pointer_cast<popups_Lost>(l->currentPopup);
  ASSERT_TRUE(lost) << "the candy test comes before the win";
  EXPECT_EQ(lost->gfx->asset_name(), "popup_Lost");
  EXPECT_GT(store_->flush_count(), flushes);
  EXPECT_FALSE(l->levelPlaying);
  EXPECT_FALSE(l->gfx_UI->visible);
  EXPECT_TRUE(sound_->playing().size() == 1) << "the music plays on";

  auto* close = lost->gfx->child("actual")->child("butt_close");
  // Measured once and used for both presses on the button, so the early press that is ignored and
  // the later one that works hit the same point.
  plat::Rect r = close->stage_bounds();
  host_.tap(r.x + r.w / 2, r.y + r.h / 2);
  EXPECT_EQ(l->currentPopup, lost) << "not before its \"end\"";
  ASSERT_TRUE(host_.run_until(30, [&] { return lost->gfx->current_label() == "end"; }));
  host_.tap(20, 20);
  EXPECT_EQ(l->currentPopup, lost) << "a press beside the close button";
  host_.tap(r.x + r.w / 2, r.y + r.h / 2);
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  EXPECT_TRUE(sound_->playing().empty());
  EXPECT_TRUE(l->levelEnded);
}

// The default map has two candies. Asking for five must not make the level unlosable, so the loss
// is decided by the candies found on the map, not by the number asked for.
TEST_F(LevelTest, AMapShortOfCandiesPlaysWithThoseItHasAndOneWithNoneIsNotDecidedByThem) {
  {
    plat::LogCapture log;
    auto l = playing_Level([](script_Level& s) { s.candies = 5; });
    EXPECT_EQ(log.count("candies; the level plays with those"), 1u);
    EXPECT_TRUE(log.contains("holds 2 of the level's 5 candies"));
    ASSERT_EQ(l->candyList.size(), 2u);
    l->candyList[0]->captured = true;
    host_.tick();
    EXPECT_EQ(l->currentPopup, nullptr);
    l->candyList[1]->captured = true;
    host_.tick();
    EXPECT_TRUE(std::dynamic_pointer_cast<popups_Lost>(l->currentPopup)) << "lost with the last candy it has";
  }
  {
    plat::LogCapture log;
    // This map has no candies at all. A plain test that all are captured is true of an empty list,
    // so without a guard the level would be lost on its first frame.
    auto l = playing_Level([](script_Level& s) { s.map = "test_wide_map"; });
    EXPECT_TRUE(l->candyList.empty());
    EXPECT_TRUE(log.contains("holds 0 of the level's 2 candies"));
    host_.tick();
    EXPECT_EQ(l->currentPopup, nullptr) << "no candy is not every candy carried off";
    ASSERT_TRUE(host_.run_until(400, [&] { return script()->finished; }));
    host_.tick();
    EXPECT_TRUE(std::dynamic_pointer_cast<test_Win>(l->currentPopup)) << "won as any level is, by its script";
  }
}

// The numbers sit on both sides of each boundary: levels up to 5 go to chapter 1, 6 to 11 to
// chapter 2, 12 to 14 to chapter 3, and 15 to the general screen.
TEST_F(LevelTest, BackScreensFollowTheLevelNumberAndAnUnregisteredOneLeadsToTheTitle) {
  struct Case {
    int number;
    const char* back;
  };
  for (Case c : {Case{5, "screen_Level_Select_Chapter_1"}, Case{6, "screen_Level_Select_Chapter_2"},
                 Case{11, "screen_Level_Select_Chapter_2"}, Case{12, "screen_Level_Select_Chapter_3"},
                 Case{14, "screen_Level_Select_Chapter_3"}, Case{15, "screen_Level_Select"}}) {
    make_Level([&](script_Level& s) { s.number = c.number; });
    EXPECT_EQ(level_->get_Back_Screen()->name, c.back) << c.number;
  }
  // With only the title registered, the chapter screen cannot be built, so end_Level falls back to
  // the title and logs the name it failed to find.
  screen_factory::clear();
  screen_factory::add("screen_Main", [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<stand_In>(parent, "screen_Main", slot));
  });
  auto l = make_Level();
  l->end_Level();
  EXPECT_EQ(current_Name(), "screen_Main");
  EXPECT_TRUE(log_.contains("screen_Level_Select_Chapter_1"));
}

// The key is tried in each state in turn: intro, countdown, drag, free play, over its own
// question, and after the level has ended. Only free play may open the question.
TEST_F(LevelTest, TheBackKeyAsksOnlyWhenTheLevelCanBePaused) {
  auto l = make_Level();
  auto intro = l->currentPopup;
  host_.back();
  EXPECT_EQ(l->currentPopup, intro) << "over the intro";
  host_.tap(400, 240);
  auto ready = l->currentPopup;
  host_.back();
  EXPECT_EQ(l->currentPopup, ready) << "during the countdown";
  ASSERT_TRUE(host_.run_until(60, [&] { return l->levelPlaying; }));

  l->currentDrag = make_obj<zorv_Tower>(l, record());
  host_.back();
  EXPECT_EQ(l->currentPopup, nullptr) << "during a drag";
  l->currentDrag = nullptr;

  // One second of music, about 1000 ms, so that the position stored by the pause can be told from
  // zero; the bound of 900 leaves some slack.
  host_.ticks(30);
  host_.back();
  auto ask = std::dynamic_pointer_cast<popups_Exit_Confirm>(l->currentPopup);
  ASSERT_TRUE(ask);
  EXPECT_FALSE(l->levelPlaying);
  EXPECT_FALSE(l->gfx_UI->visible);
  EXPECT_TRUE(sound_->playing().empty()) << "the music is paused";
  EXPECT_GT(l->levelMusicPosition, 900);
  host_.back();
  EXPECT_EQ(l->currentPopup, ask) << "over the question itself";

  // Holds ask by reference, so after the question is opened a second time the same lambda presses
  // the new popup's buttons.
  auto press = [&](const char* button) {
    plat::Rect r = ask->gfx->child(button)->stage_bounds();
    host_.tap(r.x + r.w / 2, r.y + r.h / 2);
  };
  // Copied before the press because resuming sets levelMusicPosition back to 0.
  const double position = l->levelMusicPosition;
  press("butt_no");
  EXPECT_EQ(l->currentPopup, nullptr);
  EXPECT_TRUE(l->levelPlaying);
  EXPECT_TRUE(l->gfx_UI->visible);
  ASSERT_FALSE(plays().empty());
  EXPECT_EQ(plays().back().start_ms, position) << "the music resumes where it stood";
  EXPECT_EQ(l->levelMusicPosition, 0);

  host_.back();
  ask = std::dynamic_pointer_cast<popups_Exit_Confirm>(l->currentPopup);
  ASSERT_TRUE(ask);
  press("butt_yes");
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  host_.back();
  EXPECT_TRUE(l->levelEnded) << "the back key reaches the new screen, and the old level ignores it";
  // Called directly, since the host now sends the key to the new screen. The ended level is still
  // alive through l and must not open a popup.
  l->back_Pressed();
  EXPECT_EQ(l->currentPopup, nullptr);
}

// Having levelPlaying set is not enough for the back key, which also wants a script; hit_Play has
// no such condition and toggles both ways.
TEST_F(LevelTest, TheBackKeyWaitsForAScriptAndTheToggleWorksWithoutOne) {
  auto l = playing_Level([](script_Level& s) { s.withWave = false; });
  EXPECT_TRUE(l->levelPlaying) << "the toggle plays a level that has no script";
  host_.back();
  EXPECT_EQ(l->currentPopup, nullptr);
  l->hit_Play();
  EXPECT_FALSE(l->levelPlaying);
  l->hit_Play();
  EXPECT_TRUE(l->levelPlaying);
}

// The win hook ends the level from inside the level's own frame and returns no popup. The rest of
// that frame, and later calls on the old level, must then leave towers and screen alone.
TEST_F(LevelTest, AStageThatLeavesInItsWinCheckStepsNothingMore) {
  std::shared_ptr<_obj> next;
  auto l = playing_Level([&](script_Level& s) {
    s.onWin = [&](script_Level& self) {
      next = make_obj<stand_In>(root_, "next stage", self.currentProfile);
      self.end_Level(next);
      return std::shared_ptr<popups>();
    };
  });
  auto tower = place(1);
  ASSERT_TRUE(host_.run_until(400, [&] { return script()->finished; }));
  // An enemy that is left over from the field to be sure nothing steps it.
  for (auto e : std::vector(l->enemyList)) l->send_Msg(Msg("escape", e));
  host_.tick();
  EXPECT_EQ(current(), next);
  EXPECT_TRUE(l->levelEnded);
  EXPECT_TRUE(profile_->fightList.empty());
  const int cooldown = tower->currentCoolDown;
  // Steps the ended level by hand, as no host frame reaches it now. An unchanged cooldown shows
  // that run returned before stepping the tower.
  l->run();
  EXPECT_TRUE(l->check_For_End_Of_Game());
  EXPECT_EQ(tower->currentCoolDown, cooldown);
  l->end_Level();
  EXPECT_EQ(current(), next) << "a second end changes nothing";
}

// Leaves with two effects and a web request still open, then drops the level and lets them all
// finish. The stored login and the shiny enemy are there because the report is sent only with
// both.
TEST_F(LevelTest, LeavingWhileAnEffectAndAWebRequestAreLiveLeavesNoCallbackOnTheLevel) {
  profile_->partyList[1] = record();
  ASSERT_TRUE(write_Stored_Login("a@b.c", "pw-Secret1"));
  auto l = playing_Level([](script_Level& s) {
    s.species = finder_Name_Cost::PLASPIS;
    s.shiny = true;
  });
  auto tower = place(1);
  ASSERT_TRUE(host_.run_until(200, [&] { return !l->enemyList.empty(); }));
  ASSERT_EQ(http_->sent().size(), 1u) << "the shiny report is in flight";
  auto enemy = l->enemyList[0];
  enemy->add_Effect(make_effect<effects_color_Change>(enemy, 0xff0000u, 0.5, 1000));
  tower->add_Effect(make_effect<effects_color_Change>(tower, 0x00ff00u, 0.5, 1000));
  // Weak pointers, so that watching the level and its script does not keep them alive.
  std::weak_ptr<screen_Level> gone = l;
  std::weak_ptr<wave> script_Gone = script();
  l->end_Level(make_obj<stand_In>(root_, "elsewhere", nullptr));
  EXPECT_TRUE(tower->effect_List.empty()) << "the towers' effects end";
  EXPECT_FALSE(enemy->effect_List.empty());
  // The test's own strong references, the fixture's level_ among them, have to go before the
  // deferred ones are released; with one left over, the level could not expire.
  l.reset();
  level_.reset();
  tower.reset();
  enemy.reset();
  plat::release_deferred();
  EXPECT_TRUE(gone.expired()) << "nothing keeps the level";
  EXPECT_TRUE(script_Gone.expired());
  // The answer comes after the level is destroyed, and the following frames give timers left
  // behind a chance to fire into it.
  http_->answer(http_->sent()[0].id, {{"Result", "Success"}});
  host_.ticks(200);
  EXPECT_EQ(current_Name(), "elsewhere");
}

TEST_F(LevelTest, HitClipsServeLaterHitsAndTheLevelsEndLetsGoOfThem) {
  auto l = playing_Level();
  auto tower = place(1);
  plat::ClipPool* pool = l->field_Clip_Pool();
  ASSERT_NE(pool, nullptr);
  // A damage number on its first frame is a new hit's.
  int numbers = 0;
  std::shared_ptr<plat::DisplayObject> shown;
  // The predicate adds to its count on each call, so it must be asked once per frame; asked twice,
  // it would count the same number twice. It also waits until the last number seen is still on its
  // parent, which the final check needs.
  auto count = [&] {
    for (const auto& e : l->enemyList)
      for (const auto& c : e->children())
        if (auto* clip = dynamic_cast<plat::Clip*>(c.get());
            clip && clip->asset_name() == "do_damageText" && clip->current_frame() == 1) {
          ++numbers;
          shown = c;
        }
    return numbers >= 3 && shown && shown->parent();
  };
  ASSERT_TRUE(host_.run_until(2000, count)) << numbers << " hits";
  // Each hit takes a flash and a number, so three hits without reuse would come to six clips.
  // Keeping fewer than that shows that some served twice.
  EXPECT_LT(pool->kept(), static_cast<size_t>(2 * numbers)) << "flashes and numbers are used again";
  l->end_Level(make_obj<stand_In>(root_, "elsewhere", nullptr));
  EXPECT_EQ(pool->kept(), 0u);
  EXPECT_NE(shown->parent(), nullptr) << "a number still shown stays with its effect";
}

}  // namespace
}  // namespace level_test
