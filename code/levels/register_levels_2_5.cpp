/*
 * Enters story levels 2 to 5 under their class names, each string matching the class given to
 * add_Level, so that the screen factory can make them.
 */
#include "data/profile.h"
#include "levels/level_registration.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_2.h"
#include "levels/screen_Level_3.h"
#include "levels/screen_Level_4.h"
#include "levels/screen_Level_5.h"
#include "shell/screen_factory.h"

namespace levels {

void register_levels_2_5() {
  add_Level<screen_Level_2>("screen_Level_2");
  add_Level<screen_Level_3>("screen_Level_3");
  add_Level<screen_Level_4>("screen_Level_4");
  add_Level<screen_Level_5>("screen_Level_5");
}

}  // namespace levels
