/*
 * Turns presses on the party blocks into attackers and decides when the level is over. mouse_Down
 * sends a ready slot through create_Attack_Zorv, which puts the record on path "p" and in the
 * profile's fight list, or opens the check overlay for a slot already in play. remove_Enemy closes
 * the circle by taking the record out of the fight list, so the fight list and the enemy list have
 * to change together for a slot to come free. A successful send lowers totalEnergy, and
 * check_For_End_Of_Game weighs that energy against the enemy list and the candy.
 */
#include "battle/level/screen_Level_attack.h"

#include <algorithm>

#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "battle/level/wave.h"
#include "battle/level/wave_registry.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/popups/popups_Lost.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/text_field.h"
#include "shell/screen_factory.h"

namespace {

// The move ids of challenge 2's creatures. The move layer sits above the engine, so they are
// spelled out here (a test holds them to the move catalogue).
constexpr int TACKLE = 1, THONKAN = 2, GROWL = 5, SCRATCH = 6, EMBER = 10, SHEDAVIN = 22, PLULEST = 25,
              SING = 47, POUND = 48, SERZAK = 62, MINIMIZE = 63, NENOSH = 64, PEZUMUL = 66, MAGNITUDE = 67;

// The first numMoves entries of moves are move ids; the rest are 0 and are copied into the record
// all the same.
struct fixed_Member {
  int species;
  int moves[4];
  int numMoves;
};

using N = finder_Name_Cost;
constexpr fixed_Member FIXED_PARTY[] = {
    {N::VOLDONEV, {SING, PLULEST, POUND, 0}, 3},
    {N::GLAMBUTH, {POUND, PLULEST, SERZAK, MINIMIZE}, 4},
    {N::DERZOV, {TACKLE, PLULEST, NENOSH, PEZUMUL}, 4},
    {N::DOMBISH, {TACKLE, THONKAN, 0, 0}, 2},
    {N::STERKUN, {GROWL, SHEDAVIN, 0, 0}, 2},
    {N::TIMPUV, {SCRATCH, EMBER, 0, 0}, 2},
};
constexpr int FIXED_LEVEL = 9;
constexpr int FISHING_ITEM = finder_Name_Cost::LUVANE;

// The object is `ancestor` or lies below it.
bool is_Below(const plat::DisplayObject* object, const plat::DisplayObject* ancestor) {
  // Climbs the parent chain, because the target of a press can be artwork nested inside a block. A
  // null object skips the loop and gives false.
  for (; object; object = object->parent())
    if (object == ancestor) return true;
  return false;
}

}  // namespace

void screen_Level_attack::set_Up() {
  // Before the base's set-up: it draws the party blocks from the party list.
  if (currentProfile) set_Party(currentProfile);
  screen_Level::set_Up();
  if (auto* ball = gfx_UI ? gfx_UI->child("zorvball") : nullptr) ball->visible = false;
}

void screen_Level_attack::set_Party(const std::shared_ptr<profile>& p) {
  if (!p) return;
  // Built aside and moved in at the end, so the profile keeps its old list until the new one is
  // complete.
  std::vector<std::shared_ptr<profile_zorv>> party;
  int id = 0;
  for (const auto& m : FIXED_PARTY) {
    auto r = std::make_shared<profile_zorv>();
    r->num = m.species;
    // The lookup gets nothing but the record, so num has to be set before this call.
    finder_Name_Cost::getNameAndCost(*r);
    r->level = FIXED_LEVEL;
    r->experience = 0;
    r->reward = 0;
    r->move1 = m.moves[0];
    r->move2 = m.moves[1];
    r->move3 = m.moves[2];
    r->move4 = m.moves[3];
    r->numMoves = m.numMoves;
    r->moveSelected = 1;
    // Ids run from 1 to 6 in table order: VOLDONEV gets 1, TIMPUV gets 6.
    r->id = ++id;
    party.push_back(std::move(r));
  }
  // Replaces the whole list, so row n of the table stands behind party block n.
  p->partyList = std::move(party);
}

// --- hooks

std::shared_ptr<plat::Sound> screen_Level_attack::get_Level_Music() { return plat::sound().create("battleGymMusic"); }

