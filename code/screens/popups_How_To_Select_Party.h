#pragma once
// The help shown over the party selection until level 1 is won: it dims the screen and
// closes only on its own close button.
#include <memory>

#include "platform/clip.h"
#include "shell/_obj.h"

class screen_Party_Select;

class popups_How_To_Select_Party : public _obj {
 public:
  static constexpr double DIM = 0.5;

  explicit popups_How_To_Select_Party(const std::shared_ptr<screen_Party_Select>& screen);

  std::weak_ptr<screen_Party_Select> screen;
  plat::ClipPtr gfx;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
};
