#pragma once
// Level 14's script, Quarrit City: fifteen bosses, one per tick 18000 ms apart, on path "p",
// nothing wild between them and nothing catchable.
#include "waves/wave_script.h"

class wave_Level_14_Quarrit_City : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  struct K {
    static constexpr int BOSS_SKOMBOR = 1;
    static constexpr int BOSS_SHORAZ = 2;
    static constexpr int BOSS_FLERTUS = 3;
    static constexpr int BOSS_BUNDASUL = 4;
    static constexpr int BOSS_FLAVAST = 5;
    static constexpr int BOSS_KARURK = 6;
    static constexpr int BOSS_GINVIVA = 7;
    static constexpr int BOSS_STEDELA = 8;
    static constexpr int BOSS_WENKAK = 9;
    static constexpr int BOSS_ZIGARK = 10;
    static constexpr int BOSS_KADOMEL = 11;
    static constexpr int BOSS_DRELDAL = 12;
    static constexpr int BOSS_PLURMIR = 13;
    static constexpr int BOSS_BLERTOSK = 14;
    static constexpr int BOSS_LAZEVE = 15;
  };
  static constexpr int BOSS_GAP = 18000;
  static constexpr int LEVEL = 33;

  int get_Total_Waves() override { return 15; }
  void do_Wave(int tick) override;
  // Bands and the level argument are never read.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  // The boss of wave 1 to 15.
  static int boss_Of_Wave(int wave);
};
