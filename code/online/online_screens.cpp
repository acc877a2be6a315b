/*
 * Registers makers for the online screens under string names. Two makers are written out as
 * lambdas that pass on just the parent, and the others go through the add_Slot_Screen template.
 */
#include "online/online_screens.h"

#include "online/screen_Catalox.h"
#include "online/screen_Mystery_Gift.h"
#include "online/screen_Profile_Import.h"
#include "online/screen_Profile_Save.h"
#include "online/screen_Trading.h"
#include "screens/slot_screen_maker.h"
#include "shell/screen_factory.h"

void register_online_screens() {
  // Both are opened before a slot is chosen, so they take no profile.
  screen_factory::add("screen_Profile_Save", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Save>(std::move(parent)));
  });
  screen_factory::add("screen_Profile_Import", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Import>(std::move(parent)));
  });
  // screen_Mystery_Gift and screen_Catalox take the slot's profile as first constructor argument,
  // ahead of the parent.
  add_Slot_Screen<screen_Mystery_Gift>("screen_Mystery_Gift");
  add_Slot_Screen<screen_Catalox>("screen_Catalox");
  add_Slot_Screen<screen_Trading>("screen_Trading");
}
