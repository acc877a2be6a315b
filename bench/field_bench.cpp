// The busiest field frame: enemies walking the default map, six towers attacking them and
// 200 long-lived effects, at 15, 60 and 240 enemies. The candies lie where the map lays them,
// at the path's end: enemies carry them off, and one carried to the start is put back between
// frames, so the level never ends (`BM_FieldFrame_CandiesOutOfReach` keeps them out of every
// path's reach instead, so that every enemy measures itself against them every frame). The
// time is the level's frame logic alone, taken by the clock around it: pausing the
// benchmark's own timer costs about a microsecond a frame of its own. The timelines advance
// outside the timing and are timed on their own ("timelines_us"); "allocs" counts heap
// allocations per frame, "walk_only" runs the same field with the towers' moves taken away.
#include <benchmark/benchmark.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#include "battle/effects/attack.h"
#include "battle/field/candy.h"
#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "host/headless.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stage.h"

#include "alloc_counter.h"

namespace {

constexpr std::array<std::string_view, 2> kCatalogue = {"", "Tackle"};

long g_attacks = 0;

// The plain physical move, counted.
class counted_Tackle : public attack_physical {
 public:
  using attack_physical::attack_physical;
  void do_Attack(const std::shared_ptr<zorv>& target) override {
    ++g_attacks;
    attack_physical::do_Attack(target);
  }
};

std::shared_ptr<profile_zorv> record(int num, int level) {
  auto r = std::make_shared<profile_zorv>();
  r->num = num;
  r->level = level;
  finder_Name_Cost::getNameAndCost(*r);
  r->runAway = false;  // they keep walking the path
  r->move1 = 1;
  r->moveSelected = 1;
  r->id = 1;
  return r;
}

enum class Candies { on_path, out_of_reach };

struct Field {
  host::Headless host{host::HostOptions{}};
  plat::LogCapture quiet;
  std::shared_ptr<screen_Level> level;
  struct Home {
    std::shared_ptr<candy> c;
    double x, y;
  };
  std::vector<Home> homes;

  Field(int enemies, bool attacking, Candies candies) {
    plat::random().seed(7);
    move_registry::clear();
    move_registry::set_Catalogue(kCatalogue);
    move_registry::add<counted_Tackle>(1);
    level = make_obj<screen_Level>();
    plat::stage().root().add_child(level);
    level->levelPlaying = true;
    if (level->candyList.empty())
      level->candyList.push_back(std::make_shared<candy>(plat::assets().make_clip("gfx_spot")));
    if (candies == Candies::out_of_reach)
      for (auto& c : level->candyList) c->gfx->x = -100000;
    for (auto& c : level->candyList) homes.push_back({c, c->gfx->x, c->gfx->y});
    const double spots[6][2] = {{150, 200}, {330, 300}, {480, 300}, {620, 260}, {320, 180}, {480, 420}};
    for (const auto& s : spots) {
      auto clip = plat::assets().make_clip("gfx_spot");
      clip->name = "spot_x";
      clip->x = s[0];
      clip->y = s[1];
      level->gfx_BG->add_child(clip);
      auto tower = make_obj<zorv_Tower>(level, record(4, 30));
      if (!attacking) tower->disabled = true;
      tower->start_Drag();
      tower->stop_Drag();
      level->enter_Tower_On_Spot(tower, std::make_shared<spot>(clip));
    }
    for (int i = 0; i < enemies; ++i) {
      auto z = level->add_Enemy_Zorv(record(1 + i % 20, 5), 1, "p", i % 4);
      z->life = z->totalLife = 1 << 30;
      // Spread them along their legs.
      for (int k = 0; k < i % 23; ++k) z->run();
    }
    // 200 effects that last, spread over the enemies.
    constexpr int kLong = 1 << 30;
    for (int i = 0; i < 200; ++i) {
      auto& z = level->enemyList[static_cast<size_t>(i) % level->enemyList.size()];
      switch (i % 3) {
        case 0: z->add_Effect(make_effect<effects_Reflect>(z, kLong)); break;
        case 1: z->add_Effect(make_effect<effects_color_Change>(z, 0xff3300u, 0.3, kLong)); break;
        case 2: z->add_Effect(make_effect<effects_serzak>(z, kLong)); break;
      }
    }
    plat::release_deferred();
    // The steady state: enemies spread over the whole path both ways, candies on the move.
    for (int i = 0; i < kWarmUp; ++i) {
      put_Candies_Back();
      advance_Timelines();
      plat::release_deferred();
      plat::DispatchScope frame;
      level->run();
    }
  }
  ~Field() { move_registry::clear(); }

  static constexpr int kWarmUp = 3000;

  // A candy carried to the start goes back where it lay: a level whose candies are all
  // captured is lost and steps nothing more.
  void put_Candies_Back() {
    for (auto& h : homes) {
      if (!h.c->captured) continue;
      h.c->captured = h.c->taken = false;
      h.c->gfx->x = h.x;
      h.c->gfx->y = h.y;
      level->gfx_BG->add_child(h.c->gfx);
    }
  }
  static void advance_Timelines() {
    plat::begin_timeline_pass();
    plat::advance_timelines(plat::stage().root());
  }
};

void run_Field(benchmark::State& state, bool attacking, Candies candies) {
  Field field(static_cast<int>(state.range(0)), attacking, candies);

  long frames = 0, allocs = 0;
  double timelines = 0;
  g_attacks = 0;
  for (auto _ : state) {
    field.put_Candies_Back();
    const auto advance = std::chrono::steady_clock::now();
    Field::advance_Timelines();
    timelines += std::chrono::duration<double>(std::chrono::steady_clock::now() - advance).count();
    plat::release_deferred();
    long before = g_allocs.load(std::memory_order_relaxed);
    auto start = std::chrono::steady_clock::now();
    {
      plat::DispatchScope frame;
      field.level->run();
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    allocs += g_allocs.load(std::memory_order_relaxed) - before;
    ++frames;
  }
  if (field.level->levelEnded) state.SkipWithError("the level ended during the run; the figures measure nothing");
  state.counters["allocs"] = benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(frames));
  state.counters["timelines_us"] = timelines / static_cast<double>(frames) * 1e6;
  state.counters["attacks"] = benchmark::Counter(static_cast<double>(g_attacks) / static_cast<double>(frames));
  size_t effects = 0;
  for (auto& z : field.level->enemyList) effects += z->effect_List.size();
  state.counters["effects"] = static_cast<double>(effects);
}

void BM_FieldFrame(benchmark::State& state) { run_Field(state, true, Candies::on_path); }
BENCHMARK(BM_FieldFrame)->Arg(15)->Arg(60)->Arg(240)->UseManualTime();

void BM_FieldFrame_WalkOnly(benchmark::State& state) { run_Field(state, false, Candies::on_path); }
BENCHMARK(BM_FieldFrame_WalkOnly)->Arg(15)->Arg(60)->Arg(240)->UseManualTime();

void BM_FieldFrame_CandiesOutOfReach(benchmark::State& state) { run_Field(state, true, Candies::out_of_reach); }
BENCHMARK(BM_FieldFrame_CandiesOutOfReach)->Arg(15)->Arg(60)->Arg(240)->UseManualTime();

}  // namespace
