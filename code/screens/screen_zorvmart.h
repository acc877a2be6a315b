#pragma once
// The shop of the hub: the five evolution stones, 10000 each. Its state is the page shown:
// the list ("main"), one stone ("item_1".."item_5"), a purchase ("buy") or a refusal ("no_money").
#include <memory>

#include "data/profile.h"
#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class screen_zorvmart : public _obj, public popup_enabled_Host {
 public:
  static constexpr int STONE_PRICE = 10000;
  static constexpr int STONES = 5;

  screen_zorvmart(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& parent);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<profile> currentProfile;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  void reset_Items();
  void buy_Item();
  void show_Money();
};
