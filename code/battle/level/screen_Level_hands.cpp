// The player's hands on the field: placing party creatures, picking them up, the ball.
#include <algorithm>

#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "battle/level/screen_Level.h"
#include "battle/popups/popups_Caught.h"
#include "battle/popups/popups_Menu.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"

namespace {

constexpr double PICK_UP_REACH = 25;
// Stage bounds that start scrolling. Left and top share EDGE; the right bound differs between a
// held creature and the ball.
constexpr double EDGE = 60, EDGE_BOTTOM = 420, EDGE_RIGHT_CREATURE = 720, EDGE_RIGHT_BALL = 750;
constexpr double SCROLL_STEP = 20;
constexpr double PHONE_LIFT_CREATURE = 65, PHONE_LIFT_BALL = 100;

}  // namespace

// --- presses

bool screen_Level::press_HUD(const plat::PointerEvent& event) {
  // False leaves the press to other handlers; every later return is true, so a press on the
  // visible HUD stops here.
  if (!gfx_UI || !gfx_UI->visible || !event.target || !gfx_UI->contains(event.target.get())) return false;
  // Binds to a copy of the list, or to an empty one without a profile, which lives to the end of
  // the function.
  const auto& party = currentProfile ? currentProfile->partyList : std::vector<std::shared_ptr<profile_zorv>>{};
  for (int slot = 0; slot < 6; ++slot) {
    plat::Clip* block = party_Block(slot);
    if (!block || !block->contains(event.target.get())) continue;
    if (block->current_frame() != 1) return true;
    // A short party list has no creature behind its last blocks.
    if (static_cast<size_t>(slot) >= party.size() || !party[static_cast<size_t>(slot)]) return true;
    auto* bg = block->child_as<plat::Clip>("bg");
    // Frame 1 of bg marks a creature that can be placed, so a drag starts; frame 2 marks one
    // already standing, so its tower is checked.
    if (bg && bg->current_frame() == 1) create_Drag_Zorv(event, slot);
    else if (bg && bg->current_frame() == 2) check_Zorv(get_Tower_By_Party_Index(slot));
    return true;
  }
  if (child_Contains_Target(*gfx_UI, "zorvball", event)) {
    create_Drag_Zorvball(event);
  } else if (child_Contains_Target(*gfx_UI, "exit_butt", event)) {
    add_Popup(make_popup<popups_Menu>(std::static_pointer_cast<screen_Level>(self())));
  }
  return true;
}

bool screen_Level::clicked_On_Tower(const plat::PointerEvent& event, const zorv_Tower& tower) const {
  if (tower.myProfile && tower.myProfile->exploded) return false;
  const plat::Point at = tower.local_to_stage({0, 0});
  // A square around the tower's origin, bounds included: for a tower at (100, 100) a press at
  // (125, 75) hits and one at (126, 100) misses.
  return std::abs(event.stage.x - at.x) <= PICK_UP_REACH && std::abs(event.stage.y - at.y) <= PICK_UP_REACH;
}

bool screen_Level::press_Towers(const plat::PointerEvent& event) {
  for (size_t i = 0; i < towerList.size(); ++i) {
    // A copy of the pointer keeps the tower alive while the steps below take it off the field.
    std::shared_ptr<zorv_Tower> old = towerList[i];
    if (!clicked_On_Tower(event, *old)) continue;
    const int slot = get_Party_Index_By_Tower(*old);
    // A tower that belongs to no party slot cannot be picked up, but the press is used up.
    if (slot < 0) return true;
    // What its markers changed in the record is given back before the record is reset and
    // reused, so no transformation, type copy or roost outlives the pick-up.
    old->offField = true;
    old->end_All_Effects();
    // The drag gets a new tower made from the same record; the old one is handed back afterwards.
    create_Drag_Zorv(event, slot);
    return_Zorv(old);
    return true;
  }
  return false;
}

// --- picking up

void screen_Level::create_Drag_Zorv(const plat::PointerEvent& event, int slot) {
  if (!currentProfile || slot < 0 || static_cast<size_t>(slot) >= currentProfile->partyList.size()) return;
  auto record = currentProfile->partyList[static_cast<size_t>(slot)];
  if (!record) return;
  plat::log("created a drag zorv");
  partySpot = slot;
  record->reset_Mod();
  record->transformed = false;
  auto tower = make_obj<zorv_Tower>(self(), record);
  add_child(tower);
  tower->start_Drag();
  usingPhone = send_Msg("usingPhone").is_true();  // the device of this press
  // Stage y grows downwards, so subtracting lifts the creature above the finger: a phone press at
  // y 300 places it at 235.
  const plat::Point at = stage_to_local({event.stage.x, event.stage.y - (usingPhone ? PHONE_LIFT_CREATURE : 0)});
  tower->x = at.x;
  tower->y = at.y;
  // Follows keeping the lift above the finger.
  plat::stage().start_drag(tower, false);
  // step_Drag and the release functions work on this pointer; while it is set, a creature is in
  // hand.
  currentDrag = tower;
  if (auto* hl = gfx_BG ? gfx_BG->child("hl_spot") : nullptr) hl->visible = true;
  hide_UI();
  hit_Play(true);
}

