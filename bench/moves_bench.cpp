// The busiest frame of a heavy level with the game's own moves and effects: 60 enemies
// walking, six towers with a mix of moves (Tackle, Ember, Bubble, Sandstorm, Vornonik,
// Metronome), a rain and a sandstorm laid, and live effects of every family kept at 100, 200
// or 400 (dashes, fang and overlay dashes, volleys, streams, trails, the flame beam, glides,
// hops, statuses and markers; the top-up runs outside the timing). BM_MovesFrame times the
// level's logic frame alone, by the clock around it (pausing the benchmark's timer costs about
// a microsecond a frame of its own), and gives the timeline advance of the same frames beside
// it ("timelines_us") with the heap allocations per frame; BM_MovesFrame_Timelines times the
// timeline advance alone.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "battle/field/candy.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/effects/path_effects.h"
#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "effects/register_carriers.h"
#include "host/headless.h"
#include "moves/finder_Attacks.h"
#include "moves/move_carriers.h"
#include "moves/register_moves.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stage.h"

#include "alloc_counter.h"

#include "bench_record.h"

namespace {

using F = finder_Attacks;
using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

const auto record = bench_record;

// Carriers by where they ride: on the target as (target, user), on the user as (user, target).
constexpr std::string_view kOnTarget[] = {"effects_hit_tackle", "effects_hit_bite", "effects_hit_zivist",
                                          "effects_hit_rollout", "effects_hit_blarun"};
constexpr std::string_view kOnUser[] = {"effects_do_ploziz", "effects_do_Bubble", "effects_hit_Ember",
                                        "effects_hit_flamethrower"};

struct Field {
  host::Headless host{host::HostOptions{}};
  plat::LogCapture quiet;
  std::shared_ptr<screen_Level> level;
  std::vector<std::shared_ptr<zorv_Tower>> towers;
  int made = 0;

  explicit Field(int enemies) {
    plat::random().seed(7);
    move_registry::clear();
    moves::register_moves();
    fx::register_carriers();
    level = make_obj<screen_Level>();
    plat::stage().root().add_child(level);
    level->levelPlaying = true;
    // A level with no candy left to guard is lost at once and steps nothing.
    level->candyList.push_back(std::make_shared<candy>(plat::assets().make_clip("gfx_spot")));
    const double spots[6][2] = {{150, 200}, {330, 300}, {480, 300}, {620, 260}, {320, 180}, {480, 420}};
    const int kMoves[6] = {F::TACKLE, F::EMBER, F::BUBBLE, F::SANDSTORM, F::VORNONIK, F::METRONOME};
    for (int i = 0; i < 6; ++i) {
      auto clip = plat::assets().make_clip("gfx_spot");
      clip->name = "spot_x";
      clip->x = spots[i][0];
      clip->y = spots[i][1];
      level->gfx_BG->add_child(clip);
      auto tower = make_obj<zorv_Tower>(level, record(4, 30, kMoves[i]));
      tower->start_Drag();
      tower->stop_Drag();
      level->enter_Tower_On_Spot(tower, std::make_shared<spot>(clip));
      towers.push_back(tower);
    }
    for (int i = 0; i < enemies; ++i) {
      auto z = level->add_Enemy_Zorv(record(1 + i % 20, 5, F::TACKLE), 1, "p", i % 4);
      z->life = z->totalLife = 1 << 30;
      for (int k = 0; k < i % 23; ++k) z->run();
    }
    level->add_path_effect(std::make_shared<path_effect_kanvux>(level, towers[0]), true);
    level->add_path_effect(std::make_shared<path_effect_sandstorm>(level, towers[3], 1, 1.0), true);
    plat::release_deferred();
  }
  ~Field() { move_registry::clear(); }

  size_t live() const {
    size_t n = 0;
    for (const auto& z : level->enemyList) n += z->effect_List.size();
    for (const auto& t : towers) n += t->effect_List.size();
    return n;
  }

  // One more effect, the families taken in turn.
  void add_One() {
    auto& e = level->enemyList[static_cast<size_t>(made) % level->enemyList.size()];
    auto& t = towers[static_cast<size_t>(made) % towers.size()];
    const int family = made % 4;
    ++made;
    std::shared_ptr<effects> fx;
    std::shared_ptr<zorv> host;
    if (family == 0) {
      fx = moves::make_Carrier(kOnTarget[static_cast<size_t>(made) % std::size(kOnTarget)], e, t, 1);
      host = e;
    } else if (family == 1) {
      fx = moves::make_Carrier(kOnUser[static_cast<size_t>(made) % std::size(kOnUser)], t, e, 1, 1);
      host = t;
    } else if (family == 2) {
      if (!e->check_Effects<effects_Poison>()) fx = make_effect<effects_Poison>(e, 1);
      else fx = make_effect<effects_Increase_Attack>(e, 300);
      host = e;
    } else {
      fx = make_effect<effects_Reflect>(e, 300);
      host = e;
    }
    if (!fx) return;
    fx->attackType = 1;
    host->add_Effect(fx);
  }

  void top_Up(size_t target) {
    for (int guard = 0; live() < target && guard < 4000; ++guard) add_One();
  }

  void keep_Weather() {
    if (!level->check_Path_Effects<path_effect_kanvux>())
      level->add_path_effect(std::make_shared<path_effect_kanvux>(level, towers[0]), true);
    if (!level->check_Path_Effects<path_effect_sandstorm>())
      level->add_path_effect(std::make_shared<path_effect_sandstorm>(level, towers[3], 1, 1.0), true);
  }
};

void BM_MovesFrame(benchmark::State& state) {
  Field field(60);
  const auto target = static_cast<size_t>(state.range(0));
  size_t seen = 0;
  long frames = 0, allocs = 0;
  double timelines = 0;
  for (auto _ : state) {
    field.top_Up(target);
    field.keep_Weather();
    auto start = Clock::now();
    plat::begin_timeline_pass();
    plat::advance_timelines(plat::stage().root());
    plat::release_deferred();
    timelines += seconds(Clock::now() - start);
    seen += field.live();
    long before = g_allocs.load(std::memory_order_relaxed);
    start = Clock::now();
    {
      plat::DispatchScope frame;
      field.level->run();
    }
    state.SetIterationTime(seconds(Clock::now() - start));
    allocs += g_allocs.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  if (field.level->levelEnded || field.level->currentPopup) state.SkipWithError("the level stopped stepping");
  const double n = static_cast<double>(frames);
  state.counters["effects"] = static_cast<double>(seen) / n;
  state.counters["enemies"] = static_cast<double>(field.level->enemyList.size());
  state.counters["timelines_us"] = timelines / n * 1e6;
  state.counters["allocs"] = static_cast<double>(allocs) / n;
}
BENCHMARK(BM_MovesFrame)->Arg(100)->Arg(200)->Arg(400)->UseManualTime();

void BM_MovesFrame_Timelines(benchmark::State& state) {
  Field field(60);
  const auto target = static_cast<size_t>(state.range(0));
  for (auto _ : state) {
    field.top_Up(target);
    field.keep_Weather();
    {
      plat::DispatchScope frame;
      field.level->run();
    }
    plat::release_deferred();
    auto start = Clock::now();
    plat::begin_timeline_pass();
    plat::advance_timelines(plat::stage().root());
    state.SetIterationTime(seconds(Clock::now() - start));
  }
}
BENCHMARK(BM_MovesFrame_Timelines)->Arg(100)->Arg(200)->Arg(400)->UseManualTime();

}  // namespace
