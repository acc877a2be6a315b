#pragma once
// Level 8's scenes: the gym intro over the hidden map and HUD, and the plain victory.
#include "levels/level_scene.h"

class popups_Level_8_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_8_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

class popups_Level_8_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_8_Win(const std::shared_ptr<screen_Level>& level);
};
