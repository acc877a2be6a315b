#pragma once
// Level 7's scenes: the forest intro over the map, and the win with its own scene over the
// hidden map.
#include "levels/level_scene.h"

class popups_Level_7_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_7_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

// Ends on butt_close (butt_skip only after a first win). It stops every sound and hides the
// map and the HUD, but does not pause: the script is gone already, and the field stands
// still while the scene is the level's popup.
class popups_Level_7_Win : public levels::scene_Win_With_Scene {
 public:
  // `unlockedBefore`: levelUnlocked as it stood before this win's unlock.
  popups_Level_7_Win(const std::shared_ptr<screen_Level>& level, int unlockedBefore);
  void init() override;
};
