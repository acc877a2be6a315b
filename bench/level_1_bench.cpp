// Level 1 played whole on the headless host: the party placed by drags from the HUD, every
// wave fought, the win scene played to its end. Reported: the game loop's ticks per second
// during the busiest wave (the fifth) and the time of the slowest frame of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "battle/effects/attack.h"
#include "battle/effects/move_registry.h"
#include "battle/field/spot.h"
#include "battle/level/wave.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "host/headless.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_1.h"
#include "moves/finder_Attacks.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "moves/register_moves.h"
#include "platform/lifetime.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "shell/main.h"
#include "shell/screen_factory.h"

namespace {

class back_Screen : public _obj {
 public:
  using _obj::_obj;
};

struct Run {
  double busiestSeconds = 0;
  int busiestTicks = 0;
  double slowestFrame = 0;
  bool won = false;
};

plat::Point centre(const plat::DisplayObject& o) {
  plat::Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

Run play_Level_1() {
  using clock = std::chrono::steady_clock;
  Run run;
  host::Headless host{host::HostOptions{}};
  plat::set_sound(std::make_shared<plat::RecordingSound>());
  plat::set_store(std::make_shared<plat::MemoryStore>());
  plat::random().seed(19);
  move_registry::clear();
  moves::register_moves();
  fx::register_carriers();
  fx::register_status_carriers();
  screen_factory::clear();
  screen_factory::add("screen_Level_Select_Chapter_1", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<back_Screen>(parent));
  });
  levels::register_levels();
  auto root = create_main([](const std::shared_ptr<_obj>& r) { return make_obj<back_Screen>(r); });
  auto slot = make_obj<profile>(root, 1);
  slot->partyList.resize(6);
  const int species[] = {finder_Name_Cost::DINORK, finder_Name_Cost::TIMPUV, finder_Name_Cost::KIRZEMO};
  for (int i = 0; i < 6; ++i) {
    auto r = std::make_shared<profile_zorv>();
    r->num = species[i % 3];
    r->level = 30;
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = finder_Attacks::TACKLE;
    r->numMoves = 1;
    r->moveSelected = 1;
    r->id = ++slot->latestID;
    slot->zorvList.push_back(r);
    slot->partyList[static_cast<size_t>(i)] = r;
  }
  auto level = std::dynamic_pointer_cast<screen_Level_1>(screen_factory::make("screen_Level_1", slot, root));
  root->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(level)));
  if (auto* skip = level->currentPopup->gfx->find("butt_skip")) {
    plat::Point at = centre(*skip);
    host.tap(at.x, at.y);
  }
  host.run_until(200, [&] { return level->levelPlaying; });
  for (int i = 0; i < 6; ++i) {
    auto* block = level->gfx_UI->find("block_" + std::to_string(i + 1));
    auto where = level->get_Spot(i + 2);
    if (!block || !where) continue;
    plat::Point from = centre(*block);
    host.press(from.x, from.y);
    host.tick();
    if (!level->currentDrag) continue;
    plat::Point held = level->currentDrag->local_to_stage({0, 0});
    plat::Point spotAt = where->gfx->local_to_stage({0, 0});
    plat::Point to{spotAt.x - (held.x - from.x), spotAt.y - (held.y - from.y)};
    host.move(to.x, to.y);
    host.tick();
    host.release(to.x, to.y);
    host.tick();
  }
  for (int frame = 0; frame < 30 * 300 && !level->levelEnded; ++frame) {
    const bool busiest = level->currentWave && level->currentWave->currentWave == 5 && !level->currentPopup;
    auto t0 = clock::now();
    host.tick();
    const double s = std::chrono::duration<double>(clock::now() - t0).count();
    run.slowestFrame = std::max(run.slowestFrame, s);
    if (busiest) {
      run.busiestSeconds += s;
      ++run.busiestTicks;
    }
    if (level->currentPopup && !level->levelPlaying)
      if (auto* next = level->gfx_BG->find("butt_next"); next && next->visible) {
        plat::Point at = centre(*next);
        host.tap(at.x, at.y);
      }
  }
  run.won = level->levelEnded && slot->levelUnlocked == 1;
  level.reset();
  root->remove_from_parent();
  root.reset();
  plat::release_deferred();
  screen_factory::clear();
  move_registry::clear();
  return run;
}

void BM_Level1WholeRun(benchmark::State& state) {
  double busiestSeconds = 0, slowest = 0;
  int busiestTicks = 0, won = 0, runs = 0;
  for (auto _ : state) {
    Run r = play_Level_1();
    busiestSeconds += r.busiestSeconds;
    busiestTicks += r.busiestTicks;
    slowest = std::max(slowest, r.slowestFrame);
    won += r.won;
    ++runs;
  }
  state.counters["busiest_wave_ticks_per_s"] = busiestSeconds > 0 ? busiestTicks / busiestSeconds : 0;
  state.counters["slowest_frame_us"] = slowest * 1e6;
  state.counters["won_runs_pct"] = runs ? 100.0 * won / runs : 0;
}
BENCHMARK(BM_Level1WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
