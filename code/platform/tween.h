#pragma once
// Tweens of a display object's x, y, alpha, scale and rotation over seconds of the clock.
// They run by the clock, also while the game's field stands still. The tween system holds a
// running tween; the tween holds its object weakly, so dropping the object drops the tween
// without a callback.
#include <functional>
#include <memory>

#include "platform/display_object.h"

namespace plat {

enum class Ease { none, regular, strong, back, elastic, bounce };
enum class EaseMode { in, out, in_out };

struct Easing {
  Ease kind = Ease::none;
  EaseMode mode = EaseMode::out;
};

// Eased progress for t in [0, 1]: 0 at 0 and 1 at 1; back and elastic overshoot.
double ease(Easing e, double t);

enum class TweenProp { x, y, alpha, scale_x, scale_y, rotation };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  // Starts at once: the property is set to `from` now and reaches `to` after `seconds`.
  static std::shared_ptr<Tween> start(const DisplayPtr& obj, TweenProp prop, Easing easing, double from, double to,
                                      double seconds);
  // Stops where it is; no callback.
  void stop();
  bool running() const { return running_; }
  double from() const { return from_; }
  double to() const { return to_; }
  // Called once when the end is reached (not when stopped or when its object is gone).
  std::function<void()> on_finish;

  // One step by the clock; false once the tween is done.
  bool update(int64_t now_ms);

 private:
  Tween() = default;
  void apply(double value) const;
  std::weak_ptr<DisplayObject> target_;
  TweenProp prop_ = TweenProp::x;
  Easing easing_;
  double from_ = 0, to_ = 0;
  int64_t begin_ms_ = 0;
  double duration_ms_ = 0;
  bool running_ = false;
};

// Steps every running tween; the hosts call it once per tick.
void update_tweens();
size_t running_tween_count();

}  // namespace plat
