#pragma once
// Asks before a creature leaves the collection for good; yes saves and goes back to the
// party screen.
#include <memory>

#include "data/profile.h"
#include "screens/select_popup.h"

class select_popup_Release : public select_popup {
 public:
  select_popup_Release(const std::shared_ptr<screen_Zorv_Check_New>& screen, std::shared_ptr<profile_zorv> zorv)
      : select_popup(screen), currentZorv(std::move(zorv)) {
    name = "select_popup_Release";
  }

  std::shared_ptr<profile_zorv> currentZorv;

  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  // Takes the creature's first collection entry and its first party slot.
  void release_Zorv(profile& slot);
};
