/*
 * Keeps one current screen and passes it the stage's frames, pointer events and keys. create_main
 * puts the root on the stage and then runs set_Up, which hooks the listeners, loads the sound
 * settings and builds the title screen. Screens talk back through send_Msg, which answers queries
 * and leads to the three switching methods. Those share currentFocus and backdrop: a set backdrop
 * means an overlay is up, and until remove_Overlay clears it, both change_Screen and
 * overlay_Screen refuse.
 */
#include "shell/main.h"

#include "edition.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "shell/audio_control.h"
#include "shell/store_notice.h"

main::main(title_Factory make_Title) : _obj(nullptr, plat::assets().def("main")), make_Title(std::move(make_Title)) {
  sponsor = zv_build_edition();
}

main::~main() = default;

// Cannot be part of the constructor: self() is handed to the listeners and the title factory, and
// needs the root to be owned by a shared pointer.
void main::set_Up() {
  if (auto* text = child_as<plat::TextField>("fps")) fps = std::static_pointer_cast<plat::TextField>(text->ptr());
  if (!fps) {
    plat::log("main: the root's art has no fps text; using a bare one");
    fps = std::make_shared<plat::TextField>();
    fps->name = "fps";
    add_child(fps);
  }

  fpsTimer = plat::Timer::create(1000, 0);
  // run() adds one per frame and the tick shows and zeroes the count, so 30 frames between two
  // ticks read "FPS: 30".
  fpsTimer->on_tick = [this] {
    fps->text = "FPS: " + std::to_string(fpsTicks);
    fpsTicks = 0;
  };
  fpsTimer->start();

  // Only hidden: the timer goes on updating the text, so it is current if something shows it.
  fps->visible = false;

  set_Listeners();
  set_Sound();

  std::shared_ptr<_obj> title = make_Title ? make_Title(self()) : nullptr;
  // Set after the factory has run, so a title that asks for it while being built is told false,
  // and true later.
  sawDisclamer = true;
  if (!title) {
    plat::log_fatal("main: no title screen was made");
    return;
  }
  currentFocus = title;
  // Index 0 puts the title beneath the children already there, such as the fps text.
  add_child_at(title, 0);
}

void main::set_Listeners() {
  plat::Stage& stage = plat::stage();
  stage.set_keep_awake(true);
  // The stage's callbacks hold the root weakly: they do not keep it alive, and do nothing once it
  // has gone.
  std::weak_ptr<main> me = std::static_pointer_cast<main>(self());
  stage.on_deactivate = [] { plat::stage().set_keep_awake(false); };
  stage.on_activate = [] { plat::stage().set_keep_awake(true); };
  stage.on_press = [me](const plat::PointerEvent& e) {
    if (auto m = me.lock()) m->mouse_Down(e);
  };
  stage.on_release = [me](const plat::PointerEvent& e) {
    if (auto m = me.lock()) m->mouse_Up(e);
  };
  stage.on_move = [me](const plat::PointerEvent& e) {
    if (auto m = me.lock()) m->mouse_Move(e);
  };
  stage.on_frame = [me] {
    if (auto m = me.lock()) m->run();
  };
  stage.on_key = [me](plat::KeyEvent& e) {
    if (auto m = me.lock()) m->check_Keys(e);
  };
}

void main::set_Sound() { audio_control::load_Settings(); }

bool main::run() {
  ++fpsTicks;
  store_notice::show_On(*this);
  // Hold the screen: its own frame may replace it.
  auto focus = currentFocus;
  return focus && focus->run();
}

bool main::mouse_Down(const plat::PointerEvent& event) {
  // A finger would hide what it drags, so dragged things are lifted above it; a mouse
  // pointer's tip hides nothing.
  usingPhone = event.device == plat::Device::touch;
  auto focus = currentFocus;
  return focus && focus->mouse_Down(event);
}

bool main::mouse_Up(const plat::PointerEvent& event) {
  // Updated before the screen sees the event, so a handler that asks for "usingPhone" gets the
  // device of this very event.
  usingPhone = event.device == plat::Device::touch;
  auto focus = currentFocus;
  return focus && focus->mouse_Up(event);
}

