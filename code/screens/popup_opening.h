#pragma once
// The menu popups' shared rule: presses count once the opening has reached its end label.
#include <string_view>

#include "platform/clip.h"

// True from the end label on. Art without that label would leave the popup impossible to
// close, so it counts as opened (with a log line naming `who`).
bool popup_Has_Opened(const plat::Clip& gfx, std::string_view who, std::string_view end_label = "end");
