/*
 * Sets up challenge 1 with a borrowed party and rewards its first win. set_Up replaces the party
 * and notes whether the challenge was won before; the note later goes to the win popup, which
 * chooses its page by it. unlock_Next_Level raises the counter and adds the prize, and does
 * nothing on later wins.
 */
#include "levels/screen_Challenge_Level_1.h"

#include "battle/popups/popups_Lost.h"
#include "data/finder_Name_Cost.h"
#include "data/one_time_flags.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "shell/screen_factory.h"
#include "waves/wave_Challenge_Level_1_Graska_Gym.h"

namespace {

using A = finder_Attacks;
using N = finder_Name_Cost;

// One row of the fixed party; level, id and the other values are the same for all rows or counted
// in set_Party.
struct fixed_Member {
  int species;
  int move1, move2;
};

// The row order is the party order and also gives the ids: PLASPIS gets 1, TIMPUV gets 5.
constexpr fixed_Member kParty[] = {
    {N::PLASPIS, A::BROMPOSH, A::SELMIS}, {N::GRALAX, A::HARDEN, A::DALDOX}, {N::DOMBISH, A::TACKLE, A::THONKAN},
    {N::FREKAMOK, A::HARDEN, A::DALDOX},  {N::TIMPUV, A::SCRATCH, A::EMBER},
};

}  // namespace

void screen_Challenge_Level_1::set_Party(const std::shared_ptr<profile>& p) {
  if (!p) return;
  std::vector<std::shared_ptr<profile_zorv>> party;
  // Ids are counted locally from 1 to 5 and latestID stays untouched, so these passing records use
  // up none of the profile's ids.
  int id = 0;
  for (const auto& m : kParty) {
    auto r = std::make_shared<profile_zorv>();
    r->num = m.species;
    // The species number has to be set first, as the record is all this call gets to work from.
    finder_Name_Cost::getNameAndCost(*r);
    r->level = PARTY_LEVEL;
    r->move1 = m.move1;
    r->move2 = m.move2;
    r->numMoves = 2;
    r->moveSelected = 1;
    r->experience = 0;
    r->id = ++id;
    party.push_back(std::move(r));
  }
  // The whole list is replaced, so calling this again gives five fresh records and not ten.
  p->partyList = std::move(party);
}

void screen_Challenge_Level_1::set_Up() {
  set_Party(currentProfile);
  // Read now because unlock_Next_Level raises the counter to 1; after that a first win would look
  // like a repeated one. Without a profile it is false.
  beatLevelBefore = currentProfile && currentProfile->clevelCompleted >= 1;
  campaign_Level::set_Up();
}

plat::ClipPtr screen_Challenge_Level_1::get_Level_BG() { return plat::assets().make_clip("gfx_challenge_level_1"); }

std::shared_ptr<plat::Sound> screen_Challenge_Level_1::get_Level_Music() {
  return plat::sound().create("battleGymMusic");
}

std::shared_ptr<popups> screen_Challenge_Level_1::get_Intro_Popup() {
  return make_popup<popups_Challenge_Level_1_Intro>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<wave> screen_Challenge_Level_1::get_Level_Wave() {
  return make_wave<wave_Challenge_Level_1_Graska_Gym>(std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Challenge_Level_1::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_5"));
}

std::shared_ptr<popups> screen_Challenge_Level_1::get_Win_Popup() {
  return make_popup<popups_Challenge_Level_1_Win>(std::static_pointer_cast<screen_Level>(self()), beatLevelBefore);
}

// The selection can be missing in two ways, not registered or registered but giving null, and both
// end at the base's screen. The call names screen_Level outright, so it would pass over an
// override in campaign_Level.
std::shared_ptr<_obj> screen_Challenge_Level_1::get_Back_Screen() {
  if (screen_factory::has("screen_Challenge_Level_Select"))
    if (auto back = screen_factory::make("screen_Challenge_Level_Select", currentProfile, parent_Obj())) return back;
  plat::log("screen_Challenge_Level_1: no challenge selection to go back to; the base's back screen follows");
  return screen_Level::get_Back_Screen();
}

void screen_Challenge_Level_1::unlock_Next_Level() {
  // With the counter at 0 the code below runs once and leaves it at 1, so the next win stops here
  // and no second prize is given.
  if (!currentProfile || currentProfile->clevelCompleted >= 1) return;
  auto& p = *currentProfile;
  p.clevelCompleted = 1;
  auto prize = std::make_shared<profile_zorv>();
  prize->num = N::DERZOV;
  finder_Name_Cost::getNameAndCost(*prize);
  prize->level = PRIZE_LEVEL;
  prize->move1 = A::TACKLE;
  prize->move2 = A::PLULEST;
  prize->numMoves = 2;
  prize->moveSelected = 1;
  prize->shiny = true;
  prize->experience = 0;
  // The counter is raised before use, so it keeps holding the last id given: with latestID at 41
  // the prize gets 42 and latestID is 42.
  prize->id = ++p.latestID;
  // The prize goes into the collection, not into partyList, which holds the fixed party at this
  // point.
  p.zorvList.push_back(std::move(prize));
  one_time_flags::set_Flag(p.clevel1CodeUsed, one_time_flags::CHALLENGE_1_PRIZE);
  // Saved last, so that counter, prize, id and flag are stored together.
  p.save_Profile();
}

// --- scenes

popups_Challenge_Level_1_Intro::popups_Challenge_Level_1_Intro(const std::shared_ptr<screen_Level>& level)
    : scene_Plain_Intro(level, "movie_scene_Challenge_Intro_1") {}

popups_Challenge_Level_1_Win::popups_Challenge_Level_1_Win(const std::shared_ptr<screen_Level>& level,
                                                           bool beatLevelBefore)
    : scene_Plain_Victory(level, "movie_scene_Challenge_Win_1", "victory_gym_song"),
      beatLevelBefore_(beatLevelBefore) {}

plat::ClipPtr popups_Challenge_Level_1_Win::get_Graphic() {
  auto clip = scene_Plain_Victory::get_Graphic();
  if (beatLevelBefore_) {
    // A missing clip and a clip without `actual` both end in the log line, and the clip is
    // returned as it is. On a first win the child is not touched.
    if (auto* actual = clip ? clip->child_as<plat::Clip>("actual") : nullptr) actual->goto_and_stop(2);
    else plat::log("popups_Challenge_Level_1_Win: the clip has no actual to show the later win");
  }
  return clip;
}
