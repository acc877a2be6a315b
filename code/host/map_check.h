#pragma once
// Checks of a level map's layout against the levels that use it: the ground covers the
// stage wherever the map can be scrolled, and the map holds a candy for each one the
// level counts.
#include <string>
#include <vector>

namespace plat {
struct ClipDef;
class Clip;
}  // namespace plat

namespace host {

// One line per corner of the map's scroll bounds at which no filled rectangle of the map's
// own look (its ground) covers the whole 800 x 480 stage.
std::vector<std::string> check_map_cover(const std::string& name, const plat::Clip& map);
// The most candies any catalogued level played on the map counts; 0 for a map no level uses.
int candies_needed(const std::string& name);
// A line when the map holds fewer candy clips candy_1, candy_2 ... than `needed`.
std::vector<std::string> check_map_candies(const std::string& name, const plat::ClipDef& def, int needed);

}  // namespace host
