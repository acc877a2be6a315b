#pragma once
// Challenge 2's scenes, the intro and the victory of the reversed-role level.
#include <memory>

#include "levels/level_scene.h"

class popups_Challenge_Level_2_Intro : public levels::scene_Plain_Intro {
 public:
  explicit popups_Challenge_Level_2_Intro(const std::shared_ptr<screen_Level>& level);
};

// Plays the gym victory song.
class popups_Challenge_Level_2_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Challenge_Level_2_Win(const std::shared_ptr<screen_Level>& level);
};

namespace levels {

// Makes both known to the screen factory, where the reversed-role level looks them up.
void register_challenge_level_2();

}  // namespace levels
