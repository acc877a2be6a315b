#include "platform/timer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock.h"

namespace plat {
namespace {

struct Scheduler {
  std::vector<std::weak_ptr<Timer>> timers;
  uint64_t next_order = 1;
  // While a tick runs, "now" for restarts is the moment the tick fell due, so that
  // a handler that sets the next delay keeps exact time.
  bool firing = false;
  int64_t fire_time = 0;

  int64_t now() const { return firing ? fire_time : clock().now_ms(); }
};

Scheduler& scheduler() {
  static Scheduler s;
  return s;
}

// A timer's period is at least a millisecond, so that a tick always ends.
int64_t period(double delay) { return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(delay))); }

}  // namespace

Timer::Timer(double delay_ms, int repeat_count) : delay_(delay_ms), repeat_count_(repeat_count) {}
Timer::~Timer() = default;

std::shared_ptr<Timer> Timer::create(double delay_ms, int repeat_count) {
  auto t = std::shared_ptr<Timer>(new Timer(delay_ms, repeat_count));
  scheduler().timers.push_back(t);
  return t;
}

void Timer::schedule_from(int64_t base) {
  due_ = base + period(delay_);
  order_ = scheduler().next_order++;
}

void Timer::set_delay(double ms) {
  delay_ = ms;
  if (running_) schedule_from(scheduler().now());
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  schedule_from(scheduler().now());
}

void Timer::stop() { running_ = false; }

void Timer::reset() {
  running_ = false;
  count_ = 0;
}

void Timer::fire(std::shared_ptr<Timer> t, int64_t at) {
  ++t->count_;
  bool last = t->repeat_count_ > 0 && t->count_ >= t->repeat_count_;
  if (last)
    t->running_ = false;
  else
    t->schedule_from(at);
  // `t` keeps the timer itself alive while a handler drops its owner's handle.
  if (t->on_tick) {
    auto fn = t->on_tick;
    fn();
  }
  if (t.use_count() == 1) return;
  if (last && !t->running_ && t->on_complete) {
    auto fn = t->on_complete;
    fn();
  }
}

std::shared_ptr<Timer> set_timeout(double ms, std::function<void()> fn) {
  auto t = Timer::create(ms, 1);
  t->on_tick = std::move(fn);
  t->start();
  return t;
}

void run_due_timers() {
  Scheduler& s = scheduler();
  int64_t now = clock().now_ms();
  // Guard against a handler that keeps a zero-length timer busy for ever.
  for (int guard = 0; guard < 100000; ++guard) {
    std::shared_ptr<Timer> next;
    for (auto it = s.timers.begin(); it != s.timers.end();) {
      auto t = it->lock();
      if (!t) {
        it = s.timers.erase(it);
        continue;
      }
      if (t->running() && t->due_ms() <= now &&
          (!next || t->due_ms() < next->due_ms() || (t->due_ms() == next->due_ms() && t->order() < next->order())))
        next = t;
      ++it;
    }
    if (!next) break;
    s.firing = true;
    s.fire_time = next->due_ms();
    Timer::fire(std::move(next), s.fire_time);
    s.firing = false;
  }
}

size_t running_timer_count() {
  size_t n = 0;
  for (auto& w : scheduler().timers)
    if (auto t = w.lock(); t && t->running()) ++n;
  return n;
}

}  // namespace plat
