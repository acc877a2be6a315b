#pragma once
// Level 2's scenes.
#include <memory>

#include "levels/level_scene.h"

namespace plat {
class Dissolve;
}  // namespace plat

// The story intro over the map, closing on "end_intro" too.
class popups_Level_2_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_2_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

// The win scene, played inside the map: every sound stops, the level pauses, the map stands
// at (0, 0) at once and movie_scene_win_2 dissolves in on it. butt_end and butt_skip (hidden
// on a first win) end the level.
class popups_Level_2_Win : public levels::level_Scene {
 public:
  // `unlockedBefore`: levelUnlocked as it stood before this win's unlock.
  popups_Level_2_Win(const std::shared_ptr<screen_Level>& level, int unlockedBefore);
  ~popups_Level_2_Win() override;
  void init() override;

  static constexpr int DISSOLVE_SECTIONS = 30;

 protected:
  void close_Follow_Up() override;

 private:
  int unlockedBefore_;
  plat::ClipPtr movie_;
  std::shared_ptr<plat::Dissolve> dissolve_;
};
