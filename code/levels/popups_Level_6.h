#pragma once
// Level 6's scenes: the intro through the gym battle, whose closing grants the first badge,
// and the plain victory.
#include "levels/level_scene.h"

// The story intro over the map. It closes on "end_intro", butt_close or butt_skip; closing
// grants the first badge to a profile without one and saves it at once, before the
// countdown, so the badge stays whatever becomes of the level.
class popups_Level_6_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_6_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;

 protected:
  void close_Follow_Up() override;
};

class popups_Level_6_Win : public levels::scene_Plain_Victory {
 public:
  explicit popups_Level_6_Win(const std::shared_ptr<screen_Level>& level);
};
