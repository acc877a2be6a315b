/*
 * Runs level 12 as ten screens in a row, defence and attack stages by turns, set apart mainly by a
 * constant info record, an intro and, for defence stages, a wave script. A win reaches i_Win,
 * which calls leave_For_Stage: the fight list is reset, the next screen is made by name on the
 * same profile, and the current level ends with it. An attack stage without a nextStage takes the
 * base's win instead.
 */
#include "levels/screen_Level_12.h"

#include <string>

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "levels/popups_Level_12.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "shell/screen_factory.h"
#include "waves/wave_Level_12_Route_24.h"

namespace levels {

void leave_For_Stage(screen_Level& stage, std::string_view nextStage) {
  // First: the next stage draws its party blocks from the fight list as it is built.
  if (stage.currentProfile) stage.currentProfile->reset_Fight_List();
  // Stays null both when the name is not registered and when make yields nothing. The two cases
  // share one log line, and the level is still ended, so a missing stage cannot leave the player
  // in a won fight.
  std::shared_ptr<_obj> next;
  if (screen_factory::has(nextStage)) next = screen_factory::make(nextStage, stage.currentProfile, stage.parent_Obj());
  if (!next) plat::log("levels: no stage " + std::string(nextStage) + " to go on to; the stage ends for its back screen");
  stage.end_Level(std::move(next));
}

namespace {

// The clip comes from the info record, so a defence stage and the attack stage after it can share
// one: stages 1 and 2 both show movie_scene_Level_12_Lost.
std::shared_ptr<popups> lost_Popup(screen_Level& level, std::string_view clip) {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(level.self()),
                                 plat::assets().make_clip(clip));
}

// P is built from the screen pointer alone, which is why stage 10's victory popup is made through
// this helper as well as the intros.
template <class P>
std::shared_ptr<popups> intro(screen_Level& level) {
  return make_popup<P>(std::static_pointer_cast<screen_Level>(level.self()));
}

template <class W>
std::shared_ptr<wave> script(screen_Level& level) {
  return make_wave<W>(std::static_pointer_cast<screen_Level>(level.self()));
}

// The nine nextStage values in the info records repeat these strings, all but stage 1's own name.
// A stage renamed in one place only would end the chain at the win before it.
constexpr std::string_view kStages[] = {
    "screen_Level_12",   "screen_Level_attack_12_2", "screen_Level_12_3",        "screen_Level_attack_12_3",
    "screen_Level_12_4", "screen_Level_attack_12_4", "screen_Level_12_5",        "screen_Level_attack_12_5",
    "screen_Level_12_6", "screen_Level_attack_12_6"};

}  // namespace

// The span views an array of static storage, so a caller may keep it.
std::span<const std::string_view> chain_Stage_Names() { return kStages; }

// --- defence stages

plat::ClipPtr chain_Defence_Stage::get_Level_BG() { return plat::assets().make_clip(info_.map); }

std::shared_ptr<popups> chain_Defence_Stage::get_Lost_Popup() { return lost_Popup(*this, info_.lostClip); }

// The null popup is deliberate: leave_For_Stage has already ended the level, and there is no win
// scene to show.
std::shared_ptr<popups> chain_Defence_Stage::i_Win() {
  leave_For_Stage(*this, info_.nextStage);
  return nullptr;
}

// --- attack stages

void chain_Attack_Stage::set_Party(const std::shared_ptr<profile>& p) {
  if (!p) return;
  for (const auto& r : p->partyList) {
    if (!r) continue;
    // Both flags are written to the profile's own records, not to copies, so they go on holding
    // after this stage until something else sets them.
    r->runAway = false;
    r->freeRoam = true;
  }
}

void chain_Attack_Stage::set_Up() {
  screen_Level_attack::set_Up();
  // Assigned after the base's set-up, so that no figure set there can replace the stage's own, and
  // before update_Wave_Info, which then shows the new amount.
  totalEnergy = info_.energy;
  update_Wave_Info(0, 0);
}