bool main::mouse_Move(const plat::PointerEvent& event) {
  usingPhone = event.device == plat::Device::touch;
  auto focus = currentFocus;
  return focus && focus->mouse_Move(event);
}

void main::back_Pressed() {
  if (auto focus = currentFocus) focus->back_Pressed();
}

void main::check_Keys(plat::KeyEvent& event) {
  if (event.key == plat::Key::back) {
    // Leaving the application is the title screen's "exit", never the key's own doing.
    event.prevent_default();
    back_Pressed();
    // The back key ends here; the screen gets back_Pressed for it and no key_Up.
    return;
  }
  if (auto focus = currentFocus) focus->key_Up(event);
}

// Queries answer with the field and switches with whether they succeeded; "exit", an unknown name
// or a switch without a screen gives an empty Answer.
Answer main::send_Msg(const Msg& message) {
  if (message.form() == Msg::Form::other) return {};
  std::string_view name = message.name();
  if (name == "exit") {
    plat::stage().request_exit();
    return {};
  }
  if (name == "usingPhone") return usingPhone;
  if (name == "sawDisclamer") return sawDisclamer;
  if (name == "sponsor") return sponsor;
  if (name == "change_Screen" || name == "overlay_Screen") {
    auto screen = message.arg().as_object<_obj>();
    if (!screen) {
      plat::log("main: " + message.describe() + " carries no screen; ignored");
      return {};
    }
    return name == "change_Screen" ? change_Screen(screen) : overlay_Screen(screen);
  }
  if (name == "remove_Overlay") return remove_Overlay();
  return {};
}

bool main::change_Screen(const std::shared_ptr<_obj>& next) {
  // Switching now would take off just the overlay and leave its backdrop frozen on the display, so
  // remove_Overlay has to come first.
  if (overlay_Up()) {
    plat::log("main: change_Screen refused while an overlay is up");
    return false;
  }
  // Asking for the screen already shown counts as success, without taking it off and adding it
  // again.
  if (next == currentFocus) return true;
  if (auto old = currentFocus) {
    // The sender is usually the old screen, still inside its own handler.
    plat::keep_alive(old);
    old->remove_from_parent();
  }
  currentFocus = next;
  add_child_at(next, 0);
  return true;
}

bool main::overlay_Screen(const std::shared_ptr<_obj>& overlay) {
  if (overlay_Up()) {
    plat::log("main: overlay_Screen refused, an overlay is already up");
    return false;
  }
  // A screen laid over itself would become its own frozen backdrop.
  if (!currentFocus || overlay == currentFocus) {
    plat::log("main: overlay_Screen needs a current screen beneath a different overlay");
    return false;
  }
  backdrop = currentFocus;
  // Remembered so that a screen that was already frozen before the overlay came stays frozen after
  // it goes.
  backdropWasFrozen = backdrop->frozen;
  backdrop->frozen = true;
  currentFocus = overlay;
  int at = index_of(backdrop.get());
  // Directly above the backdrop and still beneath what lies over it: a backdrop at 0 puts the
  // overlay at 1. A backdrop that is not among the children gives a negative index, and the
  // overlay goes to 0.
  add_child_at(overlay, at < 0 ? 0 : static_cast<size_t>(at) + 1);
  return true;
}

bool main::remove_Overlay() {
  if (!overlay_Up()) {
    plat::log("main: remove_Overlay with no overlay up; ignored");
    return false;
  }
  auto overlay = currentFocus;
  plat::keep_alive(overlay);
  overlay->remove_from_parent();
  currentFocus = backdrop;
  currentFocus->frozen = backdropWasFrozen;
  // Cleared last, since currentFocus and its frozen state are restored through it; from here on
  // overlay_Up() is false.
  backdrop.reset();
  return true;
}

std::shared_ptr<main> create_main(title_Factory make_Title) {
  auto root = std::make_shared<main>(std::move(make_Title));
  plat::stage().root().add_child(root);
  root->set_Up();
  return root;
}
