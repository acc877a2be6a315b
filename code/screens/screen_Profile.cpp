/*
 * Shows the save slots as cards and turns a press into a loaded profile. fill_Cards reads each
 * slot object from the store and records in filled which ones hold a game; mouse_Down relies on
 * that record to choose between loading, naming a new game and asking about deletion.
 * check_Profile makes the profile, after writing a fresh slot if asked, and keeps it in myProfile.
 * go_To_Mode_Select needs that profile, so check_Profile has to succeed first.
 */
#include "screens/screen_Profile.h"

#include <string>

#include "data/live_profile.h"
#include "data/profile.h"
#include "data/slot_strings.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/text_field.h"
#include "screens/open_screen.h"
#include "screens/player_name.h"
#include "screens/popups_Profile_Choose_Name.h"
#include "screens/popups_Profile_Delete.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Profile_Menu.h"
#include "screens/screen_Tutorial.h"

namespace {

std::string card_name(int slot) { return "profile_" + std::to_string(slot); }

void set_text(plat::Clip& card, const char* field, const std::string& text) {
  if (auto* t = card.child_as<plat::TextField>(field))
    t->text = text;
  else
    plat::log(std::string("screen_Profile: a card has no text field ") + field);
}

}  // namespace

screen_Profile::screen_Profile(const std::shared_ptr<_obj>& root) : _obj(root), popup_enabled_Host("screen_Profile") {}

void screen_Profile::set_Up() {
  gfx_BG = plat::assets().make_clip("gfx_screen_profile");
  add_child(gfx_BG);
  fill_Cards();
}

void screen_Profile::fill_Cards() {
  for (int n = 1; n <= SLOTS; ++n) {
    // Starts as empty, so a missing card or a slot that holds no object cannot keep an old true
    // from an earlier fill.
    filled[n - 1] = false;
    auto* card = gfx_BG->child_as<plat::Clip>(card_name(n));
    if (!card) {
      plat::log("screen_Profile: the art has no card " + card_name(n));
      continue;
    }
    // Slot objects come from old saves and imports: only an object fills a card.
    const plat::Value slot = plat::store().get(slot_string::object_key(n));
    if (!slot.is_object()) {
      if (!slot.is_none())
        plat::log("screen_Profile: slot " + std::to_string(n) + " holds a " +
                  std::string(plat::kind_name(slot.kind())) + ", shown as empty");
      card->goto_and_stop(1);
      continue;
    }
    filled[n - 1] = true;
    // Frame 1 is the empty card and frame 2 the filled one, whose fields are set below.
    card->goto_and_stop(2);
    set_text(*card, "profile_name", player_name::clean(slot_string::to_text(slot["name"])));
    set_text(*card, "caught", "Zorvel: " + std::to_string(slot_string::to_int(slot["hmp"])));
    set_text(*card, "badges", "Badges: " + std::to_string(slot_string::to_int(slot["badges"])));
    if (auto* bg = card->child_as<plat::Clip>("profile_bg")) {
      const int ver = slot_string::to_int(slot["ver"]);
      // Only the two editions have a picture; a slot before the tutorial shows none.
      bg->visible = ver == profile::OSTREL_VERSION || ver == profile::MARISK_VERSION;
      if (bg->visible) bg->goto_and_stop(ver);
    } else {
      plat::log("screen_Profile: a card has no profile_bg");
    }
  }
}

bool screen_Profile::mouse_Down(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Down(event);
  if (!std::dynamic_pointer_cast<plat::Clip>(event.target)) return false;
  if (child_Contains_Target(*gfx_BG, "back_butt", event)) {
    back_Pressed();
    return true;
  }
  for (int n = 1; n <= SLOTS; ++n) {
    const std::string name = card_name(n);
    if (!child_Contains_Target(*gfx_BG, name, event)) continue;
    auto* card = gfx_BG->child(name);
    auto me = std::static_pointer_cast<screen_Profile>(self());
    // The press must land on the new-game button itself; a press elsewhere on the card means
    // loading. On a filled slot the button leads to the delete popup, on an empty one to the popup
    // for the name.
    if (auto* new_game = card->child("new_game_butt"); new_game && new_game == event.target.get()) {
      if (card_Filled(n))
        add_Popup(make_popup<popups_Profile_Delete>(me, n));
      else
        add_Popup(make_popup<popups_Profile_Choose_Name>(me, n));
      return true;
    }
    // An empty card can only be used through its new-game button.
    if (!card_Filled(n)) return false;
    if (!check_Profile(n, false)) return false;
    go_To_Mode_Select();
    return true;
  }
  return false;
}

void screen_Profile::back_Pressed() {
  // The popup goes with the screen; typing must not go on into its name field.
  if (auto* focus = plat::stage().focus(); focus && contains(focus)) plat::stage().set_focus(nullptr);
  auto root = parent_Obj();
  change_To(*this, root ? make_obj<screen_Profile_Menu>(root) : nullptr, "screen_Profile");
}

// The root and the slot range are checked before anything is written, so a refused call leaves the
// store as it was. A fresh slot is written before the profile is made, since the profile is given
// only the slot number.
std::shared_ptr<profile> screen_Profile::check_Profile(int slot, bool newGame, const std::string& name) {
  auto root = parent_Obj();
  if (!root || slot < 1 || slot > SLOTS) {
    plat::log("screen_Profile: slot " + std::to_string(slot) + " cannot be loaded here");
    return nullptr;
  }
  if (newGame) {
    const std::string clean = player_name::clean(name);
    if (clean != name) plat::log("screen_Profile: the name was cleaned of '|', control characters or excess length");
    plat::Store& store = plat::store();
    store.set(slot_string::object_key(slot), plat::Value::object({{"hmp", 0}, {"name", clean}}));
    // The name and seven zeros, parted by '|', as in "Idrel|0|0|0|0|0|0|0". A '|' inside the name
    // would shift the fields after it, so the cleaned name is used here.
    store.set(slot_string::string_key(slot), clean + "|0|0|0|0|0|0|0");
    // A failed flush is only logged; the profile is still made and play goes on.
    if (!store.flush()) plat::log("screen_Profile: the fresh slot " + std::to_string(slot) + " is not saved yet");
  }
  myProfile = make_obj<profile>(root, slot);
  // A late online grant for this slot lands on this copy from now on.
  mark_Live_Profile(myProfile);
  return myProfile;
}

void screen_Profile::go_To_Mode_Select() {
  auto root = parent_Obj();
  if (!myProfile || !root) {
    plat::log("screen_Profile: no loaded profile to go on with");
    return;
  }
  std::shared_ptr<_obj> next;
  // The collection alone decides, not the edition. A game left before the tutorial has given its
  // starter has no creature yet, so it begins the tutorial again.
  if (!myProfile->zorvList.empty())
    next = make_obj<screen_Mode>(myProfile, root);
  else
    next = make_obj<screen_Tutorial>(myProfile, root);
  change_To(*this, next, "screen_Profile");
}

