#pragma once

namespace levels {

// The level screens and the default intro and win of every level, by class name.
void register_levels();
// Story levels 2 to 5: their screens, by class name.
void register_levels_2_5();

}  // namespace levels
