#include "data/one_time_flags.h"

namespace one_time_flags {

void set_Flag(std::string& flags, size_t position) {
    if (flags.size() <= position) flags.resize(position + 1, '0');
    flags[position] = '1';
}

}  // namespace one_time_flags
