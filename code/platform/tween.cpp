/*
 * Moves one numeric property of a display object along an easing curve. Tween::start writes the
 * first value and puts the tween in a shared list; update_tweens steps a copy of that list and
 * then drops whatever has stopped. Progress comes from the elapsed clock time, not from a count of
 * steps, so a late tick lands where the clock says. Stopping only clears a flag, and the list
 * entry goes at the next update_tweens.
 */
#include "platform/tween.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/clock.h"

namespace plat {
namespace {

// Four parabolas, the first three ending at 1 where the next begins: at t = 1 / 2.75 the first
// gives 7.5625 / 7.5625 = 1. The second then dips to 0.75 at t = 1.5 / 2.75.
double bounce_out(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) {
    t -= 1.5 / 2.75;
    return 7.5625 * t * t + 0.75;
  }
  if (t < 2.5 / 2.75) {
    t -= 2.25 / 2.75;
    return 7.5625 * t * t + 0.9375;
  }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + 0.984375;
}

constexpr double kBack = 1.70158;

double elastic_in(double t, double period) {
  // The sine does not vanish at the start: with a period of 0.3 the formula gives about -0.0005 at
  // t = 0, so the ends are returned exactly.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  double s = period / 4;
  t -= 1;
  return -(std::pow(2, 10 * t) * std::sin((t - s) * (2 * M_PI) / period));
}

// The ease-in curve of each kind; out and in-out are built from it.
double ease_in(Ease k, double t) {
  switch (k) {
    case Ease::none: return t;
    case Ease::regular: return t * t;
    case Ease::strong: return t * t * t * t * t;
    case Ease::back: return t * t * ((kBack + 1) * t - kBack);
    case Ease::elastic: return elastic_in(t, 0.3);
    case Ease::bounce: return 1 - bounce_out(1 - t);
  }
  return t;
}

std::vector<std::shared_ptr<Tween>>& running_list() {
  static std::vector<std::shared_ptr<Tween>> list;
  return list;
}

}  // namespace

double ease(Easing e, double t) {
  t = std::clamp(t, 0.0, 1.0);
  switch (e.mode) {
    case EaseMode::in:
      return ease_in(e.kind, t);
    case EaseMode::out:
      // Out is the ease-in curve turned round: regular at t = 0.25 gives 1 - 0.75 * 0.75 = 0.4375.
      return 1 - ease_in(e.kind, 1 - t);
    case EaseMode::in_out:
      if (e.kind == Ease::back) {
        // the in-out back curve overshoots by a larger constant, as is usual
        double s = kBack * 1.525;
        double u = t * 2;
        if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
        u -= 2;
        return 0.5 * (u * u * ((s + 1) * u + s) + 2);
      }
      if (e.kind == Ease::elastic) {
        double p = 0.3 * 1.5;
        if (t < 0.5) return 0.5 * elastic_in(t * 2, p);
        return 1 - 0.5 * elastic_in((1 - t) * 2, p);
      }
      return t < 0.5 ? 0.5 * ease_in(e.kind, 2 * t) : 1 - 0.5 * ease_in(e.kind, 2 - 2 * t);
  }
  return t;
}

std::shared_ptr<Tween> Tween::start(const DisplayPtr& obj, TweenProp prop, Easing easing, double from, double to,
                                    double seconds) {
  auto t = std::shared_ptr<Tween>(new Tween());
  t->target_ = obj;
  t->prop_ = prop;
  t->easing_ = easing;
  t->from_ = from;
  t->to_ = to;
  t->begin_ms_ = clock().now_ms();
  t->duration_ms_ = std::max(0.0, seconds * 1000.0);
  t->running_ = true;
  t->apply(from);
  running_list().push_back(t);
  return t;
}

void Tween::stop() { running_ = false; }

void Tween::apply(double v) const {
  auto obj = target_.lock();
  if (!obj) return;
  switch (prop_) {
    case TweenProp::x: obj->x = v; break;
    case TweenProp::y: obj->y = v; break;
    case TweenProp::alpha: obj->alpha = v; break;
    case TweenProp::scale_x: obj->scale_x = v; break;
    case TweenProp::scale_y: obj->scale_y = v; break;
    case TweenProp::rotation: obj->rotation = v; break;
  }
}

bool Tween::update(int64_t now) {
  if (!running_) return false;
  if (target_.expired()) {
    running_ = false;
    return false;
  }
  // A zero duration counts as finished, which also avoids dividing by zero. Otherwise 500 ms into
  // a 2 second tween gives t = 0.25.
  double t = duration_ms_ <= 0 ? 1.0 : static_cast<double>(now - begin_ms_) / duration_ms_;
  if (t < 1) {
    apply(from_ + (to_ - from_) * ease(easing_, t));
    return true;
  }
  apply(to_);
  // Cleared before the callback, so that on_finish already sees this tween as done.
  running_ = false;
  if (on_finish) {
    auto fn = on_finish;  // the callback may drop this tween's last owner
    auto self = shared_from_this();
    fn();
  }
  return false;
}

void update_tweens() {
  auto& list = running_list();
  int64_t now = clock().now_ms();
  // Tweens started by a finishing callback begin on the next update.
  auto snapshot = list;
  // Stepping the copy keeps the loop valid while on_finish calls Tween::start, which appends to
  // the real list and may move its storage.
  for (auto& t : snapshot) t->update(now);
  list.erase(std::remove_if(list.begin(), list.end(), [](const std::shared_ptr<Tween>& t) { return !t->running(); }),
             list.end());
}

size_t running_tween_count() {
  size_t n = 0;
  // Tweens stopped since the last update are still in the list, hence the test.
  for (auto& t : running_list())
    if (t->running()) ++n;
  return n;
}

}  // namespace plat
