/*
 * Plays level 8's gym intro, with its song and cries started by clip labels, and a plain victory
 * that needs only a clip and a song.
 */
#include "levels/popups_Level_8.h"

#include "data/finder_Name_Cost.h"
#include "shell/audio_control.h"

// The fourth argument is passed as true here; level 7's intro, which plays over the visible map,
// leaves it out.
popups_Level_8_Intro::popups_Level_8_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_8", 8, true) {}

void popups_Level_8_Intro::init() {
  scene_Story_Intro::init();
  on_Label("gym", [] { audio_control::play_Music("gymMusic"); });
  for (const char* l : {"tirilok", "tirilok2", "tirilok3"})
    on_Label(l, [] { audio_control::play_Cry(finder_Name_Cost::TIRILOK); });
  on_Label("sterkun", [] { audio_control::play_Cry(finder_Name_Cost::STERKUN); });
  on_Label("skanvol", [] { audio_control::play_Cry(finder_Name_Cost::SKANVOL); });
}

popups_Level_8_Win::popups_Level_8_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Win_8", "victory_song") {}
