/*
 * Runs the battlefield of a level: it builds the map, spots and candies, steps towers, enemies and
 * path effects, and keeps the party HUD in line with the profile. init must come before creatures
 * are placed, since they are added to gfx_BG. While levelPlaying holds, run steps the lists;
 * creatures report back through send_Msg, which pays rewards and removes enemies. A placed party
 * tower is tracked in towerList, in the profile's fightList and by its spot's full flag, and
 * enter_Tower_On_Spot and return_Zorv change these together. reset_Zorv then redraws the HUD from
 * fightList.
 */
#include "battle/screen_Level.h"

#include <algorithm>

#include "battle/candy.h"
#include "battle/path_effect.h"
#include "battle/spot.h"
#include "battle/zorv.h"
#include "battle/zorv_Block.h"
#include "battle/zorv_Tower.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/text_field.h"

screen_Level::screen_Level(std::shared_ptr<profile> p, std::shared_ptr<_obj> parent)
    : _obj(std::move(parent)), currentProfile(std::move(p)) {}

screen_Level::~screen_Level() = default;

void screen_Level::set_Up() {
  // The answer is kept: its text lives in it.
  const Answer edition = send_Msg("sponsor");
  if (const std::string* s = edition.as_text()) sponsor = *s;
  usingPhone = send_Msg("usingPhone").is_true();
  init();
}

void screen_Level::init() {
  towerList.clear();
  if (gfx_BG) gfx_BG->remove_from_parent();
  gfx_BG = get_Level_BG();
  if (!gfx_BG) {
    plat::log("screen_Level: the level gave no map; an empty one stands in");
    gfx_BG = std::make_shared<plat::Clip>();
  }
  add_child_at(gfx_BG, 0);
  init_Map();
  init_Candy();
  plat::Rect map = gfx_BG->local_bounds();
  double w = map.empty() ? 0 : map.right(), h = map.empty() ? 0 : map.bottom();
  // A map whose right and bottom edges lie at 1000 and 600 gives {-200, -120, 200, 120}; one of
  // exactly 800 by 480 gives four zeros.
  level_Rect = {800 - w, 480 - h, w - 800, h - 480};
  if (auto* hl = gfx_BG->child("hl_spot")) hl->visible = false;
  else plat::log("screen_Level: the map has no hl_spot");
}

plat::ClipPtr screen_Level::get_Level_BG() { return plat::assets().make_clip("gfx_level_1"); }

// Sorts the map's named clips by first letter: w for walk points, s for spots. Both are hidden,
// and their order on the map is kept, which is the order add_Enemy_Zorv later hands walk points to
// init_Location.
void screen_Level::init_Map() {
  walkPointList.clear();
  spotList.clear();
  for (const auto& child : gfx_BG->children()) {
    auto clip = std::dynamic_pointer_cast<plat::Clip>(child);
    if (!clip || clip->name.empty()) continue;
    if (clip->name[0] == 'w') {
      clip->visible = false;
      walkPointList.push_back(clip);
    } else if (clip->name[0] == 's') {
      clip->visible = false;
      spotList.push_back(std::make_shared<spot>(clip));
    }
  }
}

// Looks for candy_1 up to candy_n. A missing number is skipped rather than ending the search, so
// candyList may be shorter than get_Total_Candy and its indexes need not match the clip numbers.
void screen_Level::init_Candy() {
  candyList.clear();
  int n = get_Total_Candy();
  for (int i = 1; i <= n; ++i) {
    std::string name = "candy_" + std::to_string(i);
    auto clip = std::dynamic_pointer_cast<plat::Clip>(gfx_BG->child(name) ? gfx_BG->child(name)->ptr() : nullptr);
    if (!clip) {
      plat::log("screen_Level: the map has no clip " + name + "; the level has one candy less");
      continue;
    }
    candyList.push_back(std::make_shared<candy>(clip));
  }
}

bool screen_Level::run() {
  if (!levelPlaying) return true;
  step_Field();
  return true;
}

// The order matters: an effect laid by a tower in this step is already in pathEffectList when the
// enemies are checked against it, and it gets its own run at the end. The loops index and re-read
// size() because a step may add to or drop from these lists, which would invalidate iterators.
void screen_Level::step_Field() {
  for (size_t i = 0; i < towerList.size(); ++i) step_Tower(towerList[i]);
  for (size_t i = 0; i < npcTowerList.size(); ++i) step_Tower(npcTowerList[i]);
  for (size_t i = 0; i < enemyList.size(); ++i) {
    std::shared_ptr<zorv> e = enemyList[i];
    e->run();
    if (!pathEffectList.empty() && e->alive && !e->offField) e->check_Path_Effects(pathEffectList);
  }
  for (size_t i = 0; i < pathEffectList.size(); ++i) {
    std::shared_ptr<path_effect> p = pathEffectList[i];
    p->run();
  }
}

