/*
 * Enters story levels 10, 11, 13 and 14 under their class names; level 12 is left to
 * register_levels_12, since its chain also needs its scenes added by name.
 */
#include "levels/register_levels.h"

#include "data/profile.h"
#include "levels/level_registration.h"
#include "levels/screen_Level_10.h"
#include "levels/screen_Level_11.h"
#include "levels/screen_Level_13.h"
#include "levels/screen_Level_14.h"
#include "shell/screen_factory.h"

namespace levels {

void register_levels_10_14() {
  add_Level<screen_Level_10>("screen_Level_10");
  add_Level<screen_Level_11>("screen_Level_11");
  add_Level<screen_Level_13>("screen_Level_13");
  add_Level<screen_Level_14>("screen_Level_14");
}

}  // namespace levels
