#pragma once
// What the benchmarks that play a whole level share: the game's registries and service
// doubles on a seed under a root whose back screen is a stand-in, a party of six, and the
// drags from the HUD that put it on its spots.
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/move_registry.h"
#include "battle/field/spot.h"
#include "battle/field/zorv_Tower.h"
#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "host/headless.h"
#include "levels/register_levels.h"
#include "moves/register_moves.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "shell/main.h"
#include "shell/screen_factory.h"

namespace level_bench {

class back_Screen : public _obj {
 public:
  using _obj::_obj;
};

inline plat::Point centre(const plat::DisplayObject& o) {
  plat::Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

// Service doubles, the seed, the moves, carriers and levels, and `backScreen` as a stand-in
// for where the level returns; answers the root, its title a stand-in too.
inline std::shared_ptr<main> set_Up_World(uint64_t seed, const char* backScreen) {
  plat::set_sound(std::make_shared<plat::RecordingSound>());
  plat::set_store(std::make_shared<plat::MemoryStore>());
  plat::random().seed(seed);
  move_registry::clear();
  moves::register_moves();
  fx::register_carriers();
  fx::register_status_carriers();
  screen_factory::clear();
  screen_factory::add(backScreen, [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<back_Screen>(parent));
  });
  levels::register_levels();
  return create_main([](const std::shared_ptr<_obj>& r) { return make_obj<back_Screen>(r); });
}

// Six party creatures at one level with one move, the species taken in turn from the list;
// each joins the collection with the next id.
inline void fill_Party(profile& slot, std::initializer_list<int> species, int level, int move) {
  const std::vector<int> kinds(species);
  slot.partyList.resize(6);
  for (size_t i = 0; i < 6; ++i) {
    auto r = std::make_shared<profile_zorv>();
    r->num = kinds[i % kinds.size()];
    r->level = level;
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = move;
    r->numMoves = 1;
    r->moveSelected = 1;
    r->id = ++slot.latestID;
    slot.zorvList.push_back(r);
    slot.partyList[i] = r;
  }
}

// Each party block dragged onto its spot as a player does, the dragged creature held where
// the drag carries it.
inline void place_Party(host::Headless& host, screen_Level& level, const int (&spots)[6]) {
  for (int i = 0; i < 6; ++i) {
    auto* block = level.gfx_UI->find("block_" + std::to_string(i + 1));
    auto where = level.get_Spot(spots[i]);
    if (!block || !where) continue;
    plat::Point from = centre(*block);
    host.press(from.x, from.y);
    host.tick();
    if (!level.currentDrag) continue;
    plat::Point held = level.currentDrag->local_to_stage({0, 0});
    plat::Point spotAt = where->gfx->local_to_stage({0, 0});
    plat::Point to{spotAt.x - (held.x - from.x), spotAt.y - (held.y - from.y)};
    host.move(to.x, to.y);
    host.tick();
    host.release(to.x, to.y);
    host.tick();
  }
}

}  // namespace level_bench
