// Level 3 as it is laid out: the computer towers, the schedule with its larger creatures at the
// wave edges, the factory by scripted draws, the intro's scrolls and the win scene in the map.
#include <gtest/gtest.h>

#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "levels/popups_Level_3.h"
#include "levels/screen_Level_3.h"
#include "story_level_fixture.h"
#include "waves/wave_Level_3_Route_2.h"

namespace level_test {
namespace {

using N = finder_Name_Cost;
using W = wave_Level_3_Route_2;

// Adds access to what only this level has: the typed screen with its two tower members, and a
// search of the map for the towers the computer places. The search looks at the map itself, so it
// also finds a tower that was placed twice or that is hidden, which the two members alone would
// not show.
class Level3 : public StoryLevelTest {
 protected:
  std::shared_ptr<screen_Level_3> level3() const { return std::dynamic_pointer_cast<screen_Level_3>(level_); }
  // The computer towers standing on the map.
  std::vector<zorv_Tower*> map_Towers() const {
    std::vector<zorv_Tower*> out;
    // The profile can be null and is tested before its id. An id of -1 marks a computer tower,
    // while the wave factory gives its creatures 0. The pointers are borrowed from the map.
    for (const auto& c : level_->gfx_BG->children())
      if (auto* t = dynamic_cast<zorv_Tower*>(c.get()); t && t->myProfile && t->myProfile->id == -1) out.push_back(t);
    return out;
  }
};

// Follows the towers from the intro, where there are none, through placement and fighting to the
// win scene, where they stay on the map but are not shown.
TEST_F(Level3, TwoComputerTowersStandFromTheIntrosCloseAndHideForTheWin) {
  profile_->levelUnlocked = 3;
  ASSERT_TRUE(open_Story(3));
  EXPECT_TRUE(map_Towers().empty()) << "none during the intro";
  scripted_Player player(host_);
  ASSERT_TRUE(player.press_Button(level_->currentPopup->gfx.get(), "butt_skip"));
  EXPECT_EQ(map_Towers().size(), 2u) << "placed with the countdown";
  ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; }));
  auto l = level3();
  ASSERT_TRUE(l && l->plaspisTower && l->dombishTower);
  ASSERT_EQ(map_Towers().size(), 2u) << "the second start_Level places none";
  struct Tower {
    zorv_Tower* tower;
    int spot, species, level;
    std::vector<int> moves;
  } towers[] = {
      {l->plaspisTower.get(), 2, N::PLASPIS, 4, {finder_Attacks::TACKLE, finder_Attacks::BROMPOSH, finder_Attacks::SELMIS}},
      {l->dombishTower.get(), 5, N::DOMBISH, 5, {finder_Attacks::TACKLE, finder_Attacks::THONKAN}},
  };
  for (const auto& t : towers) {
    SCOPED_TRACE(t.spot);
    auto where = level_->get_Spot(t.spot);
    ASSERT_TRUE(where);
    EXPECT_TRUE(where->full);
    EXPECT_EQ(t.tower->x, where->gfx->x);
    EXPECT_EQ(t.tower->y, where->gfx->y);
    const auto& r = *t.tower->myProfile;
    EXPECT_EQ(r.num, t.species);
    EXPECT_EQ(r.level, t.level);
    const int got[] = {r.move1, r.move2, r.move3, r.move4};
    ASSERT_EQ(r.numMoves, static_cast<int>(t.moves.size()));
    for (size_t m = 0; m < t.moves.size(); ++m) EXPECT_EQ(got[m], t.moves[m]);
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.moveSelected, 1);
  }
  // The search compares profile pointers, so another PLASPIS in fightList would not count as this
  // tower.
  EXPECT_TRUE(std::find(profile_->fightList.begin(), profile_->fightList.end(), l->plaspisTower->myProfile) ==
              profile_->fightList.end());

  // They fight the first wave on their own and are never credited for it.
  const int money = profile_->money;
  // The test itself attacks nothing, so a rise in money means that the towers knocked an enemy
  // out.
  ASSERT_TRUE(player.wait_For(30 * 40, [&] { return profile_->money > money; })) << "the towers knocked nobody out";
  EXPECT_EQ(l->plaspisTower->myProfile->experience, 0);
  EXPECT_EQ(l->dombishTower->myProfile->experience, 0);
  EXPECT_EQ(l->plaspisTower->myProfile->level, 4);

  // Hidden (still on the map) before the win scene is made.
  level_->currentWave->wave_Finished();
  // The towers have been fighting, so enemies may still be standing. The win needs the finished
  // script and an empty field together.
  clear_Field();
  host_.tick();
  ASSERT_TRUE(std::dynamic_pointer_cast<popups_Level_3_Win>(level_->currentPopup));
  EXPECT_EQ(map_Towers().size(), 2u);
  for (auto* t : map_Towers()) EXPECT_FALSE(t->visible);
  EXPECT_TRUE(log_.contains("computer towers are hidden"));
}

