/*
 * Drives the game one frame at a time on a clock that is set by hand. The constructor installs
 * that clock and resets the stage before it loads assets; each tick() then sets the time and hands
 * over to step_frame(), which reads no frame number of its own. Clock, stage and assets are
 * reached through plat functions and not owned per instance, so two Headless objects alive
 * together would disturb each other.
 */
#include "host/headless.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/dissolve.h"
#include "platform/http.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/timer.h"
#include "platform/tween.h"

#ifndef ZV_SOURCE_ASSETS
#define ZV_SOURCE_ASSETS "assets"
#endif

namespace host {

int fps_setting() {
  const char* v = std::getenv("ZORVEL_FPS");
  if (!v || !*v) return 30;
  int f = std::atoi(v);
  // atoi gives 0 for text without a leading number, so "abc" ends here too. A value outside the
  // range becomes 30, not the nearest bound: 500 gives 30.
  if (f < 1 || f > 240) {
    plat::log(std::string("host: ZORVEL_FPS '") + v + "' out of range, using 30");
    return 30;
  }
  return f;
}

std::string assets_folder(const std::string& option) {
  if (!option.empty()) return option;
  if (const char* env = std::getenv("ZV_ASSETS"); env && *env) return env;
  return ZV_SOURCE_ASSETS;
}

// Network answers first, then the transitions that answers may have started.
void run_tick_services() {
  plat::http().poll();
  plat::update_tweens();
  plat::update_dissolves();
}

Headless::Headless(HostOptions options) : clock_(std::make_shared<plat::ManualClock>()), fps_(options.fps) {
  // Here the nearest bound is taken, so 0 becomes 1 and 500 becomes 240. This keeps the divisions
  // by fps_ in tick() and frame_ms() away from zero.
  fps_ = std::clamp(fps_, 1, 240);
  plat::set_clock(clock_);
  plat::stage().reset();
  if (options.load_assets) {
    plat::assets().clear();
    plat::assets().load_folder(assets_folder(options.assets_dir));
  }
}

Headless::~Headless() {
  plat::stage().reset();
  plat::release_deferred();
}

void step_frame() {
  plat::DispatchScope scope;
  plat::begin_timeline_pass();
  plat::run_due_timers();
  run_tick_services();
  plat::advance_timelines(plat::stage().root());
  plat::stage().frame();
}

void Headless::tick() {
  // Counted before the time is worked out, so the first tick runs one period in, not at 0. At 30
  // fps the frames fall on 33, 67 and 100 ms.
  ++frames_;
  // Whole milliseconds of frame n are round(n * 1000 / fps), so time never drifts.
  auto target = static_cast<int64_t>(std::llround(static_cast<double>(frames_) * 1000.0 / fps_));
  clock_->set(target);
  step_frame();
}

void Headless::ticks(int n) {
  for (int i = 0; i < n; ++i) tick();
}

bool Headless::run_until(int max_frames, const std::function<bool()>& pred) {
  // pred is first asked after a tick, so a max_frames of 0 gives false even if it already holds.
  for (int i = 0; i < max_frames; ++i) {
    tick();
    if (pred()) return true;
  }
  return false;
}

}  // namespace host
