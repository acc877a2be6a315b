#pragma once
// The in-level menu, the player's only pause: it switches the music, the sound effects and
// the damage numbers and leads to the exit question. Opening it pauses the level, hides the
// HUD and pauses the music; both ways out resume all three.
#include <memory>

#include "shell/popups.h"

class level_Popup_Host;

class popups_Menu : public popups {
 public:
  explicit popups_Menu(const std::shared_ptr<level_Popup_Host>& level);

  std::weak_ptr<level_Popup_Host> screenLevel;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  // The first of its buttons that contains the pressed clip decides.
  bool mouse_Down(const plat::PointerEvent& event) override;

  // Each setting's "on" and "off" boxes to "checked" and "unchecked".
  void set_Sound_Setting();

 private:
  // Music, HUD and play back, then the menu closes.
  void leave();
};
