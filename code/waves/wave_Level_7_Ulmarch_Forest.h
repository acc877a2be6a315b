#pragma once
// Level 7's script: 30 waves of five enemies of one species, the band drawn once per wave
// (1 to 1005), 700 ms apart and 1000 ms between the waves; the waves take paths "p" and "2"
// in turn. Every enemy roams to the end of its path, with its life x5 and its defences x2.
#include <string>

#include "waves/wave_script.h"

class wave_Level_7_Ulmarch_Forest : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  // Band thresholds, in the order they are tested; the first four rows differ by edition.
  static constexpr int RANDOM_BUG = 540;
  static constexpr int RANDOM_BUG_2 = 890;
  static constexpr int RANDOM_OTHER_BUG = 940;
  static constexpr int RANDOM_OTHER_BUG_2 = 990;
  static constexpr int RANDOM_STERKUN = 1000;
  static constexpr int RANDOM_FLARVOSK = 1005;

  static constexpr int SPAWN_GAP = 700;
  static constexpr int WAVE_GAP = 1000;
  static constexpr int PER_WAVE = 5;

  // The band of the current wave, drawn on its first tick.
  int currentZorv = 0;
  // The path of the current wave.
  std::string whichPath = "p";

  int get_Total_Waves() override { return 30; }
  void do_Wave(int tick) override;
  // Only RANDOM: band, level, then species, moves, shiny and species data, then the tail.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