// The second parameter is unnamed because the caller's wish is not followed: the base is told to
// skip its towers in every case, as the stage brings its own.
void chain_Attack_Stage::start_Level(bool readyGo, bool) {
  if (levelEnded) return;
  screen_Level_attack::start_Level(readyGo, true);
  // levelEnded is asked a second time in case the base's start ended the level; no towers go onto
  // a finished field.
  if (!readyGo || levelEnded) return;
  for (const auto& t : info_.towers) {
    auto r = std::make_shared<profile_zorv>();
    r->num = t.species;
    // Needs num set beforehand, since the record is all it gets to find the species by. Level and
    // moves are written afterwards, so the lookup cannot overwrite them.
    finder_Name_Cost::getNameAndCost(*r);
    r->level = t.level;
    r->move1 = t.move1;
    r->move2 = t.move2;
    // A move2 of 0 counts as no move: FLEMARN, listed with 0, gets numMoves 1, and a non-zero
    // second move gives 2.
    r->numMoves = t.move2 ? 2 : 1;
    r->experience = 0;
    r->id = -1;
    r->moveSelected = 1;
    add_Tower_At_Spot(make_obj<zorv_Tower>(self(), r), t.spot);
  }
}

std::shared_ptr<plat::Sound> chain_Attack_Stage::get_Level_Music() { return plat::sound().create("battleWildMusic"); }

plat::ClipPtr chain_Attack_Stage::get_Level_BG() { return plat::assets().make_clip(info_.map); }

std::shared_ptr<popups> chain_Attack_Stage::get_Lost_Popup() { return lost_Popup(*this, info_.lostClip); }

// An unregistered story map and a null from make both fall through to the log line. The last call
// names screen_Level outright, so an override in screen_Level_attack would be passed over.
std::shared_ptr<_obj> chain_Attack_Stage::get_Back_Screen() {
  if (screen_factory::has("screen_Level_Select"))
    if (auto back = screen_factory::make("screen_Level_Select", currentProfile, parent_Obj())) return back;
  plat::log("chain_Attack_Stage: no story map to go back to; the base's back screen follows");
  return screen_Level::get_Back_Screen();
}

// The empty case must be caught first: leave_For_Stage would take the empty text for a screen name
// and end the level without the base's win.
std::shared_ptr<popups> chain_Attack_Stage::i_Win() {
  if (info_.nextStage.empty()) return screen_Level_attack::i_Win();
  leave_For_Stage(*this, info_.nextStage);
  return nullptr;
}

}  // namespace levels

// --- the ten stages

namespace {

using levels::attack_Stage_Info;
using levels::defence_Stage_Info;
using levels::stage_Tower;
using A = finder_Attacks;
using N = finder_Name_Cost;

// Fields go by position: map, lost clip, next stage. The screens hold these records by reference,
// so they must outlive every stage, as constants at namespace scope do.
constexpr defence_Stage_Info kStage1{"gfx_level_12", "movie_scene_Level_12_Lost", "screen_Level_attack_12_2"};
constexpr defence_Stage_Info kStage3{"gfx_level_12_3", "movie_scene_Level_12_3_Lost", "screen_Level_attack_12_3"};
constexpr defence_Stage_Info kStage5{"gfx_level_12_4", "movie_scene_Level_12_4_Lost", "screen_Level_attack_12_4"};
// Stages 5 to 8 share the map gfx_level_12_4; the lost clip changes from stage 7 on.
constexpr defence_Stage_Info kStage7{"gfx_level_12_4", "movie_scene_Level_12_5_Lost", "screen_Level_attack_12_5"};
constexpr defence_Stage_Info kStage9{"gfx_level_12_6", "movie_scene_Level_12_6_Lost", "screen_Level_attack_12_6"};

// Columns are spot, species, level, move1 and move2. Tower levels rise by one with each attack
// stage, from 25 here to 29 in kTowers10.
constexpr stage_Tower kTowers2[] = {
    {1, N::FLEMARN, 25, A::DALDOX, 0},
    {2, N::BOGESH, 25, A::TOSPEM, 0},
    {3, N::FREKAMOK, 25, A::WANDIVEZ, A::HARDEN},
    {4, N::GRALAX, 25, A::TACKLE, A::HARDEN},
};
constexpr stage_Tower kTowers4[] = {
    {1, N::MOKURESK, 26, A::FRIVES, 0},
    {2, N::PRASKIL, 26, A::GLITUL, 0},
    {3, N::DOMBISH, 26, A::WHIRLWIND, 0},
};
constexpr stage_Tower kTowers6[] = {
    {1, N::WOSALIX, 27, A::GLARE, 0},
    {2, N::KORMIRK, 27, A::SWIFT, 0},
};
constexpr stage_Tower kTowers8[] = {
    {1, N::THOLMEK_M, 28, A::PECK, 0},
    {2, N::THOLMEK_F, 28, A::SLENVOK, 0},
};
constexpr stage_Tower kTowers10[] = {
    {1, N::FOLZERK, 29, A::VEZOLEV, 0},
};

// The span takes its length from the array, so a row added to a tower table is placed without
// further change. The energy is not derived: it stands at 20 for each tower, 80 for the four here
// and 20 for the one of stage 10, and has to be kept in step by hand.
constexpr attack_Stage_Info kStage2{"gfx_level_12", "movie_scene_Level_12_Lost", 80, kTowers2, "screen_Level_12_3"};
constexpr attack_Stage_Info kStage4{"gfx_level_12_3", "movie_scene_Level_12_3_Lost", 60, kTowers4,
                                    "screen_Level_12_4"};
constexpr attack_Stage_Info kStage6{"gfx_level_12_4", "movie_scene_Level_12_4_Lost", 40, kTowers6,
                                    "screen_Level_12_5"};
constexpr attack_Stage_Info kStage8{"gfx_level_12_4", "movie_scene_Level_12_5_Lost", 40, kTowers8,
                                    "screen_Level_12_6"};
constexpr attack_Stage_Info kStage10{"gfx_level_12_6", "movie_scene_Level_12_6_Lost", 20, kTowers10, ""};

}  // namespace

