#pragma once
// Level 14's scenes: the story intro, which shows the map again at "showBG", and the win
// scene with the one-time trade of the remembered DRALVIL for a level-1 HIRVESK.
#include <memory>

#include "levels/level_scene.h"
#include "levels/scene_Trade_Win.h"

class profile_zorv;
class screen_Level_14;

class popups_Level_14_Intro : public levels::scene_Story_Intro {
 public:
  explicit popups_Level_14_Intro(const std::shared_ptr<screen_Level>& level);
  void init() override;
};

class popups_Level_14_Win : public levels::scene_Trade_Win {
 public:
  // `unlockedBefore`: levelUnlocked as it stood before this win's unlock.
  popups_Level_14_Win(const std::shared_ptr<screen_Level_14>& level, int unlockedBefore);

  // The trade, when the offer holds: the remembered record becomes a level-1 HIRVESK, the
  // flag is set and the slot saved.
  bool get_Hirvesk() { return trade(); }
  // The rewrite alone.
  static void rewrite_As_Hirvesk(profile_zorv& record);
};
