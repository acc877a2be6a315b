#include "battle/level/screen_Level.h"
#include "data/profile.h"
#include "levels/popups_Challenge_Levels_3_4.h"
#include "levels/register_levels.h"
#include "levels/screen_Challenge_Levels_3_4.h"
#include "shell/screen_factory.h"

namespace levels {
namespace {

template <class L>
void add_Challenge(const char* name) {
  screen_factory::add(name, [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) -> std::shared_ptr<_obj> {
    return make_obj<L>(std::dynamic_pointer_cast<profile>(slot), std::move(parent));
  });
}

}  // namespace

void register_challenges_3_4() {
  add_Challenge<screen_Challenge_Level_3>("screen_Challenge_Level_3");
  add_Challenge<screen_Challenge_Level_4>("screen_Challenge_Level_4");
}

}  // namespace levels
