#pragma once
// Time: a monotonic millisecond clock and the wall clock. The host installs one;
// the headless host's clock only moves when a test ticks it.
#include <cstdint>
#include <memory>

namespace plat {

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds since an arbitrary start.
  virtual int64_t now_ms() const = 0;
  // Milliseconds since the Unix epoch (for the "?Date=" of web requests).
  virtual int64_t epoch_ms() const = 0;
};

// A clock that moves only when told to.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t epoch_start_ms = 1'767'225'600'000) : epoch_start_(epoch_start_ms) {}
  int64_t now_ms() const override { return now_; }
  int64_t epoch_ms() const override { return epoch_start_ + now_; }
  void advance(int64_t ms) { now_ += ms; }
  void set(int64_t ms) { now_ = ms; }

 private:
  int64_t now_ = 0;
  int64_t epoch_start_;
};

// The real clock of the window host.
class SystemClock final : public Clock {
 public:
  SystemClock();
  int64_t now_ms() const override;
  int64_t epoch_ms() const override;

 private:
  int64_t start_;
};

// The window host's game clock: it follows the real clock once per frame, but moves by at
// most `max_step_ms` a step, so a long stall (a suspended machine, a debugger stop) is not
// caught up in one frame by every timer at once.
class FrameClock final : public Clock {
 public:
  explicit FrameClock(int64_t max_step_ms);
  int64_t now_ms() const override { return now_; }
  int64_t epoch_ms() const override;
  // Moves towards the real clock; once per frame, before the frame's logic.
  void step() { step_to(real_.now_ms()); }
  void step_to(int64_t real_ms);

 private:
  SystemClock real_;
  int64_t max_step_;
  int64_t last_real_ = 0;
  int64_t now_ = 0;
};

// The installed clock (a ManualClock until a host installs another).
Clock& clock();
void set_clock(std::shared_ptr<Clock> clock);

}  // namespace plat
