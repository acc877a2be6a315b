#pragma once
// Asks before a filled slot is started again. Nothing is erased here: the slot is replaced
// only once a name is confirmed in the name popup that follows.
#include <memory>

#include "shell/popups.h"

class screen_Profile;

class popups_Profile_Delete : public popups {
 public:
  popups_Profile_Delete(const std::shared_ptr<screen_Profile>& screen, int slot);

  std::weak_ptr<screen_Profile> screen;
  int profileSpot;

  plat::ClipPtr get_Graphic() override;
  void init() override;
  void remove_Me() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
};
