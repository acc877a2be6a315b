#pragma once
// The root of the screen tree: starts the application, runs the frame loop, routes input to
// the one current screen, answers the root messages and switches screens and overlays.
#include <functional>
#include <memory>
#include <string>

#include "platform/text_field.h"
#include "platform/timer.h"
#include "shell/_obj.h"

// Builds the title screen for a root. The shell cannot name the menus (they sit above it),
// so whoever creates the root hands it the maker of the first screen.
using title_Factory = std::function<std::shared_ptr<_obj>(const std::shared_ptr<_obj>& root)>;

class main : public _obj {
 public:
  explicit main(title_Factory make_Title);
  ~main() override;

  std::shared_ptr<_obj> currentFocus;
  // The screen frozen beneath an overlay; none while no overlay is up.
  std::shared_ptr<_obj> backdrop;
  std::shared_ptr<plat::TextField> fps;
  int fpsTicks = 0;
  // Whether the pointer event being handled came from a touch screen.
  bool usingPhone = true;
  bool sawDisclamer = false;
  std::string sponsor;

  // The start-up, in its order; make_obj runs it once the root is a shared object.
  void set_Up() override;

  Answer send_Msg(const Msg& message) override;
  void back_Pressed() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  bool mouse_Up(const plat::PointerEvent& event) override;
  bool mouse_Move(const plat::PointerEvent& event) override;

  void set_Listeners();
  void set_Sound();
  void check_Keys(plat::KeyEvent& event);

  bool overlay_Up() const { return backdrop != nullptr; }

 private:
  bool change_Screen(const std::shared_ptr<_obj>& next);
  bool overlay_Screen(const std::shared_ptr<_obj>& overlay);
  bool remove_Overlay();

  title_Factory make_Title;
  std::shared_ptr<plat::Timer> fpsTimer;
  bool backdropWasFrozen = false;
};

// Creates the root on the stage and starts it: what a host calls once at start-up.
std::shared_ptr<main> create_main(title_Factory make_Title);
