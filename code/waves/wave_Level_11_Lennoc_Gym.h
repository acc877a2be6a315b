#pragma once
// Level 11's script: one wave of one sleeping giant, ZOLVIDIN at three times its size, sent on
// the first tick. The label keeps showing wave 1 of 1.
#include "waves/wave_script.h"

class wave_Level_11_Lennoc_Gym : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  struct K {
    static constexpr int BOSS_ZOLVIDIN = 1;
  };

  int get_Total_Waves() override { return 1; }
  void do_Wave(int tick) override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
