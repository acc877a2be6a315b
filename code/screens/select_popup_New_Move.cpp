/*
 * Carries out the last part of the new-move check in three popups, each of which ignores presses
 * until its clip reaches its end label. The first reports a move already stored; the second asks
 * whether to make room and can hand over to the third, which edits the slots directly. Each way
 * out ends in the screen's set_Profile, so the panel shows the moves as they then stand.
 */
#include "screens/select_popup_New_Move.h"

#include "platform/assets.h"
#include "platform/sound.h"
#include "platform/text_field.h"
#include "screens/screen_Zorv_Check_New.h"

// --- learned

plat::ClipPtr select_popup_Learned_New_Move::get_Graphic() { return plat::assets().make_clip("focus_New_Move"); }

void select_popup_Learned_New_Move::init() {
  select_popup::init();
  set_Picture(part("gfx_zorv"), currentZorv->num, currentZorv->shiny);
  if (auto* text = part<plat::TextField>("moveText")) text->text = currentZorv->name + " learned " + moveName + "!";
}

// Any press closes it, wherever it lands.
bool select_popup_Learned_New_Move::mouse_Down(const plat::PointerEvent&) {
  if (!at_Label("end_learn_move")) return false;
  remove_Me();
  return true;
}

void select_popup_Learned_New_Move::remove_Me() {
  // Locked before the removal, so that the screen can still be redrawn once this popup is off.
  auto s = screen.lock();
  select_popup::remove_Me();
  if (s) s->set_Profile();
  plat::sound().stop_all();
}

// --- trying

plat::ClipPtr select_popup_Trying_New_Move::get_Graphic() {
  return plat::assets().make_clip("focus_Trying_New_Move");
}

void select_popup_Trying_New_Move::init() {
  select_popup::init();
  set_Picture(part("gfx_zorv"), currentZorv->num, currentZorv->shiny);
  if (auto* text = part<plat::TextField>("moveText"))
    text->text = currentZorv->name + " is trying to learn " + moveName + ".";
}

bool select_popup_Trying_New_Move::mouse_Down(const plat::PointerEvent& event) {
  if (!at_Label("end_trying_learn_move") || !event.target) return false;
  auto s = screen.lock();
  if (!s) return false;
  if (event.target->name == "stop_learning_butt") {
    // The redraw sits here and not in remove_Me because the learn branch does not need it: the
    // replace popup redraws when it closes.
    s->set_Profile();
    remove_Me();
    return true;
  }
  if (event.target->name == "learn_butt") {
    // This popup goes first, since the screen holds one at a time and a later removal would take
    // off the new one. moveNum can still be read afterwards because the screen's mouse_Down holds
    // this popup during the call.
    remove_Me();
    s->show_Replace_Move(moveNum);
    return true;
  }
  return false;
}

void select_popup_Trying_New_Move::remove_Me() {
  select_popup::remove_Me();
  plat::sound().stop_all();
}

// --- replace

plat::ClipPtr select_popup_Replace_Move::get_Graphic() { return plat::assets().make_clip("focus_Replace_Move"); }

// May return null; show_Move_Picture accepts that and draws nothing.
plat::DisplayObject* select_popup_Replace_Move::panel(const std::string& child) const {
  plat::DisplayObject* p = part("change_Move_screen");
  return p ? p->child(child) : nullptr;
}

void select_popup_Replace_Move::init() {
  select_popup::init();
  // No slot is chosen yet, so the highlight is hidden and the description shows the pending move
  // instead.
  if (auto* hl = panel("hl")) hl->visible = false;
  for (int k = 1; k <= 4; ++k) show_Move_Picture(panel("attack_" + std::to_string(k)), move_In_Slot(*zorvProfile, k));
  show_Move_Picture(panel("attack_description"), moveNum);
  show_Move_Picture(part("learn_Attack"), moveNum);
}

bool select_popup_Replace_Move::mouse_Down(const plat::PointerEvent& event) {
  if (!at_Label("end_replace_move") || !event.target) return false;
  const std::string& pressed = event.target->name;
  // With no slot tapped before this, the record is left as it was and the new move is not learned.
  if (pressed == "done_butt") {
    remove_Me();
    return true;
  }
  for (int k = 1; k <= 4; ++k) {
    if (pressed != "attack_" + std::to_string(k)) continue;
    Replace_Move(k);
    return true;
  }
  return false;
}

void select_popup_Replace_Move::Replace_Move(int k) {
  int* slot = move_Slot(*zorvProfile, k);
  if (!slot) return;
  // Takes effect in the record at once. If slot 2 holds 7 and 30 is pending, a tap leaves 30 in
  // the slot and 7 pending; a second tap on slot 2 undoes it, while a tap on slot 1 moves 7 there.
  std::swap(*slot, moveNum);
  show_Move_Picture(panel("attack_" + std::to_string(k)), *slot);
  show_Move_Picture(panel("attack_description"), moveNum);
  show_Move_Picture(part("learn_Attack"), moveNum);
}

void select_popup_Replace_Move::remove_Me() {
  auto s = screen.lock();
  select_popup::remove_Me();
  if (s) s->set_Profile();
  plat::sound().stop_all();
}
