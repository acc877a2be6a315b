#pragma once
// The base of the campaign's level screens: the engine's level, plus what the scenes need to
// know of the win (the skip rule reads levelUnlocked as it stood before this win's unlock).
#include "battle/level/screen_Level.h"

namespace levels {

class campaign_Level : public screen_Level {
 public:
  using screen_Level::screen_Level;
  // Notes the profile's levelUnlocked, then the base's unlock.
  void unlock_Next_Level() override;
  // levelUnlocked before this win's unlock; -1 before any win.
  int unlockedBeforeWin = -1;
};

// levelUnlocked before the level's win: a campaign level's note, else (a level outside the
// campaign) the profile as it stands.
int unlocked_Before_Win(const screen_Level& level);

}  // namespace levels
