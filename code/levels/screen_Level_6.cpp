/*
 * Builds level 6's map, intro, wave script and end scenes, each made when asked for and, apart
 * from the map, given a shared pointer to the screen.
 */
#include "levels/screen_Level_6.h"

#include "battle/popups/popups_Lost.h"
#include "levels/popups_Level_6.h"
#include "platform/assets.h"
#include "waves/wave_Level_6_Route_3.h"

plat::ClipPtr screen_Level_6::get_Level_BG() { return plat::assets().make_clip("gfx_level_6"); }

std::shared_ptr<popups> screen_Level_6::get_Intro_Popup() {
  return make_popup<popups_Level_6_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_6::get_Level_Wave() {
  return make_wave<wave_Level_6_Route_3>(std::static_pointer_cast<screen_Level>(self()));
}

// The scene receives the screen as its base type, so it can use only what screen_Level offers.
std::shared_ptr<popups> screen_Level_6::get_Win_Popup() {
  auto me = std::static_pointer_cast<screen_Level>(self());
  return make_popup<popups_Level_6_Win>(me);
}

std::shared_ptr<popups> screen_Level_6::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_5"));
}
