#pragma once
// Where the game's rules store a real into an int: toward zero, saturating at the int range,
// NaN as 0. One helper, so a damaged save or a huge product never hits undefined behaviour.
#include <cmath>
#include <limits>

inline int trunc_int(double v) {
    if (std::isnan(v)) return 0;
    if (v >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (v <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(std::trunc(v));
}
