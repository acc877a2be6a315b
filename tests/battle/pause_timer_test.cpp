// The pausable timer on the clock alone: a pause keeps the rest of the period.
#include <gtest/gtest.h>

#include <vector>

#include "battle/level/PauseTimer.h"
#include "platform/clock.h"
#include "platform/log.h"
#include "platform/timer.h"

namespace {

// Drives a PauseTimer from a manual clock, so no real time passes and a tick can be pinned to one
// millisecond. SetUp installs the clock, at() moves it and then fires what is due, and the handler
// that timer() sets appends the clock's time to ticks. The tests then compare those times, and the
// delay still left, after starts, pauses and resumes.
class PauseTimerTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::set_clock(clock_); }
  // Moves the clock to t and fires what is due.
  void at(int64_t t) {
    clock_->set(t);
    plat::run_due_timers();
  }
  std::shared_ptr<PauseTimer> timer(double delay, int repeats = 0) {
    auto t = PauseTimer::create(delay, repeats);
    t->on_tick = [this] { ticks.push_back(clock_->now_ms()); };
    return t;
  }
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
  std::vector<int64_t> ticks;
  plat::LogCapture log_;
};

TEST_F(PauseTimerTest, APauseKeepsTheRestAndTheNextPeriodIsWholeAgain) {
  auto t = timer(4000);
  at(0);
  t->start();
  at(1000);
  t->pause();
  // 1000 of the 4000 ms have run, so 3000 stay for the next start.
  EXPECT_EQ(t->delay(), 3000);
  t->pause();
  EXPECT_EQ(t->delay(), 3000) << "a second pause does nothing";
  at(9000);
  EXPECT_TRUE(ticks.empty());
  // Time spent paused does not count: the 3000 ms run from 9000, which makes the tick due at 12000
  // and not a millisecond sooner.
  t->start();
  at(11999);
  EXPECT_TRUE(ticks.empty());
  at(12000);
  EXPECT_EQ(ticks, std::vector<int64_t>{12000});
  EXPECT_EQ(t->delay(), 4000) << "the tick restores the made delay";
  at(15999);
  at(16000);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(PauseTimerTest, ADelaySetInTheHandlerLastsOnePeriodAndAPauseMeasuresFromTheTick) {
  auto t = PauseTimer::create(4000);
  t->on_tick = [&] {
    ticks.push_back(clock_->now_ms());
    // Only the first tick shortens the period, so the second comes at 4000 + 600 = 4600 and the
    // one after it is back to 4000.
    if (ticks.size() == 1) t->set_delay(600);
  };
  at(0);
  t->start();
  at(4000);
  at(4600);
  EXPECT_EQ(ticks, (std::vector<int64_t>{4000, 4600}));
  at(5000);
  t->pause();
  // 400 ms have run since the tick at 4600, so 4000 - 400 = 3600 remain, and a restart at 5000
  // ends at 8600.
  EXPECT_EQ(t->delay(), 3600) << "measured from the last tick";
  t->start();
  at(8599);
  EXPECT_EQ(ticks.size(), 2u);
  at(8600);
  EXPECT_EQ(ticks.size(), 3u);
}

TEST_F(PauseTimerTest, AStartOnARunningTimerOnlyMovesTheStartOfThePeriod) {
  auto t = timer(4000);
  at(0);
  t->start();
  at(1000);
  t->start();
  EXPECT_EQ(t->_startTime, 1000);
  at(1500);
  t->pause();
  // The second start at 1000 discards the first second: 500 ms count, and 4000 - 500 = 3500.
  EXPECT_EQ(t->delay(), 3500);
}

TEST_F(PauseTimerTest, APauseAfterThePeriodRanOutGivesNothingLeftAndTicksAtOnceOnResume) {
  auto t = timer(4000);
  at(0);
  t->start();
  // The clock is set directly because at() would fire the tick before the pause. The rest would be
  // 4000 - 4500 = -500, which is logged and held at 0.
  clock_->set(4500);  // due, but not yet fired
  t->pause();
  EXPECT_EQ(t->delay(), 0);
  EXPECT_TRUE(log_.contains("DELAY WAS NEGATIVE"));
  t->start();
  at(4501);
  EXPECT_EQ(ticks, std::vector<int64_t>{4501});
}

TEST_F(PauseTimerTest, ACountedTimerStartsNoMoreOnceItsTicksAreSpent) {
  auto t = timer(100, 2);
  at(0);
  t->start();
  at(100);
  at(200);
  EXPECT_EQ(ticks.size(), 2u);
  EXPECT_FALSE(t->running());
  t->start();
  EXPECT_FALSE(t->running());
  at(1000);
  EXPECT_EQ(ticks.size(), 2u);
}

TEST_F(PauseTimerTest, DroppedItNeverTicks) {
  auto t = timer(100);
  at(0);
  t->start();
  // The handler writes into the fixture, so a timer that is let go before its period ends must not
  // fire later.
  t.reset();
  at(500);
  EXPECT_TRUE(ticks.empty());
}

}  // namespace
