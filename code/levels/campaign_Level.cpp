/*
 * Keeps levelUnlocked as it stood before a win, since the base unlock may raise it and a later
 * first-win test needs the old value.
 */
#include "levels/campaign_Level.h"

#include "data/profile.h"

namespace levels {

void campaign_Level::unlock_Next_Level() {
  if (currentProfile) unlockedBeforeWin = currentProfile->levelUnlocked;
  screen_Level::unlock_Next_Level();
}

// The note counts only from 0 up; a campaign level still at -1 falls back to the profile, and no
// profile gives 0.
int unlocked_Before_Win(const screen_Level& level) {
  if (auto* c = dynamic_cast<const campaign_Level*>(&level); c && c->unlockedBeforeWin >= 0) return c->unlockedBeforeWin;
  return level.currentProfile ? level.currentProfile->levelUnlocked : 0;
}

}  // namespace levels
