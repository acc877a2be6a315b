#pragma once
// The options screen: the music and sound switches and the delete-all button.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class screen_Options : public _obj, public popup_enabled_Host {
 public:
  explicit screen_Options(const std::shared_ptr<_obj>& root);

  plat::ClipPtr gfx_BG;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  // Empties the whole local store and the protected password entry.
  void delete_Data();
  // Each mark shows "checked" while its setting is 1.
  void set_Marks();

 private:
  void back_To_Title();
};
