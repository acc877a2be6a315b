#pragma once
// Level 3's scenes.
#include <memory>

#include "levels/level_scene.h"

// The story intro over the map; the scene clip scrolls by its labels and "reset" puts it
// back. No label closes it.
class popups_Level_3_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_3_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;

  static constexpr double SCROLL_UP_Y = 600, SCROLL_UP_SECONDS = 7;
  static constexpr double SCROLL_SIDE_X = -533, SCROLL_SIDE_SECONDS = 5;
};

// The win scene, played inside the map: the level pauses and the map eases home to (0, 0)
// in one second; when the vertical ease ends movie_scene_Win_3 goes into the map. butt_end
// and butt_skip (hidden on a first win) end the level.
class popups_Level_3_Win : public levels::level_Scene {
 public:
  // `unlockedBefore`: levelUnlocked as it stood before this win's unlock.
  popups_Level_3_Win(const std::shared_ptr<screen_Level>& level, int unlockedBefore);
  void init() override;

  static constexpr double HOME_SECONDS = 1;

 protected:
  void close_Follow_Up() override;

 private:
  int unlockedBefore_;
  plat::ClipPtr movie_;
};
