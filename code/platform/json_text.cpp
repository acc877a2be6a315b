#include "platform/json_text.h"

#include <algorithm>
#include <array>

namespace plat {
namespace {

// The deepest nesting of [ and { outside texts. Every byte of a text passes here before it
// is parsed, so most bytes cost one table look.
int nesting(std::string_view text) {
  enum : unsigned char { other, quote, escape, open, close };
  static constexpr auto kinds = [] {
    std::array<unsigned char, 256> k{};
    k['"'] = quote;
    k['\\'] = escape;
    k['['] = k['{'] = open;
    k[']'] = k['}'] = close;
    return k;
  }();
  int depth = 0, deepest = 0;
  bool in_text = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char kind = kinds[static_cast<unsigned char>(text[i])];
    if (kind == other) continue;
    if (in_text) {
      if (kind == escape) ++i;
      else if (kind == quote) in_text = false;
    } else if (kind == quote) {
      in_text = true;
    } else if (kind == open) {
      deepest = std::max(deepest, ++depth);
    } else if (kind == close) {
      --depth;
    }
  }
  return deepest;
}

}  // namespace

// Its own file, apart from the readers that walk the document: the fuzz targets rebuild a
// reader with coverage hooks, and so are guided by the reader's branches, not the library's.
nlohmann::json parse_json_text(std::string_view text, int max_depth, bool& too_deep) {
  using nlohmann::json;
  too_deep = false;
  // The depth guard slows the parser down; a text shallow enough cannot trip it.
  if (nesting(text) <= max_depth) return json::parse(text.begin(), text.end(), nullptr, false);
  json doc = json::parse(
      text.begin(), text.end(),
      [&](int depth, json::parse_event_t, json&) {
        if (depth <= max_depth) return true;
        too_deep = true;
        return false;
      },
      false);
  if (too_deep) doc = json(json::value_t::discarded);
  return doc;
}

}  // namespace plat
