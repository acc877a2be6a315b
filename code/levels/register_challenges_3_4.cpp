/*
 * Enters the screens of challenges 3 and 4 under their class names; their scenes are not added
 * here, as the screens build those themselves.
 */
#include "battle/level/screen_Level.h"
#include "data/profile.h"
#include "levels/level_registration.h"
#include "levels/popups_Challenge_Levels_3_4.h"
#include "levels/register_levels.h"
#include "levels/screen_Challenge_Levels_3_4.h"
#include "shell/screen_factory.h"

namespace levels {

void register_challenges_3_4() {
  add_Level<screen_Challenge_Level_3>("screen_Challenge_Level_3");
  add_Level<screen_Challenge_Level_4>("screen_Challenge_Level_4");
}

}  // namespace levels
