/*
 * Plays level 7's two story scenes and ties sounds to labels in their clips. Each constructor
 * hands the base scene its clip name and level number; init then adds the songs and cries that
 * start when the clip reaches a label. The intro leaves the level's display alone, while the win
 * first silences everything and hides the map.
 */
#include "levels/popups_Level_7.h"

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

popups_Level_7_Intro::popups_Level_7_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_7", 7) {}

void popups_Level_7_Intro::init() {
  scene_Story_Intro::init();
  on_Label("forest", [] { audio_control::play_Music("ulmarchForestSong"); });
  // Both labels of a pair start the same cry.
  for (const char* l : {"mempanix", "mempanix2"})
    on_Label(l, [] { audio_control::play_Cry(finder_Name_Cost::MEMPANIX); });
  for (const char* l : {"sterkun", "sterkun2"})
    on_Label(l, [] { audio_control::play_Cry(finder_Name_Cost::STERKUN); });
}

popups_Level_7_Win::popups_Level_7_Win(const std::shared_ptr<screen_Level>& level, int unlockedBefore)
    : scene_Win_With_Scene(level, "movie_scene_win_7", 7, unlockedBefore, "butt_close", {}, false) {}

void popups_Level_7_Win::init() {
  // Silence comes before the base's init; stopped afterwards, a sound started by that init would
  // be cut off too.
  plat::sound().stop_all();
  scene_Win_With_Scene::init();
  // Without a level or a map there is nothing to hide, and the scene goes on.
  if (auto l = level(); l && l->gfx_BG) l->gfx_BG->visible = false;
  on_Label("forest", [] { audio_control::play_Music("ulmarchForestSong"); });
  on_Label("battle", [] { audio_control::play_Music("battleWildMusic"); });
  on_Label("victory", [] { audio_control::play_Music("victory_song"); });
  on_Label("plaspis", [] { audio_control::play_Cry(finder_Name_Cost::PLASPIS); });
  on_Label("sterkun", [] { audio_control::play_Cry(finder_Name_Cost::STERKUN); });
}
