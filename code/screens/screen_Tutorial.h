#pragma once
// The new-game tutorial: an editor-made movie in which the player confirms an edition and a
// starter; it then makes the first creature, saves the slot and opens the story map.
#include <memory>
#include <string>

#include "platform/clip.h"
#include "platform/tween.h"
#include "shell/_obj.h"

class profile;

class screen_Tutorial : public _obj {
 public:
  screen_Tutorial(std::shared_ptr<profile> currentProfile, const std::shared_ptr<_obj>& parent);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<profile> currentProfile;
  int whichZorv = 0;
  int whichVersion = 0;
  std::shared_ptr<plat::Tween> myTween;

  void set_Up() override;
  bool run() override;
  // Presses do nothing: the tutorial acts on the release.
  bool mouse_Down(const plat::PointerEvent& event) override { return false; }
  bool mouse_Up(const plat::PointerEvent& event) override;
  // Ignored: the tutorial is left only through its last page.
  void back_Pressed() override {}

  static void play_Velmoth_Lab_Music();
  static void play_Team_Skarra_Music();
  static void play_Cry(int number);
  void explosion_Effects();
  void sound_Done();
  // Makes the starter once an edition and a starter are confirmed; without them it sends the
  // movie back to the missing choice and makes nothing.
  void init_Profile();

 private:
  void next_Pressed();
  std::string lastLabel;
  // Set by butt_yes on the page of the starter last chosen.
  bool starterConfirmed = false;
  // Set once the starter is made, so that a repeated release cannot make a second one.
  bool starterMade = false;
};
