#include "data/profile.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_6.h"
#include "levels/screen_Level_7.h"
#include "levels/screen_Level_8.h"
#include "levels/screen_Level_9.h"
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

void register_levels_6_9() {
  add_Level<screen_Level_6>("screen_Level_6");
  add_Level<screen_Level_7>("screen_Level_7");
  add_Level<screen_Level_8>("screen_Level_8");
  add_Level<screen_Level_9>("screen_Level_9");
}

}  // namespace levels
