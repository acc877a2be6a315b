#include "online/online_screens.h"

#include "online/screen_Profile_Import.h"
#include "online/screen_Profile_Save.h"
#include "shell/screen_factory.h"

void register_online_screens() {
  // Both are opened before a slot is chosen, so they take no profile.
  screen_factory::add("screen_Profile_Save", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Save>(std::move(parent)));
  });
  screen_factory::add("screen_Profile_Import", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<screen_Profile_Import>(std::move(parent)));
  });
}
