#pragma once
// Challenge 1, at the Graska gym: a defence level with one candy and a fixed party of five
// level-6 creatures in place of the player's, against four uncatchable SKANVOL arriving at
// once on the map's four paths. The first win gives a shiny level-1 DERZOV to the
// collection and marks the prize among the one-time flags; the win scene shows its second
// page when the challenge had been won before.
#include "levels/campaign_Level.h"
#include "levels/level_scene.h"

class screen_Challenge_Level_1 : public levels::campaign_Level {
 public:
  using campaign_Level::campaign_Level;

  static constexpr int PARTY_LEVEL = 6;
  static constexpr int PRIZE_LEVEL = 1;

  // clevelCompleted was already 1 or more when the screen was made.
  bool beatLevelBefore = false;

  // A new list of exactly five fixed records in partyList, memory only: they never enter
  // the collection, so they vanish when the challenge selection empties the party again.
  void set_Party(const std::shared_ptr<profile>& p);

  // The fixed party, then beatLevelBefore, then the base's set-up (the blocks are drawn from
  // the fixed party).
  void set_Up() override;

  int get_Level_Num() override { return 1; }
  plat::ClipPtr get_Level_BG() override;
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  int get_Total_Candy() override { return 1; }
  std::shared_ptr<popups> get_Intro_Popup() override;
  std::shared_ptr<wave> get_Level_Wave() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  // A new challenge selection; the base's back screen when it is not registered.
  std::shared_ptr<_obj> get_Back_Screen() override;
  // While clevelCompleted is below 1 only: 1, the prize creature, the flag, saved. Whether the
  // prize is given depends on clevelCompleted alone, never on the flag.
  void unlock_Next_Level() override;
};

class popups_Challenge_Level_1_Intro : public levels::scene_Plain_Intro {
 public:
  explicit popups_Challenge_Level_1_Intro(const std::shared_ptr<screen_Level>& level);
};

// The gym victory; after an earlier win its child `actual` stands on its second page from
// the moment the clip is made.
class popups_Challenge_Level_1_Win : public levels::scene_Plain_Victory {
 public:
  popups_Challenge_Level_1_Win(const std::shared_ptr<screen_Level>& level, bool beatLevelBefore);
  plat::ClipPtr get_Graphic() override;

 private:
  bool beatLevelBefore_;
};
