/*
 * Filters a typed name byte by byte while counting code points.
 */
#include "screens/player_name.h"

namespace player_name {

std::string clean(std::string_view typed) {
  std::string out;
  int chars = 0;
  for (char ch : typed) {
    auto c = static_cast<unsigned char>(ch);
    if (c < 0x20 || c == 0x7f || c == '|') continue;
    bool continuation = (c & 0xc0) == 0x80;
    if (!continuation) {
      // Only a lead byte can end the loop, so the 16th character keeps its continuation bytes.
      if (chars == MAX_CHARS) break;
      ++chars;
    }
    out.push_back(ch);
  }
  return out;
}

}  // namespace player_name
