#include "online/online_screens.h"

#include <string>

#include "data/profile.h"
#include "online/screen_Catalox.h"
#include "online/screen_Mystery_Gift.h"
#include "online/screen_Profile_Import.h"
#include "online/screen_Profile_Save.h"
#include "online/screen_Trading.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

namespace {

// A screen of the hub, for the slot it is opened with; without one it makes nothing.
template <class S>
void add_Slot_Screen(const std::string& name) {
  screen_factory::add(name, [name](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
    auto p = std::dynamic_pointer_cast<profile>(slot);
    if (!p) {
      plat::log(name + " needs a loaded slot; none given");
      return std::shared_ptr<_obj>();
    }
    return std::shared_ptr<_obj>(make_obj<S>(std::move(p), std::move(parent)));
  });
}

}  // namespace

void register_online_screens() {
  // Both are opened before a slot is chosen, so they take no profile.
  screen_factory::add("screen_Profile_Save", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Save>(std::move(parent)));
  });
  screen_factory::add("screen_Profile_Import", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Import>(std::move(parent)));
  });
  add_Slot_Screen<screen_Mystery_Gift>("screen_Mystery_Gift");
  add_Slot_Screen<screen_Catalox>("screen_Catalox");
  add_Slot_Screen<screen_Trading>("screen_Trading");
}
