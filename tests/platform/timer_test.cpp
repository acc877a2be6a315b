/*
 * Checks timers, clocks, deferred release and the random source through the platform layer's
 * public calls. Time moves either by host ticks, at 30 per second, or by setting a clock directly,
 * after which the tests call plat::run_due_timers() themselves. The clock, store and random source
 * are shared and reached through free functions, so a swap made in a test reaches the code under
 * it without being passed along. Release is observed through a weak_ptr taken before ownership is
 * moved away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/headless.h"
#include "platform/log.h"
#include "platform/lifetime.h"
#include "platform/random.h"
#include "platform/store.h"
#include "platform/timer.h"

namespace {

class TimerTest : public ::testing::Test {
 protected:
  host::Headless host_{host::HostOptions{30, "", false}};
};

TEST_F(TimerTest, RepeatingTimerCountsAndCompletes) {
  auto t = plat::Timer::create(100, 3);
  std::vector<int64_t> at;
  int completed = 0;
  t->on_tick = [&] { at.push_back(host_.clock().now_ms()); };
  t->on_complete = [&] { ++completed; };
  t->start();
  host_.ticks(30);  // one second
  EXPECT_EQ(at.size(), 3u);
  EXPECT_EQ(t->current_count(), 3);
  EXPECT_FALSE(t->running());
  EXPECT_EQ(completed, 1);
  t->reset();
  EXPECT_EQ(t->current_count(), 0);
}

TEST_F(TimerTest, SettingDelayOfRunningTimerRestartsItsPeriod) {
  auto t = plat::Timer::create(1000);
  int ticks = 0;
  t->on_tick = [&] { ++ticks; };
  t->start();
  host_.clock().set(600);
  t->set_delay(1000);  // restart: next tick at 1600, not 1000
  host_.clock().set(1500);
  plat::run_due_timers();
  // The old period would have ended at 1000, so a missing restart shows up here. Setting the same
  // delay again still restarts it.
  EXPECT_EQ(ticks, 0);
  host_.clock().set(1600);
  plat::run_due_timers();
  EXPECT_EQ(ticks, 1);
}

TEST_F(TimerTest, HandlerSettingNextDelayKeepsExactTime) {
  auto t = plat::Timer::create(4000);
  std::vector<int64_t> fired;
  t->on_tick = [&] {
    fired.push_back(host_.clock().now_ms());
    t->set_delay(fired.size() == 1 ? 500 : 4000);
  };
  t->start();
  host_.clock().set(10000);  // a long gap: the ticks still fall at 4000 and 4500
  plat::run_due_timers();
  ASSERT_GE(fired.size(), 2u);
  // Each new delay runs from the due time of the tick being handled, not from the clock's 10000;
  // otherwise only one tick would fit. A fourth would be due at 12500, past the clock.
  EXPECT_EQ(t->current_count(), 3);  // 4000, 4500, 8500
}

TEST_F(TimerTest, DueTimersFireInTheOrderTheyFellDue) {
  std::vector<std::string> order;
  auto late = plat::Timer::create(300, 1);
  auto early = plat::Timer::create(100, 1);
  auto tie = plat::Timer::create(300, 1);
  late->on_tick = [&] { order.push_back("late"); };
  early->on_tick = [&] { order.push_back("early"); };
  tie->on_tick = [&] { order.push_back("tie"); };
  late->start();
  early->start();
  tie->start();
  host_.clock().set(1000);
  plat::run_due_timers();
  // late and tie both fall due at 300, so the order in which they were started decides between
  // them.
  EXPECT_EQ(order, (std::vector<std::string>{"early", "late", "tie"}));
}

// Many timers due in one tick, some stopped or restarted by others' handlers, fire in the
// order a plain scan for the earliest (due time, then start order) gives.
TEST_F(TimerTest, ManyDueTimersFireInTheOrderAPlainScanGives) {
  constexpr int n = 80;
  // Delays spread over 3 to 43 ms: for i = 2, 74 % 41 is 33, giving 36. Four periods take at most
  // 172 ms, within the 200 the clock is moved.
  auto delay = [](int i) { return 3 + (i * 37) % 41; };
  auto stops = [](int i) { return i % 7 == 0 ? (i + 5) % n : -1; };
  auto restarts = [](int i) { return i % 11 == 0 ? (i + 9) % n : -1; };

  struct Model {
    bool running = true;
    int64_t due;
    uint64_t order;
    int64_t delay;
    int count = 0;
  };
  std::vector<Model> model;
  uint64_t next_order = 0;
  for (int i = 0; i < n; ++i) model.push_back({true, delay(i), next_order++, delay(i)});
  std::vector<int> want;
  for (;;) {
    int best = -1;
    for (int i = 0; i < n; ++i)
      if (model[i].running && model[i].due <= 200 &&
          (best < 0 || model[i].due < model[best].due ||
           (model[i].due == model[best].due && model[i].order < model[best].order)))
        best = i;
    if (best < 0) break;
    want.push_back(best);
    Model& m = model[best];
    int64_t at = m.due;
    // The ticking timer is re-armed before its handler's effects are applied, so it gets a lower
    // order number than the timer it restarts. That decides who goes first when both fall due
    // together.
    if (++m.count >= 4) m.running = false;
    else m.due = at + m.delay, m.order = next_order++;
    if (int j = stops(best); j >= 0) model[j].running = false;
    // A restart counts 2 ms from the due time of the tick that caused it, not from 200, and a
    // timer that no longer runs is not revived.
    if (int j = restarts(best); j >= 0 && model[j].running) model[j].delay = 2, model[j].due = at + 2, model[j].order = next_order++;
  }

  std::vector<std::shared_ptr<plat::Timer>> timers;
  std::vector<int> got;
  for (int i = 0; i < n; ++i) {
    timers.push_back(plat::Timer::create(delay(i), 4));
    // i is copied because the loop variable changes. timers is taken by reference because a target
    // with a higher index is not in it yet.
    timers.back()->on_tick = [&, i] {
      got.push_back(i);
      if (int j = stops(i); j >= 0) timers[static_cast<size_t>(j)]->stop();
      if (int j = restarts(i); j >= 0) timers[static_cast<size_t>(j)]->set_delay(2);
    };
  }
  for (auto& t : timers) t->start();
  host_.clock().set(200);
  plat::run_due_timers();
  EXPECT_EQ(got, want);
}

TEST_F(TimerTest, ADelayThatIsNoNumberOfMillisecondsIsBroughtIntoRange) {
  struct Case {
    double delay;
    int64_t first_tick;  // -1: never
    bool logged;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 9.3e18 lies just above the int64_t maximum of about 9.22e18, so a plain cast would not fit;
  // like 1e300 it is held to 2147483647. NaN and negative delays become 1, while infinity is
  // accepted without a log line and means never.
  for (auto c : std::vector<Case>{{inf, -1, false},
                                  {std::nan(""), 1, true},
                                  {-inf, 1, true},
                                  {-5, 1, true},
                                  {1e300, 2147483647, true},
                                  {9.3e18, 2147483647, true},
                                  {2.5, 3, false}}) {
    SCOPED_TRACE(c.delay);
    // The preceding case left the clock at half the int64_t range, and the expected tick times
    // count from 0.
    host_.clock().set(0);
    plat::LogCapture cap;
    auto t = plat::Timer::create(c.delay, 1);
    std::vector<int64_t> at;
    t->on_tick = [&] { at.push_back(host_.clock().now_ms()); };
    t->start();
    EXPECT_EQ(cap.contains("timer: a delay of"), c.logged);
    // Stepping to 2 before 3, and to 2147483646 before 2147483647, catches a tick that comes early
    // as well as one that comes late.
    for (int64_t step : {int64_t{1}, int64_t{2}, int64_t{3}, int64_t{2147483646}, int64_t{2147483647},
                         std::numeric_limits<int64_t>::max() / 2}) {
      host_.clock().set(step);
      plat::run_due_timers();
    }
    if (c.first_tick < 0) {
      EXPECT_TRUE(at.empty());
      EXPECT_TRUE(t->running());
    } else {
      ASSERT_EQ(at.size(), 1u);
      EXPECT_EQ(at[0], c.first_tick);
    }
  }
}

TEST_F(TimerTest, OneShotAndDroppedTimersNeverCallBack) {
  int shots = 0;
  auto keep = plat::set_timeout(1000, [&] { ++shots; });
  auto dropped = plat::set_timeout(500, [&] { ADD_FAILURE() << "dropped timer fired"; });
  dropped.reset();
  host_.ticks(60);
  EXPECT_EQ(shots, 1);
  // a handler that drops its own timer's last owner
  auto self = std::make_shared<std::shared_ptr<plat::Timer>>();
  *self = plat::Timer::create(10);
  // The handler releases the only owner of its own timer while it runs. Had the timer survived, a
  // 10 ms delay would give about 16 runs in five ticks.
  int runs = 0;
  (*self)->on_tick = [&runs, self] { ++runs; self->reset(); };
  (*self)->start();
  host_.ticks(5);
  EXPECT_EQ(runs, 1);
  // a counted timer whose last tick drops its owner: dropped means cancelled, so no completion
  struct Owner {
    std::shared_ptr<plat::Timer> timer = plat::Timer::create(10, 2);
  };
  auto owner = std::make_unique<Owner>();
  int ticks = 0;
  owner->timer->on_tick = [&] {
    // The second tick also uses up the count, so completion would come next; the owner is gone by
    // then and on_complete must be skipped.
    if (++ticks == 2) owner.reset();
  };
  owner->timer->on_complete = [&] { ADD_FAILURE() << "completion ran for a released owner"; };
  owner->timer->start();
  host_.ticks(5);
  EXPECT_EQ(ticks, 2);
}

// After a stall the window host's clock moves a few frames' worth, so a repeating timer
// fires a few times, not once for every missed period; the headless clock stays exact.
TEST_F(TimerTest, AStallIsNotCaughtUpOnTheFrameClockButIsHeadless) {
  // The argument caps how far one step moves game time. The jump from 66 to 10066 adds only 100,
  // giving 166, and real time running backwards from 10099 to 5000 adds nothing.
  auto frame_clock = std::make_shared<plat::FrameClock>(100);
  frame_clock->step_to(0);
  plat::set_clock(frame_clock);
  auto t = plat::Timer::create(10);
  int fired = 0;
  t->on_tick = [&] { ++fired; };
  t->start();
  struct Step {
    int64_t real;
    int64_t game;
  };
  for (auto [real, game] : std::vector<Step>{{33, 33}, {66, 66}, {10'066, 166}, {10'099, 199}, {5'000, 199}}) {
    fired = 0;
    frame_clock->step_to(real);
    plat::run_due_timers();
    EXPECT_EQ(frame_clock->now_ms(), game) << real;
    EXPECT_LE(fired, 10) << real;
  }
  auto manual = std::make_shared<plat::ManualClock>();  // the headless host's kind
  plat::set_clock(manual);
  fired = 0;
  // The due time was set against the frame clock, so the timer is armed anew on the manual one;
  // 10000 ms then give exactly 1000 ticks.
  t->stop();
  t->start();
  manual->advance(10'000);
  plat::run_due_timers();
  EXPECT_EQ(fired, 1000);
}

TEST_F(TimerTest, DeferredReleaseKeepsObjectsUntilTheDispatchReturns) {
  auto obj = std::make_shared<int>(7);
  std::weak_ptr<int> w = obj;
  {
    plat::DispatchScope outer;
    {
      plat::DispatchScope inner;
      // The move leaves the test without a reference of its own, so the weak_ptr shows just when
      // the dispatch lets go.
      plat::keep_alive(std::move(obj));
    }
    EXPECT_FALSE(w.expired());  // inner scope ended, outer still running
  }
  EXPECT_TRUE(w.expired());
}

TEST_F(TimerTest, AServiceReplacedDuringADispatchLivesUntilItReturns) {
  auto first = std::make_shared<plat::MemoryStore>();
  std::weak_ptr<plat::MemoryStore> watch = first;
  plat::set_store(std::move(first));
  {
    plat::DispatchScope scope;
    plat::set_store(std::make_shared<plat::MemoryStore>());
    EXPECT_FALSE(watch.expired());  // a caller inside the old store is still safe
  }
  EXPECT_TRUE(watch.expired());
  auto outside = std::make_shared<plat::MemoryStore>();
  watch = outside;
  plat::set_store(std::move(outside));
  plat::set_store(std::make_shared<plat::MemoryStore>());
  EXPECT_TRUE(watch.expired());  // outside a dispatch the old one goes at once
}

TEST(Random, SeededSourceRepeatsAndStaysInRange) {
  plat::random().seed(42);
  std::vector<double> a, b;
  for (int i = 0; i < 100; ++i) a.push_back(plat::random().next());
  plat::random().seed(42);
  for (int i = 0; i < 100; ++i) b.push_back(plat::random().next());
  EXPECT_EQ(a, b);
  for (double v : a) {
    EXPECT_GE(v, 0.0);
    EXPECT_LT(v, 1.0);
  }
  // A source returning 1.0 falls outside the half-open range [0, 1), and next() must bring it
  // below 1.
  plat::random().set_source([] { return 1.0; });
  EXPECT_LT(plat::random().next(), 1.0);
  plat::random().seed(1);
}

}  // namespace
