#include "platform/clock.h"

#include <chrono>

namespace plat {
namespace {

int64_t steady_ms() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

std::shared_ptr<Clock>& installed() {
  static std::shared_ptr<Clock> c = std::make_shared<ManualClock>();
  return c;
}

}  // namespace

SystemClock::SystemClock() : start_(steady_ms()) {}
int64_t SystemClock::now_ms() const { return steady_ms() - start_; }
int64_t SystemClock::epoch_ms() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

Clock& clock() { return *installed(); }
void set_clock(std::shared_ptr<Clock> c) {
  if (c) installed() = std::move(c);
}

}  // namespace plat
