/*
 * Answers the requests for level 9's background, wave and popups, making each on the spot and
 * handing the wave and popups the level as a shared screen_Level.
 */
#include "levels/screen_Level_9.h"

#include "battle/popups/popups_Lost.h"
#include "levels/popups_Level_9.h"
#include "platform/assets.h"
#include "waves/wave_Level_9_Dravel.h"

plat::ClipPtr screen_Level_9::get_Level_BG() { return plat::assets().make_clip("gfx_level_9"); }

std::shared_ptr<popups> screen_Level_9::get_Intro_Popup() {
  return make_popup<popups_Level_9_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_9::get_Level_Wave() {
  return make_wave<wave_Level_9_Dravel>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_9::get_Win_Popup() {
  auto me = std::static_pointer_cast<screen_Level>(self());
  return make_popup<popups_Level_9_Win>(me);
}

// popups_Lost takes its picture as the second argument, so a level needs only its own clip here,
// not a popup class.
std::shared_ptr<popups> screen_Level_9::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_9"));
}
