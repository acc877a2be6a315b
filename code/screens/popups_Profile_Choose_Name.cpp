/*
 * Takes the player name for one slot. Opening dims the profile screen and gives the name field the
 * keyboard focus; ok passes the typed text to check_Profile and goes on to the mode select, while
 * cancel just closes. Both exits run through remove_Me, which undoes the focus and the dimming.
 */
#include "screens/popups_Profile_Choose_Name.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "screens/popup_opening.h"
#include "screens/screen_Profile.h"

popups_Profile_Choose_Name::popups_Profile_Choose_Name(const std::shared_ptr<screen_Profile>& screen, int slot)
    : popups(screen), screen(screen), profileSpot(slot) {}

plat::ClipPtr popups_Profile_Choose_Name::get_Graphic() { return plat::assets().make_clip("popup_Choose_Name"); }

plat::TextField* popups_Profile_Choose_Name::name_Field() const {
  return gfx ? gfx->find_as<plat::TextField>("your_Name") : nullptr;
}

void popups_Profile_Choose_Name::init() {
  popups::init();
  dim_Host_Art(screen, true);
  // Typing goes to the name at once.
  if (auto* field = name_Field())
    plat::stage().set_focus(std::static_pointer_cast<plat::TextField>(field->ptr()));
  else
    plat::log("popups_Profile_Choose_Name: the art has no your_Name field");
}

void popups_Profile_Choose_Name::remove_Me() {
  // Focus is cleared only while this field still holds it, so focus that has moved elsewhere stays
  // put.
  if (auto* field = name_Field(); field && plat::stage().focus() == field) plat::stage().set_focus(nullptr);
  dim_Host_Art(screen, false);
  popups::remove_Me();
}

bool popups_Profile_Choose_Name::mouse_Down(const plat::PointerEvent& event) {
  auto* actual = opened_Actual(gfx, "popups_Profile_Choose_Name");
  if (!actual) return false;
  if (child_Contains_Target(*actual, "ok_butt", event)) {
    auto s = screen.lock();
    const auto* field = name_Field();
    const std::string typed = field ? field->text : std::string();
    // The order matters: the slot is written, the popup closes, and only then does the screen
    // change to the mode select.
    if (s) s->check_Profile(profileSpot, true, typed);
    remove_Me();
    if (s) s->go_To_Mode_Select();
    return true;
  }
  if (child_Contains_Target(*actual, "cancel_butt", event)) {
    remove_Me();
    return true;
  }
  return false;
}
