/*
 * Wraps the level's own lost clip in a popup and ends the level when it is dismissed. init pauses
 * play, and remove_Me calls end_Level, with closed_ keeping a second call from ending the level
 * twice.
 */
#include "battle/popups/popups_Lost.h"

#include "battle/popups/level_popup_host.h"
#include "platform/log.h"

popups_Lost::popups_Lost(const std::shared_ptr<level_Popup_Host>& level, plat::ClipPtr clip)
    : popups(std::dynamic_pointer_cast<_obj>(level)), screenLevel(level), lostClip_(std::move(clip)) {}

void popups_Lost::init() {
  // The base init is not called, so the clip has to be attached here.
  gfx = lostClip_;
  if (gfx) add_child(gfx);
  else plat::log("popups_Lost: no lost clip was given");
  if (auto level = screenLevel.lock()) {
    level->hit_Play(true);
    level->hide_UI();
  }
}

bool popups_Lost::mouse_Down(const plat::PointerEvent& event) {
  if (!gfx || gfx->current_label() != "end") return true;
  auto* actual = gfx->child("actual");
  if (actual && child_Contains_Target(*actual, "butt_close", event)) remove_Me();
  return true;
}

void popups_Lost::remove_Me() {
  if (closed_) return;
  closed_ = true;
  popups::remove_Me();
  if (auto level = screenLevel.lock()) level->end_Level();
}
