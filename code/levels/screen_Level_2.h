#pragma once
// Story level 2, Route 1: five waves of wild DOMBISH and PLASPIS, a finale once the field is
// clear, and the win scene played on the map. Five candies.
#include "levels/campaign_Level.h"

class screen_Level_2 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 2; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 5; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
