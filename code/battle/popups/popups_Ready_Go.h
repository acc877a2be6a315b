#pragma once
// The countdown after the intro: its clip plays, and in the frame it reaches "end" the
// countdown closes and the level's play starts (wave script, play, music). Presses are
// swallowed.
#include <memory>

#include "shell/popups.h"

class level_Popup_Host;

class popups_Ready_Go : public popups {
 public:
  explicit popups_Ready_Go(const std::shared_ptr<level_Popup_Host>& level);

  std::weak_ptr<level_Popup_Host> screenLevel;

  plat::ClipPtr get_Graphic() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override { return true; }
  // The base removal, then start_Level(false), once.
  void remove_Me() override;

 private:
  bool closed_ = false;
};
