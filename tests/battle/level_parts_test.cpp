// The level's music, camera and shake, and the wave base's shiny-sighting report.
#include <gtest/gtest.h>

#include <optional>

#include "data/stored_login.h"
#include "level_fixture.h"

namespace level_test {
namespace {

// One constant for the login, the expected form and the log search, so the search looks for the
// very password that was sent.
constexpr const char* kPass = "pw-Secret1";

TEST_F(LevelTest, TheShinyReportGoesOutOnlyForAShinyEarlySpeciesOfAPlayerWithALogin) {
  // An empty pos means that no report may go out; otherwise it is the position the form has to
  // carry.
  struct Case {
    int species;
    bool shiny, login, server;
    std::optional<int> pos;
  };
  // The first four rows give the species their positions 0 to 3. Each later row breaks a single
  // condition, in turn species, shininess, login and server, so a failure points at one test in
  // the code.
  const Case cases[] = {
      {finder_Name_Cost::PLASPIS, true, true, true, 0}, {finder_Name_Cost::DOMBISH, true, true, true, 1},
      {finder_Name_Cost::DERZOV, true, true, true, 2},  {finder_Name_Cost::TIRILOK, true, true, true, 3},
      {25, true, true, true, std::nullopt},             {finder_Name_Cost::DERZOV, false, true, true, std::nullopt},
      {finder_Name_Cost::DERZOV, true, false, true, std::nullopt},
      {finder_Name_Cost::DERZOV, true, true, false, std::nullopt},
  };
  auto l = make_Level();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "species " << c.species << " shiny " << c.shiny << " login " << c.login
                                    << " server " << c.server);
    // Written or forgotten on each pass, because the stored login carries over from the row
    // before.
    if (c.login) ASSERT_TRUE(write_Stored_Login("a@b.c", kPass));
    else ASSERT_TRUE(forget_Stored_Login());
    game_settings::set(game_settings::SERVER, c.server ? "http://127.0.0.1:9" : "");
    auto w = make_wave<tiny_Wave>(l);
    w->species = c.species;
    w->shiny = c.shiny;
    // Requests pile up over the rows, so each row is judged by the growth of the list.
    const size_t before = http_->sent().size();
    auto r = w->create_Zorv_Profile();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, c.species);
    if (!c.pos) {
      EXPECT_EQ(http_->sent().size(), before);
      continue;
    }
    ASSERT_EQ(http_->sent().size(), before + 1);
    const auto& sent = http_->sent().back();
    // rfind from position 0 succeeds only at the start, which makes this a prefix test; the date
    // that follows varies and is not compared.
    EXPECT_EQ(sent.url.rfind("http://127.0.0.1:9/php/achieve.php?Date=", 0), 0u) << sent.url;
    EXPECT_EQ(sent.fields, (plat::Form{{"Action", "updateAccount"},
                                       {"Email", "a@b.c"},
                                       {"Pass", kPass},
                                       {"type", "1"},
                                       {"pos", std::to_string(*c.pos)}}));
    // Nothing listens: an answer or a failure changes nothing.
    http_->fail(sent.id);
    host_.tick();
  }
  for (const auto& line : log_.lines()) EXPECT_EQ(line.find(kPass), std::string::npos) << line;
}

// 20000 rolls at one in a thousand give 20 on average, with a spread of about 4.5. Accepting 6 to
// 44 makes a chance failure rare, while odds of one in a hundred, about 200 hits, would still
// fail.
TEST_F(LevelTest, TheShinyRollIsOneInAThousand) {
  auto w = make_wave<tiny_Wave>(make_Level());
  int shiny = 0;
  for (int i = 0; i < 20000; ++i) shiny += w->is_Shiny();
  EXPECT_GT(shiny, 5);
  EXPECT_LT(shiny, 45);
}

TEST_F(LevelTest, MusicRestartsWhereItWasPausedAndFromTheStartWhenThatLiesAtOrPastItsEnd) {
  auto l = make_Level();
  sound_->set_length("battleWildMusic", 5000);
  l->pause_Level_Music();
  EXPECT_EQ(l->levelMusicPosition, 0) << "nothing plays: nothing happens";
  struct Case {
    double position, start;
  };
  // The track is 5000 ms long, so 4999 is the last position kept. 17000 has to give 0; wrapping
  // round the length would give 2000.
  for (Case c : {Case{1200, 1200}, Case{4999, 4999}, Case{5000, 0}, Case{17000, 0}}) {
    sound_->clear_calls();
    l->levelMusicPosition = c.position;
    l->resume_Level_Music();
    ASSERT_EQ(plays().size(), 1u) << c.position;
    EXPECT_EQ(plays()[0].start_ms, c.start) << c.position;
    EXPECT_TRUE(plays()[0].ok) << c.position;
    EXPECT_EQ(l->levelMusicPosition, 0);
  }
  // The last case began at 0, so 30 frames put the music at about 1000 ms; the tolerance is a
  // little over one frame.
  host_.ticks(30);
  l->pause_Level_Music();
  EXPECT_NEAR(l->levelMusicPosition, 1000, 40);
  EXPECT_TRUE(sound_->playing().empty());

  audio_control::MUSIC_VOL_SETTING = 0;
  l->start_Level_Music();
  EXPECT_EQ(plays().back().volume, 0) << "the music setting is the volume";
  // The setting is static and outlives this test, so full volume is put back.
  audio_control::MUSIC_VOL_SETTING = 1;
}

