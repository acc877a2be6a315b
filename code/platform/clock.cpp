/*
 * Reads the steady clock for elapsed time and the system clock for the date, and feeds elapsed
 * time into a game time that grows in bounded steps.
 */
#include "platform/clock.h"
#include "platform/service_slot.h"

#include <algorithm>
#include <chrono>

namespace plat {
namespace {

int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}


}  // namespace

SystemClock::SystemClock() : start_(steady_ms()) {}
int64_t SystemClock::now_ms() const { return steady_ms() - start_; }
int64_t SystemClock::epoch_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// A limit below 1 becomes 1; at 0 the clock would stand still.
FrameClock::FrameClock(int64_t max_step_ms) : max_step_(std::max<int64_t>(1, max_step_ms)) {
  last_real_ = real_.now_ms();
}
int64_t FrameClock::epoch_ms() const { return real_.epoch_ms(); }
void FrameClock::step_to(int64_t real_ms) {
  // A real clock that went back moves nothing; the game's time never runs backwards.
  now_ += std::clamp<int64_t>(real_ms - last_real_, 0, max_step_);
  // Stored even when the step was cut, so the excess is dropped: with a limit of 100, readings 0,
  // 5000, 5016 add 100, then 16.
  last_real_ = real_ms;
}

using Clock_slot = ServiceSlot<Clock, ManualClock>;
Clock& clock() { return Clock_slot::get(); }
void set_clock(std::shared_ptr<Clock> c) { Clock_slot::set(std::move(c)); }

}  // namespace plat
