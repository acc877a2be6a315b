/*
 * Plays level 9's intro, whose music changes from label to label as the clip runs, and a plain
 * victory set up wholly by its constructor.
 */
#include "levels/popups_Level_9.h"

#include "shell/audio_control.h"

popups_Level_9_Intro::popups_Level_9_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_9", 9, true) {}

void popups_Level_9_Intro::init() {
  scene_Story_Intro::init();
  on_Label("teamSkarra", [] { audio_control::play_Music("team_skarra_music"); });
  on_Label("hovrask", [] { audio_control::play_Music("rival_song"); });
  on_Label("tavik", [] { audio_control::play_Music("tavik_song"); });
  // Either label starts the same song, so the two must stay in step with the clip's labels.
  for (const char* l : {"dravel", "dravel_2"})
    on_Label(l, [] { audio_control::play_Music("dravel_song"); });
  on_Label("lagirel", [] { audio_control::play_Cry(145); });
}

popups_Level_9_Win::popups_Level_9_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Win_9", "victory_song") {}