// Borrows the HUD's wave text for the energy. After one send from 120 it reads "Energy: 100"; a
// HUD without that field is left alone.
void screen_Level_attack::update_Wave_Info(int, int) {
  auto* info = gfx_UI ? gfx_UI->child_as<plat::TextField>("waveInfo") : nullptr;
  if (info) info->text = "Energy: " + std::to_string(totalEnergy);
}

// A registered name is not enough: make may still give null, and then too the base's screen is
// used.
std::shared_ptr<_obj> screen_Level_attack::get_Back_Screen() {
  if (screen_factory::has("screen_Challenge_Level_Select"))
    if (auto back = screen_factory::make("screen_Challenge_Level_Select", currentProfile, parent_Obj())) return back;
  plat::log("screen_Level_attack: no challenge selection to go back to; the base's back screen follows");
  return screen_Level::get_Back_Screen();
}

plat::ClipPtr screen_Level_attack::get_Level_BG() { return plat::assets().make_clip("gfx_challenge_level_2"); }

std::shared_ptr<wave> screen_Level_attack::get_Level_Wave() {
  return wave_registry::make("wave_Challenge_Level_2_Luvane", std::static_pointer_cast<screen_Level>(self()));
}

std::shared_ptr<popups> screen_Level_attack::get_Intro_Popup() {
  // The factory hands out a plain _obj. The dynamic cast gives null both for null and for an
  // object that is not a popup.
  return std::dynamic_pointer_cast<popups>(
      screen_factory::make("popups_Challenge_Level_2_Intro", currentProfile, self()));
}

std::shared_ptr<popups> screen_Level_attack::get_Win_Popup() {
  return std::dynamic_pointer_cast<popups>(screen_factory::make("popups_Challenge_Level_2_Win", currentProfile, self()));
}

std::shared_ptr<popups> screen_Level_attack::get_Lost_Popup() {
  // Built directly instead of by name through the factory, so a loss does not depend on what is
  // registered there.
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost_challenge_2"));
}

// --- starting and ending

void screen_Level_attack::start_Level(bool readyGo, bool skipTowers) {
  // A start that arrives after the end, such as from a late callback, places no towers.
  if (levelEnded) return;
  screen_Level::start_Level(readyGo, skipTowers);
  if (readyGo && !skipTowers) place_Computer_Towers();
}

void screen_Level_attack::place_Computer_Towers() {
  add_Computer_Tower(N::STERKUN, 12, SHEDAVIN, 5);
  add_Computer_Tower(N::DERZOV, 9, MAGNITUDE, 1);
}

void screen_Level_attack::add_Computer_Tower(int species, int level, int move, int spotNumber) {
  auto r = std::make_shared<profile_zorv>();
  r->num = species;
  finder_Name_Cost::getNameAndCost(*r);
  r->level = level;
  r->experience = 0;
  r->move1 = move;
  r->numMoves = 1;
  // moveSelected counts from 1, in line with move1, which is the one move filled here.
  r->moveSelected = 1;
  r->id = -1;
  add_Tower_At_Spot(make_obj<zorv_Tower>(self(), r), spotNumber);
}

// True means the level is over or an ending popup has gone up; false means play continues. The win
// is tested first, so candy carried off by the last attacker wins even with too little energy for
// another send.
bool screen_Level_attack::check_For_End_Of_Game() {
  if (levelEnded) return true;
  std::shared_ptr<popups> popup;
  if (candyCaptured()) {
    // i_Win can end the level itself and leave no popup, which is why levelEnded is read again
    // below.
    popup = i_Win();
  } else if (totalEnergy < SEND_COST && enemyList.empty()) {
    // Below one send rather than exactly 0: an energy that is no multiple of a send would
    // otherwise never end the level.
    popup = get_Lost_Popup();
  } else if (currentWave && enemyListMade && enemyList.empty()) {
    // With the enemy list empty, this branch is reached with at least SEND_COST energy, so another
    // send is still affordable.
    currentWave->wave_Gone();
  }
  if (levelEnded) return true;
  if (!popup) return false;
  // Saved before the popup goes up, after a win and a loss alike.
  if (currentProfile) currentProfile->save_Profile();
  add_Popup(popup);
  return true;
}

