#pragma once
// Level 2's script: five waves of wild DOMBISH and PLASPIS on the path "p", then, once the
// fifth wave is out and the field is clear, the finale as wave 6: the field stands still while
// the map glides home and the youngster's clip plays, then the trainer's DOMBISH comes.
#include <memory>

#include "waves/wave_script.h"

class wave_Level_2_Route_1 : public waves::wave_Script {
 public:
  using wave_Script::wave_Script;

  struct kind {
    static constexpr int RANDOM = wave_Script::RANDOM;
    static constexpr int PLASPIS_4 = 1;
    static constexpr int DOMBISH_5 = 2;
    static constexpr int KISAROKS_DOMBISH_12 = 3;
  };
  struct band {
    static constexpr int RANDOM_DOMBISH = 1;
    static constexpr int RANDOM_PLASPIS = 100;
  };
  static constexpr int SPAWN_GAP = 600;
  static constexpr int WAVE_GAP = 6000;
  static constexpr int FINALE_MOVE = 1000;
  static constexpr int FINALE_SCENE = 8000;

  int get_Total_Waves() override { return 6; }
  void do_Wave(int tick) override;
  // Once the schedule is done, and only once: the finale begins with the level paused.
  void wave_Gone() override;
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  // The last enemy of wave 5 has been added.
  bool scheduleDone = false;
  // wave_Gone has started the finale.
  bool finaleStarted = false;

 private:
  void finale_Step();
};
