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
#include "level_run.h"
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

using level_bench::back_Screen;
using level_bench::centre;

// Serves both as the result of one run and as the total over runs: times and ticks add up, while
// the slowest frame and the enemy count are maxima. The busiest figures are a subset of the whole
// run's.
struct Run {
  double seconds = 0, busiestSeconds = 0, slowestFrame = 0;
  int ticks = 0, busiestTicks = 0;
  size_t mostEnemies = 0;
  bool won = false;
};

// Does nothing when the art is null, or the named child is missing or hidden, so callers may try a
// button that is not on show.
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
  auto root = level_bench::set_Up_World(42, "screen_Level_Select_Chapter_3");
  auto slot = make_obj<profile>(root, 1);
  slot->currentVersion = profile::OSTREL_VERSION;
  // A visit after a loss: the intro offers its skip.
  slot->levelUnlocked = 12;
  slot->lastLevelVisited = 13;
  level_bench::fill_Party(*slot, {finder_Name_Cost::STEDELA}, 40, finder_Attacks::MIRZES);
  auto level = std::dynamic_pointer_cast<screen_Level_13>(screen_factory::make("screen_Level_13", slot, root));
  root->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(level)));
  host.tick();
  tap_Named(host, level->currentPopup ? level->currentPopup->gfx.get() : nullptr, "butt_skip");
  host.run_until(200, [&] { return level->levelPlaying; });
  const int spots[] = {2, 3, 4, 1, 7, 6};
  level_bench::place_Party(host, *level, spots);
  // The cap of 12000 ticks ends a run that never finishes; such a run counts as not won.
  for (int frame = 0; frame < 30 * 400 && !level->levelEnded; ++frame) {
    // Sampled before the tick, so a frame belongs to the wave it started in. Frames with a popup
    // open stay out of the busiest figures but still count in the whole run.
    const bool playing = level->currentWave && !level->currentPopup;
    const bool busiest = playing && level->currentWave->currentWave >= 40;
    auto t0 = clock::now();
    host.tick();
    // The clock surrounds the tick alone, leaving out the bookkeeping and the tap below.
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
  // The profile started with 12 unlocked, so reaching 13 shows that this run unlocked the next
  // step; the ended flag alone would not prove a win.
  run.won = level->levelEnded && slot->levelUnlocked == 13;
  // The local references go first and the root leaves the stage, so that the deferred release can
  // let go of the world while the host still exists. Clearing both registries then keeps this
  // run's entries out of the next one.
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
    // Summing before dividing weights runs by their length: 9000 ticks in 3 s and 9000 in 1 s give
    // 18000 / 4 = 4500 per second, not the 6000 that averaging the two rates would give.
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
  // Stays 0 when no run reached wave 40, instead of dividing by zero.
  state.counters["busiest_waves_ticks_per_s"] = total.busiestSeconds > 0 ? total.busiestTicks / total.busiestSeconds : 0;
  state.counters["slowest_frame_us"] = total.slowestFrame * 1e6;
  state.counters["most_enemies"] = static_cast<double>(total.mostEnemies);
  state.counters["won_runs_pct"] = runs ? 100.0 * won / runs : 0;
}
// The benchmark's own time covers building and tearing down the world too, unlike the counters,
// which rest on the ticks alone.
BENCHMARK(BM_Level13WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
