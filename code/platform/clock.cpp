#include "platform/clock.h"
#include "platform/service_slot.h"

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

using Clock_slot = ServiceSlot<Clock, ManualClock>;
Clock& clock() { return Clock_slot::get(); }
void set_clock(std::shared_ptr<Clock> c) { Clock_slot::set(std::move(c)); }

}  // namespace plat
