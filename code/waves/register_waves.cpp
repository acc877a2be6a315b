/*
 * Registers a maker that builds the script for a given level and returns it as the base wave type.
 */
#include "waves/register_waves.h"

#include "battle/level/wave_registry.h"
#include "waves/wave_Challenge_Level_2_Luvane.h"

namespace waves {

void register_waves() {
  wave_registry::add("wave_Challenge_Level_2_Luvane", [](const std::shared_ptr<screen_Level>& level) {
    return std::shared_ptr<wave>(make_wave<wave_Challenge_Level_2_Luvane>(level));
  });
}

}  // namespace waves
