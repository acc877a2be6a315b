#pragma once
// Story level 13, Route 5: 45 waves of wild creatures and bosses on one path, ten candies.
#include "levels/campaign_Level.h"

class screen_Level_13 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 13; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 10; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
