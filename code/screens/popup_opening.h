#pragma once
// The menu popups' shared rules: presses count once the opening has reached its end label,
// the buttons sit in the clip's child `actual`, and the host's art is dimmed meanwhile.
#include <memory>
#include <string_view>

#include "platform/clip.h"

// True from the end label on. Art without that label would leave the popup impossible to
// close, so it counts as opened (with a log line naming `who`).
bool popup_Has_Opened(const plat::Clip& gfx, std::string_view who, std::string_view end_label = "end");

// The popup's `actual` once it has opened; none before that, or (with a log line naming
// `who`) when the art has none.
plat::Clip* opened_Actual(const plat::ClipPtr& gfx, std::string_view who);

inline constexpr double MENU_POPUP_DIM = 0.4;

// Dims the host's art while its popup is open, and brings it back.
template <class Host>
void dim_Host_Art(const std::weak_ptr<Host>& host, bool dimmed) {
  if (auto s = host.lock(); s && s->gfx_BG) s->gfx_BG->alpha = dimmed ? MENU_POPUP_DIM : 1.0;
}
