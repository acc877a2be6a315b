/*
 * Keeps track of when the current period of a platform timer began, so that a pause can work out
 * what is left of it. start and set_delay note that moment in _startTime, and pause turns the rest
 * into the timer's delay. The handler set in create restores _initialDelay before it calls the
 * owner's handler.
 */
#include "battle/level/PauseTimer.h"

#include <algorithm>
#include <cmath>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/timer.h"

namespace {

// The platform timer's period for a delay: whole milliseconds, at least one.
double period_Of(double delay) {
  // A delay of 12.3 counts as 13, and a negative or non-finite one as 1.
  if (!std::isfinite(delay) || delay < 0) return 1;
  return std::max(1.0, std::ceil(delay));
}

}  // namespace

PauseTimer::PauseTimer(double delay, int repeatCount)
    : _initialDelay(delay), timer_(plat::Timer::create(delay, repeatCount)) {}

PauseTimer::~PauseTimer() {
  timer_->stop();
  timer_->on_tick = nullptr;
}

std::shared_ptr<PauseTimer> PauseTimer::create(double delay, int repeatCount) {
  std::shared_ptr<PauseTimer> t(new PauseTimer(delay, repeatCount));
  // The timer holds this handler and the object holds the timer, so a strong reference here would
  // keep both alive for ever.
  std::weak_ptr<PauseTimer> weak = t;
  t->timer_->on_tick = [weak] {
    auto me = weak.lock();
    if (!me) return;
    me->own_Tick();
    if (me->on_tick) {
      // A copy, so the owner's handler may replace on_tick while it runs.
      auto handler = me->on_tick;
      handler();
    }
    me->ticking_ = false;
  };
  return t;
}

double PauseTimer::delay() const { return timer_->delay(); }

void PauseTimer::set_delay(double ms) {
  timer_->set_delay(ms);
  if (timer_->running()) note_Period_Start();
}

int PauseTimer::repeat_count() const { return timer_->repeat_count(); }
int PauseTimer::current_count() const { return timer_->current_count(); }
bool PauseTimer::running() const { return timer_->running(); }

void PauseTimer::start() {
  if (timer_->repeat_count() != 0 && timer_->current_count() >= timer_->repeat_count()) return;
  if (timer_->running()) {
    _startTime = ticking_ ? tickTime_ : static_cast<double>(plat::clock().now_ms());
    return;
  }
  timer_->start();
  note_Period_Start();
}

void PauseTimer::stop() { timer_->stop(); }

void PauseTimer::pause() {
  if (!timer_->running()) return;
  timer_->stop();
  double now = ticking_ ? tickTime_ : static_cast<double>(plat::clock().now_ms());
  // A delay of 1000 begun at 5000 and paused at 5300 leaves 700.
  double remaining = timer_->delay() - (now - _startTime);
  if (remaining < 0) {
    remaining = 0;
    plat::log("DELAY WAS NEGATIVE");
  }
  timer_->set_delay(remaining);
}

void PauseTimer::note_Period_Start() {
  // Counted back from the due time: due at 6000 with a period of 1000 began at 5000.
  _startTime = static_cast<double>(timer_->due_ms()) - period_Of(timer_->delay());
}

void PauseTimer::own_Tick() {
  // The platform has already scheduled the next period from the tick's moment.
  tickTime_ = timer_->running() ? static_cast<double>(timer_->due_ms()) - period_Of(timer_->delay())
                                : static_cast<double>(plat::clock().now_ms());
  ticking_ = true;
  _startTime = tickTime_;
  timer_->set_delay(_initialDelay);
  if (timer_->running()) note_Period_Start();
}
