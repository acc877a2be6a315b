#pragma once
// Story level 7, the Ulmarch forest: 30 waves of one species each on two paths in turn,
// against a single candy where both paths pass.
#include "levels/campaign_Level.h"

class screen_Level_7 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 7; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 1; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
