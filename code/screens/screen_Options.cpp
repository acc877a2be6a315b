/*
 * Shows the two audio switches and applies a press on them at once. mouse_Down gives the press to
 * an open popup first; otherwise it finds the button under it, calls the matching audio_control
 * setter and redraws the marks. The marks are read from the audio_control settings, so the screen
 * keeps no switch state of its own that could drift from them. Both ways back end in
 * back_To_Title, which sends a change_Screen message with a new title screen.
 */
#include "screens/screen_Options.h"

#include "data/stored_login.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "screens/popups_Delete_Data_Confirmation.h"
#include "screens/screen_Main.h"
#include "shell/audio_control.h"

screen_Options::screen_Options(const std::shared_ptr<_obj>& root) : _obj(root), popup_enabled_Host("screen_Options") {}

void screen_Options::set_Up() {
  gfx_BG = plat::assets().make_clip("gfx_screen_options");
  add_child(gfx_BG);
  set_Marks();
}

void screen_Options::set_Marks() {
  auto mark = [&](const char* name, bool checked) {
    if (auto* m = gfx_BG->child_as<plat::Clip>(name))
      m->goto_and_stop(checked ? "checked" : "unchecked");
    else
      plat::log(std::string("screen_Options: no mark ") + name);
  };
  // Exactly 1 counts as on; any other value marks the switch as off. With music at 1 and sound at
  // 0, music_on and sound_off are checked and the other two are not.
  bool music = audio_control::MUSIC_VOL_SETTING == 1;
  bool sound = audio_control::SOUND_FX_VOL_SETTING == 1;
  mark("music_on", music);
  mark("music_off", !music);
  mark("sound_on", sound);
  mark("sound_off", !sound);
}

bool screen_Options::mouse_Down(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Down(event);
  if (!std::dynamic_pointer_cast<plat::Clip>(event.target)) return false;
  auto pressed = [&](const char* button) { return child_Contains_Target(*gfx_BG, button, event); };
  // The switches in the order their buttons are tested, after the back button.
  struct switch_Button {
    const char* name;
    void (*set)(bool on);
    bool on;
  };
  static constexpr switch_Button switches[] = {{"music_off_butt", &audio_control::set_Music, false},
                                               {"music_on_butt", &audio_control::set_Music, true},
                                               {"sound_off_butt", &audio_control::set_Sound_FX, false},
                                               {"sound_on_butt", &audio_control::set_Sound_FX, true}};
  if (pressed("back_butt")) {
    back_To_Title();
    return true;
  }
  for (const switch_Button& b : switches) {
    if (!pressed(b.name)) continue;
    b.set(b.on);
    // The marks are read back from the settings, so they are redrawn after the setter has run.
    set_Marks();
    return true;
  }
  if (pressed("delete_Data_butt")) {
    auto me = std::static_pointer_cast<screen_Options>(self());
    add_Popup(make_popup<popups_Delete_Data_Confirmation>(me));
    return true;
  }
  return false;
}

// The back key reaches the screen even with the popup open; the popup goes with the screen.
void screen_Options::back_Pressed() { back_To_Title(); }

void screen_Options::back_To_Title() {
  // The new title is built on the root, so without one the screen stays as it is.
  auto root = parent_Obj();
  if (!root) {
    plat::log("screen_Options: no root to go back to");
    return;
  }
  send_Msg(Msg("change_Screen", screen_Main::make(root)));
}

void screen_Options::delete_Data() {
  if (!delete_All_Stored_Data()) plat::log("screen_Options: not all data could be deleted");
}
