#include "data/finder_Exp.h"

#include <algorithm>
#include <cstdint>
#include <limits>

int finder_Exp::get_Exp_To_Level(int level) {
    // Integer cube: a real power can land just below the exact value and truncate one short.
    // A level from a damaged save can be huge; saturate instead of overflowing.
    constexpr std::int64_t kLimit = std::int64_t{1} << 20;
    const std::int64_t l = std::clamp<std::int64_t>(level, -kLimit, kLimit);
    const std::int64_t cube = l * l * l;
    return static_cast<int>(std::clamp<std::int64_t>(cube, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
