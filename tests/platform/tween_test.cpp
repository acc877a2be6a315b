/*
 * Checks the easing curves as pure functions of a fraction from 0 to 1, then the tweens that apply
 * them to a display object's properties as the host ticks. The tween tests rely on 30 ticks making
 * one second, while tween durations are given in seconds. They cover the three ways a tween ends:
 * running out, being stopped and losing its object.
 */
#include <gtest/gtest.h>

#include "host/headless.h"
#include "platform/tween.h"

using plat::Ease;
using plat::EaseMode;

namespace {

TEST(Easing, KnownValues) {
  struct Case { Ease kind; EaseMode mode; double t, want; };
  // The out curves mirror the in curves as 1 - in(1 - t): strong is t^5, so in gives 0.03125 at
  // 0.5 and out gives 0.96875. For in_out each half is squeezed, so regular at 0.25 is 0.5 * 0.5^2
  // = 0.125.
  const Case cases[] = {
      {Ease::none, EaseMode::in_out, 0.5, 0.5},
      {Ease::regular, EaseMode::in, 0.5, 0.25},
      {Ease::regular, EaseMode::out, 0.5, 0.75},
      {Ease::regular, EaseMode::in_out, 0.25, 0.125},
      {Ease::strong, EaseMode::in, 0.5, 0.03125},
      {Ease::strong, EaseMode::out, 0.5, 0.96875},
      {Ease::strong, EaseMode::in_out, 0.5, 0.5},
      {Ease::back, EaseMode::in, 0.5, 0.25 * (2.70158 * 0.5 - 1.70158)},
      {Ease::back, EaseMode::out, 0.5, 1 - 0.25 * (2.70158 * 0.5 - 1.70158)},
      {Ease::bounce, EaseMode::out, 0.5, 0.765625},
      {Ease::bounce, EaseMode::in, 0.5, 0.234375},
      {Ease::elastic, EaseMode::in, 0.5, -0.015625},  // 2^-5 * sin(pi / 6), below the start
      {Ease::elastic, EaseMode::out, 0.5, 1.015625},
      {Ease::elastic, EaseMode::in_out, 0.5, 0.5},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(plat::ease({c.kind, c.mode}, c.t), c.want, 1e-9)
        << static_cast<int>(c.kind) << "/" << static_cast<int>(c.mode) << " at " << c.t;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndOnlyBackAndElasticOvershoot) {
  for (Ease k : {Ease::none, Ease::regular, Ease::strong, Ease::back, Ease::elastic, Ease::bounce}) {
    for (EaseMode m : {EaseMode::in, EaseMode::out, EaseMode::in_out}) {
      EXPECT_NEAR(plat::ease({k, m}, 0), 0, 1e-9);
      EXPECT_NEAR(plat::ease({k, m}, 1), 1, 1e-9);
      // Starting at the allowed bounds means that only a value outside 0 to 1 moves them; the 1e-6
      // margin below absorbs rounding.
      double lo = 0, hi = 1;
      for (int i = 0; i <= 1000; ++i) {
        double v = plat::ease({k, m}, i / 1000.0);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
      }
      bool overshoots = k == Ease::back || k == Ease::elastic;
      EXPECT_EQ(lo < -1e-6 || hi > 1 + 1e-6, overshoots) << static_cast<int>(k) << "/" << static_cast<int>(m);
      if (k == Ease::back && m == EaseMode::out) {
        EXPECT_NEAR(hi, 1.1, 0.01);  // the usual 10 % overshoot
      }
    }
  }
}

class TweenTest : public ::testing::Test {
 protected:
  host::Headless host_{host::HostOptions{30, "", false}};
};

TEST_F(TweenTest, RunsByTheClockAndCallsBackOnceAtTheEnd) {
  auto obj = std::make_shared<plat::DisplayObject>();
  obj->frozen = true;  // a frozen field does not stop tweens
  int done = 0;
  auto t = plat::Tween::start(obj, plat::TweenProp::x, {Ease::none, EaseMode::out}, 100, 200, 1.0);
  t->on_finish = [&] { ++done; };
  EXPECT_DOUBLE_EQ(obj->x, 100);
  host_.ticks(15);  // 500 ms
  EXPECT_NEAR(obj->x, 150, 1e-9);
  // That makes 35 ticks for a tween that needs 30, so the value must land exactly on its end and
  // on_finish must not repeat.
  host_.ticks(20);
  EXPECT_DOUBLE_EQ(obj->x, 200);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t->running());
}

TEST_F(TweenTest, DroppedObjectOrStoppedTweenNeverCallsBack) {
  auto obj = std::make_shared<plat::DisplayObject>();
  auto gone = plat::Tween::start(obj, plat::TweenProp::alpha, {}, 0, 1, 0.5);
  gone->on_finish = [] { ADD_FAILURE() << "called back on a released object"; };
  // This drops the last reference the test holds while the tween handle stays, so the tween itself
  // must not keep the object alive.
  obj.reset();
  auto other = std::make_shared<plat::DisplayObject>();
  auto stopped = plat::Tween::start(other, plat::TweenProp::rotation, {}, 0, 90, 0.5);
  stopped->on_finish = [] { ADD_FAILURE() << "called back after stop"; };
  host_.ticks(3);
  stopped->stop();
  double where = other->rotation;
  host_.ticks(30);
  EXPECT_DOUBLE_EQ(other->rotation, where);
  // Both handles still exist here, so a tween leaves the running set by being stopped or losing
  // its object, not by its handle going away.
  EXPECT_EQ(plat::running_tween_count(), 0u);
}

}  // namespace
