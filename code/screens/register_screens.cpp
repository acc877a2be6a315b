#include "screens/register_screens.h"

#include <string>

#include "data/profile.h"
#include "platform/log.h"
#include "screens/screen_Main.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Profile_Menu.h"
#include "screens/screen_Tutorial.h"
#include "shell/screen_factory.h"

namespace screens {
namespace {

// The screens of a loaded slot take its profile; without one they cannot be built.
template <class T>
screen_factory::Maker with_Profile(const char* name) {
  return [name](std::shared_ptr<_obj> current, std::shared_ptr<_obj> parent) -> std::shared_ptr<_obj> {
    auto p = std::dynamic_pointer_cast<profile>(current);
    if (!p) {
      plat::log(std::string("screens: ") + name + " needs a profile");
      return nullptr;
    }
    return make_obj<T>(std::move(p), parent);
  };
}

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
  screen_factory::add("screen_Mode", with_Profile<screen_Mode>("screen_Mode"));
  screen_factory::add("screen_Tutorial", with_Profile<screen_Tutorial>("screen_Tutorial"));
}

}  // namespace screens
