#pragma once
// A headless game on the real asset pack (strict), with recording sound and browser and a
// fresh store, credential store, audio settings and link settings for every test.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/browser.h"
#include "platform/credentials.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "platform/store.h"
#include "screens/screen_Main.h"
#include "shell/audio_control.h"
#include "shell/game_settings.h"
#include "shell/main.h"
#include "test_support.h"

namespace shell_testing {

class ShellTest : public testing_support::HostTest {
 protected:
  ShellTest() {
    plat::set_sound(sound_);
    plat::set_browser(browser_);
    plat::set_store(store_);
    plat::set_credentials(credentials_);
    audio_control::MUSIC_VOL_SETTING = audio_control::SOUND_FX_VOL_SETTING = audio_control::DAMAGE_TEXT = 1;
    game_settings::reload();
    for (const char* k : {game_settings::LINK_BLOG, game_settings::LINK_SPONSOR_1,
                          game_settings::LINK_SPONSOR_FIRM, game_settings::LINK_SHINY_EVENT})
      game_settings::set(k, std::string("https://") + k + ".example.org/");
  }
  ~ShellTest() override { game_settings::reload(); }

  // The game as the window host starts it.
  std::shared_ptr<main> start_game() { return create_main(&screen_Main::make); }
  // A new run: the old root leaves the stage first.
  std::shared_ptr<main> restart_game(std::shared_ptr<main>& old) {
    old->remove_from_parent();
    old.reset();
    plat::release_deferred();
    return start_game();
  }

  // The stage centre of a display object, to press it.
  static plat::Point centre(const plat::DisplayObject* o) {
    plat::Rect r = o->stage_bounds();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }
  void tap(const plat::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    auto p = centre(o);
    host_.tap(p.x, p.y);
  }
  void press(const plat::DisplayObject* o) {
    ASSERT_NE(o, nullptr);
    auto p = centre(o);
    host_.press(p.x, p.y);
  }
  std::vector<std::string> opened() const {
    std::vector<std::string> out;
    for (const auto& o : browser_->opened()) out.push_back(o.url);
    return out;
  }

  std::shared_ptr<plat::RecordingSound> sound_ = std::make_shared<plat::RecordingSound>();
  std::shared_ptr<plat::RecordingBrowser> browser_ = std::make_shared<plat::RecordingBrowser>();
  std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
  std::shared_ptr<plat::MemoryCredentials> credentials_ = std::make_shared<plat::MemoryCredentials>();
};

// A screen that records what reaches it and can run a step inside its own handlers.
class probe_Screen : public _obj {
 public:
  explicit probe_Screen(const std::shared_ptr<_obj>& root, std::string tag = "probe") : _obj(root) {
    name = std::move(tag);
  }
  int frames = 0, downs = 0, ups = 0, moves = 0, backs = 0, keys = 0;
  std::function<void(probe_Screen&)> on_down, on_frame, on_back;

  bool run() override {
    ++frames;
    if (on_frame) on_frame(*this);
    return true;
  }
  bool mouse_Down(const plat::PointerEvent&) override {
    ++downs;
    if (on_down) on_down(*this);
    return true;
  }
  bool mouse_Up(const plat::PointerEvent&) override {
    ++ups;
    return true;
  }
  bool mouse_Move(const plat::PointerEvent&) override {
    ++moves;
    return true;
  }
  void back_Pressed() override {
    ++backs;
    if (on_back) on_back(*this);
  }
  void key_Up(plat::KeyEvent&) override { ++keys; }
};

}  // namespace shell_testing
