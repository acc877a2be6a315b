#pragma once
// Level 8's script: nine waves keyed on currentWave. The odd waves are one large DERZOV
// (1.5 times the size), announced as it enters; the even waves are seven random enemies
// 700 ms apart, from two band tables in turn; wave 9 sends both bosses at once. Every enemy
// roams to the end of its path, pays twice its reward and has its life x3.
#include "waves/wave_script.h"

class wave_Level_8_Dravel : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  // Kinds.
  static constexpr int BOSS_DERZOV = 1;
  static constexpr int BOSS_DERZOV_FAST = 2;
  static constexpr int RANDOM_2 = 3;
  // The first table (RANDOM), in the order its thresholds are tested.
  static constexpr int RANDOM_PLASPIS = 35;
  static constexpr int RANDOM_DRALVIL = 70;
  static constexpr int RANDOM_FOLZERK = 95;
  static constexpr int RANDOM_EXCLUSIVE = 100;
  // The second table (RANDOM_2).
  static constexpr int RANDOM_TIRILOK = 69;
  static constexpr int RANDOM_DERZOV = 99;
  static constexpr int RANDOM_GLAMBUTH = 100;

  static constexpr double BOSS_SCALE = 1.5;
  static constexpr int SPAWN_GAP = 700;
  static constexpr int BOSS_GAP = 5000;
  static constexpr int FIRST_GROUP_GAP = 2000;
  static constexpr int GROUP_GAP = 5000;

  int get_Total_Waves() override { return 9; }
  void do_Wave(int tick) override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

 private:
  std::shared_ptr<profile_zorv> first_Table(int band, int level);
  std::shared_ptr<profile_zorv> second_Table(int band, int level);
};
