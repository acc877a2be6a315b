#pragma once
// Level 13's scenes: the story intro, which shows the map again at "showBG" while it plays
// on, and the plain victory.
#include <memory>

#include "levels/level_scene.h"

class popups_Level_13_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_13_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

class popups_Level_13_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_13_Win(const std::shared_ptr<screen_Level>& level);
};
