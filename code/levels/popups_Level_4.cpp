/*
 * Opens the level 4 intro over a map that has already been moved into place, then lets two labels
 * slide the scene clip like a camera. Music and cries hang on further labels, several of them
 * sharing one sound. The victory is the plain one with its own clip and song.
 */
#include "levels/popups_Level_4.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "shell/audio_control.h"

popups_Level_4_Intro::popups_Level_4_Intro(const std::shared_ptr<screen_Level>& lvl)
    : scene_Story_Intro(lvl, "movie_scene_Intro_4", 4, true) {}

void popups_Level_4_Intro::init() {
  if (auto l = level(); l && l->gfx_BG) {
    // The same two constants are the targets of the camera tweens below, so keep one source for
    // both, or scene and map end up out of line.
    l->gfx_BG->x = MAP_X;
    l->gfx_BG->y = MAP_Y;
  }
  scene_Story_Intro::init();
  const plat::Easing regularOut{plat::Ease::regular, plat::EaseMode::out};
  for (const char* f : {"forest", "forest1"}) on_Label(f, [] { audio_control::play_Music("ulmarchForestSong"); });
  on_Label("encounter", [] { audio_control::play_Music("trainerEncounterSong"); });
  for (const char* s : {"sterkun", "sterkun1"}) on_Label(s, [] { audio_control::play_Cry(finder_Name_Cost::STERKUN); });
  for (const char* k : {"krogolar", "krogolar1", "krogolar2", "krogolar3"})
    on_Label(k, [] { audio_control::play_Cry(finder_Name_Cost::KROGOLAR); });
  // The easing is a local of init(), so it is captured by value; a reference would dangle by the
  // time the label is reached.
  on_Label("camera_down", [this, regularOut] {
    start_Tween(scene_Clip(), plat::TweenProp::y, regularOut, MAP_Y, CAMERA_DOWN_SECONDS);
  });
  on_Label("camera_side", [this, regularOut] {
    // Moves x alone: after "camera_down" has brought a clip from (0, 0) to (0, -40), this takes it
    // to (-241, -40).
    start_Tween(scene_Clip(), plat::TweenProp::x, regularOut, MAP_X, CAMERA_SIDE_SECONDS);
  });
}

popups_Level_4_Win::popups_Level_4_Win(const std::shared_ptr<screen_Level>& lvl)
    : scene_Plain_Victory(lvl, "movie_scene_Win_4", "victory_song") {}
