#pragma once
// Checks an asset pack: it parses, every clip reference resolves, names are unique, and
// every clip made from a template has the labels and children the template requires, and
// every level map keeps to the map contract.
#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Assets;
struct ClipDef;
}

namespace host {

std::vector<std::string> check_asset_pack(const std::string& dir);
// The same checks of a pack already loaded (its load errors first). The sound files and the
// sounds the game's code creates are checked only with the pack's folder given.
std::vector<std::string> check_loaded_pack(plat::Assets& pack, const std::string& dir = {});

// A level map's name: gfx_level_<n> or gfx_challenge_level_<n>, with any "_<n>" stage parts.
bool is_level_map(std::string_view name);
// The map contract, one line per fault: the highlight hl_spot; walk points
// "w<path>_<n>_<forward>_<backward>" with facings left, right, front or back, numbered from 0
// without gaps or repeats on each path, and a path "p"; spots "spot_<n>" or "spot_<n>_rock";
// candies candy_1 to candy_<N> without gaps; no other direct child beginning with "w" or "s".
std::vector<std::string> check_level_map(const std::string& name, const plat::ClipDef& def);

}  // namespace host
