// The schedules of levels 6 to 9, tick by tick: when each enemy enters, on which path and at
// which size, and what the wave label reads after it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "chapter_2_fixture.h"
#include "waves/wave_Level_7_Ulmarch_Forest.h"
#include "waves/wave_Level_9_Dravel.h"

namespace chapter2_test {
namespace {

using N = finder_Name_Cost;
using A = finder_Attacks;

// One row of a timetable, with `at` in ms from the end of the countdown and `label` as the HUD
// reads just after that spawn.
struct expected_Spawn {
  int64_t at;
  char path;
  double scale;
  std::string label;
};

std::string label(int wave, int total) { return "Wave " + std::to_string(wave) + " of " + std::to_string(total); }

// Each schedule test builds its timetable by formula and hands it to `run`, which plays the level
// and returns what was seen for checks beyond the timetable.
class Chapter2Schedule : public Chapter2Test {
 protected:
  // Watches level n's whole schedule and checks it against the expected one.
  std::vector<spawn_Seen> run(int n, const std::vector<expected_Spawn>& expected,
                              const std::function<int()>& note = {}) {
    scripted_Player player(host_);
    start(n, player);
    // A failed ASSERT inside `start` only leaves `start`, so it has to be asked for here before
    // currentWave is used.
    if (HasFatalFailure()) return {};
    const int64_t start = now();
    EXPECT_EQ(wave_Label(), label(1, level_->currentWave->totalWaves));
    // The 400 frames limit the wait for each next spawn, not the whole schedule.
    auto seen = watch_Schedule(player, start, 400, note);
    // Every time is measured from the same start, so this one-frame tolerance also catches a small
    // drift that adds up over the waves.
    const double frame = host_.frame_ms() + 1;
    EXPECT_EQ(seen.size(), expected.size());
    // Stops at the shorter list, so a missing or extra spawn is reported by the size check without
    // reading past an end.
    for (size_t i = 0; i < std::min(seen.size(), expected.size()); ++i) {
      SCOPED_TRACE(testing::Message() << "spawn " << i);
      EXPECT_NEAR(static_cast<double>(seen[i].at), static_cast<double>(expected[i].at), frame);
      EXPECT_EQ(seen[i].path, expected[i].path);
      EXPECT_DOUBLE_EQ(seen[i].scale, expected[i].scale);
      EXPECT_EQ(seen[i].label, expected[i].label);
    }
    EXPECT_TRUE(level_->currentWave->finished);
    return seen;
  }
};

TEST_F(Chapter2Schedule, Level6FiveEnemiesAWaveTheLabelMovingWithTheFifth) {
  std::vector<expected_Spawn> expected;
  // Five spawns 700 ms apart take 2800 ms, and 3000 ms more make the 5800 ms period. The last is
  // at 4000 + 5800 * 29 + 2800 = 175000.
  for (int k = 1; k <= 30; ++k)
    for (int j = 0; j < 5; ++j)
      expected.push_back({4000 + 5800 * (k - 1) + 700 * j, 'p', 1, label(j == 4 && k < 30 ? k + 1 : k, 30)});
  ASSERT_EQ(expected.back().at, 175000);
  run(6, expected);
  // Won on the next frame: finished and the field empty.
  host_.tick();
  EXPECT_TRUE(std::dynamic_pointer_cast<levels::scene_Plain_Victory>(level_->currentPopup));
}

TEST_F(Chapter2Schedule, Level7OneBandAWaveOnPathsPAnd2InTurn) {
  std::vector<expected_Spawn> expected;
  // Same pattern with a gap of 1000 ms, hence 3800 ms a wave. Odd waves take path p and even ones
  // path 2, so wave 30 ends on 2.
  for (int k = 1; k <= 30; ++k)
    for (int j = 0; j < 5; ++j)
      expected.push_back({4000 + 3800 * (k - 1) + 700 * j, k % 2 ? 'p' : '2', 1, label(j == 4 && k < 30 ? k + 1 : k, 30)});
  ASSERT_EQ(expected.back().at, 117000);
  // The note reads the script's band at every spawn; a script of another type gives -1, which
  // fails the range check below.
  auto seen = run(7, expected, [&] {
    auto s = std::dynamic_pointer_cast<wave_Level_7_Ulmarch_Forest>(level_->currentWave);
    return s ? s->currentZorv : -1;
  });
  ASSERT_EQ(seen.size(), 150u);
  std::set<int> bands;
  for (int k = 0; k < 30; ++k) {
    SCOPED_TRACE(k + 1);
    // Here k counts from 0, so wave k + 1 fills the entries 5k to 5k + 4.
    const auto& first = seen[static_cast<size_t>(5 * k)];
    EXPECT_GE(first.note, 1);
    EXPECT_LE(first.note, 1005);
    bands.insert(first.note);
    for (int j = 1; j < 5; ++j) {
      EXPECT_EQ(seen[static_cast<size_t>(5 * k + j)].note, first.note) << "the band is drawn once a wave";
      EXPECT_EQ(seen[static_cast<size_t>(5 * k + j)].species, first.species);
    }
  }
  EXPECT_GT(bands.size(), 1u) << "each wave draws its own band";
  EXPECT_EQ(seen.back().path, '2');
}

TEST_F(Chapter2Schedule, Level8BossesAndGroupsAheadOfTheLabelAndTwoBossesLast) {
  std::vector<expected_Spawn> expected;
  struct Boss {
    int64_t at;
    char path;
    int wave;
  };
  // The bosses of waves 1, 3, 5 and 7 announce the next wave as they enter.
  const Boss bosses[] = {{4000, 'p', 1}, {15200, '2', 3}, {29400, 'p', 5}, {43600, '2', 7}};
  // Each group starts 5000 ms after its boss and lasts 4200 ms. The next boss follows 2000 ms
  // after the first group (13200 to 15200) but 5000 ms after the later ones (24400 to 29400).
  const int64_t groups[] = {9000, 20200, 34400, 48600};
  for (int b = 0; b < 4; ++b) {
    expected.push_back({bosses[b].at, bosses[b].path, 1.5, label(bosses[b].wave + 1, 9)});
    // Groups are waves 2, 4, 6 and 8; 2 and 6 walk path 2, the others p, so each takes the path
    // its boss did not.
    const int wave = bosses[b].wave + 1;
    for (int j = 0; j < 7; ++j)
      expected.push_back({groups[b] + 700 * j, wave % 4 == 2 ? '2' : 'p', 1, label(j == 6 ? wave + 1 : wave, 9)});
  }
  expected.push_back({57800, 'p', 1.5, label(9, 9)});
  expected.push_back({57800, '2', 1.5, label(9, 9)});
  auto seen = run(8, expected);
  // Four blocks of one boss and seven followers make 32, and the final pair 34; the bosses
  // therefore sit at 0, 8, 16, 24, 32 and 33.
  ASSERT_EQ(seen.size(), 34u);
  // The fast boss leads with GINKOX (waves 1, 5 and the first of 9), the hard one with PLULEST.
  const size_t bossAt[] = {0, 8, 16, 24, 32, 33};
  const int lead[] = {A::GINKOX, A::PLULEST, A::GINKOX, A::PLULEST, A::GINKOX, A::PLULEST};
  for (int b = 0; b < 6; ++b) {
    EXPECT_EQ(seen[bossAt[b]].species, N::DERZOV);
    EXPECT_EQ(seen[bossAt[b]].move1, lead[b]) << "boss " << b;
  }
}

TEST_F(Chapter2Schedule, Level9SixRandomsThenTheBossOfTheCycle) {
  std::vector<expected_Spawn> expected;
  // Six randoms and a boss at 700 ms steps take 4200 ms, then a 3000 ms gap gives the 7200 ms
  // period. Only the boss moves the label on.
  for (int k = 1; k <= 30; ++k) {
    for (int j = 0; j < 6; ++j) expected.push_back({4000 + 7200 * (k - 1) + 700 * j, 'p', 1, label(k, 30)});
    expected.push_back({4000 + 7200 * (k - 1) + 4200, 'p', 1, label(k < 30 ? k + 1 : 30, 30)});
  }
  ASSERT_EQ(expected.back().at, 217000);
  auto seen = run(9, expected);
  ASSERT_EQ(seen.size(), 210u);
  // Indexed by the wave number modulo 5: wave 1 brings SHONTAV, and wave 5, with rest 0, brings
  // SKANVOL.
  const int byRest[] = {N::SKANVOL, N::SHONTAV, N::DOLATH, N::LARMURO, N::FOLMOND};
  std::map<int, int> bossCount;
  for (int k = 1; k <= 30; ++k) {
    const int boss = seen[static_cast<size_t>(7 * k - 1)].species;
    EXPECT_EQ(boss, byRest[k % 5]) << "wave " << k;
    ++bossCount[boss];
  }
  EXPECT_EQ(bossCount.size(), 5u);
  for (const auto& [num, count] : bossCount) EXPECT_EQ(count, 6) << num;
  EXPECT_EQ(level_->currentWave->currentWave, 31) << "past the last wave, the label unchanged";
}

// Pauses about a third of the way into the gap and checks that only the rest of it runs after
// resuming.
TEST_F(Chapter2Schedule, APauseInTheGapAfterABossResumesWithItsRemainder) {
  scripted_Player player(host_);
  start(9, player);
  auto script = level_->currentWave;
  // The first boss is the seventh tick; the gap after it is 3000 ms.
  ASSERT_TRUE(player.wait_For(400, [&] { return script->currentWave == 2; }));
  const int64_t boss = now();
  ASSERT_TRUE(player.wait_For(60, [&] { return now() - boss >= 1000; }));
  // Measured instead of taken as 1000, because the wait can only end on a frame and may overshoot.
  const int64_t into = now() - boss;
  level_->hit_Play(true);
  // Longer than the 200 frames allowed below for the remainder, so a timer that ran on through the
  // pause would have fired by now.
  host_.ticks(300);
  EXPECT_EQ(script->turn, 0);
  const size_t before = level_->enemyList.size();
  const int64_t resumed = now();
  level_->hit_Play();
  ASSERT_TRUE(player.wait_For(200, [&] { return script->turn == 1; }));
  // With 1000 ms used up, the next spawn is due 2000 ms after resuming; a gap started afresh would
  // take 3000 and fail.
  EXPECT_NEAR(static_cast<double>(now() - resumed), static_cast<double>(3000 - into), host_.frame_ms() * 2);
  EXPECT_EQ(level_->enemyList.size(), before + 1);
}

}  // namespace
}  // namespace chapter2_test
