#pragma once
// The evolution: the picture flickers between the old and the next species while the art is
// "transforming", the creature evolves once on "almost_done_evolving", and a press closes it
// after "done_evolving" (before that only the stop button does, cancelling what has not
// happened yet). Closing goes on with the new-move check.
#include <memory>

#include "data/profile_zorv.h"
#include "screens/select_popup.h"

class select_popup_Evolve : public select_popup {
 public:
  static constexpr int FLICKER = 3;

  select_popup_Evolve(const std::shared_ptr<screen_Zorv_Check_New>& screen, std::shared_ptr<profile_zorv> zorv)
      : select_popup(screen), currentZorv(std::move(zorv)) {
    name = "select_popup_Evolve";
  }

  std::shared_ptr<profile_zorv> currentZorv;
  int currentNum = 0;
  int interval = 0;
  bool evolved = false;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;

 private:
  void show_Picture();
};
