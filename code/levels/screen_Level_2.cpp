/*
 * Builds level 2's map, intro, wave script and end scenes, a new object for each call. The screen
 * itself holds no state for them.
 */
#include "levels/screen_Level_2.h"

#include "battle/popups/popups_Lost.h"
#include "levels/popups_Level_2.h"
#include "platform/assets.h"
#include "waves/wave_Level_2_Route_1.h"

plat::ClipPtr screen_Level_2::get_Level_BG() { return plat::assets().make_clip("gfx_level_2"); }

std::shared_ptr<popups> screen_Level_2::get_Intro_Popup() {
  return make_popup<popups_Level_2_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_2::get_Level_Wave() {
  return make_wave<wave_Level_2_Route_1>(std::static_pointer_cast<screen_Level>(self()));
}

// unlocked_Before_Win is asked while the popup is being made, and its answer is handed over with
// the screen, so the scene need not work it out later.
std::shared_ptr<popups> screen_Level_2::get_Win_Popup() {
  return make_popup<popups_Level_2_Win>(std::static_pointer_cast<screen_Level>(self()), levels::unlocked_Before_Win(*this));
}

std::shared_ptr<popups> screen_Level_2::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()), plat::assets().make_clip("popup_Lost_2"));
}
