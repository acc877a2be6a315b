/*
 * Brings the hidden map back partway through the intro and starts a theme at its own label; the
 * victory only passes a clip and a song to its base.
 */
#include "levels/popups_Level_13.h"

#include "battle/level/screen_Level.h"
#include "shell/audio_control.h"

popups_Level_13_Intro::popups_Level_13_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_13", 13, true) {}

void popups_Level_13_Intro::init() {
  // The map only; the HUD waits for the close.
  on_Label("showBG", [this] {
    // The level is looked up when the label is reached, not at init, and nothing happens without a
    // map.
    if (auto l = level(); l && l->gfx_BG) l->gfx_BG->visible = true;
  });
  on_Label("jatrevo", [] { audio_control::play_Music("jatrevoMusic"); });
  scene_Story_Intro::init();
}

popups_Level_13_Win::popups_Level_13_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Win_13", "victory_song") {}
