/*
 * Asks for a yes or no; on yes it takes the creature out of the slot's two lists, then leaves by
 * the screen's back path, which saves.
 */
#include "screens/select_popup_Release.h"

#include <algorithm>

#include "platform/assets.h"
#include "screens/screen_Zorv_Check_New.h"

plat::ClipPtr select_popup_Release::get_Graphic() { return plat::assets().make_clip("popup_Release_Zorv"); }

bool select_popup_Release::mouse_Down(const plat::PointerEvent& event) {
  if (!event.target) return false;
  auto s = screen.lock();
  if (!s) return false;
  if (event.target->name == "butt_yes") {
    release_Zorv(*s->currentProfile);
    remove_Me();
    s->back_Pressed();
    return true;
  }
  if (event.target->name == "butt_no") {
    remove_Me();
    return true;
  }
  return false;
}

void select_popup_Release::release_Zorv(profile& slot) {
  auto& list = slot.zorvList;
  // Matches the same object, not equal contents; a creature that is not found changes nothing.
  if (auto it = std::find(list.begin(), list.end(), currentZorv); it != list.end()) list.erase(it);
  auto& party = slot.partyList;
  // The place is emptied, not erased, so the other party members keep their positions.
  if (auto it = std::find(party.begin(), party.end(), currentZorv); it != party.end()) *it = nullptr;
}
