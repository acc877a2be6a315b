#pragma once
// The notice after a capture: the caught creature's picture and "You caught a <name>!".
// Presses do nothing until the clip stands at "end"; after that any press closes it, and the
// level redraws its blocks, drops the ball, shows the HUD and plays again.
#include <memory>

#include "shell/popups.h"

class level_Popup_Host;
class zorv;

class popups_Caught : public popups {
 public:
  // The creature is already off the field.
  popups_Caught(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv> creature);

  std::weak_ptr<level_Popup_Host> screenLevel;
  std::shared_ptr<zorv> capturedZorv;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  // The base removal, then the level's follow-up, once.
  void remove_Me() override;

 private:
  bool closed_ = false;
};
