#pragma once
// Player names go into the slot string, whose fields are joined by "|" without escapes, and
// onto the slot cards; a name that carried "|" would shift every later field on reload.
#include <string>
#include <string_view>

namespace player_name {

inline constexpr int MAX_CHARS = 16;

// "|", C0 control characters and DEL removed, then cut to MAX_CHARS code points (UTF-8).
// An empty name stays empty.
std::string clean(std::string_view typed);

}  // namespace player_name
