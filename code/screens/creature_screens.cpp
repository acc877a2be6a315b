/*
 * Hands out two screen makers: the party selection gets a static hook that builds the creature
 * screen, and the screen factory gets the shop under its class name. It has to run before either
 * is opened.
 */
#include "screens/creature_screens.h"

#include <memory>

#include "screens/screen_Party_Select.h"
#include "screens/screen_Zorv_Check_New.h"
#include "screens/screen_zorvmart.h"
#include "screens/slot_screen_maker.h"

void register_creature_screens() {
  screen_Party_Select::open_Creature_Screen = [](int level, std::shared_ptr<profile> slot,
                                                 std::shared_ptr<profile_zorv> record, std::shared_ptr<_obj> parent,
                                                 int page, bool challengeMode) -> std::shared_ptr<_obj> {
    return make_obj<screen_Zorv_Check_New>(level, std::move(slot), std::move(record), parent, page, challengeMode);
  };
  add_Slot_Screen<screen_zorvmart>("screen_zorvmart");
}
