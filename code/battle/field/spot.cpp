/*
 * Works out from the clip's name, once at construction, whom a tower spot admits, and answers type
 * and overlap queries from that.
 */
#include "battle/field/spot.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"

spot::spot(plat::ClipPtr clip) : gfx(std::move(clip)) { set_Limited(); }

void spot::set_Limited() {
  limited = false;
  limitedType = 0;
  if (!gfx) return;
  std::vector<std::string_view> parts;
  std::string_view rest = gfx->name;
  while (true) {
    size_t cut = rest.find('_');
    parts.push_back(rest.substr(0, cut));
    if (cut == std::string_view::npos) break;
    rest.remove_prefix(cut + 1);
  }
  // "spot_3" splits into two parts and stays open to everyone; "spot_3_rock" gives three and
  // admits ROCK, while a lone "spot" is limited with type 0.
  if (parts.size() == 2) return;
  limited = true;
  if (parts.size() >= 3 && parts[2] == "rock") limitedType = finder_Name_Cost::ROCK;
}

bool spot::check_Limited(const profile_zorv& record) const {
  if (!limited) return true;
  return std::find(record.types.begin(), record.types.end(), limitedType) != record.types.end();
}

bool spot::isCollision(const plat::DisplayObject& clip) const {
  if (full || !gfx) return false;
  return clip.hit_test_object(*gfx);
}