void screen_Level::step_Tower(const std::shared_ptr<zorv_Tower>& listed) {
  // Held here: the list may drop it during its own step.
  std::shared_ptr<zorv_Tower> tower = listed;
  tower->run();
  // A tower withdrawn during run has already given up its spot, so it must not go on to
  // checkEnemy; the same test then guards the path effects.
  if (tower->offField) return;
  if (!enemyList.empty()) tower->checkEnemy(enemyList);
  if (tower->offField) return;
  if (!pathEffectList.empty()) tower->check_Path_Effects(pathEffectList, true);
}

Answer screen_Level::send_Msg(const Msg& message) {
  std::string_view name = message.name();
  if (name == "fainted") {
    auto creature = message.arg().as_object<zorv>();
    if (!creature) {
      plat::log("screen_Level: \"fainted\" without a creature");
      return true;
    }
    int reward = creature->myProfile ? creature->myProfile->reward : 0;
    if (sponsor == "nax") {
      plat::log("screen_Level: edition nax pays 50 times the reward");
      // Multiplied as double, so the product cannot overflow int: a reward of 12 becomes 600 here
      // and 12000 under tib.
      reward = trunc_int(reward * 50.0);
    } else if (sponsor == "tib") {
      plat::log("screen_Level: edition tib pays 1000 times the reward");
      reward = trunc_int(reward * 1000.0);
    }
    if (currentProfile) currentProfile->money += reward;
    else plat::log("screen_Level: no profile to pay a reward into");
    // After the payment, because the HUD's level-up marks depend on the new amount.
    update_Money();
    remove_Enemy(creature);
    return true;
  }
  if (name == "escape") {
    if (auto creature = message.arg().as_object<zorv>()) remove_Enemy(creature);
    else plat::log("screen_Level: \"escape\" without a creature");
    return true;
  }
  if (name == "add_path_effect") {
    if (auto effect = message.arg().as_object<path_effect>()) add_path_effect(effect);
    else plat::log("screen_Level: \"add_path_effect\" without a path effect");
    return true;
  }
  return _obj::send_Msg(message);
}

void screen_Level::remove_Enemy(const std::shared_ptr<zorv>& creature) {
  if (!creature) return;
  creature->offField = true;
  auto it = std::find(enemyList.begin(), enemyList.end(), creature);
  if (it == enemyList.end()) {
    plat::log("screen_Level: remove_Enemy of a creature that is not on the field");
    return;
  }
  plat::keep_alive(*it);
  creature->remove_from_parent();
  // Last, since creature may be a reference into enemyList itself and must not be read after the
  // erase.
  enemyList.erase(it);
}

std::shared_ptr<zorv> screen_Level::add_Enemy_Zorv(const std::shared_ptr<profile_zorv>& record, double scale,
                                                   std::string_view path, int start) {
  auto creature = make_obj<zorv>(self(), record);
  if (creature->gfx) {
    creature->gfx->scale_x = scale;
    creature->gfx->scale_y = scale;
  }
  gfx_BG->add_child(creature);
  std::vector<plat::ClipPtr> points;
  // The second letter of a walk point's name is its path: path "a" takes clips such as "wa1". A
  // path string that is not exactly one character matches none.
  for (const auto& w : walkPointList)
    if (w->name.size() >= 2 && path.size() == 1 && w->name[1] == path[0]) points.push_back(w);
  if (points.empty()) plat::log("screen_Level: the map has no walk points for the path '" + std::string(path) + "'");
  creature->init_Location(points, start);
  enemyListMade = true;
  enemyList.push_back(creature);
  return creature;
}

std::shared_ptr<spot> screen_Level::get_Spot(int spotNumber) const {
  std::string name = "spot_" + std::to_string(spotNumber);
  for (const auto& s : spotList)
    if (s->gfx && s->gfx->name == name) return s;
  return nullptr;
}

void screen_Level::enter_Tower_On_Spot(const std::shared_ptr<zorv_Tower>& tower, const std::shared_ptr<spot>& where) {
  if (!tower || !where || !where->gfx) {
    plat::log("screen_Level: a tower was put on no spot");
    return;
  }
  tower->currentSpot = where;
  where->full = true;
  tower->x = where->gfx->x;
  tower->y = where->gfx->y;
  entered_Battle(tower);
  if (currentProfile && tower->myProfile) currentProfile->fightList.push_back(tower->myProfile);
  // Needs the fightList entry made above: reset_Zorv draws the block as fighting only when it
  // finds the record there.
  reset_Zorv();
  gfx_BG->add_child(tower);
  towerList.push_back(tower);
}

