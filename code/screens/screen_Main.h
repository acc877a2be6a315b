#pragma once
// The title screen: the first screen of every run, and the one the options come back to.
#include <memory>
#include <string>
#include <string_view>

#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/logo_clips.h"

class screen_Main : public _obj {
 public:
  explicit screen_Main(const std::shared_ptr<_obj>& root);
  // The root's title maker.
  static std::shared_ptr<_obj> make(const std::shared_ptr<_obj>& root);
  // Which title art a title screen shows.
  static const char* art_For(bool sawDisclamer, std::string_view edition);

  plat::ClipPtr gfx_BG;
  bool sawDisclamer = true;
  std::string sponsor;
  // Set once the sponsor intro has been started.
  bool clearedAudio = false;

  void set_Up() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  bool mouse_Up(const plat::PointerEvent& event) override;
  void back_Pressed() override;

 private:
  void start_Sponsor_Intro();
  logo_Clips logos;
};
