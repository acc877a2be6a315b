#pragma once
// Story level 11, the Lennoc gym leader: one giant boss that sleeps and heals, ten candies;
// closing its victory grants the second badge.
#include "levels/campaign_Level.h"

class screen_Level_11 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 11; }
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 10; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