// A computer tower goes into npcTowerList only, not into towerList or fightList, so return_Zorv
// refuses it and the party HUD is not redrawn for it. It gets a fresh range clip, hidden and
// beneath its other children.
void screen_Level::add_Tower_At_Spot(const std::shared_ptr<zorv_Tower>& tower, int spotNumber) {
  if (!tower) return;
  auto where = get_Spot(spotNumber);
  if (!where) {
    plat::log("screen_Level: no spot_" + std::to_string(spotNumber) + " for a computer tower; it is not placed");
    return;
  }
  if (tower->yourRange) tower->yourRange->remove_from_parent();
  tower->yourRange = plat::assets().make_clip("gfx_range_normal");
  tower->yourRange->goto_and_stop(1);
  tower->yourRange->visible = false;
  tower->add_child_at(tower->yourRange, 0);
  tower->currentSpot = where;
  where->full = true;
  tower->x = where->gfx->x;
  tower->y = where->gfx->y;
  gfx_BG->add_child(tower);
  npcTowerList.push_back(tower);
}

std::shared_ptr<zorv_Tower> screen_Level::get_Tower_By_Profile(const std::shared_ptr<profile_zorv>& record) const {
  for (const auto& t : towerList)
    if (t->myProfile == record) return t;
  plat::log("screen_Level: no tower stands for that creature");
  return nullptr;
}

// Slots count from 0 and only the first six are searched, one for each HUD block. Records are
// compared by identity, so an equal copy would not be found. The result is -1 on failure, which
// callers must test before using it as an index.
int screen_Level::get_Party_Index_By_Tower(const zorv& tower) const {
  if (currentProfile && tower.myProfile) {
    const auto& party = currentProfile->partyList;
    for (size_t i = 0; i < party.size() && i < 6; ++i)
      if (party[i] == tower.myProfile) return static_cast<int>(i);
  }
  plat::log("screen_Level: the tower's creature is in no party slot");
  return -1;
}

std::shared_ptr<zorv_Tower> screen_Level::get_Tower_By_Party_Index(int slot) const {
  if (!currentProfile || slot < 0 || static_cast<size_t>(slot) >= currentProfile->partyList.size()) return nullptr;
  auto record = currentProfile->partyList[static_cast<size_t>(slot)];
  return record ? get_Tower_By_Profile(record) : nullptr;
}

void screen_Level::return_Zorv(const std::shared_ptr<zorv_Tower>& tower) {
  if (!tower) return;
  auto it = std::find(towerList.begin(), towerList.end(), tower);
  if (it == towerList.end()) {
    plat::log("screen_Level: return_Zorv of a creature that is not placed");
    return;
  }
  tower->offField = true;
  if (currentProfile) {
    auto& fight = currentProfile->fightList;
    // Must be gone before reset_Zorv below, or the block would still show the creature as
    // fighting.
    if (auto f = std::find(fight.begin(), fight.end(), tower->myProfile); f != fight.end()) fight.erase(f);
  }
  plat::keep_alive(*it);
  tower->remove_from_parent();
  towerList.erase(it);
  if (tower->currentSpot) tower->currentSpot->full = false;
  tower->currentSpot = nullptr;
  reset_Zorv();
}

void screen_Level::each_Tower(const std::function<void(const std::shared_ptr<zorv_Tower>&)>& step) {
  // A copy, so step may withdraw towers through return_Zorv without disturbing the loop; a tower
  // withdrawn by an earlier step is skipped by its offField flag.
  std::vector<std::shared_ptr<zorv_Tower>> towers = towerList;
  for (const auto& t : towers)
    if (!t->offField) step(t);
}

void screen_Level::add_path_effect(const std::shared_ptr<path_effect>& effect, bool above) {
  if (!effect) return;
  pathEffectList.push_back(effect);
  if (above) {
    // Directly over the map in the level's own list: with the map at 0 the effect goes to 1, in
    // front of everything on the map.
    int at = index_of(gfx_BG.get());
    add_child_at(effect, static_cast<size_t>(at + 1));
    return;
  }
  // On the ground under the walkers; with none on the field, still under the towers.
  int at = -1;
  if (!enemyList.empty()) at = gfx_BG->index_of(enemyList.front().get());
  else if (!towerList.empty()) at = gfx_BG->index_of(towerList.front().get());
  else if (!npcTowerList.empty()) at = gfx_BG->index_of(npcTowerList.front().get());
  // Taking the creature's index pushes it up by one: with the first enemy at 7 the effect becomes
  // 7 and the enemy 8. Without an index the effect is added to the map as a plain child.
  if (at >= 0) gfx_BG->add_child_at(effect, static_cast<size_t>(at));
  else gfx_BG->add_child(effect);
}

