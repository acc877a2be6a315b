#pragma once
// Story level 10, the Lennoc gym: twenty waves of water bosses on two paths, ten candies. The
// screen remembers the last NOZOLESK the player placed; its win scene may offer to trade it.
#include <memory>

#include "levels/campaign_Level.h"

class profile_zorv;

class screen_Level_10 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  // The party record of the last NOZOLESK placed in this visit (the collection's own
  // object); taking it back or placing others leaves it.
  std::shared_ptr<profile_zorv> usedNozolesk;

  int get_Level_Num() override { return 10; }
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 10; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
  void entered_Battle(const std::shared_ptr<zorv_Tower>& tower) override;
};
