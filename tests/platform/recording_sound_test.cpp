#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/log.h"
#include "platform/sound.h"

namespace {

using Kind = plat::SoundCall::Kind;

class RecordingSoundTest : public ::testing::Test {
 protected:
  void SetUp() override { plat::set_clock(clock); }

  std::shared_ptr<plat::ManualClock> clock = std::make_shared<plat::ManualClock>();
  plat::RecordingSound rec{[](std::string_view name) -> std::optional<int> {
    if (name == "music_level_1") return 10'000;
    if (name == "cry_001") return 800;
    return std::nullopt;
  }};
};

TEST_F(RecordingSoundTest, CreateFollowsTheLookupAndItsOverrides) {
  plat::LogCapture cap;
  auto cry = rec.create("cry_001");
  ASSERT_TRUE(cry);
  EXPECT_EQ(cry->name(), "cry_001");
  EXPECT_EQ(cry->length_ms(), 800);
  EXPECT_FALSE(rec.create("cry_999"));
  EXPECT_TRUE(cap.contains("no sound asset 'cry_999'"));
  rec.set_missing("cry_001");
  EXPECT_FALSE(rec.create("cry_001"));
  rec.set_length("cry_999", 50);
  ASSERT_TRUE(rec.create("cry_999"));
  auto creates = rec.calls_of(Kind::create);
  ASSERT_EQ(creates.size(), 4u);
  EXPECT_TRUE(creates[0].ok);
  EXPECT_FALSE(creates[1].ok);
  EXPECT_FALSE(creates[2].ok);
  EXPECT_TRUE(creates[3].ok);
}

TEST_F(RecordingSoundTest, EveryCallIsKeptInOrder) {
  auto music = rec.create("music_level_1");
  auto ch = music->play(2500, 10, 0);
  ASSERT_TRUE(ch);
  EXPECT_EQ(ch->volume(), 0);
  ch->set_volume(0.5);
  ch->stop();
  rec.stop_all();
  const auto& calls = rec.calls();
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[1].kind, Kind::play);
  EXPECT_EQ(calls[1].name, "music_level_1");
  EXPECT_EQ(calls[1].start_ms, 2500);
  EXPECT_EQ(calls[1].loops, 10);
  EXPECT_EQ(calls[1].volume, 0);
  EXPECT_TRUE(calls[1].ok);
  EXPECT_EQ(calls[2].kind, Kind::set_volume);
  EXPECT_EQ(calls[2].volume, 0.5);
  EXPECT_EQ(calls[2].channel, calls[1].channel);
  EXPECT_EQ(calls[3].kind, Kind::stop);
  EXPECT_EQ(calls[4].kind, Kind::stop_all);
}

TEST_F(RecordingSoundTest, PositionRunsOnTheClockAcrossLoops) {
  auto cry = rec.create("cry_001");  // 800 ms
  struct Case {
    double start;
    int loops;
    int64_t after;
    double position;
    bool playing;
  };
  const std::vector<Case> cases = {
      {0, 1, 0, 0, true},       {0, 1, 500, 500, true},   {0, 1, 800, 800, false},
      {0, 1, 5000, 800, false}, {300, 1, 400, 700, true}, {300, 1, 500, 800, false},
      {300, 3, 1000, 1300, true},  // beyond the length: the music resume rule depends on it
      {300, 3, 1500, 1800, false}, {0, 0, 900, 800, false},  // loops below 1 play once
      {-50, 1, 100, 100, true},
  };
  for (const auto& c : cases) {
    clock->set(1000);
    auto ch = cry->play(c.start, c.loops, 1);
    ASSERT_TRUE(ch);
    clock->advance(c.after);
    EXPECT_EQ(ch->position_ms(), c.position) << c.start << "/" << c.loops << "/" << c.after;
    EXPECT_EQ(ch->playing(), c.playing) << c.start << "/" << c.loops << "/" << c.after;
  }
}

TEST_F(RecordingSoundTest, StopFreezesThePositionAndStopAllStopsEveryChannel) {
  auto music = rec.create("music_level_1");
  auto a = music->play(0, 10, 1);
  clock->advance(1200);
  a->stop();
  clock->advance(1000);
  EXPECT_EQ(a->position_ms(), 1200);
  EXPECT_FALSE(a->playing());

  auto b = music->play(0, 1, 1);
  rec.create("cry_001")->play(0, 1, 1);  // dropped by its caller: still plays
  EXPECT_EQ(rec.playing().size(), 2u);
  clock->advance(300);
  rec.stop_all();
  clock->advance(300);
  EXPECT_TRUE(rec.playing().empty());
  EXPECT_EQ(b->position_ms(), 300);
}

TEST_F(RecordingSoundTest, NoChannelWhenAllAreBusyOrTheStartIsPastTheEnd) {
  rec.set_channel_limit(2);
  auto cry = rec.create("cry_001");
  auto a = cry->play(0, 1, 1);
  auto b = cry->play(0, 1, 1);
  EXPECT_TRUE(a && b);
  EXPECT_FALSE(cry->play(0, 1, 1));
  clock->advance(800);  // both finished: their channels are free again
  EXPECT_TRUE(cry->play(0, 1, 1));
  plat::LogCapture cap;
  EXPECT_FALSE(cry->play(800, 1, 1));
  EXPECT_TRUE(cap.contains("past its end"));
  auto plays = rec.calls_of(Kind::play);
  ASSERT_EQ(plays.size(), 5u);
  EXPECT_FALSE(plays[2].ok);
  EXPECT_EQ(plays[2].channel, -1);
  EXPECT_FALSE(plays[4].ok);
}

TEST_F(RecordingSoundTest, VolumeIsClamped) {
  auto ch = rec.create("cry_001")->play(0, 1, 3);
  EXPECT_EQ(ch->volume(), 1);
  ch->set_volume(-1);
  EXPECT_EQ(ch->volume(), 0);
}

}  // namespace
