#pragma once
// The profile menu: the way from the title to the save slots and the online account.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/popups.h"

class screen_Profile_Menu : public _obj, public popup_enabled {
 public:
  explicit screen_Profile_Menu(const std::shared_ptr<_obj>& root);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<popups> currentPopup;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  void remove_Popup(const std::shared_ptr<popups>& popup) override;
  void add_Popup(const std::shared_ptr<popups>& popup) override;
};
