#pragma once
// Level 5's scenes.
#include <memory>

#include "levels/level_scene.h"

// The story intro over the hidden map and HUD; it writes the player's name into the scene
// and closes on "end_intro" too.
class popups_Level_5_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_5_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

// The plain victory with the gym's victory song.
class popups_Level_5_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_5_Win(const std::shared_ptr<screen_Level>& level);
};
