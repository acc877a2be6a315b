#pragma once
// Level 4's scenes.
#include <memory>

#include "levels/level_scene.h"

// The story intro over the hidden map, which it puts at (-241, -40): the camera labels move
// the scene clip to the same place. No label closes it; closing shows the map and the HUD.
class popups_Level_4_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_4_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;

  static constexpr double MAP_X = -241, MAP_Y = -40;
  static constexpr double CAMERA_DOWN_SECONDS = 1, CAMERA_SIDE_SECONDS = 2;
};

// The plain victory with victory_song.
class popups_Level_4_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_4_Win(const std::shared_ptr<screen_Level>& level);
};
