#pragma once

namespace levels {

// The level screens and the default intro and win of every level, by class name.
void register_levels();
// Story levels 2 to 5: their screens, by class name.
void register_levels_2_5();
// Story levels 6 to 9.
void register_levels_6_9();

// Level 12's chain of ten stages and challenge 1.
void register_levels_12();
// Challenges 3 and 4.
void register_challenges_3_4();
// Story levels 10, 11, 13 and 14.
void register_levels_10_14();

}  // namespace levels
