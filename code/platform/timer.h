#pragma once
// Millisecond timers on the installed clock. Due timers fire at the start of a tick, in the
// order they fell due. A timer is owned by whoever made it: dropping the last owner cancels it,
// so a callback never runs on a released timer.
#include <cstdint>
#include <functional>
#include <memory>

namespace plat {

class Timer : public std::enable_shared_from_this<Timer> {
 public:
  // repeat_count 0: repeats for ever.
  static std::shared_ptr<Timer> create(double delay_ms, int repeat_count = 0);
  ~Timer();

  double delay() const { return delay_; }
  // On a running timer this restarts the current period.
  void set_delay(double ms);
  int repeat_count() const { return repeat_count_; }
  void set_repeat_count(int n) { repeat_count_ = n; }
  int current_count() const { return count_; }
  bool running() const { return running_; }

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  std::function<void()> on_tick;
  std::function<void()> on_complete;  // after the last tick of a counted timer

  // Used by the scheduler.
  int64_t due_ms() const { return due_; }
  uint64_t order() const { return order_; }

 private:
  friend void run_due_timers();
  // `t` is the scheduler's only reference: when it is the last one after on_tick, every
  // owner has let the timer go, which cancels it (no on_complete).
  static void fire(std::shared_ptr<Timer> t, int64_t at_ms);
  Timer(double delay_ms, int repeat_count);
  void schedule_from(int64_t base_ms);
  double delay_;
  int repeat_count_;
  int count_ = 0;
  bool running_ = false;
  int64_t due_ = 0;
  uint64_t order_ = 0;
};

// A one-shot: calls fn once after ms. Keep the handle; dropping it cancels.
std::shared_ptr<Timer> set_timeout(double ms, std::function<void()> fn);

// Fires every due timer, earliest first (ties: the one started first). The host calls it.
void run_due_timers();
// Number of timers that are running (for tests and leak checks).
size_t running_timer_count();

}  // namespace plat
