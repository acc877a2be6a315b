#pragma once
// Story level 9, in the Dravel cave: the long siege of 30 waves on one path, each closed by
// a boss, sixteen candies.
#include "levels/campaign_Level.h"

class screen_Level_9 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 9; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 16; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
