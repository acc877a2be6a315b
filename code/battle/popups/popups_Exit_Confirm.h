#pragma once
// The question whether to leave the level. Opening it pauses the level, hides the HUD and
// pauses the music; "butt_yes" ends the level, "butt_no" resumes the music, the HUD and play.
#include <memory>

#include "shell/popups.h"

class level_Popup_Host;

class popups_Exit_Confirm : public popups {
 public:
  explicit popups_Exit_Confirm(const std::shared_ptr<level_Popup_Host>& level);

  std::weak_ptr<level_Popup_Host> screenLevel;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  // Decided by the pressed clip's own name.
  bool mouse_Down(const plat::PointerEvent& event) override;
};
