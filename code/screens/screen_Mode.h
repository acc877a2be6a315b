#pragma once
// The hub of a loaded slot: every activity of the slot starts here.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"

class profile;

class screen_Mode : public _obj {
 public:
  screen_Mode(std::shared_ptr<profile> currentProfile, const std::shared_ptr<_obj>& root);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<profile> currentProfile;

  void set_Up() override;
  // Only a press on a button clip itself counts, never on its caption or picture.
  bool mouse_Down(const plat::PointerEvent& event) override;
  // Back to the slot screen; the profile goes with the hub.
  void back_Pressed() override;
};
