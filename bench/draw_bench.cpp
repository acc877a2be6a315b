// Drawing one frame of a field-sized tree (300 clips) into the offscreen software renderer.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "field_scene.h"
#include "host/window/offscreen.h"
#include "platform/clip.h"
#include "platform/clock.h"
#include "platform/dissolve.h"
#include "platform/stage.h"

// Every heap allocation of the program is counted, to report allocations per frame.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<long> g_allocations{0};
}
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

void BM_DrawField(benchmark::State& state) {
  plat::stage().reset();
  auto field = bench_field::build(plat::stage().root());
  host::Offscreen frame(800, 480);
  if (!frame.ok()) {
    state.SkipWithError("no offscreen renderer");
    return;
  }
  frame.draw(plat::stage().root());  // the first frame fills the caches
  long before = g_allocations.load();
  for (auto _ : state) {
    // The walkers animate, as they would on the field.
    plat::advance_timelines(plat::stage().root());
    frame.draw(plat::stage().root());
  }
  state.counters["allocs_per_frame"] =
      static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations());
  state.counters["clips"] = static_cast<double>(field.clips());
  state.counters["triangles"] = static_cast<double>(frame.renderer().stats().triangles);
  plat::stage().reset();
}
BENCHMARK(BM_DrawField)->Unit(benchmark::kMillisecond);

// The same with a win scene dissolving in over the whole stage (30 by 30 sections).
void BM_DrawFieldUnderDissolve(benchmark::State& state) {
  plat::stage().reset();
  auto field = bench_field::build(plat::stage().root());
  auto clock = std::make_shared<plat::ManualClock>();
  plat::set_clock(clock);
  auto cover = std::make_shared<plat::DisplayObject>();
  plat::stage().root().add_child(cover);
  for (auto& w : field.walkers) cover->add_child(w);  // the walkers play the scene
  cover->add_child_at(plat::assets().make_clip("map"), 0);
  auto d = plat::Dissolve::start(cover, plat::DissolveOptions::sections(30, 30, 1));
  clock->set(500);
  plat::update_dissolves();
  host::Offscreen frame(800, 480);
  for (auto _ : state) frame.draw(plat::stage().root());
  state.counters["blocks_shown"] = static_cast<double>(d->switched());
  plat::stage().reset();
}
BENCHMARK(BM_DrawFieldUnderDissolve)->Unit(benchmark::kMillisecond);

}  // namespace
