// One headless tick of a field-sized tree: 300 clips, 40 of them walking, and six towers
// each testing its range against the 40 walkers (hit_test_object).
#include <benchmark/benchmark.h>

#include "field_scene.h"
#include "host/headless.h"
#include "platform/stage.h"

namespace {

void BM_HeadlessTick(benchmark::State& state) {
  host::Headless h(host::HostOptions{30, "", false});
  auto field = bench_field::build(h.stage().root());
  long hits = 0;
  int step = 0;
  h.stage().on_frame = [&] {
    ++step;
    for (size_t i = 0; i < field.walkers.size(); ++i) {
      auto& w = field.walkers[i];
      w->x += (i % 2 ? 1.5 : -1.5);
      if (w->x < 0) w->x += 800;
      if (w->x > 800) w->x -= 800;
    }
    for (size_t t = 0; t < 6; ++t) {
      auto* range = field.towers[t]->child("range");
      for (auto& w : field.walkers)
        if (range->hit_test_object(*w)) ++hits;
    }
  };
  for (auto _ : state) h.tick();
  benchmark::DoNotOptimize(hits);
  state.counters["clips"] = static_cast<double>(field.clips());
  state.counters["hit_tests"] = 6.0 * static_cast<double>(field.walkers.size());
}
BENCHMARK(BM_HeadlessTick)->Unit(benchmark::kMicrosecond);

}  // namespace

// One range test of a tower against a walker: both under the map, neither rotated.
void BM_HitTestObject(benchmark::State& state) {
  host::Headless h(host::HostOptions{30, "", false});
  auto field = bench_field::build(h.stage().root());
  auto* range = field.towers[3]->child("range");
  long hits = 0;
  size_t i = 0;
  for (auto _ : state) {
    if (range->hit_test_object(*field.walkers[i++ % field.walkers.size()])) ++hits;
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_HitTestObject);
