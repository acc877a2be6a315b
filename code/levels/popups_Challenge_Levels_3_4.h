#pragma once
// The scenes of challenges 3 and 4: plain intros, and plain victories on the gym victory song.
#include <memory>

#include "levels/level_scene.h"

class popups_Challenge_Level_3_Intro : public levels::scene_Plain_Intro {
 public:
  explicit popups_Challenge_Level_3_Intro(const std::shared_ptr<screen_Level>& level);
};

class popups_Challenge_Level_3_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Challenge_Level_3_Win(const std::shared_ptr<screen_Level>& level);
};

class popups_Challenge_Level_4_Intro : public levels::scene_Plain_Intro {
 public:
  explicit popups_Challenge_Level_4_Intro(const std::shared_ptr<screen_Level>& level);
};

class popups_Challenge_Level_4_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Challenge_Level_4_Win(const std::shared_ptr<screen_Level>& level);
};
