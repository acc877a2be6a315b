#include "host/map_check.h"

#include <algorithm>
#include <set>

#include "battle/level/screen_Level.h"
#include "host/report_line.h"
#include "levels/level_catalogue.h"
#include "platform/clip.h"
#include "platform/clip_def.h"

namespace host {

std::vector<std::string> check_map_cover(const std::string& name, const plat::Clip& map) {
  std::vector<std::string> out;
  const plat::Rect bounds = screen_Level::scroll_Bounds(map.local_bounds());
  std::vector<plat::Rect> ground;
  if (const plat::Look* look = map.look())
    for (const auto& s : look->shapes)
      if (s.kind == plat::Shape::Kind::rect && s.has_fill && s.alpha >= 1) ground.push_back(s.box);
  const double xs[] = {bounds.x, bounds.right()}, ys[] = {bounds.y, bounds.bottom()};
  std::set<std::pair<double, double>> seen;
  for (double x : xs)
    for (double y : ys) {
      if (!seen.insert({x, y}).second) continue;
      // The stage in the map's own coordinates with the map at (x, y).
      const plat::Rect stage{-x, -y, 800, 480};
      const bool covered = std::any_of(ground.begin(), ground.end(), [&](const plat::Rect& g) {
        return g.x <= stage.x && g.y <= stage.y && g.right() >= stage.right() && g.bottom() >= stage.bottom();
      });
      if (!covered)
        out.push_back(report_line({name, ": with the map scrolled to (", std::to_string(static_cast<long long>(x)), ", ",
                                   std::to_string(static_cast<long long>(y)),
                                   ") its ground does not cover the stage; lay its art out from (0, 0)"}));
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
  std::set<std::string> names;
  for (const auto& c : def.children) names.insert(c.name);
  int have = 0;
  while (names.count("candy_" + std::to_string(have + 1))) ++have;
  if (have >= needed) return {};
  return {name + ": the map holds " + std::to_string(have) + " candies where its level counts " +
          std::to_string(needed)};
}

}  // namespace host