// Three waves of six, then ten PLASPIS and the boss: 18 + 10 + 1 = 29 spawns. The sixth spawn of a
// wave is a larger one and already shows the next wave's label.
TEST_F(Level3, TheScheduleTickByTickWithItsWaveEdges) {
  scripted_Player player(host_);
  play(player, 3);
  auto s = script<W>();
  ASSERT_TRUE(s);
  struct Tick {
    int64_t gap;
    const char* label;
    int species;  // 0: drawn
    int level;    // 0: drawn (the range is the row's)
    double scale;
  };
  std::vector<Tick> table;
  const char* labels[] = {"Wave 1 of 4", "Wave 2 of 4", "Wave 3 of 4", "Wave 4 of 4"};
  // The edition is 0 in a fresh slot, read as the first: the insect row is BOGESH.
  const Tick edges[3][2] = {{{4000, labels[0], N::BOGESH, 0, 1}, {600, labels[1], N::PLASPIS, 5, 1.1}},
                            {{6000, labels[1], N::DOMBISH, 5, 1.1}, {600, labels[2], N::BOGESH, 5, 1.1}},
                            {{6000, labels[2], 0, 5, 1.1}, {600, labels[3], 0, 5, 1.1}}};
  // Each pass adds a wave's opening row, four drawn spawns 600 ms apart and its closing row. Only
  // the two edge rows differ from wave to wave.
  for (int w = 0; w < 3; ++w) {
    table.push_back(edges[w][0]);
    for (int t = 1; t <= 4; ++t) table.push_back({600, labels[w], 0, 0, 1});
    table.push_back(edges[w][1]);
  }
  // The last wave has no closing edge: one row after the long gap, nine at 600 ms, and then the
  // boss at level 12 and scale 1.2.
  table.push_back({6000, labels[3], N::PLASPIS, 0, 1});
  for (int t = 1; t <= 9; ++t) table.push_back({600, labels[3], N::PLASPIS, 0, 1});
  table.push_back({600, labels[3], N::PLASPIS, 12, 1.2});
  ASSERT_EQ(table.size(), 29u);
  int64_t last = now();
  for (size_t n = 0; n < table.size(); ++n) {
    SCOPED_TRACE(n);
    ASSERT_TRUE(player.wait_For(400, [&] { return !level_->enemyList.empty(); }));
    EXPECT_NEAR(now() - last, table[n].gap, frame_Slack());
    // Both this reading and the clearing at the end of the pass happen in the spawn's own frame,
    // so each gap is measured from spawn to spawn.
    last = now();
    EXPECT_EQ(wave_Label(), table[n].label);
    ASSERT_EQ(level_->enemyList.size(), 1u);
    const auto& e = *level_->enemyList[0];
    if (table[n].species) {
      EXPECT_EQ(e.myProfile->num, table[n].species);
    }
    if (table[n].level) {
      EXPECT_EQ(e.myProfile->level, table[n].level);
    } else {
      // The range covers every species drawn here: the insects come at 4 or 5, DOMBISH at 3 to 5
      // and PLASPIS at 2 to 5.
      EXPECT_GE(e.myProfile->level, 2);
      EXPECT_LE(e.myProfile->level, 5) << "a drawn level";
    }
    EXPECT_DOUBLE_EQ(e.gfx->scale_x, table[n].scale);
    // The script is finished with the boss's spawn, so clearing the boss is what lets the next
    // frame win.
    EXPECT_EQ(s->finished, n == 28);
    clear_Field();
  }
  host_.tick();
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_3_Win>(level_->currentPopup));
}