void screen_Level_attack::unlock_Next_Level() {
  // The comparison keeps a replay from giving the item twice and from lowering later progress:
  // with 3 completed, winning level 2 changes nothing.
  if (!currentProfile || currentProfile->clevelCompleted >= get_Level_Num()) return;
  currentProfile->clevelCompleted = get_Level_Num();
  currentProfile->inventory.push_back(FISHING_ITEM);
  plat::log("Got luvane!");
  currentProfile->save_Profile();
}

void screen_Level_attack::end_Level(std::shared_ptr<_obj> next) {
  // A repeated call skips the effects but still reaches the base, which receives the next screen
  // either way.
  if (!levelEnded) {
    // A copy: nothing leaves the list here, but an ending effect may reach the level.
    std::vector<std::shared_ptr<zorv>> attackers = enemyList;
    for (const auto& a : attackers) {
      // offField is raised before the effects end, the same order the base uses when a tower is
      // picked up or a creature is caught.
      a->offField = true;
      a->end_All_Effects();
    }
  }
  screen_Level::end_Level(std::move(next));
}

// --- input

bool screen_Level_attack::mouse_Down(const plat::PointerEvent& event) {
  if (levelEnded || currentPopup) return screen_Level::mouse_Down(event);
  // True marks the press as handled, so before the start neither the HUD nor the map reacts.
  if (!levelPlaying) return true;
  // A hidden HUD or a press without a target counts as off the HUD and goes on to the map drag.
  const bool onHud = gfx_UI && gfx_UI->visible && event.target && is_Below(event.target.get(), gfx_UI.get());
  // Off the HUD the base drags the map: this level has no placed towers to pick up.
  if (!onHud) return screen_Level::mouse_Down(event);
  // The two arms are an existing list and a temporary, so the reference binds to a copy that lives
  // until the function returns. Changes to the profile's list made below do not show in it.
  const auto& party = currentProfile ? currentProfile->partyList : std::vector<std::shared_ptr<profile_zorv>>{};
  for (int slot = 0; slot < 6; ++slot) {
    auto* block = gfx_UI->child_as<plat::Clip>("block_" + std::to_string(slot + 1));
    if (!block || !is_Below(event.target.get(), block)) continue;
    // Another frame than 1 means the block offers nothing to press; the press is still used up.
    if (block->current_frame() != 1) return true;
    // A party shorter than six has no entry for its last blocks; they get null and are ignored
    // below.
    auto record = static_cast<size_t>(slot) < party.size() ? party[static_cast<size_t>(slot)] : nullptr;
    auto* bg = block->child_as<plat::Clip>("bg");
    if (!record || !bg) return true;
    // Frame 1 of bg marks a slot ready to send, frame 2 one whose creature is on the field.
    if (bg->current_frame() == 1) {
      if (totalEnergy < SEND_COST) return true;
      if (create_Attack_Zorv(event, slot)) {
        // Charged after the send has succeeded, so a failed entry costs nothing. From 120 energy
        // this allows six sends: 100, 80, 60, 40, 20, 0.
        totalEnergy -= SEND_COST;
        update_Wave_Info(0, 0);
      }
    } else if (bg->current_frame() == 2) {
      check_Zorv_Attacker(get_Attacker_By_Profile(record));
    }
    return true;
  }
  // Reached when the press hit the HUD but no block. It counts as handled even if it misses the
  // button, so the map does not move underneath.
  if (child_Contains_Target(*gfx_UI, "exit_butt", event))
    add_Popup(make_popup<popups_Exit_Confirm>(std::static_pointer_cast<screen_Level>(self())));
  return true;
}

// --- the attackers

bool screen_Level_attack::has_Attack_Path() const {
  // The path letter is the second character of a walk point's name. The size test keeps the index
  // in range for shorter names.
  return std::any_of(walkPointList.begin(), walkPointList.end(),
                     [](const auto& w) { return w->name.size() >= 2 && w->name[1] == 'p'; });
}

