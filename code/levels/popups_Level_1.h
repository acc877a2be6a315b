#pragma once
// Level 1's scenes, which are also every level's default intro and win.
#include <memory>

#include "levels/level_scene.h"

namespace plat {
class Timer;
class Tween;
}  // namespace plat

// The how-to-play pages (one per frame of popup_How_To_Play) over the dimmed map and HUD.
// butt_next turns to the next page; butt_close and butt_skip close from any page, and
// closing starts the level.
class popups_Level_1_Intro : public levels::level_Scene {
 public:
  using level_Scene::level_Scene;
  plat::ClipPtr get_Graphic() override;
  void init() override;

 protected:
  void next_Pressed() override;
  void close_Follow_Up() override;
};

// The win scene, played inside the map: movie_scene_win_1 goes into the map, which glides
// back to where the level began it (100, 10) - directly, since that lies outside the scroll
// bounds that move_Screen keeps to; one second later the scene plays. It closes at its
// "end" or on butt_skip (hidden on a first win), stops every sound and ends the level.
class popups_Level_1_Win : public levels::level_Scene {
 public:
  // `unlockedBefore`: levelUnlocked as it stood before this win's unlock.
  popups_Level_1_Win(const std::shared_ptr<screen_Level>& level, int unlockedBefore);
  ~popups_Level_1_Win() override;
  void init() override;

  static constexpr double HOME_X = 100, HOME_Y = 10;

 protected:
  void close_Follow_Up() override;

 private:
  int unlockedBefore_;
  plat::ClipPtr movie_;
  std::shared_ptr<plat::Timer> wait_;
  std::shared_ptr<plat::Tween> tweenX_, tweenY_;
};
