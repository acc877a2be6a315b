/*
 * Builds level 14's map, scenes and wave script and puts two towers of its own on the field.
 * start_Level adds them after the base's start, and entered_Battle keeps the record of the last
 * placed DRALVIL in usedDralvil, which the win scene can reach because it is given the concrete
 * screen type.
 */
#include "levels/screen_Level_14.h"

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "levels/popups_Level_14.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "waves/wave_Level_14_Quarrit_City.h"

namespace {
constexpr int kTowerLevel = 30;
}

plat::ClipPtr screen_Level_14::get_Level_BG() { return plat::assets().make_clip("gfx_level_14"); }

std::shared_ptr<popups> screen_Level_14::get_Intro_Popup() {
  return make_popup<popups_Level_14_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_14::get_Level_Wave() {
  return make_wave<wave_Level_14_Quarrit_City>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_14::get_Win_Popup() {
  return make_popup<popups_Level_14_Win>(std::static_pointer_cast<screen_Level_14>(self()),
                                         levels::unlocked_Before_Win(*this));
}

std::shared_ptr<popups> screen_Level_14::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_14"));
}

void screen_Level_14::start_Level(bool readyGo, bool skipTowers) {
  if (levelEnded) return;
  campaign_Level::start_Level(readyGo, skipTowers);
  // A start without readyGo ends here, with the base's work done and no towers added.
  if (!readyGo) return;
  // Spot 2 is filled before spot 1, so computer_Towers() gives NOZOLESK first.
  add_Computer_Tower(finder_Name_Cost::NOZOLESK, finder_Attacks::HYPNOSIS, 2);
  add_Computer_Tower(finder_Name_Cost::VIRNELIS, finder_Attacks::RASTUVON, 1);
}

// Makes a fresh record for the tower, apart from the player's collection. num comes before
// getNameAndCost, which has only the record to go by.
void screen_Level_14::add_Computer_Tower(int species, int move, int spotNumber) {
  auto r = std::make_shared<profile_zorv>();
  r->num = species;
  finder_Name_Cost::getNameAndCost(*r);
  r->level = kTowerLevel;
  r->move1 = move;
  r->numMoves = 1;
  r->experience = 0;
  r->id = -1;
  r->moveSelected = 1;
  add_Tower_At_Spot(make_obj<zorv_Tower>(self(), r), spotNumber);
}

void screen_Level_14::entered_Battle(const std::shared_ptr<zorv_Tower>& tower) {
  if (tower && tower->myProfile && tower->myProfile->num == finder_Name_Cost::DRALVIL) usedDralvil = tower->myProfile;
}
