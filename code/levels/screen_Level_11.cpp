/*
 * Supplies the music, map, scenes and wave script of level 11, a gym level that keeps no state of
 * its own. Scenes and script receive the screen as a shared screen_Level pointer.
 */
#include "levels/screen_Level_11.h"

#include "battle/popups/popups_Lost.h"
#include "levels/popups_Level_11.h"
#include "platform/assets.h"
#include "platform/sound.h"
#include "waves/wave_Level_11_Lennoc_Gym.h"

std::shared_ptr<plat::Sound> screen_Level_11::get_Level_Music() { return plat::sound().create("battleGymMusic"); }

plat::ClipPtr screen_Level_11::get_Level_BG() { return plat::assets().make_clip("gfx_level_11"); }

std::shared_ptr<popups> screen_Level_11::get_Intro_Popup() {
  return make_popup<popups_Level_11_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_11::get_Level_Wave() {
  return make_wave<wave_Level_11_Lennoc_Gym>(std::static_pointer_cast<screen_Level>(self()));
}

// Unlike level 10's, this win scene gets the base pointer alone, without the result of
// unlocked_Before_Win.
std::shared_ptr<popups> screen_Level_11::get_Win_Popup() {
  return make_popup<popups_Level_11_Win>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_11::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_11"));
}
