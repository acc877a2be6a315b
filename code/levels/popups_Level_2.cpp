/*
 * Adds sounds to the level 2 story intro and builds the win scene by hand inside the map. The win
 * silences the sound, pauses the level and hides the HUD before its movie goes in, then passes the
 * movie to drive() and registers labels and buttons. Both buttons lead to the one close, which
 * stops the dissolve and ends the level.
 */
#include "levels/popups_Level_2.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "platform/assets.h"
#include "platform/dissolve.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

namespace {
// The species whose cry the "kelzex" labels play; the species table names none of that number.
constexpr int KELZEX = 96;
}  // namespace

popups_Level_2_Intro::popups_Level_2_Intro(const std::shared_ptr<screen_Level>& lvl)
    : scene_Story_Intro(lvl, "movie_scene_Intro_2", 2, false, {"end_intro"}) {}

void popups_Level_2_Intro::init() {
  scene_Story_Intro::init();
  on_Label("play_Skarra", [] { audio_control::play_Music("team_skarra_music"); });
  on_Label("play_Hovrask", [] { audio_control::play_Music("rival_song"); });
  for (const char* l : {"dombish", "dombish1", "dombish2"})
    on_Label(l, [] { audio_control::play_Cry(finder_Name_Cost::DOMBISH); });
  on_Label("kelzex", [] { audio_control::play_Cry(KELZEX); });
}

popups_Level_2_Win::popups_Level_2_Win(const std::shared_ptr<screen_Level>& lvl, int unlockedBefore)
    : level_Scene(lvl), unlockedBefore_(unlockedBefore) {}

popups_Level_2_Win::~popups_Level_2_Win() {
  // Covers a scene destroyed without being closed. The pointer is null when init() found no level
  // or no map, hence the test.
  if (dissolve_) dissolve_->stop();
}

void popups_Level_2_Win::init() {
  level_Scene::init();
  auto l = level();
  if (!l) {
    plat::log("popups_Level_2_Win: no level to play the scene in");
    return;
  }
  plat::sound().stop_all();
  l->hit_Play(true);
  l->hide_UI();
  movie_ = plat::assets().make_clip("movie_scene_win_2");
  if (l->gfx_BG) {
    // The movie becomes a child of the map and shares its offset, so the map goes to the origin
    // first.
    l->gfx_BG->x = 0;
    l->gfx_BG->y = 0;
    l->gfx_BG->add_child(movie_);
    dissolve_ = plat::Dissolve::start(movie_, plat::DissolveOptions::sections(DISSOLVE_SECTIONS, DISSOLVE_SECTIONS, 1));
  }
  drive(movie_);
  on_Label("dombish", [] { audio_control::play_Cry(finder_Name_Cost::DOMBISH); });
  for (const char* k : {"kelzex", "kelzex1"})
    on_Label(k, [] { audio_control::play_Cry(KELZEX); });
  on_Label("super", [] {
    // The order matters: stopping all sounds after the effect had started would cut the effect off
    // too.
    plat::sound().stop_all();
    audio_control::play_Effect("superEffectiveSound");
  });
  close_On_Button("butt_end");
  close_On_Button("butt_skip");
  hide_Skip(levels::first_Win(unlockedBefore_, l->get_Level_Num()));
  ready();
}

void popups_Level_2_Win::close_Follow_Up() {
  // Stopped ahead of end_Level() so that the dissolve does not go on working on a movie whose
  // level is ending.
  if (dissolve_) dissolve_->stop();
  if (auto l = level()) l->end_Level();
}
