#pragma once
// Levels 6 to 9 on the general level fixture: opened as the party selection opens them,
// started past their intro, their schedules watched spawn by spawn, and their factories fed
// scripted draws.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/zorv.h"
#include "data/profile.h"
#include "level_fixture.h"
#include "levels/level_scene.h"
#include "scripted_player.h"

namespace chapter2_test {

using namespace level_test;

// One enemy as it entered the field.
struct spawn_Seen {
  int64_t at;  // ms since the script started
  char path;
  double scale;
  int species;
  std::string label;  // the HUD's wave label just after the tick
  int move1;
  int note;           // what the test asked to note of the script at the tick
};

// The draws that pick a band b of 1..n, the i-th of k levels, and a shiny roll.
inline double band(int b, int n = 100) { return (b - 0.5) / n; }
inline double lvl(int i, int k) { return (i + 0.5) / k; }
inline constexpr double SHINY = 0.9995, PLAIN = 0.2;
// Put after a case's draws: the factory must have taken exactly the draws before it.
inline constexpr double SENTINEL = 0.123456;

class Chapter2Test : public LevelTest {
 protected:
  // Level n as a returning player sees it (its intro offers butt_skip), skipped, and the
  // countdown waited out.
  void start(int n, scripted_Player& player) {
    profile_->lastLevelVisited = n;
    profile_->levelUnlocked = n - 1;
    ASSERT_TRUE(open_Story(n));
    ASSERT_TRUE(level_->currentPopup);
    ASSERT_TRUE(player.press_Button(level_->currentPopup->gfx.get(), "butt_skip"));
    ASSERT_TRUE(player.wait_For(200, [&] { return level_->levelPlaying; })) << "the countdown never ended";
  }

  std::shared_ptr<levels::level_Scene> scene() const {
    return std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup);
  }

  // Every spawn from now until the script has finished, each tick's enemies taken off the
  // field at once so that no candy is lost; times from `start`.
  std::vector<spawn_Seen> watch_Schedule(scripted_Player& player, int64_t start, int maxFrames,
                                         const std::function<int()>& note = {}) {
    std::vector<spawn_Seen> seen;
    auto script = level_->currentWave;
    for (int guard = 0; guard < 1000; ++guard) {
      if (!player.wait_For(maxFrames, [&] { return !level_->enemyList.empty() || script->finished; })) break;
      const auto enemies = level_->enemyList;
      for (const auto& e : enemies) {
        const char path = e->walkList.empty() ? '?' : e->walkList[0]->name[1];
        seen.push_back({now() - start, path, e->gfx ? e->gfx->scale_x : 0.0, e->myProfile->num, wave_Label(),
                        e->myProfile->move1, note ? note() : 0});
        level_->remove_Enemy(e);
      }
      if (script->finished) break;
    }
    return seen;
  }

  // The draws, then the sentinel.
  void scripted(std::deque<double> values) {
    values.push_back(SENTINEL);
    draws(std::move(values));
  }
  // The scripted draws were all taken and no more.
  static void expect_Draws_Taken() { EXPECT_DOUBLE_EQ(plat::random().next(), SENTINEL) << "the draws were not taken as scripted"; }

  // The moves of a record, slot by slot, up to numMoves.
  static std::vector<int> moves_Of(const profile_zorv& r) {
    std::vector<int> out;
    const int all[] = {r.move1, r.move2, r.move3, r.move4};
    for (int i = 0; i < r.numMoves && i < 4; ++i) out.push_back(all[i]);
    for (int i = r.numMoves; i < 4; ++i) {
      EXPECT_EQ(all[i], 0) << "a move beyond numMoves";
    }
    return out;
  }
  // The species table's values of a species.
  static profile_zorv species(int num) {
    profile_zorv p;
    p.num = num;
    finder_Name_Cost::getNameAndCost(p);
    return p;
  }
};

}  // namespace chapter2_test
