#pragma once
// Level 1's script: five growing waves of wild PLASPIS, wave k with k enemies 600 ms apart
// and 6000 ms between the waves, on one turn counter over the whole level. Each wave is
// announced with its own first spawn.
#include "waves/wave_script.h"

class wave_Level_1_Velmoth_Lab : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  static constexpr int SPAWN_GAP = 600;
  static constexpr int WAVE_GAP = 6000;

  int get_Total_Waves() override { return 5; }
  void do_Wave(int tick) override;
  // One kind of enemy whatever the arguments.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
