/*
 * Plays the level 6 story intro with its labelled sounds and grants the first badge when that
 * intro closes, not when the level is won. The close saves the profile before it passes control to
 * the base close. The victory is a plain one and leaves the badges alone.
 */
#include "levels/popups_Level_6.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

popups_Level_6_Intro::popups_Level_6_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_Intro_6", 6, false, {"end_intro"}) {}

void popups_Level_6_Intro::init() {
  scene_Story_Intro::init();
  on_Label("teamskarra", [] { audio_control::play_Music("team_skarra_music"); });
  on_Label("gym", [] { audio_control::play_Music("gymMusic"); });
  on_Label("gym_2", [] { audio_control::play_Music("gymMusic"); });
  on_Label("gym_battle", [] { audio_control::play_Music("battleGymMusic"); });
  on_Label("gym_victory", [] { audio_control::play_Music("victory_gym_song"); });
  on_Label("level_up", [] { audio_control::play_Effect("levelUpSound"); });
  on_Label("skanvol", [] { audio_control::play_Cry(finder_Name_Cost::SKANVOL); });
  on_Label("falzoron", [] { audio_control::play_Cry(97); });
  on_Label("krogolar", [] { audio_control::play_Cry(finder_Name_Cost::KROGOLAR); });
  on_Label("stopMusic", [] { plat::sound().stop_all(); });
}

void popups_Level_6_Intro::close_Follow_Up() {
  // The popup has already left the level; the badge comes before the HUD and the countdown.
  if (auto l = level(); l && l->currentProfile && l->currentProfile->badges < 1) {
    // Reached only with a count below 1, so a replay with 1 or 2 badges neither loses any nor
    // saves again.
    l->currentProfile->badges = 1;
    l->currentProfile->save_Profile();
  }
  // Runs whether or not a badge was granted, also when the level or its profile is missing, so the
  // base can finish the close.
  scene_Story_Intro::close_Follow_Up();
}

popups_Level_6_Win::popups_Level_6_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Win_6", "victory_song") {}
