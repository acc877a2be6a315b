#pragma once
// Level 3's script: the youngster's clip on the map from the start, four waves of tough wild
// creatures (twelve times the base HP, twice the base defence) on the path "p", larger forced
// ones at the wave edges, and a level-12 PLASPIS boss last.
#include <memory>

#include "platform/clip.h"
#include "waves/wave_script.h"

class wave_Level_3_Route_2 : public waves::wave_Script {
 public:
  // Puts the youngster's clip on the level's map.
  explicit wave_Level_3_Route_2(const std::shared_ptr<screen_Level>& level);

  struct kind {
    static constexpr int RANDOM = wave_Script::RANDOM;
    static constexpr int PLASPIS_BOSS = 1;
  };
  struct band {
    static constexpr int RANDOM_BUG = 15;
    static constexpr int RANDOM_DOMBISH = 55;
    static constexpr int RANDOM_PLASPIS = 100;
  };
  static constexpr int SPAWN_GAP = 600;
  static constexpr int WAVE_GAP = 6000;
  static constexpr double EDGE_SCALE = 1.1;
  static constexpr double BOSS_SCALE = 1.2;

  int get_Total_Waves() override { return 4; }
  void do_Wave(int tick) override;
  // A non-zero level is the level of a mixed row (its moves follow it).
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  plat::ClipPtr youngster;
};
