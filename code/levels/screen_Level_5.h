#pragma once
// Story level 5, the Graska gym and chapter 1's last level: nine waves, the finale that
// takes the placed creatures out of the party, two SKANVOL and the gym's plain victory.
// Six candies, the gym music.
#include "levels/campaign_Level.h"

class screen_Level_5 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  int get_Level_Num() override { return 5; }
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 6; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
};
