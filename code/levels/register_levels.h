#pragma once

namespace levels {

// The level screens and the default intro and win of every level, by class name.
void register_levels();
// Story levels 2 to 5: their screens, by class name.
void register_levels_2_5();
// Story levels 6 to 9.
void register_levels_6_9();

}  // namespace levels
