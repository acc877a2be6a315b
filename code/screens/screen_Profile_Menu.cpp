/*
 * Sends the player on from a menu of four buttons and holds no state beyond its art. An open popup
 * gets the press first; after that each button replaces this screen, building the title and slot
 * screens directly and naming the account screens to open_Screen.
 */
#include "screens/screen_Profile_Menu.h"

#include "platform/assets.h"
#include "screens/open_screen.h"
#include "screens/screen_Main.h"
#include "screens/screen_Profile.h"

screen_Profile_Menu::screen_Profile_Menu(const std::shared_ptr<_obj>& root)
    : _obj(root), popup_enabled_Host("screen_Profile_Menu") {}

void screen_Profile_Menu::set_Up() {
  gfx_BG = plat::assets().make_clip("gfx_screen_profile_menu");
  add_child(gfx_BG);
}

bool screen_Profile_Menu::mouse_Down(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Down(event);
  // Buttons count only when the thing pressed is itself a clip; a press on a text field returns
  // false.
  if (!std::dynamic_pointer_cast<plat::Clip>(event.target)) return false;
  auto pressed = [&](const char* button) { return child_Contains_Target(*gfx_BG, button, event); };
  auto root = parent_Obj();
  if (pressed("back_butt")) {
    back_Pressed();
    return true;
  }
  if (pressed("choose_butt")) {
    change_To(*this, root ? make_obj<screen_Profile>(root) : nullptr, "screen_Profile_Menu");
    return true;
  }
  // The account screens belong to the online layer above this one.
  if (pressed("save_butt")) {
    // Opened by name, so this code does not depend on the types of the account screens. They are
    // passed no profile, as none is loaded here.
    open_Screen(*this, "screen_Profile_Save", nullptr, root);
    return true;
  }
  if (pressed("import_butt")) {
    open_Screen(*this, "screen_Profile_Import", nullptr, root);
    return true;
  }
  return false;
}

void screen_Profile_Menu::back_Pressed() {
  auto root = parent_Obj();
  change_To(*this, root ? screen_Main::make(root) : nullptr, "screen_Profile_Menu");
}

