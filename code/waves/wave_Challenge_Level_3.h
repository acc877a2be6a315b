#pragma once
// Challenge 3's script: twenty waves down path "2" on the main timer, and on the second timer
// a shiny, free-roaming DERZOV down path "p" every second while the wave is at most 10. The
// player starts with no creature, so those DERZOVs (and the shiny TIMPUVs of wave 10) are
// the first party. Records come from get_Zorv_Profile directly: no sighting report.
#include <memory>

#include "waves/wave_script.h"

class wave_Challenge_Level_3 : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  // The kinds of the factory, one fixed enemy each.
  struct kind {
    static constexpr int DERZOV = 1, TIRILOK = 2, SOTEGOZ = 3, SKANVOL = 4, TIMPUV = 5, KATIDAX = 6, GREZUDOS = 7;
  };
  // The second timer spawns while the wave is at most this.
  static constexpr int LAST_WAVE_WITH_DERZOV = 10;
  static constexpr int DERZOV_GAP = 1000;

  // One wave's row of the schedule.
  struct wave_Row {
    int kind;
    // Between two spawns of the wave, in ms.
    int spawnGap;
    // The turn of the wave's last spawn.
    int lastTurn;
    // After the wave's last spawn, in ms.
    int waveGap;
  };
  // The row of waves 1 to 20.
  static wave_Row row_Of(int wave);

  int get_Total_Waves() override { return 20; }
  // The base's start, then the second timer.
  void start_Wave() override;
  void do_Wave(int tick) override;
  void do_Wave_2(int tick) override;
  // The kind's record; none, with a debug line, for another kind.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;
};
