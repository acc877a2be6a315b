#pragma once

namespace levels {

// The level screens and the default intro and win of every level, by class name.
void register_levels();
// Challenges 3 and 4.
void register_challenges_3_4();

}  // namespace levels
