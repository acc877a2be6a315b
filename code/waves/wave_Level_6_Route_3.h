#pragma once
// Level 6's script: 30 waves of five random enemies on path "p", 700 ms apart and 3000 ms
// between the waves; the fifth enemy of a wave announces the next one. Every enemy roams to
// the end of the path, pays 1 money and has its life x5 and its defences x2.
#include "waves/wave_script.h"

class wave_Level_6_Route_3 : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  // Band thresholds, in the order they are tested.
  static constexpr int RANDOM_DRALVIL = 35;
  static constexpr int RANDOM_DOMBISH = 65;
  static constexpr int RANDOM_THOLMEK_COMMON = 79;
  static constexpr int RANDOM_VOLDONEV = 89;
  static constexpr int RANDOM_FOLZERK = 99;
  static constexpr int RANDOM_THOLMEK_RARE = 100;

  static constexpr int SPAWN_GAP = 700;
  static constexpr int WAVE_GAP = 3000;
  static constexpr int PER_WAVE = 5;

  int get_Total_Waves() override { return 30; }
  void do_Wave(int tick) override;
  // Only RANDOM: band, row, level, species data, shiny, then the level's tail.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
