/*
 * Offers moves for sale to a creature, charges for the chosen one and passes it to the creature
 * screen. set_Moves builds the list, fill_Rows shows a page of it and puts its first entry on
 * offer through change_Move, and a press on a row changes currentMove, which learn_Move buys. The
 * taught-move popup reuses this flow and replaces the list, the price and the paging through
 * virtual methods.
 */
#include "screens/select_popup_relearn.h"

#include <algorithm>
#include <string>

#include "data/finder_Move_Level.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "screens/move_Display_Name.h"
#include "screens/screen_Zorv_Check_New.h"

namespace {

bool shown(const plat::DisplayObject* o) { return o && o->visible; }

}  // namespace

// --- relearn

plat::ClipPtr select_popup_relearn::get_Graphic() { return plat::assets().make_clip("popup_relearn"); }

int select_popup_relearn::price() const { return screen_Zorv_Check_New::RELEARN_PRICE; }

void select_popup_relearn::init() {
  select_popup::init();
  set_Moves();
}

std::vector<int> select_popup_relearn::unknown(const std::vector<int>& offered) const {
  std::vector<int> out;
  for (int move : offered)
    if (!finder_Move_Level::check_If_Zorvel_Has_Move(move, *zorvProfile)) out.push_back(move);
  return out;
}

void select_popup_relearn::set_Moves() {
  moves = unknown(finder_Move_Level::relearn_Moves(*zorvProfile));
  fill_Rows(0);
}

void select_popup_relearn::fill_Rows(size_t first) {
  for (int k = 1; k <= ROWS; ++k) {
    auto* row = part("attack_" + std::to_string(k));
    if (!row) continue;
    // On the second page of the taught list first is 20, so row 3 shows moves[22]. Rows past the
    // end of the list are hidden.
    const size_t entry = first + static_cast<size_t>(k - 1);
    row->visible = entry < moves.size();
    if (row->visible) show_Move_Picture(row->child("attack_name"), moves[entry]);
  }
  if (first < moves.size()) {
    change_Move(moves[first]);
    return;
  }
  // With nothing to offer, 0 makes learn_Move turn back before any money is taken.
  currentMove = 0;
  for (const char* hide : {"attack_name", "attack_description", "relearn_butt"})
    if (auto* o = part(hide)) o->visible = false;
}

void select_popup_relearn::change_Move(int moveId) {
  for (const char* show : {"attack_name", "attack_description", "relearn_butt"}) {
    auto* o = part(show);
    if (!o) continue;
    o->visible = true;
    if (o->name != "relearn_butt") show_Move_Picture(o, moveId);
  }
  currentMove = moveId;
}

bool select_popup_relearn::mouse_Down(const plat::PointerEvent& event) {
  const plat::Clip* pressed = pressed_In_List(event);
  if (!pressed) return false;
  if (pressed->name == "done_butt") {
    remove_Me();
    return true;
  }
  if (pressed->name == "relearn_butt") {
    learn_Move();
    return true;
  }
  if (press_Page(*pressed)) return true;
  for (int k = 1; k <= ROWS; ++k) {
    const auto* row = part("attack_" + std::to_string(k));
    if (!shown(row) || !row->contains(pressed)) continue;
    // Must start from the same entry that fill_Rows was given, or a press would pick a different
    // move from the one shown.
    const size_t entry = first_Entry() + static_cast<size_t>(k - 1);
    if (entry < moves.size()) change_Move(moves[entry]);
    return true;
  }
  return false;
}

void select_popup_relearn::learn_Move() {
  if (currentMove == 0) {
    plat::log(name + ": no move on offer; nothing bought");
    return;
  }
  auto s = screen.lock();
  // Without the creature screen the move could not be handed over, so nothing is charged.
  if (!s) return;
  currentProfile->money -= price();
  currentProfile->save_Profile();
  plat::log(name + ": bought " + move_Display_Name(currentMove));
  // Kept in a local, like the screen pointer, so that nothing is read from the popup after it has
  // removed itself.
  const int bought = currentMove;
  remove_Me();
  s->check_New_Move(bought);
}

// --- taught moves

plat::ClipPtr select_popup_kazulk::get_Graphic() { return plat::assets().make_clip("popup_kazulk"); }

int select_popup_kazulk::price() const { return screen_Zorv_Check_New::KAZULK_PRICE; }

void select_popup_kazulk::set_Moves() {
  moves = unknown(finder_Move_Level::kazulk_Moves(*zorvProfile));
  auto* left = part("arrow_left");
  auto* right = part("arrow_right");
  for (auto* arrow : {left, right})
    if (arrow) arrow->visible = true;
  // With 45 moves there are three pages: page 1 hides the left arrow, page 2 keeps both, and page
  // 3 hides the right one because 60 >= 45. A list that fits on one page hides both and goes back
  // to page 1.
  const int size = static_cast<int>(moves.size());
  if (size <= ROWS) {
    if (left) left->visible = false;
    if (right) right->visible = false;
    currentPage = 1;
  } else if (currentPage == 1) {
    if (left) left->visible = false;
  } else if (currentPage * ROWS >= size) {
    if (right) right->visible = false;
  }
  fill_Rows(first_Entry());
}

// The press lands on butt_left or butt_right, but the matching arrow's visibility decides whether
// the page may turn, which stops it at both ends. set_Moves then redoes the arrows and rows and
// offers the new page's first move.
bool select_popup_kazulk::press_Page(const plat::DisplayObject& pressed) {
  if (pressed.name == "butt_right" && shown(part("arrow_right"))) {
    ++currentPage;
    set_Moves();
    return true;
  }
  if (pressed.name == "butt_left" && shown(part("arrow_left"))) {
    --currentPage;
    set_Moves();
    return true;
  }
  return false;
}
