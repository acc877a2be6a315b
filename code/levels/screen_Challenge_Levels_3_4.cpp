/*
 * Gives challenges 3 and 4 their maps, waves and popups, and the progress rule they share.
 * challenge_Level raises the counter to the challenge's own number and leads back to the
 * selection. The two small templates and helpers below turn a screen into the shared pointer that
 * its popups are built with. Challenge 3 also takes over what happens to a caught creature.
 */
#include "levels/screen_Challenge_Levels_3_4.h"

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "levels/popups_Challenge_Levels_3_4.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "shell/screen_factory.h"
#include "waves/wave_Challenge_Level_3.h"
#include "waves/wave_Challenge_Level_4_Dravel.h"

namespace levels {

void challenge_Level::unlock_Next_Level() {
  // The counter only goes up: at 2, winning challenge 3 makes it 3, while at 4 winning challenge 3
  // again changes and saves nothing.
  if (!currentProfile || currentProfile->clevelCompleted >= get_Level_Num()) return;
  currentProfile->clevelCompleted = get_Level_Num();
  currentProfile->save_Profile();
}

std::shared_ptr<_obj> challenge_Level::get_Back_Screen() {
  // has() is asked first and the made screen is tested too, so an unregistered selection and a
  // failed make both fall through to the log line and the base's screen.
  if (screen_factory::has("screen_Challenge_Level_Select"))
    if (auto back = screen_factory::make("screen_Challenge_Level_Select", currentProfile, parent_Obj())) return back;
  plat::log("challenge_Level: no challenge selection to go back to; the base's back screen follows");
  return screen_Level::get_Back_Screen();
}

}  // namespace levels

namespace {

// The popup needs a shared pointer and not the reference, so it is taken from self(). The static
// cast is unchecked but holds, as the object came in as a screen_Level.
template <class P>
std::shared_ptr<popups> scene_Of(screen_Level& level) {
  return make_popup<P>(std::static_pointer_cast<screen_Level>(level.self()));
}

std::shared_ptr<popups> lost_Popup(screen_Level& level, const char* clip) {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(level.self()), plat::assets().make_clip(clip));
}

}  // namespace

// --- challenge 3

std::shared_ptr<plat::Sound> screen_Challenge_Level_3::get_Level_Music() {
  return plat::sound().create("tanuzaBattleMusic");
}

plat::ClipPtr screen_Challenge_Level_3::get_Level_BG() { return plat::assets().make_clip("gfx_challenge_level_3"); }

std::shared_ptr<popups> screen_Challenge_Level_3::get_Intro_Popup() {
  return scene_Of<popups_Challenge_Level_3_Intro>(*this);
}

std::shared_ptr<wave> screen_Challenge_Level_3::get_Level_Wave() {
  return make_wave<wave_Challenge_Level_3>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Challenge_Level_3::get_Win_Popup() {
  return scene_Of<popups_Challenge_Level_3_Win>(*this);
}

std::shared_ptr<popups> screen_Challenge_Level_3::get_Lost_Popup() { return lost_Popup(*this, "popup_Lost_CL_3"); }

void screen_Challenge_Level_3::captured_Zorv(const std::shared_ptr<zorv>& creature) {
  // Without a profile there is no id to give, and without a record nothing could join the party.
  if (!currentProfile || !creature || !creature->myProfile) return;
  const auto& record = creature->myProfile;
  // The creature's own record is changed, not a copy. With latestID at 20 it gets 21, and the
  // counter moves on even when the party turns out to be full.
  record->id = ++currentProfile->latestID;
  finder_Name_Cost::getNameAndCost(*record);
  add_To_Party(record);
}

// --- challenge 4

plat::ClipPtr screen_Challenge_Level_4::get_Level_BG() { return plat::assets().make_clip("gfx_level_8"); }

// Challenge 4 overrides neither the music nor captured_Zorv, so unlike challenge 3 it keeps what
// its base classes do for both.
std::shared_ptr<popups> screen_Challenge_Level_4::get_Intro_Popup() {
  return scene_Of<popups_Challenge_Level_4_Intro>(*this);
}

std::shared_ptr<wave> screen_Challenge_Level_4::get_Level_Wave() {
  return make_wave<wave_Challenge_Level_4_Dravel>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Challenge_Level_4::get_Win_Popup() {
  return scene_Of<popups_Challenge_Level_4_Win>(*this);
}

// Only the clip differs from challenge 3's lost popup; lost_Popup builds both.
std::shared_ptr<popups> screen_Challenge_Level_4::get_Lost_Popup() {
  return lost_Popup(*this, "popup_Lost_challenge_4");
}
