/*
 * Ties the labels of the stage 1 intro to songs and cries once the base init has run, and names
 * the clip and song of the chain's victory.
 */
#include "levels/popups_Level_12.h"

#include "data/finder_Name_Cost.h"
#include "shell/audio_control.h"

popups_Level_12_Intro::popups_Level_12_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Story_Intro(level, "movie_scene_intro_12", 12, /*hideMap=*/true) {}

void popups_Level_12_Intro::init() {
  scene_Story_Intro::init();
  using N = finder_Name_Cost;
  // Makes the callback for one song. It captures the pointer and not the text, so pass string
  // literals, which outlive the scene.
  auto music = [](const char* song) { return [song] { audio_control::play_Music(song); }; };
  auto cry = [](int species) { return [species] { audio_control::play_Cry(species); }; };
  on_Label("lastBattle", music("lastBattle"));
  on_Label("plilom", cry(150));
  on_Label("plilom_2", cry(150));
  on_Label("zempiv", cry(128));
  on_Label("wenkak", cry(N::WENKAK));
  on_Label("kirzemo", cry(N::KIRZEMO));
  on_Label("lennoc", music("lennocMusic"));
  on_Label("jatrevo", music("jatrevoMusic"));
}

popups_Level_12_Win::popups_Level_12_Win(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Victory(level, "movie_scene_Level_12_Win", "victory_song") {}
