// The battle engine's hot paths: one frame of effect stepping on a busy field, and damage rolls.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "battle/effects/attack.h"
#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "host/headless.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/random.h"

namespace {

std::shared_ptr<profile_zorv> record(int num, int level, std::vector<int> types) {
  auto r = std::make_shared<profile_zorv>();
  r->num = num;
  r->level = level;
  r->base_Attack = r->base_Special_Attack = 49 + num;
  r->base_Defense = r->base_Special_Defense = 45 + num;
  r->types = std::move(types);
  return r;
}

struct Field {
  host::Headless host{host::HostOptions{}};
  std::shared_ptr<screen_Level> level = make_obj<screen_Level>();
  std::vector<std::shared_ptr<zorv>> hosts;

  explicit Field(int n) {
    plat::random().seed(7);
    for (int i = 0; i < n; ++i) {
      auto z = make_obj<zorv>(level, record(1 + i % 20, 10 + i % 30, {1 + i % 17}));
      z->x = 20.0 * i;
      z->y = 100;
      level->add_child(z);
      level->enemyList.push_back(z);
      hosts.push_back(z);
    }
  }
};

// Five live effects per host, one of each kind; the shakes end on their eleventh step and
// are laid again, as hits keep coming in play.
void add_mix(const std::shared_ptr<zorv>& z) {
  constexpr int kLong = 1 << 30;
  auto stopped = [] {
    auto c = plat::assets().make_clip("gfx_hit");
    c->stop();
    return c;
  };
  z->add_Effect(make_effect<effects_Reflect>(z, kLong));
  z->add_Effect(make_effect<effects_color_Change>(z, 0xff3300u, 0.4, kLong));
  z->add_Effect(make_effect<effects_simple_ani>(z, stopped()));
  z->add_Effect(make_effect<effects_simple_ani_wSpin>(z, stopped()));
  z->add_Effect(make_effect<effects_shake>(z));
}

void BM_EffectFrame_200On40(benchmark::State& state) {
  Field field(40);
  for (auto& z : field.hosts) add_mix(z);
  size_t live = 0;
  for (auto _ : state) {
    plat::DispatchScope frame;
    for (auto& z : field.hosts) {
      z->run_Effects();
      if (z->effect_List.size() < 5) z->add_Effect(make_effect<effects_shake>(z));
    }
    live = 0;
    for (auto& z : field.hosts) live += z->effect_List.size();
  }
  state.counters["live_effects"] = static_cast<double>(live);
}
BENCHMARK(BM_EffectFrame_200On40);

void BM_GetDamage_10000(benchmark::State& state) {
  Field field(2);
  auto user = field.hosts[0];
  auto target = field.hosts[1];
  auto move = make_attack<attack_physical>(user);
  long sum = 0;
  for (auto _ : state) {
    for (int i = 0; i < 10000; ++i) sum += move->get_Damage(*target, i % 3 == 0 ? 0 : 40 + i % 60);
    // The critical clips pile up on the user; clear them outside the rolls' count.
    state.PauseTiming();
    user->end_All_Effects();
    plat::release_deferred();
    state.ResumeTiming();
  }
  benchmark::DoNotOptimize(sum);
}
BENCHMARK(BM_GetDamage_10000);

}  // namespace
