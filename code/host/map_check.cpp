/*
 * Holds a level map up against what play needs of it: ground under the stage at the ends of its
 * scroll range, and enough numbered candies. Both checks return report lines, and an empty vector
 * means there is nothing to report. candies_needed() takes from the level catalogue the count that
 * check_map_candies() expects as its last argument.
 */
#include "host/map_check.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "battle/level/screen_Level.h"
#include "host/report_line.h"
#include "levels/level_catalogue.h"
#include "platform/clip.h"
#include "platform/clip_def.h"

namespace host {

std::vector<std::string> check_map_cover(const std::string& name, const plat::Clip& map) {
  std::vector<std::string> out;
  // These are positions the map can take, not an area of its art, which is why x and y are negated
  // below.
  const plat::Rect bounds = screen_Level::scroll_Bounds(map.local_bounds());
  std::vector<plat::Rect> ground;
  // Only opaque filled rectangles count as ground. A map without a look leaves the list empty, so
  // each distinct corner is reported.
  if (const plat::Look* look = map.look())
    for (const auto& s : look->shapes)
      if (s.kind == plat::Shape::Kind::rect && s.has_fill && s.alpha >= 1) ground.push_back(s.box);
  const double xs[] = {bounds.x, bounds.right()}, ys[] = {bounds.y, bounds.bottom()};
  // The corners met so far: a map as narrow as the stage has fewer than four.
  std::pair<double, double> seen[4];
  size_t corners = 0;
  for (double x : xs)
    for (double y : ys) {
      const std::pair<double, double> corner{x, y};
      if (std::find(seen, seen + corners, corner) != seen + corners) continue;
      seen[corners++] = corner;
      // The stage in the map's own coordinates with the map at (x, y).
      const plat::Rect stage{-x, -y, 800, 480};
      // One rectangle must cover the stage alone; two that meet side by side do not count. With
      // the map at (-200, 0) the stage spans x 200 to 1000, so ground from 0 to 1000 covers it and
      // ground from 0 to 999 does not.
      const bool covered = std::any_of(ground.begin(), ground.end(), [&](const plat::Rect& g) {
        return g.x <= stage.x && g.y <= stage.y && g.right() >= stage.right() && g.bottom() >= stage.bottom();
      });
      if (!covered) {
        if (out.empty()) out.reserve(4);  // a line for each corner at most
        out.push_back(report_line({name, ": with the map scrolled to (", std::to_string(static_cast<long long>(x)), ", ",
                                   std::to_string(static_cast<long long>(y)),
                                   ") its ground does not cover the stage; lay its art out from (0, 0)"}));
      }
    }
  return out;
}

int candies_needed(const std::string& name) {
  int most = 0;
  for (const auto& e : levels::catalogue())
    if (e.mapClip == name) most = std::max(most, e.candies);
  return most;
}

std::vector<std::string> check_map_candies(const std::string& name, const plat::ClipDef& def, int needed) {
  if (needed <= 0) return {};
  std::vector<std::string_view> names;
  names.reserve(def.children.size());
  for (const auto& c : def.children) names.push_back(c.name);
  // The binary search below needs sorted names; sorting views leaves the order of the definition's
  // children alone.
  std::sort(names.begin(), names.end());
  // The count ends at the first gap: with candy_1, candy_2 and candy_4 and a need of 4, it stops
  // at 2 and a line is reported.
  int have = 0;
  // Counted up to the need: past it the count is not told.
  for (char candy[32]; have < needed;) {
    std::memcpy(candy, "candy_", 6);
    // to_chars writes no closing null, so the returned end gives the name's length. The 26 bytes
    // after the prefix hold any int.
    const char* end = std::to_chars(candy + 6, candy + sizeof candy, have + 1).ptr;
    if (!std::binary_search(names.begin(), names.end(), std::string_view(candy, static_cast<size_t>(end - candy)))) break;
    ++have;
  }
  std::vector<std::string> out;
  if (have < needed)
    out.push_back(report_line({name, ": the map holds ", std::to_string(have), " candies where its level counts ",
                               std::to_string(needed)}));
  return out;
}

}  // namespace host
