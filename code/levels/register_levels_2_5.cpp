#include "data/profile.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_2.h"
#include "levels/screen_Level_3.h"
#include "levels/screen_Level_4.h"
#include "levels/screen_Level_5.h"
#include "shell/screen_factory.h"

namespace levels {
namespace {

template <class L>
void add_Level(const char* name) {
  screen_factory::add(name, [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) -> std::shared_ptr<_obj> {
    return make_obj<L>(std::dynamic_pointer_cast<profile>(slot), std::move(parent));
  });
}

}  // namespace

void register_levels_2_5() {
  add_Level<screen_Level_2>("screen_Level_2");
  add_Level<screen_Level_3>("screen_Level_3");
  add_Level<screen_Level_4>("screen_Level_4");
  add_Level<screen_Level_5>("screen_Level_5");
}

}  // namespace levels
