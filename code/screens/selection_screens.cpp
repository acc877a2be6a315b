#include "screens/selection_screens.h"

#include <memory>
#include <string>

#include "data/profile.h"
#include "platform/log.h"
#include "screens/screen_Challenge_Level_Select.h"
#include "screens/screen_Level_Select.h"
#include "screens/screen_Level_Select_Chapter.h"
#include "shell/screen_factory.h"

namespace {

template <class S>
void add(const char* className) {
  screen_factory::add(className, [className](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
    auto p = std::dynamic_pointer_cast<profile>(slot);
    if (!p) {
      plat::log(std::string(className) + " needs a loaded slot; none given");
      return std::shared_ptr<_obj>();
    }
    return std::static_pointer_cast<_obj>(make_obj<S>(p, parent));
  });
}

}  // namespace

void register_selection_screens() {
  add<screen_Level_Select>("screen_Level_Select");
  add<screen_Level_Select_Chapter_1>("screen_Level_Select_Chapter_1");
  add<screen_Level_Select_Chapter_2>("screen_Level_Select_Chapter_2");
  add<screen_Level_Select_Chapter_3>("screen_Level_Select_Chapter_3");
  add<screen_Challenge_Level_Select>("screen_Challenge_Level_Select");
}
