/*
 * Holds back popup presses until the opening animation has played far enough.
 */
#include "screens/popup_opening.h"

#include <string>

#include "platform/log.h"

bool popup_Has_Opened(const plat::Clip& gfx, std::string_view who, std::string_view end_label) {
  int end = gfx.frame_of_label(end_label);
  // Frame 0 stands for a label that was not found.
  if (end == 0) {
    plat::log(std::string(who) + ": the art has no label " + std::string(end_label));
    return true;
  }
  return gfx.current_frame() >= end;
}

// A null result covers both a popup still opening and unusable art; callers drop the press either
// way.
plat::Clip* opened_Actual(const plat::ClipPtr& gfx, std::string_view who) {
  if (!gfx || !popup_Has_Opened(*gfx, who)) return nullptr;
  auto* actual = gfx->child_as<plat::Clip>("actual");
  if (!actual) plat::log(std::string(who) + ": the art has no actual");
  return actual;
}
