#pragma once
// Level 9's script: 30 waves on path "p", each six random enemies 700 ms apart and then a
// boss, 3000 ms before the next wave; the boss announces the next wave as it is sent. The
// bosses cycle through five kinds. Every enemy pays twice its reward and has its life x3.
#include "waves/wave_script.h"

class wave_Level_9_Dravel : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  // Kinds: the boss of the waves k with k mod 5 = 0, 4, 3, 2, 1.
  static constexpr int BOSS_SKANVOL = 1;
  static constexpr int BOSS_FOLMOND = 2;
  static constexpr int BOSS_LARMURO = 3;
  static constexpr int BOSS_DOLATH = 4;
  static constexpr int BOSS_SHONTAV = 5;
  // Band thresholds, in the order they are tested; the last two rows differ by edition.
  static constexpr int RANDOM_TIRILOK = 69;
  static constexpr int RANDOM_DERZOV = 99;
  static constexpr int RANDOM_GLAMBUTH = 100;
  static constexpr int RANDOM_FLARVOSK = 101;
  static constexpr int RANDOM_MONEKURK = 102;
  static constexpr int RANDOM_EXCLUSIVE_GRASS = 103;
  static constexpr int RANDOM_EXCLUSIVE_FIRE = 104;

  static constexpr int NUMBER_ZORV_PER_WAVE = 6;
  static constexpr int SPAWN_GAP = 700;
  static constexpr int WAVE_GAP = 3000;

  int get_Total_Waves() override { return 30; }
  void do_Wave(int tick) override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  // The boss kind of wave k.
  static int boss_Of_Wave(int k);

 private:
  std::shared_ptr<profile_zorv> random_Row(int band, int level);
};
