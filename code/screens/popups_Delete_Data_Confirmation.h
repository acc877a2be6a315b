#pragma once
// Asks before everything is deleted, then says it is done.
#include <memory>

#include "shell/popups.h"

class screen_Options;

class popups_Delete_Data_Confirmation : public popups {
 public:
  explicit popups_Delete_Data_Confirmation(const std::shared_ptr<screen_Options>& screen);

  std::weak_ptr<screen_Options> screen;

  plat::ClipPtr get_Graphic() override;
  void init() override;
  void remove_Me() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
};
