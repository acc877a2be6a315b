/*
 * Sells stones through the pages of one clip, whose current label is the only record of what the
 * player is looking at. A press in the list moves the clip to a stone's page, and buy_Item reads
 * the stone back from that label. A purchase changes the shared profile and saves it at once.
 */
#include "screens/screen_zorvmart.h"

#include <string>

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "screens/numbered_name.h"
#include "shell/screen_factory.h"

screen_zorvmart::screen_zorvmart(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& parent)
    : _obj(parent), popup_enabled_Host("screen_zorvmart"), currentProfile(std::move(profile)) {
  name = "screen_zorvmart";
}

void screen_zorvmart::set_Up() {
  gfx_BG = plat::assets().make_clip("gfx_screen_zorvmart");
  gfx_BG->goto_and_stop("main");
  add_child(gfx_BG);
  reset_Items();
  show_Money();
}

// Frame k of a picture shows stone k. The loop starts at 2, so item_1 keeps the frame it is on.
void screen_zorvmart::reset_Items() {
  for (int k = 2; k <= STONES; ++k)
    if (auto* picture = gfx_BG->child_as<plat::Clip>("item_" + std::to_string(k))) picture->goto_and_stop(k);
}

void screen_zorvmart::show_Money() {
  if (auto* t = gfx_BG->child_as<plat::TextField>("your_money"))
    t->text = "You have: $" + std::to_string(currentProfile->money);
}

bool screen_zorvmart::mouse_Down(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Down(event);
  // A press on nothing, or on something that is not a clip, ends here.
  if (!dynamic_cast<const plat::Clip*>(event.target.get())) return false;
  auto pressed = [&](const std::string& control) { return child_Contains_Target(*gfx_BG, control, event); };
  if (pressed("back_butt")) {
    // Back takes two steps: any other page returns to the list, and only the list leaves the shop.
    if (gfx_BG->current_label() == "main") {
      back_Pressed();
    } else {
      gfx_BG->goto_and_stop("main");
      reset_Items();
    }
    return true;
  }
  for (int k = 1; k <= STONES; ++k) {
    if (!pressed("item_" + std::to_string(k) + "_butt")) continue;
    gfx_BG->goto_and_stop("item_" + std::to_string(k));
    return true;
  }
  if (pressed("buy_butt")) {
    buy_Item();
    return true;
  }
  return false;
}

void screen_zorvmart::buy_Item() {
  // The stone is the one its page names; a page that names none sells nothing.
  const std::string page = gfx_BG->current_label();
  // Depends on the labels mouse_Down goes to: on "item_3" the stone is 3.
  const int stone = numbered_Name(page, "item");
  if (stone < 1 || stone > STONES) {
    plat::log("screen_zorvmart: the page '" + page + "' sells no stone; nothing bought");
    return;
  }
  // The exact price is enough: 10000 buys and leaves 0, while 9999 goes to the refusal page with
  // nothing changed.
  if (currentProfile->money < STONE_PRICE) {
    gfx_BG->goto_and_stop("no_money");
    return;
  }
  currentProfile->money -= STONE_PRICE;
  plat::log("Bought item " + std::to_string(stone));
  currentProfile->inventory.push_back(stone);
  // Saved after both changes, so the stored slot holds the payment and the stone together. Buying
  // the same stone twice adds two entries.
  currentProfile->save_Profile();
  gfx_BG->goto_and_stop("buy");
  show_Money();
}

// If the factory returns nothing, no message is sent and the shop stays open.
void screen_zorvmart::back_Pressed() {
  if (auto hub = screen_factory::make("screen_Mode", currentProfile, parent_Obj()))
    send_Msg(Msg("change_Screen", hub));
}

