/*
 * Builds the three chapter strips on one shared base. The base holds the lock rule, the tap and
 * the way back to the story map; each chapter adds its own art and card range. Cards are numbered
 * by story level across all chapters, so a card's number goes to the party selection without an
 * offset.
 */
#include "screens/screen_Level_Select_Chapter.h"

#include "platform/assets.h"
#include "screens/screen_Level_Select.h"
#include "screens/screen_Party_Select.h"

// With levelUnlocked at 5, level 6 is open (5 < 5 fails) and level 7 is locked (5 < 6).
bool screen_Level_Select_Chapter::is_Locked(int number) const {
  return currentProfile->levelUnlocked < number - 1;
}

void screen_Level_Select_Chapter::open_Card(int number) {
  if (number > LAST_STORY_LEVEL) return;
  change_To(make_obj<screen_Party_Select>(number, currentProfile, root()), "the party selection");
}

std::shared_ptr<_obj> screen_Level_Select_Chapter::make_Back_Screen() {
  return make_obj<screen_Level_Select>(currentProfile, root());
}

screen_Level_Select_Chapter_1::screen_Level_Select_Chapter_1(std::shared_ptr<profile> profile,
                                                             const std::shared_ptr<_obj>& root)
    : screen_Level_Select_Chapter("screen_Level_Select_Chapter_1", std::move(profile), root, 1, 5) {}

plat::ClipPtr screen_Level_Select_Chapter_1::make_Art() {
  return plat::assets().make_clip("gfx_screen_level_select_chapter_1");
}

// The two numbers are the first and the last card, not a start and a count.
screen_Level_Select_Chapter_2::screen_Level_Select_Chapter_2(std::shared_ptr<profile> profile,
                                                             const std::shared_ptr<_obj>& root)
    : screen_Level_Select_Chapter("screen_Level_Select_Chapter_2", std::move(profile), root, 6, 11) {}

plat::ClipPtr screen_Level_Select_Chapter_2::make_Art() {
  return plat::assets().make_clip("gfx_screen_level_select_chapter_2");
}

// Card 15 lies past LAST_STORY_LEVEL, so open_Card ignores it even when it is unlocked.
screen_Level_Select_Chapter_3::screen_Level_Select_Chapter_3(std::shared_ptr<profile> profile,
                                                             const std::shared_ptr<_obj>& root)
    : screen_Level_Select_Chapter("screen_Level_Select_Chapter_3", std::move(profile), root, 12, 15) {}

plat::ClipPtr screen_Level_Select_Chapter_3::make_Art() {
  return plat::assets().make_clip("gfx_screen_level_select_chapter_3");
}
