#pragma once
// SDL events to the stage: the mouse and the first finger as press, move and release in stage
// coordinates; Escape, Backspace (unless a text field is being typed in) and the platform's
// back button as the back key; typed text to the focused field, Tab and Shift+Tab through the
// form's fields, Ctrl+V and Ctrl+C with the clipboard; window focus as activate and
// deactivate. Each pointer event says whether a finger or the mouse made it. Moves are
// gathered and delivered once before the next other event or tick.
#include <cstdint>
#include <optional>

#include <SDL.h>

#include "host/window/letterbox.h"
#include "platform/geometry.h"

namespace host {

class InputMapper {
 public:
  enum class Outcome { none, leave };

  // The letterbox in window coordinates (points, as SDL reports the mouse) and the window's size.
  void set_view(const Letterbox& box, double window_w, double window_h) {
    box_ = box;
    window_w_ = window_w;
    window_h_ = window_h;
  }
  // `leave` when the window was closed or the back key's default (leaving) should run.
  Outcome handle(const SDL_Event& e);
  void flush_moves();
  bool active() const { return active_; }

 private:
  plat::Point stage_point(double wx, double wy) const { return box_.to_stage(wx, wy); }
  Outcome back();
  Letterbox box_;
  double window_w_ = 800, window_h_ = 480;
  std::optional<plat::Point> pending_move_;
  plat::Device move_device_ = plat::Device::mouse;
  std::optional<SDL_FingerID> finger_;
  bool active_ = true;
};

}  // namespace host
