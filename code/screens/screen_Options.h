#pragma once
// The options screen: the music and sound switches and the delete-all button.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/popups.h"

class screen_Options : public _obj, public popup_enabled {
 public:
  explicit screen_Options(const std::shared_ptr<_obj>& root);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<popups> currentPopup;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  void remove_Popup(const std::shared_ptr<popups>& popup) override;
  void add_Popup(const std::shared_ptr<popups>& popup) override;

  // Empties the whole local store and the protected password entry.
  void delete_Data();
  // Each mark shows "checked" while its setting is 1.
  void set_Marks();

 private:
  void back_To_Title();
};
