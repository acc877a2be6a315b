#pragma once
// Level 11's scenes: the story intro over the hidden map, and the victory whose closing
// grants the second badge.
#include <memory>

#include "levels/level_scene.h"

class popups_Level_11_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_11_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

class popups_Level_11_Win : public levels::scene_Plain_Victory {
 public:
  static constexpr int BADGES = 2;
  explicit popups_Level_11_Win(const std::shared_ptr<screen_Level>& level);

 protected:
  // The badge count raised to two (and saved) before the level ends.
  void close_Follow_Up() override;
};
