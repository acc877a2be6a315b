/*
 * Registers the level selection screens in the screen factory under their class names, each with a
 * maker that needs a loaded profile. It has to run before one is requested by name.
 */
#include "screens/selection_screens.h"

#include "screens/screen_Challenge_Level_Select.h"
#include "screens/screen_Level_Select.h"
#include "screens/screen_Level_Select_Chapter.h"
#include "screens/slot_screen_maker.h"

void register_selection_screens() {
  add_Slot_Screen<screen_Level_Select>("screen_Level_Select");
  add_Slot_Screen<screen_Level_Select_Chapter_1>("screen_Level_Select_Chapter_1");
  add_Slot_Screen<screen_Level_Select_Chapter_2>("screen_Level_Select_Chapter_2");
  add_Slot_Screen<screen_Level_Select_Chapter_3>("screen_Level_Select_Chapter_3");
  add_Slot_Screen<screen_Challenge_Level_Select>("screen_Challenge_Level_Select");
}
