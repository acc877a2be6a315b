/*
 * Shows the pause menu and applies its switches at once. A press is matched against the exit
 * button, then the back button, then the six setting buttons; the setting buttons write through
 * audio_control and redraw the boxes from the stored values, so the art follows the settings.
 */
#include "battle/popups/popups_Menu.h"

#include <string>

#include "battle/popups/level_popup_host.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "platform/assets.h"
#include "shell/audio_control.h"

namespace {

void set_Box(plat::Clip& art, const std::string& name, bool checked) {
  if (auto* box = art.child_as<plat::Clip>(name)) box->goto_and_stop(checked ? "checked" : "unchecked");
}

}  // namespace

popups_Menu::popups_Menu(const std::shared_ptr<level_Popup_Host>& level)
    : popups(std::dynamic_pointer_cast<_obj>(level)), screenLevel(level) {}

plat::ClipPtr popups_Menu::get_Graphic() { return plat::assets().make_clip("popup_Menu_gfx"); }

void popups_Menu::init() {
  popups::init();
  if (auto level = screenLevel.lock()) {
    level->hit_Play(true);
    level->hide_UI();
    level->pause_Level_Music();
  }
  set_Sound_Setting();
}

void popups_Menu::set_Sound_Setting() {
  if (!gfx) return;
  // Built anew on every call, so it reads the settings as they are now.
  const struct {
    const char* name;
    double setting;
  } boxes[] = {{"damage", audio_control::DAMAGE_TEXT},
               {"music", audio_control::MUSIC_VOL_SETTING},
               {"sound", audio_control::SOUND_FX_VOL_SETTING}};
  for (const auto& b : boxes) {
    // Only exactly 1 counts as on: a music setting of 1 checks "music_on" and unchecks
    // "music_off", while 0.5 or 0 does the reverse.
    const bool on = b.setting == 1;
    set_Box(*gfx, std::string(b.name) + "_on", on);
    set_Box(*gfx, std::string(b.name) + "_off", !on);
  }
}

void popups_Menu::leave() {
  if (auto level = screenLevel.lock()) {
    level->resume_Level_Music();
    level->show_UI();
    // Toggles the pause made by init; calling it twice would pause the level again.
    level->hit_Play();
  }
  remove_Me();
}

bool popups_Menu::mouse_Down(const plat::PointerEvent& event) {
  if (!gfx || !dynamic_cast<plat::Clip*>(event.target.get())) return true;
  auto hit = [&](const char* name) { return child_Contains_Target(*gfx, name, event); };
  // Held: leaving drops the menu from the level.
  auto keep = self();
  if (hit("exit_butt")) {
    auto level = screenLevel.lock();
    // The level is also the popup host the menu was shown on.
    auto host = popupParent.lock();
    // The menu leaves before the question is added. In the other order the toggle in leave() would
    // set the level playing underneath the question, which pauses it in its own init.
    leave();
    if (level && host) host->add_Popup(make_popup<popups_Exit_Confirm>(level));
    return true;
  }
  if (hit("back_butt")) {
    leave();
    return true;
  }
  const struct {
    const char* button;
    void (*write)(bool);
    bool on;
  } switches[] = {{"damage_off_butt", audio_control::set_Damage_Text, false},
                  {"damage_on_butt", audio_control::set_Damage_Text, true},
                  {"music_off_butt", audio_control::set_Music, false},
                  {"music_on_butt", audio_control::set_Music, true},
                  {"sound_off_butt", audio_control::set_Sound_FX, false},
                  {"sound_on_butt", audio_control::set_Sound_FX, true}};
  // The loop ends at the first button hit, so one press changes at most one setting.
  for (const auto& s : switches) {
    if (!hit(s.button)) continue;
    s.write(s.on);
    set_Sound_Setting();
    return true;
  }
  return true;
}
