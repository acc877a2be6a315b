#pragma once
// Level 5's script, the Graska gym: the leader's clip on the map from the start, nine waves of
// two DERZOV and a KORMIRK alternating between the paths "2" and "p", a wait for the cleared
// field, then the finale: the field stands still while the leader speaks, the map shakes,
// every placed creature is taken off the field and out of the party, and two SKANVOL come.
#include <memory>

#include "platform/clip.h"
#include "waves/wave_script.h"

class wave_Level_5_Graska_Gym : public waves::wave_Script {
 public:
  // Puts the leader's clip on the level's map, at its first frame.
  explicit wave_Level_5_Graska_Gym(const std::shared_ptr<screen_Level>& level);

  struct kind {
    static constexpr int DERZOV = 1;
    static constexpr int SKANVOL = 2;
    static constexpr int KORMIRK = 3;
  };
  // currentWave while the script waits for the cleared field, and in the finale.
  static constexpr int WAITING = -1;
  static constexpr int FINALE = 10;
  static constexpr int SPAWN_GAP = 600;
  static constexpr int WAVE_GAP = 10000;

  int get_Total_Waves() override { return 10; }
  void do_Wave(int tick) override;
  // While waiting only: the finale begins with the level paused.
  void wave_Gone() override;
  // The band and level are not used: each kind has its fixed level and one move.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  // Every creature on the field is taken back and its party slot emptied; the records stay
  // in the collection.
  void eliminate_Fight_Zorv();
  // Empties the first of the six party slots that holds this very record.
  void remove_From_Party(const std::shared_ptr<profile_zorv>& record);

  plat::ClipPtr level_Movie;

 private:
  void finale_Step();
};
