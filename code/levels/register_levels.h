#pragma once

namespace levels {

// The level screens and the default intro and win of every level, by class name.
void register_levels();
// Story levels 10, 11, 13 and 14.
void register_levels_10_14();

}  // namespace levels
