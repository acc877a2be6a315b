/*
 * Runs a two-page dialog over the options screen. Yes on the first page deletes through the host
 * and moves on to frame 2; on the page labelled confirm only ok counts, and it closes the popup.
 * Opening dims the host's art, and remove_Me brings it back before the base class takes the popup
 * away.
 */
#include "screens/popups_Delete_Data_Confirmation.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "screens/popup_opening.h"
#include "screens/screen_Options.h"

popups_Delete_Data_Confirmation::popups_Delete_Data_Confirmation(const std::shared_ptr<screen_Options>& screen)
    : popups(screen), screen(screen) {}

plat::ClipPtr popups_Delete_Data_Confirmation::get_Graphic() { return plat::assets().make_clip("popup_Delete_Data"); }

void popups_Delete_Data_Confirmation::init() {
  popups::init();
  // The question page first, even if the art would play on by itself.
  if (auto* actual = gfx->child_as<plat::Clip>("actual"))
    actual->goto_and_stop(1);
  else
    plat::log("popups_Delete_Data_Confirmation: the art has no actual");
  dim_Host_Art(screen, true);
}

void popups_Delete_Data_Confirmation::remove_Me() {
  dim_Host_Art(screen, false);
  popups::remove_Me();
}

bool popups_Delete_Data_Confirmation::mouse_Down(const plat::PointerEvent& event) {
  auto* actual = opened_Actual(gfx, "popups_Delete_Data_Confirmation");
  if (!actual) return false;
  auto pressed = [&](const char* button) { return child_Contains_Target(*actual, button, event); };
  // The label decides which buttons count, so a second yes cannot delete again once the confirm
  // page is showing.
  if (actual->current_label() == "confirm") {
    if (!pressed("ok_butt")) return false;
    remove_Me();
    return true;
  }
  if (pressed("yes_butt")) {
    if (auto s = screen.lock()) s->delete_Data();
    actual->goto_and_stop(2);
    return true;
  }
  if (pressed("no_butt")) {
    remove_Me();
    return true;
  }
  return false;
}
