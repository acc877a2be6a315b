/*
 * Builds level 8's background clip, wave and popups whenever one is asked for. The wave and popups
 * are handed the level itself, cast from self() to screen_Level without a runtime check; the lost
 * popup is the shared popups_Lost, told apart by this level's own clip.
 */
#include "levels/screen_Level_8.h"

#include "battle/popups/popups_Lost.h"
#include "levels/popups_Level_8.h"
#include "platform/assets.h"
#include "waves/wave_Level_8_Dravel.h"

plat::ClipPtr screen_Level_8::get_Level_BG() { return plat::assets().make_clip("gfx_level_8"); }

std::shared_ptr<popups> screen_Level_8::get_Intro_Popup() {
  return make_popup<popups_Level_8_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_8::get_Level_Wave() {
  return make_wave<wave_Level_8_Dravel>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_8::get_Win_Popup() {
  auto me = std::static_pointer_cast<screen_Level>(self());
  return make_popup<popups_Level_8_Win>(me);
}

std::shared_ptr<popups> screen_Level_8::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_8"));
}
