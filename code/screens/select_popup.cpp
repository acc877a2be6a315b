/*
 * Holds what the creature screen's popups share: showing the clip, finding its parts and asking
 * the screen for removal. The screen is kept as a weak pointer, so each use locks it and copes
 * with its being gone. The free functions at the end turn slot numbers and move ids into fields
 * and frames, for the screen as well as the popups.
 */
#include "screens/select_popup.h"

#include <string>

#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"
#include "screens/screen_Zorv_Check_New.h"

select_popup::select_popup(const std::shared_ptr<screen_Zorv_Check_New>& screen) : _obj(screen), screen(screen) {}

// Overrides call this first, because part and at_Label find nothing until gfx is set.
void select_popup::init() {
  gfx = get_Graphic();
  if (gfx) add_child(gfx);
}

void select_popup::remove_Me() {
  if (auto s = screen.lock()) s->remove_Popup();
}

bool select_popup::at_Label(std::string_view label) const { return gfx && gfx->current_label() == label; }

const plat::Clip* select_popup::pressed_In_List(const plat::PointerEvent& event) const {
  const auto* pressed = dynamic_cast<const plat::Clip*>(event.target.get());
  if (!at_Label("end") || !pressed) return nullptr;
  plat::log(name + ": pressed " + pressed->name);
  return pressed;
}

// Logs a missing child only. A child of another type than the one asked for becomes null in part,
// without a log line.
plat::DisplayObject* select_popup::find_Part(std::string_view child) const {
  const plat::DisplayObject* actual = gfx ? gfx->child("actual") : nullptr;
  plat::DisplayObject* found = actual ? actual->child(child) : nullptr;
  if (!found) plat::log(name + ": the art has no actual." + std::string(child));
  return found;
}

void select_popup::set_Picture(plat::DisplayObject* picture, int num, bool shiny) {
  if (auto* clip = dynamic_cast<plat::Clip*>(picture)) clip->goto_and_stop((shiny ? "s" : "") + std::to_string(num));
}

void show_Move_Picture(plat::DisplayObject* picture, int moveId) {
  auto* clip = dynamic_cast<plat::Clip*>(picture);
  if (!clip) return;
  // Ids outside 1..TOTAL_MOVES, 0 included, show "empty" instead of reaching for a frame that
  // stands for no move.
  if (moveId >= 1 && moveId <= finder_Attacks::TOTAL_MOVES)
    clip->goto_and_stop(moveId);
  else
    clip->goto_and_stop("empty");
}

// Points into the record itself, so writing through it changes the creature at once; it must not
// outlive the record.
int* move_Slot(profile_zorv& record, int k) {
  switch (k) {
    case 1: return &record.move1;
    case 2: return &record.move2;
    case 3: return &record.move3;
    case 4: return &record.move4;
    default: return nullptr;
  }
}

// Gives 0 for an empty slot and for a bad k alike, so one test against 0 covers both.
int move_In_Slot(const profile_zorv& record, int k) {
  switch (k) {
    case 1: return record.move1;
    case 2: return record.move2;
    case 3: return record.move3;
    case 4: return record.move4;
    default: return 0;
  }
}