// Bands follow 1 + floor(100 * draw): 0.145 gives 15, the last insect band, 0.155 gives 16 and
// 0.545 gives 55, the ends of DOMBISH, and 0.555 gives 56, the first of PLASPIS. A band or level
// of 0 is drawn, while a given one takes nothing from the queue. The edition decides only which
// insect comes.
TEST_F(Level3, TheFactoryRowByRow) {
  ASSERT_TRUE(open_Story(3));
  using A = finder_Attacks;
  struct Case {
    const char* what;
    int edition;
    int kind, band, level;
    std::deque<double> draws;  // band (when 0), level (when drawn), shiny
    int species, wantLevel;
    std::vector<int> moves;
    bool shiny, story;
  } cases[] = {
      {"band 15, no edition yet: BOGESH", 0, W::kind::RANDOM, 0, 0, {0.145, 0.0, 0.5}, N::BOGESH, 4,
       {A::TOSPEM, A::DALDOX}, false, false},
      {"band 15, first edition", profile::OSTREL_VERSION, W::kind::RANDOM, W::band::RANDOM_BUG, 0, {0.9999, 0.5},
       N::BOGESH, 5, {A::TOSPEM, A::DALDOX}, false, false},
      {"band 15, second edition: FLEMARN", profile::MARISK_VERSION, W::kind::RANDOM, 0, 0, {0.145, 0.0, 0.5},
       N::FLEMARN, 4, {A::TACKLE, A::DALDOX}, false, false},
      {"band 16 is DOMBISH", 0, W::kind::RANDOM, 0, 0, {0.155, 0.0, 0.5}, N::DOMBISH, 3, {A::TACKLE}, false, false},
      {"band 55 is DOMBISH; THONKAN at 5", 0, W::kind::RANDOM, 0, 0, {0.545, 0.9999, 0.5}, N::DOMBISH, 5,
       {A::TACKLE, A::THONKAN}, false, false},
      {"DOMBISH at a given 4 has no THONKAN", 0, W::kind::RANDOM, W::band::RANDOM_DOMBISH, 4, {0.5}, N::DOMBISH, 4,
       {A::TACKLE}, false, false},
      {"band 56 is PLASPIS", 0, W::kind::RANDOM, 0, 0, {0.555, 0.0, 0.5}, N::PLASPIS, 2, {A::TACKLE, A::BROMPOSH},
       false, false},
      {"PLASPIS at 3 has no SELMIS", 0, W::kind::RANDOM, W::band::RANDOM_PLASPIS, 3, {0.5}, N::PLASPIS, 3,
       {A::TACKLE, A::BROMPOSH}, false, false},
      {"PLASPIS knows SELMIS from 4", 0, W::kind::RANDOM, W::band::RANDOM_PLASPIS, 4, {0.5}, N::PLASPIS, 4,
       {A::TACKLE, A::BROMPOSH, A::SELMIS}, false, false},
      {"a drawn PLASPIS of 5", 0, W::kind::RANDOM, W::band::RANDOM_PLASPIS, 0, {0.9999, 0.9995}, N::PLASPIS, 5,
       {A::TACKLE, A::BROMPOSH, A::SELMIS}, true, false},
      {"the boss draws no shiny", 0, W::kind::PLASPIS_BOSS, 0, 0, {0.9995}, N::PLASPIS, 12, {A::TACKLE, A::BROMPOSH},
       false, true},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // Set before the script is made, so the case holds whether the script reads the edition then
    // or at the call.
    profile_->currentVersion = k.edition;
    auto s = make_wave<W>(level_);
    draws(k.draws);
    auto r = s->get_Zorv_Profile(k.kind, k.band, k.level);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, k.species);
    EXPECT_EQ(r->level, k.wantLevel);
    const int got[] = {r->move1, r->move2, r->move3, r->move4};
    // The boss has two moves at level 12, although an ordinary PLASPIS knows SELMIS from 4, so its
    // moves do not follow from the level.
    ASSERT_EQ(r->numMoves, static_cast<int>(k.moves.size()));
    for (size_t m = 0; m < k.moves.size(); ++m) EXPECT_EQ(got[m], k.moves[m]) << "move " << m + 1;
    EXPECT_EQ(r->shiny, k.shiny);
    if (k.story) {
      // A shiny draw would have taken this value off the queue, and 0.9995 is high enough to make
      // a shiny one.
      EXPECT_DOUBLE_EQ(plat::random().next(), 0.9995) << "a boss takes no shiny draw";
    }
    EXPECT_EQ(r->canCapture, !k.story);
    profile_zorv plain;
    plain.num = k.species;
    N::getNameAndCost(plain);
    // The scaling is this level's own: twelve times the HP and double the defence at full speed,
    // where level 2 has five times the HP and half the speed.
    EXPECT_EQ(r->base_HP, plain.base_HP * 12);
    EXPECT_EQ(r->base_Defense, plain.base_Defense * 2);
    EXPECT_EQ(r->speed, plain.speed) << "the species speed";
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->moveSelected, 1);
  }
}

