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
#include "level_run.h"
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

using level_bench::back_Screen;
using level_bench::centre;

// The tally of one playthrough. The two busiest fields grow together over the frames of wave 5, so
// that their quotient is a rate, while slowestFrame covers every frame timed in the play loop,
// whatever the wave.
struct Run {
  double busiestSeconds = 0;
  int busiestTicks = 0;
  double slowestFrame = 0;
  bool won = false;
};

// Builds a fresh world, plays the level through taps and drags, and takes the world down again, so
// runs can follow one another in one process. The seed is set anew on each call.
Run play_Level_1() {
  using clock = std::chrono::steady_clock;
  Run run;
  host::Headless host{host::HostOptions{}};
  auto root = level_bench::set_Up_World(19, "screen_Level_Select_Chapter_1");
  auto slot = make_obj<profile>(root, 1);
  // Three species fill six places in turn, so DINORK takes the first and fourth.
  level_bench::fill_Party(*slot, {finder_Name_Cost::DINORK, finder_Name_Cost::TIMPUV, finder_Name_Cost::KIRZEMO}, 30, finder_Attacks::TACKLE);
  auto level = std::dynamic_pointer_cast<screen_Level_1>(screen_factory::make("screen_Level_1", slot, root));
  root->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(level)));
  if (auto* skip = level->currentPopup->gfx->find("butt_skip")) {
    plat::Point at = centre(*skip);
    host.tap(at.x, at.y);
  }
  host.run_until(200, [&] { return level->levelPlaying; });
  // Entry i is the spot for HUD block i + 1: block_1 goes to spot 2 and block_6 to spot 7.
  const int spots[] = {2, 3, 4, 5, 6, 7};
  level_bench::place_Party(host, *level, spots);
  // The cap of 9000 frames ends a run whose level does not end by itself; such a run counts as not
  // won.
  for (int frame = 0; frame < 30 * 300 && !level->levelEnded; ++frame) {
    // Read before the tick, so a frame belongs to the state it started in: the tick that opens a
    // popup during wave 5 still counts.
    const bool busiest = level->currentWave && level->currentWave->currentWave == 5 && !level->currentPopup;
    auto t0 = clock::now();
    host.tick();
    const double s = std::chrono::duration<double>(clock::now() - t0).count();
    run.slowestFrame = std::max(run.slowestFrame, s);
    if (busiest) {
      run.busiestSeconds += s;
      ++run.busiestTicks;
    }
    // With play stopped and a popup up, the scene advances by taps on its button. The tap lies
    // outside the timed span.
    if (level->currentPopup && !level->levelPlaying)
      if (auto* next = level->gfx_BG->find("butt_next"); next && next->visible) {
        plat::Point at = centre(*next);
        host.tap(at.x, at.y);
      }
  }
  run.won = level->levelEnded && slot->levelUnlocked == 1;
  // The level and root references are dropped before the deferred release, and the global
  // registries are cleared last; the next run fills them again.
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
  // Total ticks over total seconds, so longer runs weigh more than in a mean of rates. Without a
  // wave 5 frame the counter is 0, which avoids a division by zero.
  state.counters["busiest_wave_ticks_per_s"] = busiestSeconds > 0 ? busiestTicks / busiestSeconds : 0;
  state.counters["slowest_frame_us"] = slowest * 1e6;
  state.counters["won_runs_pct"] = runs ? 100.0 * won / runs : 0;
}
// The reported milliseconds include building and tearing down the world; the tick counters do not.
BENCHMARK(BM_Level1WholeRun)->Unit(benchmark::kMillisecond);

}  // namespace
