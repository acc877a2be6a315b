/*
 * Holds the three popups for a creature's new move: a notice that it was learned, a prompt when it
 * needs a slot, and the screen where a slot is given up. The prompt leads to the third through the
 * level's show_Replace_Move, handing over the tower and the move's number. Each ignores presses
 * until its clip reaches its own end label, and each closes once, through back_To_Play.
 */
#include "battle/popups/popups_New_Move.h"

#include "battle/field/zorv_Tower.h"
#include "battle/popups/level_popup_host.h"
#include "battle/popups/popup_parts.h"
#include "battle/popups/zorv_Check_Page.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/text_field.h"

namespace {

void show_Creature(const plat::ClipPtr& gfx, const zorv* creature) {
  if (const profile_zorv* r = creature ? creature->myProfile.get() : nullptr)
    show_Species(actual_Part(gfx, "gfx_zorv"), r->num, r->shiny);
}

std::string name_Of(const zorv* creature) { return creature && creature->myProfile ? creature->myProfile->name : ""; }

// The closing of every popup here: the HUD back and play resumed.
void back_To_Play(const std::weak_ptr<level_Popup_Host>& screenLevel) {
  if (auto level = screenLevel.lock()) {
    level->show_UI();
    level->hit_Play();
  }
}

// Gives a pointer into the record itself, so that a caller can read the slot or overwrite it.
// Slots run from 1 to 4; other numbers give null.
int* own_Slot(profile_zorv& r, int k) {
  switch (k) {
    case 1: return &r.move1;
    case 2: return &r.move2;
    case 3: return &r.move3;
    case 4: return &r.move4;
    default: return nullptr;
  }
}

}  // namespace

// --- the learned notice

popups_Learned_New_Move::popups_Learned_New_Move(const std::shared_ptr<level_Popup_Host>& level,
                                                 std::shared_ptr<zorv> creature, std::string move)
    : popups(std::dynamic_pointer_cast<_obj>(level)),
      currentZorv(std::move(creature)),
      moveName(std::move(move)),
      screenLevel(level) {
  name = "popups_Learned_New_Move";
}

plat::ClipPtr popups_Learned_New_Move::get_Graphic() { return plat::assets().make_clip("focus_New_Move"); }

void popups_Learned_New_Move::init() {
  popups::init();
  show_Creature(gfx, currentZorv.get());
  if (auto* text = actual_Part<plat::TextField>(gfx, "moveText"))
    text->text = name_Of(currentZorv.get()) + " learned " + moveName + "!";
}

bool popups_Learned_New_Move::mouse_Down(const plat::PointerEvent&) {
  if (gfx && gfx->current_label() == "end_learn_move") remove_Me();
  return true;
}

void popups_Learned_New_Move::remove_Me() {
  // hit_Play() in back_To_Play is a toggle, so a second closing would pause the level again.
  if (closed_) return;
  closed_ = true;
  popups::remove_Me();
  back_To_Play(screenLevel);
}

// --- the full-moveset prompt

popups_Trying_New_Move::popups_Trying_New_Move(const std::shared_ptr<level_Popup_Host>& level,
                                               std::shared_ptr<zorv_Tower> tower, std::string move, int id)
    : popups(std::dynamic_pointer_cast<_obj>(level)),
      currentZorv(std::move(tower)),
      moveName(std::move(move)),
      moveNum(id),
      screenLevel(level) {
  name = "popups_Trying_New_Move";
}

plat::ClipPtr popups_Trying_New_Move::get_Graphic() { return plat::assets().make_clip("focus_Trying_New_Move"); }

void popups_Trying_New_Move::init() {
  popups::init();
  show_Creature(gfx, currentZorv.get());
  if (auto* text = actual_Part<plat::TextField>(gfx, "moveText"))
    text->text = name_Of(currentZorv.get()) + " is trying to learn " + moveName + ".";
}

