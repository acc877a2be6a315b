#pragma once
// The slot screen: the three save slots, where a play-through picks its profile.
#include <array>
#include <memory>
#include <string>

#include "platform/clip.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class profile;

class screen_Profile : public _obj, public popup_enabled_Host {
 public:
  static constexpr int SLOTS = 3;

  explicit screen_Profile(const std::shared_ptr<_obj>& root);

  plat::ClipPtr gfx_BG;
  // The profile of the last check_Profile: the current profile of the screens that follow.
  std::shared_ptr<profile> myProfile;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  // Always to the profile menu, also with a popup open; nothing is written.
  void back_Pressed() override;

  // With newGame the slot is first written fresh under the cleaned name; then it is loaded
  // into myProfile. None (and a log line) without a root.
  std::shared_ptr<profile> check_Profile(int slot = 1, bool newGame = false, const std::string& name = "Idrel");
  // The hub for a collection with creatures, else the new-game tutorial.
  void go_To_Mode_Select();

  // Each card from its slot object, as the store holds it now.
  void fill_Cards();
  bool card_Filled(int slot) const { return slot >= 1 && slot <= SLOTS && filled[slot - 1]; }

 private:
  std::array<bool, SLOTS> filled{};
};