bool screen_Level_attack::create_Attack_Zorv(const plat::PointerEvent&, int slot) {
  if (!currentProfile || slot < 0 || static_cast<size_t>(slot) >= currentProfile->partyList.size()) return false;
  auto record = currentProfile->partyList[static_cast<size_t>(slot)];
  if (!record) return false;
  // A creature with no path would stand on the field for good and hold its slot.
  if (!has_Attack_Path()) {
    plat::log("screen_Level_attack: the map has no path \"p\"; nothing is sent");
    return false;
  }
  partySpot = slot;
  // Cleared before the creature is made from the record, so changes left from an earlier run do
  // not enter the field with it.
  record->reset_Mod();
  record->transformed = false;
  auto attacker = add_Enemy_Zorv(record, 1, "p", 0);
  // Getting a creature back is not proof that it entered, so its place on the field is checked as
  // well.
  if (!attacker || !is_On_Field(*attacker)) {
    plat::log("screen_Level_attack: the attacker did not enter the field; nothing is charged");
    return false;
  }
  // Has to come before the redraw: a slot shows as on the field while its record is in this list.
  currentProfile->fightList.push_back(record);
  reset_Zorv();
  return true;
}

void screen_Level_attack::check_Zorv_Attacker(const std::shared_ptr<zorv>& attacker) {
  if (!attacker) return;
  hide_UI();
  init_Zorv_Blocks();
  // The field stands while the level is the backdrop; its wave timers are held here.
  if (currentWave) currentWave->pause_Wave();
  auto overlay = make_obj<screen_Zorv_Check_Attacker>(attacker, currentProfile, parent_Obj());
  // Gives the overlay the level it has to return to when it closes.
  overlay->pausedGame = std::static_pointer_cast<screen_Level>(self());
  if (!send_Msg(Msg("overlay_Screen", std::shared_ptr<_obj>(overlay))).is_true()) {
    // Never left with a hidden HUD and stopped waves behind an overlay that is not there.
    plat::log("screen_Level_attack: the attacker's check overlay could not go up; the level plays on");
    // Takes the same way back as a normal close, so the pause above is matched by one unpause.
    return_From_Check_Zorv_Attacker(attacker);
  }
}

void screen_Level_attack::return_From_Check_Zorv_Attacker(const std::shared_ptr<zorv>&) {
  reset_Zorv();
  if (currentWave) currentWave->unpause_Wave();
  show_UI();
}

std::shared_ptr<zorv> screen_Level_attack::get_Attacker_By_Profile(const std::shared_ptr<profile_zorv>& record) const {
  if (!record) return nullptr;
  for (const auto& e : enemyList)
    if (e->myProfile == record) return e;
  return nullptr;
}

void screen_Level_attack::remove_Enemy(const std::shared_ptr<zorv>& creature) {
  if (!creature) return;
  // Checked before anything changes, so removing the same creature twice does not touch the fight
  // list a second time.
  if (std::find(enemyList.begin(), enemyList.end(), creature) == enemyList.end()) {
    plat::log("ERROR-> screen_LEVEL -> remove_Enemy, should always be an enemy to remove");
    return;
  }
  screen_Level::remove_Enemy(creature);
  reset_Attacker(creature);
}

void screen_Level_attack::reset_Attacker(const std::shared_ptr<zorv>& creature) {
  if (creature && currentProfile) {
    auto& fight = currentProfile->fightList;
    // Looks for the record itself, not the creature. A record that is not in the list is no error,
    // and the blocks are redrawn regardless.
    if (auto f = std::find(fight.begin(), fight.end(), creature->myProfile); f != fight.end()) fight.erase(f);
  }
  reset_Zorv();
}

void register_level_attack() {
  screen_factory::add("screen_Level_attack", [](std::shared_ptr<_obj> slot, std::shared_ptr<_obj> parent) {
    // The factory's first argument carries the profile as a plain _obj; null or another type ends
    // in a log line and a null screen.
    auto p = std::dynamic_pointer_cast<profile>(slot);
    if (!p) {
      plat::log("screen_Level_attack needs a profile");
      return std::shared_ptr<_obj>();
    }
    return std::shared_ptr<_obj>(make_obj<screen_Level_attack>(std::move(p), std::move(parent)));
  });
}