// level_Rect holds the limits of the map's position. The wide map may stand from -400 to 0 across
// and from -120 to 0 down, so a wish for -1000 ends at -400.
TEST_F(LevelTest, TheCameraIsHeldInsideTheMapAndANewMoveStopsTheLastOne) {
  auto wide = make_Level([](script_Level& s) { s.map = "test_wide_map"; });
  EXPECT_EQ(wide->level_Rect.x, -400);
  EXPECT_EQ(wide->level_Rect.y, -120);
  EXPECT_EQ(wide->check_Screen_Position(-1000, 50).x, -400);
  EXPECT_EQ(wide->check_Screen_Position(-1000, 50).y, 0);
  wide->move_Screen(-300, -100, 1);
  host_.ticks(10);
  wide->move_Screen(-1000, -1000, 0.5);
  // Long enough for both moves to finish. Had the first still been running, it would have pulled
  // the map back towards -300.
  host_.ticks(40);
  EXPECT_EQ(wide->gfx_BG->x, -400) << "the second move alone decides";
  EXPECT_EQ(wide->gfx_BG->y, -120);

  // Only the size counts, wherever the art begins.
  auto offset = make_Level([](script_Level& s) { s.map = "test_offset_map"; });
  EXPECT_EQ(offset->level_Rect.x, -400);
  EXPECT_EQ(offset->level_Rect.y, -120);
  EXPECT_EQ(offset->level_Rect.w, 400);
  EXPECT_EQ(offset->level_Rect.h, 120);

  auto small = make_Level([](script_Level& s) { s.map = "test_small_map"; });
  EXPECT_EQ(small->level_Rect.x, 200);
  // A map smaller than the stage has its range on the other side of zero, here 0 to 200 and 0 to
  // 80: 500 becomes 200 and -50 becomes 0.
  EXPECT_EQ(small->check_Screen_Position(500, -50).x, 200);
  EXPECT_EQ(small->check_Screen_Position(-50, 500).x, 0);
  EXPECT_EQ(small->check_Screen_Position(-50, 500).y, 80);

  auto exact = make_Level();
  EXPECT_EQ(exact->check_Screen_Position(30, -30).x, 0);
  EXPECT_EQ(exact->check_Screen_Position(30, -30).y, 0);
}

TEST_F(LevelTest, DraggingTheMapFollowsTheFingerWithinItsBoundsAndAPopupEndsIt) {
  auto l = playing_Level([](script_Level& s) { s.map = "test_wide_map"; });
  host_.press(600, 200);
  // The map moves by the finger's own distance: 600 to 500 gives -100 and 200 to 150 gives -50.
  // The next move asks for -1100 and is held at -400.
  host_.move(500, 150);
  EXPECT_EQ(l->gfx_BG->x, -100);
  EXPECT_EQ(l->gfx_BG->y, -50);
  host_.move(-500, 150);
  EXPECT_EQ(l->gfx_BG->x, -400);
  host_.release(-500, 150);
  host_.move(0, 0);
  EXPECT_EQ(l->gfx_BG->x, -400) << "the release ended the drag";

  host_.press(600, 200);
  // The finger is still down here, so it is the popup, not a release, that ends the drag.
  l->add_Popup(make_popup<test_Win>(l));
  EXPECT_FALSE(l->dragging_Map());
  host_.move(700, 300);
  EXPECT_EQ(l->gfx_BG->x, -400);

  auto hud = make_Level();
  host_.tap(400, 240);
  ASSERT_TRUE(host_.run_until(60, [&] { return hud->levelPlaying; }));
  auto* block = hud->gfx_UI->child("block_1");
  plat::Rect r = block->stage_bounds();
  host_.press(r.x + 5, r.y + 5);
  EXPECT_FALSE(hud->dragging_Map()) << "a press on the HUD drags nothing";
}

// The offset alternates, +10 on one frame and back on the next, so a shake stopped after an odd
// number of frames leaves the map 10 pixels off. Pausing between the first and second frame must
// not break the alternation.
TEST_F(LevelTest, TheMapShakesTenPixelsToAndFroAlsoWhilePaused) {
  auto l = playing_Level();
  const double x = l->gfx_BG->x;
  l->shake = true;
  host_.tick();
  EXPECT_EQ(l->gfx_BG->x, x + 10);
  l->hit_Play(true);
  host_.tick();
  EXPECT_EQ(l->gfx_BG->x, x);
  host_.tick();
  EXPECT_EQ(l->gfx_BG->x, x + 10);
  l->shake = false;
  host_.ticks(3);
  EXPECT_EQ(l->gfx_BG->x, x + 10) << "it stays where the last shake left it";
}

}  // namespace
}  // namespace level_test
