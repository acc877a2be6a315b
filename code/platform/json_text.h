#pragma once
// JSON text read into a document, with a bound on how deep it may nest.
#include <string_view>

#include <nlohmann/json.hpp>

namespace plat {

// The document the text holds; a discarded value when it is no JSON or nests deeper than
// `max_depth` levels (then `too_deep` is set and the parse stops there).
nlohmann::json parse_json_text(std::string_view text, int max_depth, bool& too_deep);

}  // namespace plat
