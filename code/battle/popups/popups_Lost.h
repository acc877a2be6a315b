#pragma once
// The end of a lost level, around the lost clip the level passes in. It pauses the level and
// hides the HUD (the music plays on); once the clip stands at "end", a press within its
// `actual.butt_close` closes it and the level ends.
#include <memory>

#include "shell/popups.h"

class level_Popup_Host;

class popups_Lost : public popups {
 public:
  popups_Lost(const std::shared_ptr<level_Popup_Host>& level, plat::ClipPtr clip);

  std::weak_ptr<level_Popup_Host> screenLevel;

  // Shows the clip it was given, instead of asking get_Graphic.
  void init() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  // The base removal, then the level's end_Level(), once.
  void remove_Me() override;

 private:
  plat::ClipPtr lostClip_;
  bool closed_ = false;
};
