// Level 9 played on the headless host on a fixed seed by a strong party placed by drags from
// the HUD: the whole siege of 30 waves with its 16 candies. Reported: the ticks per second of
// the whole run, the mean frame time in waves 10, 20 and 30 (how the frame grows as the siege
// goes on), and the time of the busiest frame (the most walkers the run puts on the field,
// beside the six towers and their effects).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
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
#include "levels/level_scene.h"
#include "levels/register_levels.h"
#include "levels/screen_Level_9.h"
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

using clock_type = std::chrono::steady_clock;

// Level 9 from its intro to play, the party of six on spots 1 to 6.
class siege {
 public:
  siege() {
    root_ = level_bench::set_Up_World(19, "screen_Level_Select_Chapter_2");
    slot_ = make_obj<profile>(root_, 1);
    // A returning player, so the intro offers its skip.
    slot_->levelUnlocked = slot_->lastLevelVisited = 9;
    slot_->currentVersion = profile::OSTREL_VERSION;
    level_bench::fill_Party(*slot_, {finder_Name_Cost::WENKAK}, 40, finder_Attacks::FLAMETHROWER);
    level = std::dynamic_pointer_cast<screen_Level_9>(screen_factory::make("screen_Level_9", slot_, root_));
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(level)));
    host.tick();
    if (auto* skip = level->currentPopup ? level->currentPopup->gfx->find("butt_skip") : nullptr) {
      plat::Point at = centre(*skip);
      host.tap(at.x, at.y);
    }
    host.run_until(200, [&] { return level->levelPlaying; });
    const int spots[] = {1, 2, 3, 4, 5, 6};
    level_bench::place_Party(host, *level, spots);
  }
  ~siege() {
    level.reset();
    root_->remove_from_parent();
    root_.reset();
    slot_.reset();
    plat::release_deferred();
    screen_factory::clear();
    move_registry::clear();
  }
  siege(const siege&) = delete;
  siege& operator=(const siege&) = delete;

  // Still fighting: no scene or lost popup up yet.
  bool fighting() const { return !level->levelEnded && (!level->currentPopup || !level->currentWave); }
  int wave() const { return level->currentWave ? level->currentWave->currentWave : 0; }
  bool won() const { return std::dynamic_pointer_cast<levels::level_Scene>(level->currentPopup) != nullptr; }

  host::Headless host{host::HostOptions{}};
  std::shared_ptr<screen_Level_9> level;

 private:
  std::shared_ptr<main> root_;
  std::shared_ptr<profile> slot_;
};

constexpr int kMaxFrames = 30 * 320;

struct scout {
  int busiestFrame = 0;
  size_t busiestWalkers = 0;
};

// The frame (counted from the party's placing) with the most walkers on the field.
scout find_Busiest() {
  scout s;
  siege run;
  for (int frame = 0; frame < kMaxFrames && run.fighting(); ++frame) {
    if (run.level->enemyList.size() > s.busiestWalkers) {
      s.busiestWalkers = run.level->enemyList.size();
      s.busiestFrame = frame;
    }
    run.host.tick();
  }
  return s;
}

void BM_Level9WholeRun(benchmark::State& state) {
  double seconds = 0;
  long ticks = 0;
  std::map<int, std::pair<double, int>> byWave;
  int won = 0, runs = 0;
  size_t most = 0;
  for (auto _ : state) {
    siege run;
    for (int frame = 0; frame < kMaxFrames && run.fighting(); ++frame) {
      const int w = run.wave();
      most = std::max(most, run.level->enemyList.size());
      auto t0 = clock_type::now();
      run.host.tick();
      const double s = std::chrono::duration<double>(clock_type::now() - t0).count();
      seconds += s;
      ++ticks;
      auto& slot = byWave[w];
      slot.first += s;
      ++slot.second;
    }
    won += run.won();
    ++runs;
  }
  auto mean_Us = [&](int w) {
    auto it = byWave.find(w);
    return it == byWave.end() || it->second.second == 0 ? 0.0 : it->second.first / it->second.second * 1e6;
  };
  state.counters["ticks_per_s"] = seconds > 0 ? ticks / seconds : 0;
  state.counters["wave_10_frame_us"] = mean_Us(10);
  state.counters["wave_20_frame_us"] = mean_Us(20);
  state.counters["wave_30_frame_us"] = mean_Us(30);
  state.counters["most_walkers"] = static_cast<double>(most);
  state.counters["won_runs_pct"] = runs ? 100.0 * won / runs : 0;
}
BENCHMARK(BM_Level9WholeRun)->Unit(benchmark::kMillisecond);

// The seeded run is replayed to its busiest frame, which alone is timed.
void BM_Level9BusiestFrame(benchmark::State& state) {
  const scout s = find_Busiest();
  for (auto _ : state) {
    siege run;
    for (int frame = 0; frame < s.busiestFrame; ++frame) run.host.tick();
    auto t0 = clock_type::now();
    run.host.tick();
    state.SetIterationTime(std::chrono::duration<double>(clock_type::now() - t0).count());
  }
  state.counters["walkers"] = static_cast<double>(s.busiestWalkers);
  state.counters["frame"] = s.busiestFrame;
}
BENCHMARK(BM_Level9BusiestFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(30);

}  // namespace
