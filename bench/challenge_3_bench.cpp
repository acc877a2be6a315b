// Challenge 3's first 50 seconds on the headless host with no tower placed: the second timer
// sends a DERZOV down path "p" every second while the schedule fills path "2". Reported: the
// busiest frame (the slowest of those with the most walkers on the field), the slowest frame
// of the 50 s with the walkers then, and the ticks per second of the whole stretch.
//
// The candies are moved off both paths before play, so that no walker turns back or leaves
// early with one and the level is not lost: every walker of the 50 s makes its whole walk,
// which is the fullest the field gets without a tower.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "battle/field/candy.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/level/wave.h"
#include "data/profile.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "host/headless.h"
#include "level_run.h"
#include "levels/level_catalogue.h"
#include "levels/register_levels.h"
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

struct Run {
  double seconds = 0;
  int ticks = 0;
  double slowestFrame = 0;
  size_t walkersAtSlowest = 0, mostWalkers = 0;
  // The slowest of the frames that had the most walkers on the field.
  double busiestFrame = 0;
  bool stillPlaying = false;
};

Run play_50_Seconds() {
  using clock = std::chrono::steady_clock;
  Run run;
  host::Headless host{host::HostOptions{}};
  auto root = level_bench::set_Up_World(19, "screen_Challenge_Level_Select");
  auto slot = make_obj<profile>(root, 1);
  slot->partyList.assign(6, nullptr);
  auto level = std::dynamic_pointer_cast<screen_Level>(
      levels::build_Level(levels::level_Kind::challenge, 3, slot, root));
  root->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(level)));
  for (const auto& c : level->candyList)
    if (c->gfx) {
      c->gfx->x = 990;
      c->gfx->y = 590;
    }
  if (auto* skip = level->currentPopup ? level->currentPopup->gfx->find("butt_skip") : nullptr) {
    plat::Rect r = skip->stage_bounds();
    host.tap(r.x + r.w / 2, r.y + r.h / 2);
  }
  host.run_until(200, [&] { return level->levelPlaying; });
  const int frames = 50 * host.fps();
  auto begin = clock::now();
  for (int frame = 0; frame < frames && level->levelPlaying && !level->currentPopup; ++frame) {
    auto t0 = clock::now();
    host.tick();
    const double s = std::chrono::duration<double>(clock::now() - t0).count();
    const size_t walkers = level->enemyList.size();
    if (walkers > run.mostWalkers) {
      run.mostWalkers = walkers;
      run.busiestFrame = s;
    } else if (walkers == run.mostWalkers) {
      run.busiestFrame = std::max(run.busiestFrame, s);
    }
    if (s > run.slowestFrame) {
      run.slowestFrame = s;
      run.walkersAtSlowest = walkers;
    }
    ++run.ticks;
  }
  run.seconds = std::chrono::duration<double>(clock::now() - begin).count();
  run.stillPlaying = level->levelPlaying && !level->currentPopup;
  level.reset();
  root->remove_from_parent();
  root.reset();
  plat::release_deferred();
  screen_factory::clear();
  move_registry::clear();
  return run;
}

void BM_Challenge3First50Seconds(benchmark::State& state) {
  double seconds = 0, slowest = 0, busiest = 0;
  int ticks = 0, runs = 0, whole = 0;
  size_t atSlowest = 0, most = 0;
  for (auto _ : state) {
    Run r = play_50_Seconds();
    seconds += r.seconds;
    ticks += r.ticks;
    if (r.slowestFrame > slowest) {
      slowest = r.slowestFrame;
      atSlowest = r.walkersAtSlowest;
    }
    if (r.mostWalkers > most) busiest = 0;
    if (r.mostWalkers >= most) busiest = std::max(busiest, r.busiestFrame);
    most = std::max(most, r.mostWalkers);
    whole += r.stillPlaying && r.ticks == 50 * 30;
    ++runs;
  }
  state.counters["ticks_per_s"] = seconds > 0 ? ticks / seconds : 0;
  state.counters["busiest_frame_us"] = busiest * 1e6;
  state.counters["slowest_frame_us"] = slowest * 1e6;
  state.counters["walkers_at_slowest"] = static_cast<double>(atSlowest);
  state.counters["most_walkers"] = static_cast<double>(most);
  state.counters["whole_50s_pct"] = runs ? 100.0 * whole / runs : 0;
}
BENCHMARK(BM_Challenge3First50Seconds)->Unit(benchmark::kMillisecond);

}  // namespace
