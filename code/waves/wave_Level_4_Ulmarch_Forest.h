#pragma once
// Level 4's script: nine waves of six forest creatures, alternating between the paths "2" and
// "p", then a tenth wave of ten on both and three level-12 STERKUN bosses on "3", "4", "3".
// Which insects come depends on the slot's edition.
#include <memory>

#include "waves/wave_script.h"

class wave_Level_4_Ulmarch_Forest : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  struct kind {
    static constexpr int RANDOM = wave_Script::RANDOM;
    static constexpr int STERKUN_BRO = 1;
  };
  // The thresholds of the mixed draw's five rows.
  struct band {
    static constexpr int RANDOM_BUG = 54;
    static constexpr int RANDOM_BUG_2 = 89;
    static constexpr int RANDOM_OTHER_BUG = 94;
    static constexpr int RANDOM_OTHER_BUG_2 = 99;
    static constexpr int RANDOM_STERKUN = 100;
  };
  static constexpr int SPAWN_GAP = 600;
  static constexpr int WAVE_GAP = 10000;

  int get_Total_Waves() override { return 10; }
  void do_Wave(int tick) override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
