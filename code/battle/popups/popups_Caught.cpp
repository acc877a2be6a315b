/*
 * Announces a capture and holds the level's follow-up until the player dismisses the notice. init
 * fills the art from the creature's record, and a press at the end of the clip leads through
 * remove_Me to caught_Closed.
 */
#include "battle/popups/popups_Caught.h"

#include <string>

#include "battle/field/zorv.h"
#include "battle/popups/level_popup_host.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/text_field.h"

popups_Caught::popups_Caught(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv> creature)
    : popups(std::dynamic_pointer_cast<_obj>(level)), screenLevel(level), capturedZorv(std::move(creature)) {}

plat::ClipPtr popups_Caught::get_Graphic() { return plat::assets().make_clip("focus_Caught"); }

void popups_Caught::init() {
  popups::init();
  auto* actual = gfx ? gfx->child("actual") : nullptr;
  const profile_zorv* record = capturedZorv ? capturedZorv->myProfile.get() : nullptr;
  if (!actual || !record) return;
  // A shiny creature numbered 25 shows frame "s25", a plain one "25".
  if (auto* picture = actual->child_as<plat::Clip>("gfx_zorv"))
    picture->goto_and_stop((record->shiny ? "s" : "") + std::to_string(record->num));
  if (auto* text = actual->child_as<plat::TextField>("whoCaught")) text->text = "You caught a " + record->name + "!";
}

bool popups_Caught::mouse_Down(const plat::PointerEvent&) {
  if (gfx && gfx->current_label() == "end") remove_Me();
  return true;
}

// closed_ is set before the base removal, so a nested call cannot notify the level twice; keep
// holds the popup alive while screenLevel is still needed.
void popups_Caught::remove_Me() {
  if (closed_) return;
  closed_ = true;
  auto keep = self();
  popups::remove_Me();
  if (auto level = screenLevel.lock()) level->caught_Closed();
}
