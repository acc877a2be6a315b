/*
 * Sets up the card strip for challenges 1 to 5. Entering clears the fight and party lists of the
 * profile, clevelCompleted decides which cards are locked, and a tap opens a screen by class name
 * or, for challenge 4, the party selection. Back leads to the mode screen.
 */
#include "screens/screen_Challenge_Level_Select.h"

#include "platform/assets.h"
#include "screens/screen_Party_Select.h"
#include "shell/screen_factory.h"

screen_Challenge_Level_Select::screen_Challenge_Level_Select(std::shared_ptr<profile> profile,
                                                             const std::shared_ptr<_obj>& root)
    : card_Strip("screen_Challenge_Level_Select", std::move(profile), root, 1, 5) {}

void screen_Challenge_Level_Select::set_Up() {
  // Challenges bring their own parties or start with none.
  currentProfile->reset_Fight_List();
  currentProfile->reset_Party_List();
  card_Strip::set_Up();
}

plat::ClipPtr screen_Challenge_Level_Select::make_Art() {
  return plat::assets().make_clip("gfx_screen_challenge_level_select");
}

// At 0 only card 1 is open; at 2, card 3 is open (2 < 2 fails) and card 4 is locked (2 < 3).
bool screen_Challenge_Level_Select::is_Locked(int number) const {
  return currentProfile->clevelCompleted < number - 1;
}

void screen_Challenge_Level_Select::open_Card(int number) {
  switch (number) {
    case 1:
      open_By_Name("screen_Challenge_Level_1");
      break;
    case 2:
      open_By_Name("screen_Level_attack");
      break;
    case 3:
      open_By_Name("screen_Challenge_Level_3");
      break;
    case 4:
      change_To(make_obj<screen_Party_Select>(4, currentProfile, root(), true, -1, true), "the party selection");
      break;
    // Card 5 belongs to the strip but ends up here, so a tap on it changes nothing.
    default:
      break;
  }
}

std::shared_ptr<_obj> screen_Challenge_Level_Select::make_Back_Screen() {
  return screen_factory::make("screen_Mode", currentProfile, root());
}
