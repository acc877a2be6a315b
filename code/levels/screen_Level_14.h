#pragma once
// Story level 14, Quarrit City: fifteen bosses on one path, five candies, and two computer
// towers that the level places when the intro closes and that fight beside the player's
// creatures. The screen remembers the last DRALVIL the player placed; its win scene may offer
// to trade it.
#include <memory>
#include <vector>

#include "levels/campaign_Level.h"

class profile_zorv;

class screen_Level_14 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  // The party record of the last DRALVIL placed in this visit (the collection's own object);
  // taking it back or placing others leaves it.
  std::shared_ptr<profile_zorv> usedDralvil;

  int get_Level_Num() override { return 14; }
  plat::ClipPtr get_Level_BG() override;
  int get_Total_Candy() override { return 5; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
  // The base's start; the first one (with the countdown) then places the computer towers.
  void start_Level(bool readyGo = true, bool skipTowers = false) override;
  void entered_Battle(const std::shared_ptr<zorv_Tower>& tower) override;

  // The level's own towers, in the order placed.
  const std::vector<std::shared_ptr<zorv_Tower>>& computer_Towers() const { return npcTowerList; }

 private:
  void add_Computer_Tower(int species, int move, int spotNumber);
};
