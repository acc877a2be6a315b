/*
 * Turns SDL events into calls on the stage and tells the caller whether to leave. Motion is only
 * remembered, a newer place replacing the older, and is flushed before a press, release, key or
 * typed text is passed on, so the stage sees the pointer arrive before it acts. The finger that
 * went down first owns the pointer until it lifts. Positions are converted with the view in force
 * when the event is handled, so set_view has to follow each change of window size.
 */
#include "host/window/input.h"

#include "platform/clipboard.h"
#include "platform/stage.h"

namespace host {

void InputMapper::flush_moves() {
  if (!pending_move_) return;
  plat::Point p = *pending_move_;
  // Cleared before the stage is called, so a flush made from inside that call finds nothing to
  // deliver twice.
  pending_move_.reset();
  plat::stage().move(p, move_device_);
}

// The stage's answer decides: true from its key call becomes leave, false keeps the window open.
InputMapper::Outcome InputMapper::back() {
  flush_moves();
  return plat::stage().key(plat::Key::back) ? Outcome::leave : Outcome::none;
}

InputMapper::Outcome InputMapper::handle(const SDL_Event& e) {
  auto& stage = plat::stage();
  switch (e.type) {
    case SDL_MOUSEMOTION:
      // Touches arrive as finger events; SDL's mouse copies of them would come twice.
      if (e.motion.which != SDL_TOUCH_MOUSEID) {
        pending_move_ = stage_point(e.motion.x, e.motion.y);
        move_device_ = plat::Device::mouse;
      }
      return Outcome::none;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return Outcome::none;
      flush_moves();
      plat::Point p = stage_point(e.button.x, e.button.y);
      if (e.type == SDL_MOUSEBUTTONDOWN)
        stage.press(p, plat::Device::mouse);
      else
        stage.release(p, plat::Device::mouse);
      return Outcome::none;
    }
    case SDL_FINGERDOWN:
      if (finger_) return Outcome::none;  // one pointer: later fingers are ignored
      finger_ = e.tfinger.fingerId;
      flush_moves();
      // SDL gives finger places as fractions of the window, unlike the mouse. In a 1600 x 960
      // window, 0.5 becomes 800, which the letterbox at scale 2 maps to stage x 400.
      stage.press(stage_point(e.tfinger.x * window_w_, e.tfinger.y * window_h_), plat::Device::touch);
      return Outcome::none;
    case SDL_FINGERMOTION:
      if (finger_ && *finger_ == e.tfinger.fingerId) {
        pending_move_ = stage_point(e.tfinger.x * window_w_, e.tfinger.y * window_h_);
        move_device_ = plat::Device::touch;
      }
      return Outcome::none;
    case SDL_FINGERUP:
      if (!finger_ || *finger_ != e.tfinger.fingerId) return Outcome::none;
      // Frees the pointer for the next finger that goes down; one already resting on the screen
      // does not take over.
      finger_.reset();
      flush_moves();
      stage.release(stage_point(e.tfinger.x * window_w_, e.tfinger.y * window_h_), plat::Device::touch);
      return Outcome::none;
    case SDL_KEYDOWN: {
      SDL_Keycode sym = e.key.keysym.sym;
      // A focused field that does not take input counts as not typing, so Backspace then acts as
      // the back key.
      plat::TextField* typing = stage.focus() && stage.focus()->input ? stage.focus() : nullptr;
      // Tested before the repeat check below, so holding Backspace goes on deleting, and before
      // the back key, which would otherwise take it.
      if (sym == SDLK_BACKSPACE && typing) {
        flush_moves();
        stage.type_backspace();
        return Outcome::none;
      }
      const bool ctrl = (e.key.keysym.mod & KMOD_CTRL) != 0;
      // With no form fields Tab falls through and reaches the stage as an ordinary key.
      if (sym == SDLK_TAB && !stage.form_fields().empty()) {
        flush_moves();
        stage.focus_next((e.key.keysym.mod & KMOD_SHIFT) != 0);
        return Outcome::none;
      }
      if (typing && ctrl && sym == SDLK_v) {
        flush_moves();
        stage.paste(plat::clipboard().text());
        return Outcome::none;
      }
      if (typing && ctrl && sym == SDLK_c) {
        // A password never leaves its field.
        if (auto text = stage.copy_text()) plat::clipboard().set_text(*text);
        return Outcome::none;
      }
      // A held key repeats; the back key acts once per press.
      if (e.key.repeat) return Outcome::none;
      if (sym == SDLK_ESCAPE || sym == SDLK_BACKSPACE || sym == SDLK_AC_BACK) return back();
      flush_moves();
      bool enter = sym == SDLK_RETURN || sym == SDLK_KP_ENTER;
      stage.key(enter ? plat::Key::enter : plat::Key::other, static_cast<int>(sym));
      return Outcome::none;
    }
    case SDL_TEXTINPUT:
      flush_moves();
      stage.type_text(e.text.text);
      return Outcome::none;
    case SDL_WINDOWEVENT:
      // Losing focus and entering the background can both report one change; active_ lets only the
      // first through, so the stage gets one deactivate and later one activate.
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !active_) {
        active_ = true;
        stage.activate();
      } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && active_) {
        active_ = false;
        stage.deactivate();
      } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
        return Outcome::leave;
      }
      return Outcome::none;
    case SDL_APP_WILLENTERBACKGROUND:
      if (active_) {
        active_ = false;
        stage.deactivate();
      }
      return Outcome::none;
    case SDL_APP_DIDENTERFOREGROUND:
      if (!active_) {
        active_ = true;
        stage.activate();
      }
      return Outcome::none;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      return Outcome::leave;
    default:
      return Outcome::none;
  }
}

}  // namespace host
