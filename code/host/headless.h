#pragma once
// Runs the game without a window, one frame per tick(), for tests and benchmarks.
// Per tick: the clock moves by one frame period, due timers fire, per-tick services run
// (network answers, tweens), timelines advance, then the frame event reaches the game.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/stage.h"

namespace host {

struct HostOptions {
  int fps = 30;
  // The asset pack folder; empty: $ZV_ASSETS, else the source tree's assets/.
  std::string assets_dir;
  bool load_assets = true;
};

// Frame rate from $ZORVEL_FPS (default 30), clamped to 1..240.
int fps_setting();
// The asset folder from the option, $ZV_ASSETS or the source tree.
std::string assets_folder(const std::string& option);
// Runs the per-tick services in their order: network answers, tweens, dissolves.
void run_tick_services();
// One frame of the game at the clock's current time: due timers, the per-tick services,
// the timelines, then the frame event. Both hosts run their frames through it.
void step_frame();

class Headless {
 public:
  explicit Headless(HostOptions options = {});
  ~Headless();
  Headless(const Headless&) = delete;
  Headless& operator=(const Headless&) = delete;

  plat::Stage& stage() { return plat::stage(); }
  plat::ManualClock& clock() { return *clock_; }
  double frame_ms() const { return 1000.0 / fps_; }
  int fps() const { return fps_; }
  uint64_t frames() const { return frames_; }

  void tick();
  void ticks(int n);
  // Ticks until pred() holds (checked after each tick) or max_frames have run; true if it held.
  bool run_until(int max_frames, const std::function<bool()>& pred);

  // What the pointer events below come from (a phone's finger unless a test says otherwise).
  plat::Device device = plat::Device::touch;
  void press(double x, double y) { stage().press({x, y}, device); }
  void move(double x, double y) { stage().move({x, y}, device); }
  void release(double x, double y) { stage().release({x, y}, device); }
  void tap(double x, double y) {
    press(x, y);
    release(x, y);
  }
  // The back key; returns true when the application would have been left.
  bool back() { return stage().key(plat::Key::back); }
  void key(int code) { stage().key(plat::Key::other, code); }

 private:
  std::shared_ptr<plat::ManualClock> clock_;
  int fps_;
  uint64_t frames_ = 0;
};

}  // namespace host