void screen_Level::remove_path_effect(const path_effect& effect) {
  auto it = std::find_if(pathEffectList.begin(), pathEffectList.end(),
                         [&](const auto& p) { return p.get() == &effect; });
  if (it == pathEffectList.end()) {
    plat::log("ERROR SCREEN_LEVEL -> REMOVE_PATH_EFFECT(WHICH), could not find the path effect");
    return;
  }
  plat::keep_alive(*it);
  (*it)->remove_from_parent();
  pathEffectList.erase(it);
}

bool screen_Level::candyCaptured() const {
  return std::all_of(candyList.begin(), candyList.end(), [](const auto& c) { return c->captured; });
}

bool screen_Level::is_On_Field(const zorv& creature) const {
  if (creature.offField) return false;
  return std::any_of(enemyList.begin(), enemyList.end(), [&](const auto& e) { return e.get() == &creature; });
}

// --- the party HUD

plat::Clip* screen_Level::party_Block(int slot) const {
  if (!gfx_UI) return nullptr;
  // Slot 0 is block_1, slot 5 is block_6.
  return gfx_UI->child_as<plat::Clip>("block_" + std::to_string(slot + 1));
}

void screen_Level::reset_Zorv() {
  if (!gfx_UI || !currentProfile) return;
  const auto& party = currentProfile->partyList;
  for (int slot = 0; slot < 6; ++slot) {
    plat::Clip* block = party_Block(slot);
    if (!block) continue;
    block->alpha = 1;
    auto record = static_cast<size_t>(slot) < party.size() ? party[static_cast<size_t>(slot)] : nullptr;
    auto* bg = block->child_as<plat::Clip>("bg");
    if (record) {
      if (bg) bg->goto_and_stop(1);
      if (is_Zorv_Fighting(record)) {
        if (bg) bg->goto_and_stop(2);
      } else {
        block->goto_and_stop(1);
      }
      // Built only for what its constructor does to the block, so it comes after the frame has
      // been chosen.
      zorv_Block(record, *block);
    } else {
      block->goto_and_stop(4);
      block->alpha = 0.5;
    }
  }
  update_Party();
}

void screen_Level::update_Party() {
  if (!gfx_UI || !currentProfile) return;
  const auto& party = currentProfile->partyList;
  for (int slot = 0; slot < 6; ++slot) {
    plat::Clip* block = party_Block(slot);
    if (!block) continue;
    block->alpha = 0.5;
    auto record = static_cast<size_t>(slot) < party.size() ? party[static_cast<size_t>(slot)] : nullptr;
    if (!record) continue;
    block->alpha = 1;
    if (auto* mark = block->child_as<plat::Clip>("zorvUp")) check_Evolve_Money(currentProfile->money, *mark, *record);
  }
}

// At level 9 the price is 50: with 49 money the mark stops at frame 1, with 50 it starts playing.
// A mark already past frame 1 is left alone while the money suffices, so repeated calls do not
// disturb it.
void screen_Level::check_Evolve_Money(int money, plat::Clip& mark, const profile_zorv& record) {
  if (!mark.visible) return;
  int price = (record.level + 1) * 5;
  if (money < price) mark.goto_and_stop(1);
  else if (mark.current_frame() == 1) mark.play();
}

void screen_Level::update_Money() {
  if (!gfx_UI || !currentProfile) return;
  if (auto* money = gfx_UI->child_as<plat::TextField>("totalMoney")) money->text = std::to_string(currentProfile->money);
  update_Party();
}

void screen_Level::update_Block(const zorv& tower) {
  int slot = get_Party_Index_By_Tower(tower);
  if (slot < 0) {
    plat::log("UPDATE_ERROR_FIX");
    return;
  }
  if (plat::Clip* block = party_Block(slot)) zorv_Block(tower.myProfile, *block);
}

bool screen_Level::is_Zorv_Fighting(const std::shared_ptr<profile_zorv>& record) const {
  if (!currentProfile || !record) return false;
  const auto& fight = currentProfile->fightList;
  // Compares record pointers, so only the very object put in by enter_Tower_On_Spot counts, not an
  // equal copy.
  return std::find(fight.begin(), fight.end(), record) != fight.end();
}
