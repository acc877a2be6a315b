#include "online/online_screens.h"

#include "data/profile.h"
#include "online/screen_Mystery_Gift.h"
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
  // The gift screen is for the slot it is opened with.
  screen_factory::add("screen_Mystery_Gift", [](std::shared_ptr<_obj> current, std::shared_ptr<_obj> parent) {
    auto p = std::dynamic_pointer_cast<profile>(current);
    if (!p) {
      plat::log("screen_Mystery_Gift needs a profile");
      return std::shared_ptr<_obj>();
    }
    return std::shared_ptr<_obj>(make_obj<screen_Mystery_Gift>(std::move(p), std::move(parent)));
  });
}
