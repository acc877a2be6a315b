// Many timers falling due in one tick (a wave script's spawns, every tower's cooldown).
#include <benchmark/benchmark.h>

#include <vector>

#include "host/headless.h"
#include "platform/timer.h"

namespace {

void BM_DueTimersInOneTick(benchmark::State& state) {
  host::Headless h(host::HostOptions{30, "", false});
  const auto n = static_cast<size_t>(state.range(0));
  std::vector<std::shared_ptr<plat::Timer>> timers;
  long fired = 0;
  for (size_t i = 0; i < n; ++i) {
    timers.push_back(plat::Timer::create(static_cast<double>(10 + i % 7)));
    timers.back()->on_tick = [&] { ++fired; };
  }
  for (auto _ : state) {
    state.PauseTiming();
    for (auto& t : timers) {
      t->reset();
      t->start();
    }
    h.clock().advance(20);  // every timer due once
    state.ResumeTiming();
    plat::run_due_timers();
  }
  benchmark::DoNotOptimize(fired);
}
BENCHMARK(BM_DueTimersInOneTick)->Arg(50)->Arg(200)->Arg(800)->Unit(benchmark::kMicrosecond);

}  // namespace