// The clip's frame labels drive the scrolls: scroll_up moves y, scroll_side moves x, and reset
// stops both and puts the clip back at 0, 0. The test jumps to the labels directly instead of
// paging through the intro.
TEST_F(Level3, TheIntrosScrollsAndItsResetStopThemAndSoDoesClosing) {
  profile_->levelUnlocked = 3;
  ASSERT_TRUE(open_Story(3));
  auto intro = std::dynamic_pointer_cast<popups_Level_3_Intro>(level_->currentPopup);
  ASSERT_TRUE(intro);
  auto clip = intro->scene_Clip();
  EXPECT_TRUE(level_->gfx_BG->visible) << "the map stays shown";
  EXPECT_FALSE(level_->gfx_UI->visible);
  clip->goto_and_stop("scroll_up");
  host_.ticks(host_.fps() * 3);
  // Three seconds of a seven-second scroll: a quadratic ease-out has covered 1 - (4/7)^2, about
  // 0.67, or some 404 of 600.
  EXPECT_GT(clip->y, 300) << "a regular ease-out is past half way at three sevenths";
  EXPECT_LT(clip->y, 600);
  // The upward scroll is still running after 3 of its 7 seconds, so the reset below has two
  // scrolls to stop.
  clip->goto_and_stop("scroll_side");
  host_.ticks(host_.fps());
  EXPECT_LT(clip->x, 0);
  clip->goto_and_stop("reset");
  host_.tick();
  EXPECT_EQ(clip->x, 0);
  EXPECT_EQ(clip->y, 0);
  // Six seconds have passed since scroll_up by the end of this wait, so a scroll that had not been
  // stopped would still be moving the clip.
  host_.ticks(host_.fps() * 2);
  EXPECT_EQ(clip->x, 0) << "the scrolls were stopped";
  EXPECT_EQ(clip->y, 0);

  clip->goto_and_stop("scroll_up");
  host_.ticks(host_.fps());
  scripted_Player player(host_);
  ASSERT_TRUE(player.press_Button(clip.get(), "butt_skip"));
  EXPECT_TRUE(intro->closed());
  // Read after the close and then compared exactly, so even a single further step of the scroll
  // would show.
  const double y = clip->y;
  host_.ticks(host_.fps());
  EXPECT_EQ(clip->y, y) << "closing stopped the scroll";
  EXPECT_TRUE(level_->gfx_UI->visible);
}

// The movie exists as soon as the scene opens but has no parent until the map has eased home in
// one second. Its sound must not be heard before that either.
TEST_F(Level3, TheWinSceneWaitsForTheMapToComeHome) {
  scripted_Player player(host_);
  play(player, 3);
  // Without this offset the map would already be home, and the halfway checks would have nothing
  // to measure.
  level_->gfx_BG->x = -120;
  level_->gfx_BG->y = -30;
  level_->currentWave->wave_Finished();
  clear_Field();
  host_.tick();
  auto scene = std::dynamic_pointer_cast<popups_Level_3_Win>(level_->currentPopup);
  ASSERT_TRUE(scene);
  EXPECT_FALSE(level_->levelPlaying);
  EXPECT_FALSE(level_->gfx_UI->visible);
  auto movie = scene->scene_Clip();
  ASSERT_TRUE(movie);
  EXPECT_EQ(movie->asset_name(), "movie_scene_Win_3");
  EXPECT_FALSE(scene->skip_Hidden()) << "level 3 was won before";
  host_.ticks(host_.fps() / 2);
  // At half time the ease-out has covered 1 - 0.5^2 = 0.75 of the way, so x is near -30. An even
  // glide would only be at -60.
  EXPECT_GT(level_->gfx_BG->x, -60) << "a regular ease-out is past half way at half time";
  EXPECT_LT(level_->gfx_BG->x, 0);
  EXPECT_EQ(movie->parent(), nullptr) << "not before the map is home";
  EXPECT_EQ(count_Plays("cry_016"), 0);
  // The other half of the second and two spare frames, for the end of the glide and the attaching
  // of the movie.
  host_.ticks(host_.fps() / 2 + 2);
  EXPECT_DOUBLE_EQ(level_->gfx_BG->x, 0);
  EXPECT_DOUBLE_EQ(level_->gfx_BG->y, 0);
  EXPECT_EQ(movie->parent(), level_->gfx_BG.get());
  ASSERT_TRUE(player.press_Button(movie.get(), "butt_skip"));
  EXPECT_TRUE(level_->levelEnded);
}

}  // namespace
}  // namespace level_test
