#pragma once
// Challenge 1's script: one tick, 4000 ms after the start, brings four uncatchable level-10
// SKANVOL at once, one on each of the map's paths: two slow and hard ones on "p" and "2",
// two fast ones on "3" and "4". They pay nothing and never leave, so the level is won only
// by knocking out all four.
#include "waves/wave_script.h"

class wave_Challenge_Level_1_Graska_Gym : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  static constexpr int SKANVOL_SLOW = 1, SKANVOL_FAST = 2;
  static constexpr int LEVEL = 10;

  int get_Total_Waves() override { return 1; }
  void do_Wave(int tick) override;
  // Only the kind is read; an unknown kind makes none, with a debug line.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
