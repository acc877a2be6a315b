#pragma once
// The profile menu: the way from the title to the save slots and the online account.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class screen_Profile_Menu : public _obj, public popup_enabled_Host {
 public:
  explicit screen_Profile_Menu(const std::shared_ptr<_obj>& root);

  plat::ClipPtr gfx_BG;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void back_Pressed() override;

};
