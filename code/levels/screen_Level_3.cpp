/*
 * Builds level 3's map, scenes and wave script and keeps two computer towers beside the player's.
 * start_Level makes and places them once, and get_Win_Popup hides them before the win scene is
 * built; both work through plaspisTower and dombishTower.
 */
#include "levels/screen_Level_3.h"

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "levels/popups_Level_3.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "waves/wave_Level_3_Route_2.h"

plat::ClipPtr screen_Level_3::get_Level_BG() { return plat::assets().make_clip("gfx_level_3"); }

std::shared_ptr<popups> screen_Level_3::get_Intro_Popup() {
  return make_popup<popups_Level_3_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<zorv_Tower> screen_Level_3::computer_Tower(int species, int level, std::initializer_list<int> moves) {
  auto r = std::make_shared<profile_zorv>();
  r->num = species;
  finder_Name_Cost::getNameAndCost(*r);
  r->level = level;
  r->numMoves = 0;
  // numMoves serves as the next free slot and as the final count: PLASPIS's three moves fill move1
  // to move3 and leave it at 3. A fifth move would be dropped.
  int* slots[] = {&r->move1, &r->move2, &r->move3, &r->move4};
  for (int m : moves)
    if (r->numMoves < 4) *slots[r->numMoves++] = m;
  r->experience = 0;
  r->id = -1;
  r->moveSelected = 1;
  return make_obj<zorv_Tower>(self(), r);
}

void screen_Level_3::start_Level(bool readyGo, bool skipTowers) {
  campaign_Level::start_Level(readyGo, skipTowers);
  // plaspisTower doubles as the mark that the towers are placed. It is not cleared here, so a
  // second start with readyGo adds nothing.
  if (!readyGo || plaspisTower || levelEnded) return;
  using A = finder_Attacks;
  plaspisTower = computer_Tower(finder_Name_Cost::PLASPIS, 4, {A::TACKLE, A::BROMPOSH, A::SELMIS});
  add_Tower_At_Spot(plaspisTower, PLASPIS_SPOT);
  dombishTower = computer_Tower(finder_Name_Cost::DOMBISH, 5, {A::TACKLE, A::THONKAN});
  add_Tower_At_Spot(dombishTower, DOMBISH_SPOT);
}

std::shared_ptr<wave> screen_Level_3::get_Level_Wave() {
  return make_wave<wave_Level_3_Route_2>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_3::get_Win_Popup() {
  // The pointers are null if no start with readyGo has placed the towers, hence the tests.
  if (plaspisTower) plaspisTower->visible = false;
  if (dombishTower) dombishTower->visible = false;
  plat::log("screen_Level_3: the computer towers are hidden for the win scene");
  return make_popup<popups_Level_3_Win>(std::static_pointer_cast<screen_Level>(self()), levels::unlocked_Before_Win(*this));
}

std::shared_ptr<popups> screen_Level_3::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()), plat::assets().make_clip("popup_Lost_3"));
}
