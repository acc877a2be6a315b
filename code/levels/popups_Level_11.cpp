/*
 * Wires the intro's music and cry to its labels, and makes the close of the victory scene the
 * moment when the second badge is granted. That close updates and saves the profile first, then
 * hands over to the base close.
 */
#include "levels/popups_Level_11.h"

#include "battle/level/screen_Level.h"
#include "data/profile.h"
#include "shell/audio_control.h"

popups_Level_11_Intro::popups_Level_11_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_11", 11, true) {}

void popups_Level_11_Intro::init() {
  on_Label("gym", [] { audio_control::play_Music("gymMusic"); });
  on_Label("plilom", [] { audio_control::play_Cry(150); });
  on_Label("tavik", [] { audio_control::play_Music("tavik_song"); });
  scene_Story_Intro::init();
}

popups_Level_11_Win::popups_Level_11_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Win_11", "victory_song") {}

void popups_Level_11_Win::close_Follow_Up() {
  auto l = level();
  // Only a lower count is raised and saved: 1 becomes 2, while 2 or 3 on a replay stays untouched.
  if (l && l->currentProfile && l->currentProfile->badges < BADGES) {
    l->currentProfile->badges = BADGES;
    l->currentProfile->save_Profile();
  }
  scene_Plain_Victory::close_Follow_Up();
}
