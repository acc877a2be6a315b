#pragma once

namespace levels {

// The level screens and the default intro and win of every level, by class name.
void register_levels();

}  // namespace levels
