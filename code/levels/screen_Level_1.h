#pragma once
// Story level 1, the professor's lab: the how-to-play pages, five waves of wild PLASPIS and
// the win scene played on the map. Ten candies; the map starts 100 pixels right and 10 down.
#include "levels/campaign_Level.h"

class screen_Level_1 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  static constexpr double MAP_SHIFT_X = 100, MAP_SHIFT_Y = 10;

  plat::ClipPtr get_Level_BG() override;
  // The base's set-up (ending with the intro), then the map is moved.
  void init() override;
  int get_Total_Candy() override { return 10; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
