#include "online/online_screens.h"

#include "data/profile.h"
#include "online/screen_Catalox.h"
#include "online/screen_Profile_Import.h"
#include "online/screen_Profile_Save.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

void register_online_screens() {
  // Both are opened before a slot is chosen, so they take no profile.
  screen_factory::add("screen_Profile_Save", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Save>(std::move(parent)));
  });
  screen_factory::add("screen_Profile_Import", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Import>(std::move(parent)));
  });
  // Opened from the hub of a loaded slot.
  screen_factory::add("screen_Catalox", [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
    auto p = std::dynamic_pointer_cast<profile>(slot);
    if (!p) {
      plat::log("screen_Catalox needs a loaded slot; none given");
      return std::shared_ptr<_obj>();
    }
    return std::shared_ptr<_obj>(make_obj<screen_Catalox>(std::move(p), std::move(parent)));
  });
}
