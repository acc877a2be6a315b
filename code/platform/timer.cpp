#include "platform/timer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/clock.h"
#include "platform/log.h"

namespace plat {
namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();
// About 24 days: longer than any session, and far from the ends of the clock's range.
constexpr double kMaxPeriodMs = 2147483647.0;

// One scheduled period. An entry whose timer stopped, was dropped or was scheduled again
// since is stale and skipped when it comes up.
struct Entry {
  int64_t due;
  uint64_t order;
  std::weak_ptr<Timer> timer;
};
// The heap's top is the earliest entry; ties go to the one scheduled first.
bool later(const Entry& a, const Entry& b) { return a.due != b.due ? a.due > b.due : a.order > b.order; }

struct Scheduler {
  std::vector<Entry> heap;
  size_t live_timers = 0;
  uint64_t next_order = 1;
  // While a tick runs, "now" for restarts is the moment the tick fell due, so that
  // a handler that sets the next delay keeps exact time.
  bool firing = false;
  int64_t fire_time = 0;

  int64_t now() const { return firing ? fire_time : clock().now_ms(); }

  void push(Entry e) {
    heap.push_back(std::move(e));
    std::push_heap(heap.begin(), heap.end(), later);
    // Timers restarted many times leave stale entries behind; each timer has at most one
    // live entry, so past twice the timers there is mostly waste.
    if (heap.size() > 64 + 2 * live_timers) compact();
  }
  void compact() {
    std::erase_if(heap, [](const Entry& e) { return !current(e); });
    std::make_heap(heap.begin(), heap.end(), later);
  }
  static bool current(const Entry& e) {
    auto t = e.timer.lock();
    return t && t->running() && t->order() == e.order;
  }
};

Scheduler& scheduler() {
  static Scheduler s;
  return s;
}

// A timer's period is at least a millisecond, so that a tick always ends. A delay that is
// no number of milliseconds is brought into range; an infinite one never falls due.
int64_t period(double delay) {
  if (delay == std::numeric_limits<double>::infinity()) return kNever;
  if (std::isnan(delay) || delay < 0) {
    log("timer: a delay of " + std::to_string(delay) + " ms is taken as 0");
    return 1;
  }
  if (delay > kMaxPeriodMs) {
    log("timer: a delay of " + std::to_string(delay) + " ms is cut to " + std::to_string(kMaxPeriodMs) + " ms");
    delay = kMaxPeriodMs;
  }
  return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(delay)));
}

}  // namespace

Timer::Timer(double delay_ms, int repeat_count) : delay_(delay_ms), repeat_count_(repeat_count) {
  ++scheduler().live_timers;
}
Timer::~Timer() { --scheduler().live_timers; }

std::shared_ptr<Timer> Timer::create(double delay_ms, int repeat_count) {
  return std::shared_ptr<Timer>(new Timer(delay_ms, repeat_count));
}

void Timer::schedule_from(int64_t base) {
  Scheduler& s = scheduler();
  int64_t p = period(delay_);
  due_ = p == kNever || base > kNever - p ? kNever : base + p;
  order_ = s.next_order++;
  s.push(Entry{due_, order_, weak_from_this()});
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
  for (int guard = 0; guard < 100000 && !s.heap.empty() && s.heap.front().due <= now;) {
    std::pop_heap(s.heap.begin(), s.heap.end(), later);
    Entry e = std::move(s.heap.back());
    s.heap.pop_back();
    auto t = e.timer.lock();
    if (!t || !t->running() || t->order() != e.order) continue;
    ++guard;
    s.firing = true;
    s.fire_time = e.due;
    Timer::fire(std::move(t), s.fire_time);
    s.firing = false;
  }
}

size_t running_timer_count() {
  Scheduler& s = scheduler();
  size_t n = 0;
  for (const auto& e : s.heap)
    if (Scheduler::current(e)) ++n;
  return n;
}

}  // namespace plat