bool popups_Trying_New_Move::mouse_Down(const plat::PointerEvent& event) {
  if (!gfx || gfx->current_label() != "end_trying_learn_move" || !event.target) return true;
  if (event.target->name == "stop_learning_butt") {
    remove_Me();
  } else if (event.target->name == "learn_butt") {
    // Closed first, so that the toggle in back_To_Play acts on the level this prompt paused and
    // not on the state the replacement screen sets up.
    remove_Me();
    if (auto level = screenLevel.lock()) level->show_Replace_Move(currentZorv, moveNum);
  }
  return true;
}

void popups_Trying_New_Move::remove_Me() {
  if (closed_) return;
  closed_ = true;
  popups::remove_Me();
  back_To_Play(screenLevel);
}

// --- the replacement

popups_Replace_Move::popups_Replace_Move(const std::shared_ptr<level_Popup_Host>& level,
                                         std::shared_ptr<zorv_Tower> tower, int id)
    : popups(std::dynamic_pointer_cast<_obj>(level)), currentZorv(std::move(tower)), moveNum(id), screenLevel(level) {
  name = "popups_Replace_Move";
  // Refers to the tower's own record, so a slot changed on this screen is changed for the tower at
  // once.
  if (currentZorv) zorvProfile = currentZorv->myProfile;
}

plat::ClipPtr popups_Replace_Move::get_Graphic() { return plat::assets().make_clip("focus_Replace_Move"); }

// Finds a piece of the inner screen that holds the four attack panels and the description; null
// when the art lacks it.
plat::DisplayObject* popups_Replace_Move::screen_Part(std::string_view child) const {
  auto* screen = actual_Part<plat::DisplayObject>(gfx, "change_Move_screen");
  plat::DisplayObject* found = screen ? screen->child(child) : nullptr;
  if (!found) plat::log("popups_Replace_Move: the art has no actual.change_Move_screen." + std::string(child));
  return found;
}

void popups_Replace_Move::init() {
  popups::init();
  if (auto* hl = screen_Part("hl")) hl->visible = false;
  // own_Slot can be dereferenced unchecked here because k stays within 1 to 4.
  if (zorvProfile)
    for (int k = 1; k <= 4; ++k) show_Move_Frame(screen_Part("attack_" + std::to_string(k)), *own_Slot(*zorvProfile, k));
  show_Pending();
}

// The move without a slot is shown in two places, so this has to follow each change of moveNum.
void popups_Replace_Move::show_Pending() {
  show_Move_Frame(screen_Part("attack_description"), moveNum);
  show_Move_Frame(actual_Part(gfx, "learn_Attack"), moveNum);
}

bool popups_Replace_Move::mouse_Down(const plat::PointerEvent& event) {
  if (!gfx || gfx->current_label() != "end_replace_move" || !event.target) return true;
  const std::string& pressed = event.target->name;
  // Nothing is left to save here, as swaps are written when made; whichever move is in moveNum at
  // this point is the one given up.
  if (pressed == "done_butt") {
    remove_Me();
    return true;
  }
  for (int k = 1; k <= 4; ++k)
    if (pressed == "attack_" + std::to_string(k)) Replace_Move(k);
  return true;
}

// Swaps the pending move with the one in the slot, so a choice can be undone. With moves 5, 8, 12,
// 20 and 31 pending, pressing slot 2 gives 5, 31, 12, 20 with 8 pending; pressing it again
// restores the start.
void popups_Replace_Move::Replace_Move(int slot) {
  int* held = zorvProfile ? own_Slot(*zorvProfile, slot) : nullptr;
  if (!held) {
    plat::log("popups_Replace_Move: no move slot " + std::to_string(slot));
    return;
  }
  const int displaced = *held;
  *held = moveNum;
  // Only the selected slot affects the attack in use, and the reset comes after the write so that
  // the record already holds the new move.
  if (slot == zorvProfile->moveSelected && currentZorv) currentZorv->reset_Attack();
  show_Move_Frame(screen_Part("attack_" + std::to_string(slot)), *held);
  moveNum = displaced;
  show_Pending();
}

// Reached from the done button whether or not a move was swapped; the guard keeps play from being
// toggled twice.
void popups_Replace_Move::remove_Me() {
  if (closed_) return;
  closed_ = true;
  popups::remove_Me();
  back_To_Play(screenLevel);
}
