#include "screens/creature_screens.h"

#include <memory>

#include "data/profile.h"
#include "platform/log.h"
#include "screens/screen_Party_Select.h"
#include "screens/screen_Zorv_Check_New.h"
#include "screens/screen_zorvmart.h"
#include "shell/screen_factory.h"

void register_creature_screens() {
  screen_Party_Select::open_Creature_Screen = [](int level, std::shared_ptr<profile> slot,
                                                 std::shared_ptr<profile_zorv> record, std::shared_ptr<_obj> parent,
                                                 int page, bool challengeMode) -> std::shared_ptr<_obj> {
    return make_obj<screen_Zorv_Check_New>(level, std::move(slot), std::move(record), parent, page, challengeMode);
  };
  screen_factory::add("screen_zorvmart", [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
    auto p = std::dynamic_pointer_cast<profile>(slot);
    if (!p) {
      plat::log("screen_zorvmart needs a loaded slot; none given");
      return std::shared_ptr<_obj>();
    }
    return std::static_pointer_cast<_obj>(make_obj<screen_zorvmart>(p, parent));
  });
}