// The header declares the classes with a one-argument macro of the same name and undefines it,
// which frees the name for this one. INFO is bound by reference, so it must name a lasting object,
// never a temporary.
#define ZV_DEFENCE_STAGE(NAME, INFO, INTRO, WAVE)                                                         \
  NAME::NAME(std::shared_ptr<profile> p, std::shared_ptr<_obj> parent)                                    \
      : chain_Defence_Stage(std::move(p), std::move(parent), INFO) {}                                     \
  std::shared_ptr<popups> NAME::get_Intro_Popup() { return levels::intro<INTRO>(*this); }                 \
  std::shared_ptr<wave> NAME::get_Level_Wave() { return levels::script<WAVE>(*this); }
#define ZV_ATTACK_STAGE(NAME, INFO, INTRO)                                                                \
  NAME::NAME(std::shared_ptr<profile> p, std::shared_ptr<_obj> parent)                                    \
      : chain_Attack_Stage(std::move(p), std::move(parent), INFO) {}                                      \
  std::shared_ptr<popups> NAME::get_Intro_Popup() { return levels::intro<INTRO>(*this); }

ZV_DEFENCE_STAGE(screen_Level_12, kStage1, popups_Level_12_Intro, wave_Level_12_Route_24)
ZV_ATTACK_STAGE(screen_Level_attack_12_2, kStage2, popups_Level_12_2_Intro)
ZV_DEFENCE_STAGE(screen_Level_12_3, kStage3, popups_Level_12_3_Intro, wave_Level_12_3_Route_24)
ZV_ATTACK_STAGE(screen_Level_attack_12_3, kStage4, popups_Level_12_3_2_Intro)
ZV_DEFENCE_STAGE(screen_Level_12_4, kStage5, popups_Level_12_4_Intro, wave_Level_12_4_Route_24)
ZV_ATTACK_STAGE(screen_Level_attack_12_4, kStage6, popups_Level_12_4_2_Intro)
ZV_DEFENCE_STAGE(screen_Level_12_5, kStage7, popups_Level_12_5_Intro, wave_Level_12_5_Route_24)
ZV_ATTACK_STAGE(screen_Level_attack_12_5, kStage8, popups_Level_12_5_2_Intro)
ZV_DEFENCE_STAGE(screen_Level_12_6, kStage9, popups_Level_12_6_Intro, wave_Level_12_6_Route_24)
ZV_ATTACK_STAGE(screen_Level_attack_12_6, kStage10, popups_Level_12_6_2_Intro)
#undef ZV_DEFENCE_STAGE
#undef ZV_ATTACK_STAGE

void screen_Level_attack_12_6::unlock_Next_Level() {
  // Only raises the value: a profile at 11 goes to 12, one at 15 keeps 15, so replaying the level
  // takes no progress away.
  if (currentProfile && currentProfile->levelUnlocked < get_Level_Num()) currentProfile->levelUnlocked = get_Level_Num();
}

std::shared_ptr<popups> screen_Level_attack_12_6::get_Win_Popup() { return levels::intro<popups_Level_12_Win>(*this); }
