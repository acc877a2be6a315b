#pragma once
// Level 13's script, Route 5: 45 waves of six randoms 700 ms apart and a boss that follows
// the wave number modulo 5; each boss is sent with the next wave's label, then 3000 ms. The
// enemies come three levels higher every ten waves.
#include "waves/wave_script.h"

class wave_Level_13_Route_5 : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  struct K {
    static constexpr int RANDOM = 0;
    static constexpr int BOSS_RORIGAX = 1;
    static constexpr int BOSS_EXCLUSIVE_GRASS = 2;
    static constexpr int BOSS_EXCLUSIVE_FIRE = 3;
    static constexpr int BOSS_KLELAMOS = 4;
    static constexpr int BOSS_BLAVISK = 5;
    static constexpr int RANDOM_DOMBISH = 58;
    static constexpr int RANDOM_EXCLUSIVE_GRASS = 68;
    static constexpr int RANDOM_EXCLUSIVE_FIRE = 78;
    static constexpr int RANDOM_MONEKURK = 88;
    static constexpr int RANDOM_VOLDONEV = 98;
    static constexpr int RANDOM_KRONOTI = 99;
    static constexpr int RANDOM_TREVELOZ = 100;
  };
  static constexpr int NUMBER_ZORV_PER_WAVE = 6;

  int get_Total_Waves() override { return 45; }
  void do_Wave(int tick) override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  // The boss that closes wave k.
  static int boss_Of_Wave(int wave);
  // The levels added by the wave a record is made in: 0, 3, 6, 9, then 12 from wave 40.
  static int raise_Of_Wave(int wave);
};
