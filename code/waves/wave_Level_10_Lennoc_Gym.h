#pragma once
// Level 10's script, the Lennoc gym: twenty waves on the paths "p" (odd waves) and "2" (even).
// Waves 1 to 18 are a water boss, 2000 ms, then six randoms 1000 ms apart; the sixth comes with
// a fish in waves 1 to 12 for a player holding the fishing item, and the label moves on with
// it, 5000 ms before the next boss. Waves 19 and 20 are one large boss each.
#include "waves/wave_script.h"

class wave_Level_10_Lennoc_Gym : public waves::wave_Script {
 public:
  struct K {
    static constexpr int RANDOM = 0;
    static constexpr int BOSS_GREVONUN = 1;
    static constexpr int BOSS_TROSTIZ = 2;
    static constexpr int BOSS_FLEVAX = 3;
    static constexpr int BOSS_GESPOVOX = 4;
    static constexpr int BOSS_GEVAKA = 5;
    static constexpr int PUNEZOSK = 6;
    static constexpr int RANDOM_GRASS = 55;
    static constexpr int RANDOM_BUG = 104;
    static constexpr int RANDOM_BUG_2 = 152;
    static constexpr int RANDOM_DOMBISH = 199;
    static constexpr int RANDOM_KRONOTI = 200;
  };
  static constexpr int BAND_DRAW = 200;
  static constexpr int RANDOMS_PER_WAVE = 6;
  static constexpr int LAST_FISH_WAVE = 12;

  // Whether the player holds the fishing item is read here, once: the script is made when
  // the countdown ends, so an item gained later does not count.
  explicit wave_Level_10_Lennoc_Gym(const std::shared_ptr<screen_Level>& level);

  bool haveRod = false;

  int get_Total_Waves() override { return 20; }
  void do_Wave(int tick) override;
  // The level argument is never read: every row has its own level.
  std::shared_ptr<profile_zorv> get_Zorv_Profile(int kind = 0, int band = 0, int level = 0) override;

  // Any inventory entry is the fishing item.
  bool have_Rod() const;
  // The boss of waves 1 to 18.
  static int boss_Of_Wave(int wave);
};
