#pragma once
// Asks for the player name of a new slot; confirming writes the slot fresh and starts it.
#include <memory>

#include "platform/text_field.h"
#include "shell/popups.h"

class screen_Profile;

class popups_Profile_Choose_Name : public popups {
 public:
  popups_Profile_Choose_Name(const std::shared_ptr<screen_Profile>& screen, int slot);

  std::weak_ptr<screen_Profile> screen;
  int profileSpot;

  plat::ClipPtr get_Graphic() override;
  void init() override;
  void remove_Me() override;
  bool mouse_Down(const plat::PointerEvent& event) override;

  // The name field, or none when the art lacks it.
  plat::TextField* name_Field() const;
};
