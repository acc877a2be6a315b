/*
 * Builds level 4's map, intro, wave script and end scenes on request, keeping nothing between
 * calls.
 */
#include "levels/screen_Level_4.h"

#include "battle/popups/popups_Lost.h"
#include "levels/popups_Level_4.h"
#include "platform/assets.h"
#include "waves/wave_Level_4_Ulmarch_Forest.h"

plat::ClipPtr screen_Level_4::get_Level_BG() { return plat::assets().make_clip("gfx_level_4"); }

// static_pointer_cast checks nothing at run time; it holds here because self() is this screen,
// which derives from screen_Level. The other getters rely on the same.
std::shared_ptr<popups> screen_Level_4::get_Intro_Popup() {
  return make_popup<popups_Level_4_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_4::get_Level_Wave() {
  return make_wave<wave_Level_4_Ulmarch_Forest>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_4::get_Win_Popup() {
  return make_popup<popups_Level_4_Win>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_4::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()), plat::assets().make_clip("popup_Lost_4"));
}