void screen_Level::create_Drag_Zorvball(const plat::PointerEvent& event) {
  auto ball = plat::assets().make_clip("gfx_zorvball");
  ball->goto_and_stop(1);
  add_child(ball);
  usingPhone = send_Msg("usingPhone").is_true();  // the device of this press
  const plat::Point at = stage_to_local({event.stage.x, event.stage.y - (usingPhone ? PHONE_LIFT_BALL : 0)});
  ball->x = at.x;
  ball->y = at.y;
  plat::stage().start_drag(ball, false);
  currentBallDrag = ball;
  // Kept apart from currentBallDrag, because after a catch the clip stays on screen until
  // caught_Closed although the ball is no longer held.
  ballHeld_ = true;
  hide_UI();
  hit_Play(true);
}

// --- the drag step

std::shared_ptr<spot> screen_Level::landing_Spot(const zorv_Tower& tower, int* count) const {
  // Collision is tested with the artwork when there is some, otherwise with the whole tower.
  const plat::DisplayObject& body = tower.gfx ? static_cast<const plat::DisplayObject&>(*tower.gfx) : tower;
  std::shared_ptr<spot> first;
  int n = 0;
  for (const auto& s : spotList) {
    // A spot counts when the body touches it and it accepts this record; without a record none
    // does.
    if (!s->isCollision(body) || !tower.myProfile || !s->check_Limited(*tower.myProfile)) continue;
    if (!first) first = s;
    ++n;
  }
  if (count) *count = n;
  return first;
}

void screen_Level::scroll_At_Edges(plat::Point finger, double rightEdge) {
  if (!gfx_BG) return;
  double x = gfx_BG->x, y = gfx_BG->y;
  // The map moves against the finger to uncover what lies beyond the edge: at finger.x 40 a map at
  // -100 goes to -80.
  if (finger.x <= EDGE) x += SCROLL_STEP;
  else if (finger.x >= rightEdge) x -= SCROLL_STEP;
  if (finger.y <= EDGE) y += SCROLL_STEP;
  else if (finger.y >= EDGE_BOTTOM) y -= SCROLL_STEP;
  // The wished position goes through the level's position check, and its answer is what gets
  // applied.
  const plat::Point to = check_Screen_Position(x, y);
  gfx_BG->x = to.x;
  gfx_BG->y = to.y;
}

void screen_Level::step_Drag() {
  const plat::Point finger = plat::stage().pointer();
  if (currentDrag) {
    int count = 0;
    landing_Spot(*currentDrag, &count);
    // Touching two suitable spots is refused like touching none, since the target would be
    // ambiguous.
    const bool allowed = count == 1;
    if (currentDrag->gfx) currentDrag->gfx->alpha = allowed ? 1 : 0.5;
    // More than a display: drop_Creature reads frame 2 as the refusal.
    if (currentDrag->yourRange) currentDrag->yourRange->goto_and_stop(allowed ? 1 : 2);
    scroll_At_Edges(finger, EDGE_RIGHT_CREATURE);
    return;
  }
  if (!currentBallDrag || !ballHeld_) return;
  currentBallDrag->goto_and_stop(1);
  const plat::Point ballAt = currentBallDrag->local_to_stage({0, 0});
  std::shared_ptr<zorv> selected;
  // The first match in list order is taken when several creatures overlap.
  for (const auto& e : enemyList)
    if (e->weakened && !e->offField && e->hit_test_point(ballAt, true)) {
      selected = e;
      break;
    }
  if (!selected) {
    returnEnemyToBG();
    scroll_At_Edges(finger, EDGE_RIGHT_BALL);
    return;
  }
  currentBallDrag->goto_and_stop(2);
  // Already lifted in an earlier step, so it is not moved between parents again.
  if (selected == lastSelectedEnemy) return;
  // An earlier selection goes back first, since the pointer to it is about to be overwritten.
  returnEnemyToBG();
  // Lifted above the HUD and the map, where it stood.
  const plat::Point at = selected->local_to_stage({0, 0});
  add_child(selected);
  const plat::Point local = stage_to_local(at);
  selected->x = local.x;
  selected->y = local.y;
  lastSelectedEnemy = selected;
}

void screen_Level::returnEnemyToBG() {
  if (!lastSelectedEnemy) return;
  // The member is emptied before any other step, so a second call finds nothing to do.
  std::shared_ptr<zorv> enemy = std::move(lastSelectedEnemy);
  lastSelectedEnemy = nullptr;
  // A creature that has left the field is forgotten here and not put back on the map.
  if (!gfx_BG || !is_On_Field(*enemy)) return;
  const plat::Point at = enemy->local_to_stage({0, 0});
  gfx_BG->add_child(enemy);
  const plat::Point local = gfx_BG->stage_to_local(at);
  enemy->x = local.x;
  enemy->y = local.y;
}

