/*
 * Marks and tests single characters in a text of flags; only marking makes the text longer.
 */
#include "data/one_time_flags.h"

namespace one_time_flags {

void set_Flag(std::string& flags, size_t position) {
    if (flags.size() <= position) flags.resize(position + 1, '0');
    flags[position] = '1';
}

bool is_Set(const std::string& flags, size_t position) {
    return position < flags.size() && flags[position] == '1';
}

}  // namespace one_time_flags
