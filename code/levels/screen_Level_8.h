#pragma once
// Story level 8, at the Dravel cave: lone DERZOV bosses and groups of seven on two paths,
// three candies.
#include "levels/campaign_Level.h"

class screen_Level_8 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 8; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 3; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
