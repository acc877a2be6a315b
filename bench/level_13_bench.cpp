// Level 13 played whole on the headless host: 45 waves, 315 enemies, a strong party of six
// placed by drags from the HUD, the victory closed. Reported: the whole run's ticks per
// second, the ticks per second of its busiest waves (40 to 45, the highest levels) and the
// time of the slowest frame of the run, beside level 1's figures from level_1_bench.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>

#include "battle/effects/move_registry.h"
#include "battle/field/spot.h"
#include "battle/level/wave.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "host/headless.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_13.h"
#include "moves/finder_Attacks.h"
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
  double seconds = 0, busiestSeconds = 0, slowestFrame = 0;
  int ticks = 0, busiestTicks = 0;
  size_t mostEnemies = 0;
  bool won = false;
};

plat::Point centre(const plat::DisplayObject& o) {
  plat::Rect r = o.stage_bounds();
  return {r.x + r.w / 2, r.y + r.h / 2};
}

void tap_Named(host::Headless& host, const plat::DisplayObject* art, const char* name) {
  if (!art) return;
  if (auto* b = art->find(name); b && b->visible) {
    plat::Point at = centre(*b);
    host.tap(at.x, at.y);
  }
}

Run play_Level_13() {
  using clock = std::chrono::steady_clock;
  Run run;
  host::Headless host{host::HostOptions{}};
  plat::set_sound(std::make_shared<plat::RecordingSound>());
  plat::set_store(std::make_shared<plat::MemoryStore>());
  plat::random().seed(42);
  move_registry::clear();
  moves::register_moves();
  fx::register_carriers();
  fx::register_status_carriers();
  screen_factory::clear();
  screen_factory::add("screen_Level_Select_Chapter_3", [](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
    return std::shared_ptr<_obj>(make_obj<back_Screen>(parent));
  });
  levels::register_levels();
  auto root = create_main([](const std::shared_ptr<_obj>& r) { return make_obj<back_Screen>(r); });
  auto slot = make_obj<profile>(root, 1);
  slot->partyList.resize(6);
  slot->currentVersion = profile::OSTREL_VERSION;
  // A visit after a loss: the intro offers its skip.
  slot->levelUnlocked = 12;
  slot->lastLevelVisited = 13;
  for (int i = 0; i < 6; ++i) {
    auto r = std::make_shared<profile_zorv>();
    r->num = finder_Name_Cost::STEDELA;
    r->level = 40;
    finder_Name_Cost::getNameAndCost(*r);
    r->move1 = finder_Attacks::MIRZES;
    r->numMoves = 1;
    r->moveSelected = 1;
    r->id = ++slot->latestID;
    slot->zorvList.push_back(r);
    slot->partyList[static_cast<size_t>(i)] = r;
  }
  auto level = std::dynamic_pointer_cast<screen_Level_13>(screen_factory::make("screen_Level_13", slot, root));
  root->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(level)));
  host.tick();
  tap_Named(host, level->currentPopup ? level->currentPopup->gfx.get() : nullptr, "butt_skip");
  host.run_until(200, [&] { return level->levelPlaying; });
  const int spots[] = {2, 3, 4, 1, 7, 6};
  for (int i = 0; i < 6; ++i) {
    auto* block = level->gfx_UI->find("block_" + std::to_string(i + 1));
    auto where = level->get_Spot(spots[i]);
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
  for (int frame = 0; frame < 30 * 400 && !level->levelEnded; ++frame) {
    const bool playing = level->currentWave && !level->currentPopup;
    const bool busiest = playing && level->currentWave->currentWave >= 40;
    auto t0 = clock::now();
    host.tick();
    const double s = std::chrono::duration<double>(clock::now() - t0).count();
    run.slowestFrame = std::max(run.slowestFrame, s);
    run.seconds += s;
    ++run.ticks;
    run.mostEnemies = std::max(run.mostEnemies, level->enemyList.size());
    if (busiest) {
      run.busiestSeconds += s;
      ++run.busiestTicks;
    }
    if (level->currentPopup && !level->levelPlaying) tap_Named(host, level->currentPopup->gfx.get(), "butt_skip");
  }
  run.won = level->levelEnded && slot->levelUnlocked == 13;
  level.reset();
  root->remove_from_parent();
  root.reset();
  plat::release_deferred();
  screen_factory::clear();
  move_registry::clear();
  return run;
}

void BM_Level13WholeRun(benchmark::State& state) {
  Run total;
  int won = 0, runs = 0;
  for (auto _ : state) {
    Run r = play_Level_13();
    total.seconds += r.seconds;
    total.ticks += r.ticks;
    total.busiestSeconds += r.busiestSeconds;
    total.busiestTicks += r.busiestTicks;
    total.slowestFrame = std::max(total.slowestFrame, r.slowestFrame);
    total.mostEnemies = std::max(total.mostEnemies, r.mostEnemies);
    won += r.won;
    ++runs;
  }
  state.counters["run_ticks_per_s"] = total.seconds > 0 ? total.ticks / total.seconds : 0;
  state.counters["busiest_waves_ticks_per_s"] = total.busiestSeconds > 0 ? total.busiestTicks / total.busiestSeconds : 0;
  state.counters["slowest_frame_us"] = total.slowestFrame * 1e6;
  state.counters["most_enemies"] = static_cast<double>(total.mostEnemies);
  state.counters["won_runs_pct"] = runs ? 100.0 * won / runs : 0;
}
BENCHMARK(BM_Level13WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
