/*
 * Shows the title art and routes its buttons. set_Up asks the root whether the disclaimer was seen
 * and which sponsor applies, then picks the art from both answers; run keeps the logos bound to
 * that art and starts the sponsor intro once its page is reached. Start and options ask the root
 * for a new screen, while the other buttons open links.
 */
#include "screens/screen_Main.h"

#include "edition.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "screens/screen_Options.h"
#include "screens/screen_Profile_Menu.h"
#include "shell/audio_control.h"
#include "shell/game_settings.h"

screen_Main::screen_Main(const std::shared_ptr<_obj>& root) : _obj(root) {}

std::shared_ptr<_obj> screen_Main::make(const std::shared_ptr<_obj>& root) { return make_obj<screen_Main>(root); }

// The nax edition gets the plain title even before the disclaimer was seen; rux has disclaimer art
// of its own, and the remaining editions share one.
const char* screen_Main::art_For(bool sawDisclamer, std::string_view edition) {
  if (sawDisclamer || edition == "nax") return "gfx_screen_main";
  if (edition == "rux") return "gfx_screen_main_disclamer_rux";
  return "gfx_screen_main_disclamer";
}

void screen_Main::set_Up() {
  Answer saw = send_Msg("sawDisclamer");
  if (auto b = saw.as_bool()) {
    sawDisclamer = *b;
  } else {
    plat::log("screen_Main: no answer to sawDisclamer; showing the plain title");
    // This also keeps the sponsor intro from starting, since run wants sawDisclamer to be false.
    sawDisclamer = true;
  }
  Answer edition = send_Msg("sponsor");
  if (const std::string* t = edition.as_text()) {
    sponsor = *t;
  } else {
    plat::log("screen_Main: no answer to sponsor; using the build's edition");
    sponsor = zv_build_edition();
  }
  gfx_BG = plat::assets().make_clip(art_For(sawDisclamer, sponsor));
  add_child(gfx_BG);
  logos.bind_Under(*gfx_BG);
}

bool screen_Main::run() {
  logos.bind_Under(*gfx_BG);
  if (!clearedAudio && sponsor == "kol" && !sawDisclamer && gfx_BG->current_label() == "sponsor")
    start_Sponsor_Intro();
  return false;
}

void screen_Main::start_Sponsor_Intro() {
  // Set before the clip is looked up, so art without spons is logged once and not again on each
  // later run.
  clearedAudio = true;
  auto* spons = gfx_BG->child_as<plat::Clip>("spons");
  if (!spons) {
    plat::log("screen_Main: the sponsor page has no spons clip");
    return;
  }
  // Continue from where it waits: going back to frame 1 would run its wait again.
  if (audio_control::MUSIC_VOL_SETTING == 1)
    spons->play();
  else
    spons->goto_and_play(3);
}

bool screen_Main::mouse_Down(const plat::PointerEvent& event) {
  // The logos get each press first and their answer is ignored, so the buttons below are still
  // tested.
  logos.press(event);
  if (!std::dynamic_pointer_cast<plat::Clip>(event.target)) return false;
  auto pressed = [&](const char* button) { return child_Contains_Target(*gfx_BG, button, event); };
  auto root = parent_Obj();
  if (pressed("start_butt")) {
    // The new screen takes the root as its parent, so without one it is not built and the press
    // stays unhandled.
    if (!root) {
      plat::log("screen_Main: no root to open the profile menu with");
      return false;
    }
    send_Msg(Msg("change_Screen", make_obj<screen_Profile_Menu>(root)));
    return true;
  }
  if (pressed("blog_butt")) {
    game_settings::open_Link(game_settings::LINK_BLOG, false);
    return true;
  }
  if (pressed("rux_link")) {
    game_settings::open_Link(game_settings::LINK_SPONSOR_FIRM, false);
    return true;
  }
  if (pressed("shiny_butt")) {
    game_settings::open_Link(game_settings::LINK_SHINY_EVENT, false);
    return true;
  }
  if (pressed("options_butt")) {
    if (!root) {
      plat::log("screen_Main: no root to open the options with");
      return false;
    }
    send_Msg(Msg("change_Screen", make_obj<screen_Options>(root)));
    return true;
  }
  return false;
}

bool screen_Main::mouse_Up(const plat::PointerEvent& event) { return logos.release(event); }

// The title has no screen to go back to, so the back key asks the root to exit.
void screen_Main::back_Pressed() { send_Msg("exit"); }
