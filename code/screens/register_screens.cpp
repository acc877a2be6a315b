/*
 * Fills the screen factory with makers keyed by class name: some screens are built from the root
 * alone, the others are slot screens that also take a profile.
 */
#include "screens/register_screens.h"

#include "screens/screen_Main.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Profile_Menu.h"
#include "screens/screen_Tutorial.h"
#include "screens/slot_screen_maker.h"
#include "shell/screen_factory.h"

namespace screens {
namespace {

// Adapts a constructor that takes only the parent to the factory's two-argument maker; the first
// argument is dropped.
template <class T>
screen_factory::Maker root_Only() {
  return [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) -> std::shared_ptr<_obj> {
    return make_obj<T>(parent);
  };
}

}  // namespace

void register_screens() {
  screen_factory::add("screen_Main", root_Only<screen_Main>());
  screen_factory::add("screen_Profile_Menu", root_Only<screen_Profile_Menu>());
  screen_factory::add("screen_Profile", root_Only<screen_Profile>());
  add_Slot_Screen<screen_Mode>("screen_Mode");
  add_Slot_Screen<screen_Tutorial>("screen_Tutorial");
}

}  // namespace screens
