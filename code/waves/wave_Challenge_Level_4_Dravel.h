#pragma once
// Challenge 4's script: story level 8's nine waves on its map (bosses alone, groups of seven,
// two bosses to end), with stronger enemies that can never be caught and walk their path
// once, leaving at its far end with any candy they carry.
#include <memory>

#include "waves/wave_script.h"

class wave_Challenge_Level_4_Dravel : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  // The kinds: two mixed draws and the two bosses.
  static constexpr int RANDOM_2 = 3, BOSS_DERZOV = 1, BOSS_DERZOV_FAST = 2;
  // Band thresholds of RANDOM, then of RANDOM_2.
  static constexpr int RANDOM_PLASPIS = 35, RANDOM_DRALVIL = 70, RANDOM_FOLZERK = 95, RANDOM_EXCLUSIVE = 100;
  static constexpr int RANDOM_TIRILOK = 69, RANDOM_DERZOV = 99, RANDOM_GLAMBUTH = 100;

  static constexpr int BOSS_GAP = 5000, SPAWN_GAP = 700, GAP_AFTER_WAVE_2 = 2000, WAVE_GAP = 5000;
  static constexpr double BOSS_SCALE = 1.5;

  int get_Total_Waves() override { return 9; }
  void do_Wave(int tick) override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

 private:
  void boss_Wave(int kind, const char* path);
  void group_Wave(int kind, const char* path);
  // What every record ends with.
  static void challenge_Tail(profile_zorv& record);
};
