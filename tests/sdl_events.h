#pragma once
// SDL events made by hand and fed through the window host's own translation, so that tests
// press, type and drag as a player at a window does.
#include <SDL.h>

#include <cmath>
#include <string_view>

#include "host/window/input.h"
#include "host/window/letterbox.h"
#include "platform/display_object.h"
#include "platform/stage.h"

namespace sdl_events {

inline SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

inline SDL_Event motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

inline SDL_Event key(SDL_Keycode sym, bool repeat = false, Uint16 mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

inline SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

inline SDL_Event typed(std::string_view text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  const size_t n = std::min(text.size(), sizeof(e.text.text) - 1);
  text.copy(e.text.text, n);
  return e;
}

// A window of the stage's own size (one window point per stage unit) with a mouse and a
// touch screen.
class Window {
 public:
  Window() { input_.set_view(host::Letterbox::fit(plat::Stage::width, plat::Stage::height), 800, 480); }
  host::InputMapper& input() { return input_; }
  host::InputMapper::Outcome feed(const SDL_Event& e) {
    auto out = input_.handle(e);
    input_.flush_moves();
    return out;
  }
  void click(plat::Point p) {
    const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
    feed(motion(x, y));
    feed(mouse_button(SDL_MOUSEBUTTONDOWN, x, y));
    feed(mouse_button(SDL_MOUSEBUTTONUP, x, y));
  }
  // A click in the middle of what the object covers on the stage.
  void click_on(const plat::DisplayObject& obj) {
    const plat::Rect r = obj.stage_bounds();
    click({r.x + r.w / 2, r.y + r.h / 2});
  }
  void mouse_down(plat::Point p) { feed(mouse_button(SDL_MOUSEBUTTONDOWN, ix(p.x), ix(p.y))); }
  void mouse_to(plat::Point p) { feed(motion(ix(p.x), ix(p.y))); }
  void mouse_up(plat::Point p) { feed(mouse_button(SDL_MOUSEBUTTONUP, ix(p.x), ix(p.y))); }
  void finger_down(plat::Point p) { feed(finger(SDL_FINGERDOWN, 1, fx(p.x), fy(p.y))); }
  void finger_to(plat::Point p) { feed(finger(SDL_FINGERMOTION, 1, fx(p.x), fy(p.y))); }
  void finger_up(plat::Point p) { feed(finger(SDL_FINGERUP, 1, fx(p.x), fy(p.y))); }
  // Text as the keyboard sends it: one text event per character.
  void type(std::string_view text) {
    for (size_t i = 0; i < text.size();) {
      size_t len = 1;
      const auto c = static_cast<unsigned char>(text[i]);
      if (c >= 0xf0) len = 4; else if (c >= 0xe0) len = 3; else if (c >= 0xc0) len = 2;
      feed(typed(text.substr(i, len)));
      i += len;
    }
  }
  void press_key(SDL_Keycode sym, Uint16 mod = KMOD_NONE) { feed(key(sym, false, mod)); }
  void tab(bool shift = false) { press_key(SDLK_TAB, shift ? KMOD_LSHIFT : KMOD_NONE); }

 private:
  static int ix(double v) { return static_cast<int>(std::lround(v)); }
  static float fx(double v) { return static_cast<float>(v / plat::Stage::width); }
  static float fy(double v) { return static_cast<float>(v / plat::Stage::height); }
  host::InputMapper input_;
};

}  // namespace sdl_events
