#pragma once
// Level 9's scenes: the cave intro over the hidden map and HUD, and the plain victory.
#include "levels/level_scene.h"

class popups_Level_9_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_9_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

class popups_Level_9_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_9_Win(const std::shared_ptr<screen_Level>& level);
};
