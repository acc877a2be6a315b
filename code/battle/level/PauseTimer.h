#pragma once
// A repeating millisecond timer whose pause keeps the rest of the current period: resumed,
// it ticks after exactly that remainder, then at its full delay again. The wave scripts run
// on it, so that time spent paused (a popup, a drag, the menu) never counts.
//
// Its own tick handler runs before the owner's `on_tick`: it notes the tick as the start of
// the next period and restores the delay the timer was made with, so a delay the owner sets
// in its handler lasts one period, and the remainder left by a pause lasts until the next tick.
#include <functional>
#include <memory>

namespace plat {
class Timer;
}

class PauseTimer : public std::enable_shared_from_this<PauseTimer> {
 public:
  // A stopped timer; repeatCount 0 repeats for ever.
  static std::shared_ptr<PauseTimer> create(double delay, int repeatCount = 0);
  ~PauseTimer();
  PauseTimer(const PauseTimer&) = delete;
  PauseTimer& operator=(const PauseTimer&) = delete;

  // The delay the timer was made with.
  double _initialDelay;
  // The clock time at which the current period began.
  double _startTime = 0;

  // The owner's handler, run on every tick after the timer's own.
  std::function<void()> on_tick;

  double delay() const;
  // On a running timer the current period starts again now, with the new delay.
  void set_delay(double ms);
  int repeat_count() const;
  int current_count() const;
  bool running() const;

  // Starts or resumes while ticks remain (or for ever with repeat count 0). On a running
  // timer it only moves `_startTime` to now.
  void start();
  void stop();
  // On a running timer: stops, and the delay becomes what was left of the period (0, with a
  // debug line, when the period had already run out). Nothing on a stopped one.
  void pause();

 private:
  PauseTimer(double delay, int repeatCount);
  void own_Tick();
  // The moment the scheduled period began, as the platform timer counts it.
  void note_Period_Start();
  std::shared_ptr<plat::Timer> timer_;
  // While the own handler runs: the moment of the tick, which is "now" for this timer.
  bool ticking_ = false;
  double tickTime_ = 0;
};
