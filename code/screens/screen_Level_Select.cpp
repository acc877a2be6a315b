/*
 * Sets up the card strip as a map of three chapters. The sponsor picks the frame of the map,
 * levelUnlocked decides which chapters are open, and a tap builds the screen of that chapter.
 */
#include "screens/screen_Level_Select.h"

#include "platform/assets.h"
#include "platform/log.h"
#include "screens/screen_Level_Select_Chapter.h"
#include "shell/screen_factory.h"

screen_Level_Select::screen_Level_Select(std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root)
    : card_Strip("screen_Level_Select", std::move(profile), root, 1, 3) {}

plat::ClipPtr screen_Level_Select::make_Art() { return plat::assets().make_clip("gfx_screen_level_select"); }

void screen_Level_Select::prepare_Art() {
  const Answer edition = send_Msg("sponsor");
  if (const std::string* text = edition.as_text()) sponsor = *text;
  // Any other sponsor, or no text answer at all, shows frame 1.
  if (sponsor == "rux")
    gfx_BG->goto_and_stop(2);
  else if (sponsor == "nax")
    gfx_BG->goto_and_stop(3);
  else
    gfx_BG->goto_and_stop(1);
}

// The limits agree with the chapter screens' own lock rule: level 6 opens at levelUnlocked 5 and
// level 12 at 11.
bool screen_Level_Select::is_Locked(int number) const {
  // A chapter opens with its first level.
  if (number == 2) return currentProfile->levelUnlocked < 5;
  if (number == 3) return currentProfile->levelUnlocked < 11;
  return false;
}

void screen_Level_Select::open_Card(int number) {
  auto r = root();
  std::shared_ptr<_obj> next;
  if (number == 1) next = make_obj<screen_Level_Select_Chapter_1>(currentProfile, r);
  if (number == 2) next = make_obj<screen_Level_Select_Chapter_2>(currentProfile, r);
  if (number == 3) next = make_obj<screen_Level_Select_Chapter_3>(currentProfile, r);
  // A number outside 1 to 3 leaves next null, which is logged instead of changing the screen.
  change_To(next, "chapter " + std::to_string(number));
}

std::shared_ptr<_obj> screen_Level_Select::make_Back_Screen() {
  return screen_factory::make("screen_Mode", currentProfile, root());
}
