#pragma once
// Story level 3, Route 2: two computer towers (a PLASPIS on spot 2, a DOMBISH on spot 5)
// fight beside the player's creatures, four waves of tough wild creatures come, and the win
// scene plays on the map with the computer towers hidden. Seven candies.
#include "levels/campaign_Level.h"

class zorv_Tower;

class screen_Level_3 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  static constexpr int PLASPIS_SPOT = 2;
  static constexpr int DOMBISH_SPOT = 5;

  std::shared_ptr<zorv_Tower> plaspisTower;
  std::shared_ptr<zorv_Tower> dombishTower;

  int get_Level_Num() override { return 3; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 7; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  // The base's, then with readyGo (the intro's call) the two computer towers, once a level.
  void start_Level(bool readyGo = true, bool skipTowers = false) override;
  std::shared_ptr<wave> get_Level_Wave() override;
  // Both computer towers are hidden (they still run), then the win scene.
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;

 private:
  std::shared_ptr<zorv_Tower> computer_Tower(int species, int level, std::initializer_list<int> moves);
};