// --- releases

void screen_Level::release_Drag() {
  if (!currentDrag && !ballHeld_) return;
  // With a popup up or the level over, the drag is dropped without showing the HUD or resuming
  // play.
  if (currentPopup || levelEnded) {
    cancel_Drag();
    return;
  }
  if (currentDrag) drop_Creature();
  else release_Ball();
}

void screen_Level::cancel_Drag() {
  plat::stage().stop_drag();
  if (auto tower = std::move(currentDrag)) {
    currentDrag = nullptr;
    tower->stop_Drag();
    plat::keep_alive(tower);
    tower->remove_from_parent();
    if (auto* hl = gfx_BG ? gfx_BG->child("hl_spot") : nullptr) hl->visible = false;
  }
  if (ballHeld_) {
    ballHeld_ = false;
    returnEnemyToBG();
    if (currentBallDrag) currentBallDrag->remove_from_parent();
    currentBallDrag = nullptr;
  }
  refresh_Field_Freeze();
}

void screen_Level::drop_Creature() {
  std::shared_ptr<zorv_Tower> tower = currentDrag;
  plat::keep_alive(tower);
  tower->stop_Drag();
  // The refusal was set by the last step_Drag. Without a range clip there is no such mark, and the
  // first suitable spot is taken even if several are touched.
  const bool refused = tower->yourRange && tower->yourRange->current_frame() == 2;
  std::shared_ptr<spot> where = refused ? nullptr : landing_Spot(*tower);
  currentDrag = nullptr;
  if (where) {
    tower->remove_from_parent();
    enter_Tower_On_Spot(tower, where);
  } else {
    // Dropped on no spot, the tower is discarded; its record stays in the party and can be dragged
    // again.
    tower->remove_from_parent();
  }
  if (auto* hl = gfx_BG ? gfx_BG->child("hl_spot") : nullptr) hl->visible = false;
  show_UI();
  hit_Play();
}

void screen_Level::release_Ball() {
  plat::stage().stop_drag();
  ballHeld_ = false;
  // The local copy is needed because returnEnemyToBG empties lastSelectedEnemy.
  std::shared_ptr<zorv> enemy = lastSelectedEnemy;
  // One that fainted or left while the ball was held cannot be caught any more.
  if (enemy && (!is_On_Field(*enemy) || !enemy->alive || !enemy->weakened)) {
    returnEnemyToBG();
    enemy = nullptr;
  }
  if (!enemy) {
    if (currentBallDrag) currentBallDrag->remove_from_parent();
    currentBallDrag = nullptr;
    show_UI();
    hit_Play();
    return;
  }
  init_Zorv_Blocks();
  // The drag step had lifted the creature onto the level, so it goes back under the map before it
  // is removed from the field.
  returnEnemyToBG();
  enemy->return_Candy();
  enemy->offField = true;
  enemy->end_All_Effects();
  remove_Enemy(enemy);
  if (currentBallDrag) currentBallDrag->goto_and_stop(1);
  // Play stays stopped while the popup is open; caught_Closed resumes it with hit_Play.
  levelPlaying = false;
  refresh_Field_Freeze();
  add_Popup(make_popup<popups_Caught>(std::static_pointer_cast<screen_Level>(self()), enemy));
  // Comes before the save, so the saved profile includes the new creature.
  captured_Zorv(enemy);
  if (currentProfile) currentProfile->save_Profile();
}

void screen_Level::caught_Closed() {
  reset_Zorv();
  if (currentBallDrag) currentBallDrag->remove_from_parent();
  currentBallDrag = nullptr;
  show_UI();
  hit_Play();
}

// --- the party

void screen_Level::captured_Zorv(const std::shared_ptr<zorv>& creature) {
  if (!currentProfile || !creature || !creature->myProfile) return;
  const auto& record = creature->myProfile;
  const std::optional<int> id = currentProfile->take_New_ID("the caught creature");
  // Without a free id the creature joins neither list.
  if (!id) return;
  record->id = *id;
  finder_Name_Cost::getNameAndCost(*record);
  // Both lists share the one record, so a change made through the party shows here too.
  currentProfile->zorvList.push_back(record);
  add_To_Party(record);
}

void screen_Level::add_To_Party(const std::shared_ptr<profile_zorv>& record) {
  if (!currentProfile || !record) return;
  auto& party = currentProfile->partyList;
  for (size_t slot = 0; slot < 6; ++slot) {
    // Grows the list one place at a time: with two filled entries, slot 2 is added and takes the
    // record. When all six are filled the loop ends and the record stays out of the party.
    if (slot >= party.size()) party.resize(slot + 1);
    if (party[slot]) continue;
    party[slot] = record;
    return;
  }
}

// Frame 1 is the state in which press_HUD lets a block react.
void screen_Level::init_Zorv_Blocks() {
  for (int slot = 0; slot < 6; ++slot)
    if (plat::Clip* block = party_Block(slot)) block->goto_and_stop(1);
}
