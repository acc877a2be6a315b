/*
 * Enters story levels 6 to 9 under their class names; their intro and win scenes get no factory
 * entries of their own in this function.
 */
#include "data/profile.h"
#include "levels/level_registration.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_6.h"
#include "levels/screen_Level_7.h"
#include "levels/screen_Level_8.h"
#include "levels/screen_Level_9.h"
#include "shell/screen_factory.h"

namespace levels {

void register_levels_6_9() {
  add_Level<screen_Level_6>("screen_Level_6");
  add_Level<screen_Level_7>("screen_Level_7");
  add_Level<screen_Level_8>("screen_Level_8");
  add_Level<screen_Level_9>("screen_Level_9");
}

}  // namespace levels
