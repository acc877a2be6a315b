#pragma once
// Story level 6, Route 3: the first badge at the close of the intro, then 30 waves of
// roaming enemies against a single candy.
#include "levels/campaign_Level.h"

class screen_Level_6 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 6; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 1; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
