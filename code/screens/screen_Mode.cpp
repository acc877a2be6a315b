/*
 * Shows the mode menu and turns its buttons into screen changes. The back button and the back key
 * share back_Pressed, the story button picks its target from the profile, and the remaining
 * buttons look up a class name in a table and open it through the screen factory.
 */
#include "screens/screen_Mode.h"

#include "data/profile.h"
#include "platform/assets.h"
#include "screens/open_screen.h"
#include "screens/screen_Profile.h"
#include "screens/screen_Tutorial.h"

screen_Mode::screen_Mode(std::shared_ptr<profile> currentProfile, const std::shared_ptr<_obj>& root)
    : _obj(root), currentProfile(std::move(currentProfile)) {}

void screen_Mode::set_Up() {
  gfx_BG = plat::assets().make_clip("gfx_screen_start");
  add_child(gfx_BG);
}

bool screen_Mode::mouse_Down(const plat::PointerEvent& event) {
  if (!event.target) return false;
  // The target has to be the named child itself; a press on something nested inside the button
  // does not match.
  auto is = [&](const char* button) {
    auto* b = gfx_BG->child(button);
    return b && b == event.target.get();
  };
  auto root = parent_Obj();
  if (is("back_butt")) {
    back_Pressed();
    return true;
  }
  if (is("story_butt")) {
    // A profile without any zorvs, or no profile at all, is sent to the tutorial instead of the
    // story map.
    if (currentProfile && !currentProfile->zorvList.empty())
      open_Screen(*this, "screen_Level_Select", currentProfile, root);
    else
      change_To(*this, root ? make_obj<screen_Tutorial>(currentProfile, root) : nullptr, "screen_Mode");
    return true;
  }
  // The screens of the later menus and of the online layer, each with its own gate pages.
  static constexpr struct {
    const char* button;
    const char* screen;
  } opens[] = {{"cm_butt", "screen_Challenge_Level_Select"},
               {"mg_butt", "screen_Mystery_Gift"},
               {"zm_butt", "screen_zorvmart"},
               {"t_butt", "screen_Trading"},
               {"cx_butt", "screen_Catalox"}};
  for (const auto& o : opens) {
    if (!is(o.button)) continue;
    open_Screen(*this, o.screen, currentProfile, root);
    // The press counts as handled even when the screen could not be opened; the player then stays
    // here.
    return true;
  }
  return false;
}

void screen_Mode::back_Pressed() {
  auto root = parent_Obj();
  change_To(*this, root ? make_obj<screen_Profile>(root) : nullptr, "screen_Mode");
}
