/*
 * Shows the countdown clip and checks it in run; at its "end" label the popup closes and hands
 * over to the level.
 */
#include "battle/popups/popups_Ready_Go.h"

#include "battle/popups/level_popup_host.h"
#include "platform/assets.h"

popups_Ready_Go::popups_Ready_Go(const std::shared_ptr<level_Popup_Host>& level)
    : popups(std::dynamic_pointer_cast<_obj>(level)), screenLevel(level) {}

plat::ClipPtr popups_Ready_Go::get_Graphic() {
  auto clip = plat::assets().make_clip("ready_go");
  clip->x = 400;
  clip->y = 145;
  return clip;
}

bool popups_Ready_Go::run() {
  if (gfx && gfx->current_label() == "end") remove_Me();
  return true;
}

void popups_Ready_Go::remove_Me() {
  // Guards start_Level: a second removal must not start play again.
  if (closed_) return;
  closed_ = true;
  popups::remove_Me();
  if (auto level = screenLevel.lock()) level->start_Level(false);
}
