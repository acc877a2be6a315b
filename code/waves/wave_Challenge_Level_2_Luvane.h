#pragma once
// The script of challenge 2 and of the level-12 attack stages: one wave that brings nobody.
// Its ticks only count turns and it never finishes, so the reversed-role level's own end
// check decides the level.
#include "battle/level/wave.h"

class wave_Challenge_Level_2_Luvane : public wave {
 public:
  using wave::wave;

  int get_Total_Waves() override { return 1; }
  void do_Wave(int tick) override;
};
