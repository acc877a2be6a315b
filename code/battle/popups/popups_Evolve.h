#pragma once
// The evolution of a tower after a bought level. While the clip stands at "end_evolve" its
// inner clip `actual` runs the show: at "transforming" the picture flickers, 3 frames the
// old species and 3 the next; on reaching "almost_done_evolving" the tower evolves, once.
// Once `actual` is at "done_evolving" any press closes it; before, only
// `stop_evolving_butt` does, which cancels what has not happened yet. The level music is
// paused meanwhile; closing restarts it and goes on with the new-move check.
#include <memory>

#include "shell/popups.h"

class level_Popup_Host;
class zorv_Tower;

class popups_Evolve : public popups {
 public:
  static constexpr int FLICKER = 3;

  popups_Evolve(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv_Tower> tower);

  std::shared_ptr<zorv_Tower> currentZorv;
  std::weak_ptr<level_Popup_Host> screenLevel;
  // The species number the picture shows when it is not flickering.
  int currentNum = 0;
  int interval = 0;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;

  // The tower has evolved here.
  bool evolved() const { return evolved_; }

 private:
  void show_Picture(int num);
  bool evolved_ = false;
  bool closed_ = false;
};
