/*
 * Supplies level 10's music, map, scenes and wave script, each made when its getter is called.
 * entered_Battle notes a placed NOZOLESK in usedNozolesk, and the win scene is handed the concrete
 * screen type, not the base, so that it can reach that field.
 */
#include "levels/screen_Level_10.h"

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "levels/popups_Level_10.h"
#include "platform/assets.h"
#include "platform/sound.h"
#include "waves/wave_Level_10_Lennoc_Gym.h"

std::shared_ptr<plat::Sound> screen_Level_10::get_Level_Music() { return plat::sound().create("battleGymMusic"); }

plat::ClipPtr screen_Level_10::get_Level_BG() { return plat::assets().make_clip("gfx_level_10"); }

std::shared_ptr<popups> screen_Level_10::get_Intro_Popup() {
  return make_popup<popups_Level_10_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Level_10::get_Level_Wave() {
  return make_wave<wave_Level_10_Lennoc_Gym>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_10::get_Win_Popup() {
  return make_popup<popups_Level_10_Win>(std::static_pointer_cast<screen_Level_10>(self()),
                                         levels::unlocked_Before_Win(*this));
}

std::shared_ptr<popups> screen_Level_10::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_10"));
}

// The species is tested before storing, so a later tower of another kind leaves the record alone,
// while a second NOZOLESK replaces the first. A null tower or profile is ignored.
void screen_Level_10::entered_Battle(const std::shared_ptr<zorv_Tower>& tower) {
  if (tower && tower->myProfile && tower->myProfile->num == finder_Name_Cost::NOZOLESK)
    usedNozolesk = tower->myProfile;
}
