#pragma once
// Level 10's scenes: the story intro over the hidden map and the win scene with the one-time
// trade of the remembered NOZOLESK for a level-1 LAZEVE.
#include <memory>

#include "levels/level_scene.h"
#include "levels/scene_Trade_Win.h"

class profile_zorv;
class screen_Level_10;

class popups_Level_10_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_10_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

class popups_Level_10_Win : public levels::scene_Trade_Win {
 public:
  // `unlockedBefore`: levelUnlocked as it stood before this win's unlock.
  popups_Level_10_Win(const std::shared_ptr<screen_Level_10>& level, int unlockedBefore);

  // The trade, when the offer holds: the remembered record becomes a level-1 LAZEVE, the
  // flag is set and the slot saved.
  bool get_Lazeve() { return trade(); }
  // The rewrite alone.
  static void rewrite_As_Lazeve(profile_zorv& record);
};
