/*
 * Turns a clip manifest, held here as text, into a repeatable scene for drawing benchmarks. The
 * build step loads the text into the shared asset pack, makes clips by name and hangs the map and
 * the texts under the caller's parent; scenery, towers, walkers and sparks become children of the
 * map, in that order. The returned struct keeps handles to the same objects, so a benchmark can
 * count them or move them elsewhere in the tree. Positions come from fixed formulas and a
 * fixed-seed generator, so repeated builds give the same layout.
 */
#pragma once
// A field-sized display tree for the benchmarks: a map, 40 walking creatures, 12 towers with
// their ranges, 200 pieces of scenery, 30 effects and a few texts: 300 clips in all.
#include <string>
#include <vector>

#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/text_field.h"

namespace bench_field {

// Each walking direction loops over six frames: the action on frame 6 jumps back to "front" on
// frame 1, the one on frame 12 to "back" on frame 7. The entries w1 to w4 share the walker
// template and supply its {fill} and {num}.
inline const char* kManifest = R"({
  "templates": {
    "walker": {"frames": 24, "labels": {"1": "front", "7": "back", "13": "left", "19": "right"},
      "actions": {"6": "goto_and_play:front", "12": "goto_and_play:back", "18": "goto_and_play:left", "24": "goto_and_play:right"},
      "looks": [
        {"from": 1, "to": 12, "shapes": [{"shape": "ellipse", "x": -20, "y": -20, "w": 40, "h": 40, "fill": "{fill}", "stroke": "#303030", "stroke_width": 2},
          {"shape": "circle", "cx": 0, "cy": 14, "r": 4, "fill": "#ffffff", "stroke": "#202020"}], "caption": {"text": "{num}", "size": 11, "color": "#101010"}},
        {"from": 13, "to": 24, "shapes": [{"shape": "ellipse", "x": -20, "y": -22, "w": 40, "h": 40, "fill": "{fill}", "stroke": "#303030", "stroke_width": 2},
          {"shape": "circle", "cx": 14, "cy": 0, "r": 4, "fill": "#ffffff", "stroke": "#202020"}], "caption": {"text": "{num}", "size": 11, "color": "#101010"}}]}
  },
  "clips": {
    "map": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#4a7a3a"},
      {"shape": "line", "points": [0, 240, 200, 240, 300, 120, 500, 120, 600, 360, 800, 360], "stroke": "#b09060", "stroke_width": 30}]}},
    "tree": {"look": {"shapes": [{"shape": "polygon", "points": [0, -24, 14, 8, -14, 8], "fill": "#2f5a26", "stroke": "#1d3a18"},
      {"shape": "rect", "x": -3, "y": 8, "w": 6, "h": 8, "fill": "#6a4a2a"}]}},
    "tower": {"children": [
      {"name": "range", "def": {"look": {"shapes": [{"shape": "circle", "cx": 0, "cy": 0, "r": 70, "fill": "#ffffff", "alpha": 0.15, "stroke": "#ffffff"}]}}},
      {"name": "body", "def": {"look": {"shapes": [{"shape": "rect", "x": -18, "y": -18, "w": 36, "h": 36, "fill": "#8080a0", "stroke": "#303040", "stroke_width": 2}]}}}]},
    "spark": {"frames": 8, "labels": {"8": "end"}, "actions": {"8": "goto_and_play:#1"},
      "look": {"shapes": [{"shape": "polygon", "points": [0, -12, 3, -4, 12, -4, 5, 2, 8, 11, 0, 5, -8, 11, -5, 2, -12, -4, -3, -4], "fill": "#ffd000", "alpha": 0.8}]}},
    "w1": {"use": "walker", "fill": "#cb4d4d", "num": "001"},
    "w2": {"use": "walker", "fill": "#4d72cb", "num": "004"},
    "w3": {"use": "walker", "fill": "#97cb4d", "num": "007"},
    "w4": {"use": "walker", "fill": "#cb4dbc", "num": "025"}
  }
})";

struct Field {
  plat::ClipPtr map;
  std::vector<plat::ClipPtr> walkers, towers, scenery, effects;
  std::vector<std::shared_ptr<plat::TextField>> texts;
  // Counts top-level pieces only, so a tower is one although it has range and body children: 1 +
  // 40 + 12 + 200 + 44 + 3 = 300.
  size_t clips() const { return 1 + walkers.size() + towers.size() + scenery.size() + effects.size() + texts.size(); }
};

// Builds the field under `parent` from the manifest above (loaded into the pack).
inline Field build(plat::DisplayObject& parent) {
  auto& pack = plat::assets();
  // Must come before the first make_clip, since the names used below are defined by the manifest
  // loaded next.
  pack.clear();
  pack.load_text(kManifest, "bench field");
  Field f;
  f.map = pack.make_clip("map");
  parent.add_child(f.map);
  uint32_t seed = 12345;
  auto next = [&] {
    // Unsigned arithmetic wraps at 32 bits by definition. Sixteen bits of the state divided by
    // 65536 give a value from 0 up to but not including 1. Each call advances the shared seed, so
    // an extra draw shifts every later position.
    seed = seed * 1103515245u + 12345u;
    return static_cast<double>((seed >> 8) & 0xffff) / 65536.0;
  };
  for (int i = 0; i < 200; ++i) {
    auto t = pack.make_clip("tree");
    t->x = next() * 800;
    t->y = next() * 480;
    f.map->add_child(t);
    f.scenery.push_back(t);
  }
  for (int i = 0; i < 12; ++i) {
    auto t = pack.make_clip("tower");
    // Twelve towers run from x = 60 to 60 + 11 * 62 = 742, alternating between the bottom and top
    // rows.
    t->x = 60 + i * 62;
    t->y = i % 2 ? 60 : 420;
    f.map->add_child(t);
    f.towers.push_back(t);
  }
  const char* kinds[] = {"w1", "w2", "w3", "w4"};
  for (int i = 0; i < 40; ++i) {
    auto w = pack.make_clip(kinds[i % 4]);
    w->x = next() * 800;
    w->y = 100 + next() * 280;
    f.map->add_child(w);
    f.walkers.push_back(w);
  }
  for (int i = 0; i < 44; ++i) {
    auto e = pack.make_clip("spark");
    e->x = next() * 800;
    e->y = next() * 480;
    e->rotation = next() * 360;
    f.map->add_child(e);
    f.effects.push_back(e);
  }
  for (int i = 0; i < 3; ++i) {
    auto t = std::make_shared<plat::TextField>();
    // Boxes 240 wide start at 10, 270 and 530, leaving 20 between neighbours.
    t->x = 10 + i * 260;
    t->y = 6;
    t->box_width = 240;
    t->size = 16;
    t->text = i == 0 ? "Money: 1250" : i == 1 ? "Wave 3 of 10" : "Candies: 7";
    parent.add_child(t);
    f.texts.push_back(t);
  }
  return f;
}

}  // namespace bench_field
