// Challenge 3's script: its two timers tick by tick, and its enemies as its factory makes them.
#include <gtest/gtest.h>

#include <string>

#include "challenge_fixture.h"
#include "waves/wave_Challenge_Level_3.h"

namespace level_test {
namespace {

using S = finder_Name_Cost;
using A = finder_Attacks;
using K = wave_Challenge_Level_3::kind;

// The schedule on path "2" as a table: waves first to last, the species, the delay between
// two spawns, the turn of the last spawn and the gap after the wave.
struct schedule_Row {
  int first, last, species, spawnGap, lastTurn, waveGap;
};
constexpr schedule_Row kSchedule[] = {
    {1, 4, S::TIRILOK, 300, 5, 1500}, {5, 5, S::SOTEGOZ, 2000, 2, 6000},  {6, 9, S::SKANVOL, 300, 5, 4000},
    {10, 10, S::TIMPUV, 800, 3, 6000}, {11, 11, S::KATIDAX, 2000, 3, 6000}, {12, 20, S::GREZUDOS, 500, 9, 3000},
};

struct expected_Spawn {
  int64_t at;
  int wave, species;
};
// Every spawn of the schedule, from the first tick at 4000 ms.
std::vector<expected_Spawn> schedule() {
  std::vector<expected_Spawn> out;
  int64_t t = 4000;
  for (const auto& row : kSchedule)
    for (int wave = row.first; wave <= row.last; ++wave)
      for (int turn = 0; turn <= row.lastTurn; ++turn) {
        out.push_back({t, wave, row.species});
        t += turn == row.lastTurn ? row.waveGap : row.spawnGap;
      }
  return out;
}

class Challenge3 : public ChallengeTest {
 protected:
  std::shared_ptr<wave_Challenge_Level_3> script() const {
    return std::dynamic_pointer_cast<wave_Challenge_Level_3>(level_->currentWave);
  }
};

TEST_F(Challenge3, BothTimersOverTheWholeSchedule) {
  scripted_Player player(host_);
  ASSERT_TRUE(play(3, player));
  ASSERT_TRUE(script());
  EXPECT_EQ(wave_Label(), "Wave 1 of 20");
  const auto expected = schedule();
  ASSERT_EQ(expected.size(), 149u);
  const double frame = host_.frame_ms();

  // Wave 11 is announced by wave 10's last spawn at 50.4 s.
  int64_t wave11At = -1;
  std::weak_ptr<wave> weak = level_->currentWave;
  while (now() - start_ < expected.back().at + 10000 && !level_->currentPopup) {
    run_To(now() - start_ + 1);
    if (wave11At < 0 && wave_Label() == "Wave 11 of 20") wave11At = now() - start_;
  }
  EXPECT_NEAR(static_cast<double>(wave11At), 50400, frame);

  // The second timer: a shiny, free-roaming DERZOV on "p" every second from 4 s to 50 s.
  const auto derzovs = on_Path('p');
  ASSERT_EQ(derzovs.size(), 47u);
  for (size_t k = 0; k < derzovs.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(derzovs[k].species, S::DERZOV);
    EXPECT_GE(derzovs[k].at, 4000 + 1000 * static_cast<int64_t>(k));
    EXPECT_LT(derzovs[k].at, 4000 + 1000 * static_cast<int64_t>(k) + frame);
  }
  // The schedule on "2".
  const auto path2 = on_Path('2');
  ASSERT_EQ(path2.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(path2[k].species, expected[k].species) << "wave " << expected[k].wave;
    EXPECT_GE(path2[k].at, expected[k].at);
    EXPECT_LT(path2[k].at, expected[k].at + frame);
    EXPECT_EQ(path2[k].scale, 1);
  }
  // A TIRILOK and a DERZOV both at 4000 ms, before the same frame.
  EXPECT_EQ(path2[0].at, derzovs[0].at);
  // The last spawn finishes the script with the label left at the last wave.
  EXPECT_TRUE(weak.expired() || weak.lock()->finished);
  EXPECT_EQ(wave_Label(), "Wave 20 of 20");
  EXPECT_EQ(spawns_.size(), 149u + 47u) << "nothing came after the last spawn";
}

TEST_F(Challenge3, TheLastSpawnSetsWave21WithoutALabel) {
  scripted_Player player(host_);
  ASSERT_TRUE(play(3, player));
  auto s = script();
  s->update_Wave(20);
  s->turn = 9;
  // The next tick is wave 20's last spawn.
  run_To(4000 + 40);
  EXPECT_TRUE(s->finished);
  EXPECT_EQ(s->currentWave, 21);
  EXPECT_EQ(wave_Label(), "Wave 20 of 20");
  EXPECT_EQ(s->time, nullptr);
  EXPECT_EQ(s->time_2, nullptr);
}

TEST_F(Challenge3, APauseShiftsBothTimersAlike) {
  scripted_Player player(host_);
  ASSERT_TRUE(play(3, player));
  // The first TIRILOKs at 4000 and 4300 and the first DERZOV; paused at 4.5 s for 3 s.
  run_To(4500);
  const int64_t pausedAt = now() - start_;
  level_->hit_Play(true);
  const size_t before = spawns_.size();
  run_To(pausedAt + 3000);
  EXPECT_EQ(spawns_.size(), before) << "nothing comes while paused";
  const int64_t resumedAt = now() - start_;
  level_->hit_Play();
  run_To(resumedAt + 1000);
  const int64_t shift = resumedAt - pausedAt;
  const double frame = host_.frame_ms();
  const auto path2 = on_Path('2');
  const auto derzovs = on_Path('p');
  ASSERT_GE(path2.size(), 3u);
  ASSERT_GE(derzovs.size(), 2u);
  // Each timer keeps what was left of its period: 4600 and 5000 ms, later by the pause.
  EXPECT_NEAR(static_cast<double>(path2[2].at), 4600 + shift, frame);
  EXPECT_NEAR(static_cast<double>(derzovs[1].at), 5000 + shift, frame);
}

TEST_F(Challenge3, NothingSpawnsOnceTheScriptHasEnded) {
  const struct Case {
    const char* how;
    void (*end)(screen_Level&);
  } cases[] = {
      {"wave_Finished", [](screen_Level& l) { l.currentWave->wave_Finished(); }},
      {"i_Win", [](screen_Level& l) { l.i_Win(); }},
      {"end_Level", [](screen_Level& l) { l.end_Level(); }},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.how);
    renew_World();
    spawns_.clear();
    seen_.clear();
    scripted_Player player(host_);
    ASSERT_TRUE(play(3, player));
    run_To(6000, false);
    const auto on = level_->enemyList;
    const size_t before = spawns_.size();
    EXPECT_GT(before, 0u);
    auto held = level_;
    std::weak_ptr<wave> script = level_->currentWave;
    k.end(*level_);
    run_To(12000, false);
    EXPECT_EQ(spawns_.size(), before);
    if (auto w = script.lock()) {
      EXPECT_EQ(w->time, nullptr);
      EXPECT_EQ(w->time_2, nullptr);
    }
  }
}

TEST_F(Challenge3, TheEnemiesAsTheFactoryMakesThem) {
  ASSERT_TRUE(open(levels::level_Kind::challenge, 3));
  auto script = make_wave<wave_Challenge_Level_3>(level_);
  const struct Case {
    int kind, species, level;
    std::vector<int> moves;
    int speed;  // 0: the species' own
    int expTimes;
    int reward;
    bool shiny, freeRoam, canCapture;
  } cases[] = {
      {K::DERZOV, S::DERZOV, 29, {A::VEDOMUM, A::GINKOX, A::PLULEST}, 40, 1, 0, true, true, true},
      {K::TIRILOK, S::TIRILOK, 20, {A::PROTECT, A::GURDIM, A::ASTONISH}, 0, 10, 0, false, false, false},
      {K::SOTEGOZ, S::SOTEGOZ, 19, {A::MAGNITUDE}, 0, 1, 0, false, false, true},
      {K::SKANVOL, S::SKANVOL, 15, {A::TACKLE}, 0, 1, 0, false, false, false},
      {K::TIMPUV, S::TIMPUV, 24, {A::SCRATCH}, 0, 1, 0, true, false, true},
      {K::KATIDAX, S::KATIDAX, 20, {A::MOONLIGHT}, 0, 1000, 400, false, false, false},
      {K::GREZUDOS, S::GREZUDOS, 25, {A::MOONLIGHT}, 0, 1, 0, false, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    profile_zorv plain;
    plain.num = k.species;
    finder_Name_Cost::getNameAndCost(plain);
    auto r = script->get_Zorv_Profile(k.kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, k.species);
    EXPECT_EQ(r->name, plain.name);
    EXPECT_EQ(r->level, k.level);
    const int moves[] = {r->move1, r->move2, r->move3, r->move4};
    for (size_t m = 0; m < 4; ++m) EXPECT_EQ(moves[m], m < k.moves.size() ? k.moves[m] : 0) << "slot " << m + 1;
    EXPECT_EQ(r->numMoves, static_cast<int>(k.moves.size()));
    EXPECT_EQ(r->moveSelected, 1);
    EXPECT_EQ(r->speed, k.speed ? k.speed : plain.speed);
    EXPECT_EQ(r->base_Experience, plain.base_Experience * k.expTimes);
    EXPECT_EQ(r->base_HP, plain.base_HP);
    EXPECT_EQ(r->reward, k.reward);
    EXPECT_EQ(r->shiny, k.shiny);
    EXPECT_EQ(r->freeRoam, k.freeRoam);
    EXPECT_EQ(r->canCapture, k.canCapture);
    EXPECT_TRUE(r->runAway);
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(r->id, 0);
  }
  EXPECT_EQ(script->get_Zorv_Profile(0), nullptr);
  EXPECT_EQ(script->get_Zorv_Profile(8), nullptr);
  EXPECT_TRUE(log_.contains("no enemy of kind 8"));
}

}  // namespace
}  // namespace level_test
