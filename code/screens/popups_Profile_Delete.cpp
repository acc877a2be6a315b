/*
 * Puts a yes or no question over the profile screen before a filled slot is reused; yes replaces
 * this popup with the name popup for the same slot.
 */
#include "screens/popups_Profile_Delete.h"

#include "platform/assets.h"
#include "screens/popup_opening.h"
#include "screens/popups_Profile_Choose_Name.h"
#include "screens/screen_Profile.h"

popups_Profile_Delete::popups_Profile_Delete(const std::shared_ptr<screen_Profile>& screen, int slot)
    : popups(screen), screen(screen), profileSpot(slot) {}

plat::ClipPtr popups_Profile_Delete::get_Graphic() { return plat::assets().make_clip("popup_Profile_Delete"); }

void popups_Profile_Delete::init() {
  popups::init();
  dim_Host_Art(screen, true);
}

void popups_Profile_Delete::remove_Me() {
  dim_Host_Art(screen, false);
  popups::remove_Me();
}

bool popups_Profile_Delete::mouse_Down(const plat::PointerEvent& event) {
  auto* actual = opened_Actual(gfx, "popups_Profile_Delete");
  if (!actual) return false;
  if (child_Contains_Target(*actual, "yes_butt", event)) {
    auto s = screen.lock();
    // This popup closes first because its remove_Me sets the art back to full brightness; run
    // after the name popup's init, it would undo that popup's dimming.
    remove_Me();
    if (s) s->add_Popup(make_popup<popups_Profile_Choose_Name>(s, profileSpot));
    return true;
  }
  if (child_Contains_Target(*actual, "no_butt", event)) {
    remove_Me();
    return true;
  }
  return false;
}
