#pragma once
// Story level 4, the forest Ulmarch: ten waves on the paths "p" and "2", three bosses on "3"
// and "4", and a plain victory. Five candies; the level begins with the map at (-241, -40),
// where the intro's camera ends.
#include "levels/campaign_Level.h"

class screen_Level_4 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 4; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 5; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
