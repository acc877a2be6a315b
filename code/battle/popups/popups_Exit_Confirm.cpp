/*
 * Asks for confirmation before the level is left, with the level held still meanwhile. init pauses
 * it and mouse_Down either ends it or reverses each step of init.
 */
#include "battle/popups/popups_Exit_Confirm.h"

#include "battle/popups/level_popup_host.h"
#include "platform/assets.h"

popups_Exit_Confirm::popups_Exit_Confirm(const std::shared_ptr<level_Popup_Host>& level)
    : popups(std::dynamic_pointer_cast<_obj>(level)), screenLevel(level) {}

plat::ClipPtr popups_Exit_Confirm::get_Graphic() { return plat::assets().make_clip("popup_Exit_Level"); }

void popups_Exit_Confirm::init() {
  popups::init();
  if (auto level = screenLevel.lock()) {
    level->hit_Play(true);
    level->hide_UI();
    level->pause_Level_Music();
  }
}

bool popups_Exit_Confirm::mouse_Down(const plat::PointerEvent& event) {
  auto* pressed = dynamic_cast<plat::Clip*>(event.target.get());
  if (!pressed) return true;
  // Held: both answers drop this popup from the level.
  auto keep = self();
  auto level = screenLevel.lock();
  if (pressed->name == "butt_yes") {
    remove_Me();
    if (level) level->end_Level();
  } else if (pressed->name == "butt_no") {
    if (level) {
      level->resume_Level_Music();
      level->show_UI();
      // Flips rather than sets, so it resumes play only because init left the level paused.
      level->hit_Play();
    }
    remove_Me();
  }
  return true;
}
