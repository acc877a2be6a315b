#pragma once
// The account and import screens on the real asset pack and the real HTTP client, against
// the local fake of the services. The profile menu is a stand-in that only counts visits.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include "data/live_profile.h"
#include "data/slot_strings.h"
#include "fake_services.h"
#include "host/backends/curl_http.h"
#include "online/online_Screen.h"
#include "online/online_screens.h"
#include "platform/credentials.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/stage.h"
#include "platform/store.h"
#include "platform/text_field.h"
#include "sdl_events.h"
#include "shell/game_settings.h"
#include "shell/main.h"
#include "shell/screen_factory.h"
#include "test_support.h"

namespace online_testing {

inline constexpr const char* PASSWORD = "s3cret-Pw!";

class stand_In_Screen : public _obj {
 public:
  stand_In_Screen(const std::shared_ptr<_obj>& parent, std::string tag) : _obj(parent) { name = std::move(tag); }
};

// The real client, counting what the game hands it: a post happens inside the call that
// makes it, so "nothing was sent" is proved at once instead of by waiting for the server.
class CountingHttp final : public plat::Http {
 public:
  plat::RequestId post_form(std::string_view url, const plat::Form& fields, plat::Reply reply) override {
    ++posted_;
    return real_.post_form(url, fields, std::move(reply));
  }
  void cancel(plat::RequestId id) override { real_.cancel(id); }
  void poll() override { real_.poll(); }
  size_t pending() const override { return real_.pending(); }
  size_t posted() const { return posted_; }

 private:
  host::CurlHttp real_;
  size_t posted_ = 0;
};

class OnlineTest : public testing_support::HostTest {
 protected:
  OnlineTest() {
    // The live-profile marks are global; a test must not see another's.
    forget_Live_Profiles();
    plat::set_store(store_);
    plat::set_credentials(credentials_);
    plat::set_http(http_);
    game_settings::reload();
    game_settings::set(game_settings::SERVER, fake_.server());
    screen_factory::clear();
    register_online_screens();
    screen_factory::add("screen_Profile_Menu", [this](std::shared_ptr<_obj>, std::shared_ptr<_obj> parent) {
      ++menus_made_;
      return std::shared_ptr<_obj>(make_obj<stand_In_Screen>(parent, "screen_Profile_Menu"));
    });
    root_ = create_main([](const std::shared_ptr<_obj>& root) { return make_obj<stand_In_Screen>(root, "title"); });
  }
  ~OnlineTest() override {
    root_->remove_from_parent();
    root_.reset();
    plat::set_http(std::make_shared<plat::ScriptedHttp>());
    plat::release_deferred();
    game_settings::reload();
    screen_factory::clear();
    forget_Live_Profiles();
    for (const auto& line : log_.lines())
      EXPECT_EQ(line.find(PASSWORD), std::string::npos) << "password in the log: " << line;
  }

  template <class S>
  std::shared_ptr<S> open(const char* name) {
    auto s = std::dynamic_pointer_cast<S>(screen_factory::make(name, nullptr, root_));
    EXPECT_TRUE(s) << name;
    if (s) root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    return s;
  }
  std::shared_ptr<_obj> current() const { return root_->currentFocus; }

  // Ticks the host (its clock moves a frame a tick) until `done` holds, for at most
  // `seconds` of real time, since the answers come from another thread.
  bool tick_until(const std::function<bool()>& done, double seconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      host_.tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool wait_for_page(const online_Screen& s, std::string_view page, double seconds = 5) {
    return tick_until([&] { return s.page() == page; }, seconds);
  }
  // Ticks until every request the game made has been answered and its answer handled.
  bool until_answered(double seconds = 5) {
    return tick_until([&] { return http_->pending() == 0; }, seconds);
  }

  static plat::TextField* field(const online_Screen& s, std::string_view name) {
    return s.gfx_BG->child_as<plat::TextField>(name);
  }
  // Types into the field as a player does: a press on it (it must take the focus), what it
  // holds rubbed out with backspace, then the text through the stage's text input.
  void type(const online_Screen& s, std::string_view name, const std::string& text) {
    plat::TextField* f = field(s, name);
    ASSERT_NE(f, nullptr) << name << " not on page " << s.page();
    const plat::Rect r = f->stage_bounds();
    host_.tap(r.x + r.w / 2, r.y + r.h / 2);
    ASSERT_EQ(plat::stage().focus(), f) << name << " did not take the focus from a press";
    for (size_t n = f->text.size(); n > 0 && !f->text.empty(); --n) plat::stage().type_backspace();
    ASSERT_TRUE(f->text.empty()) << name;
    plat::stage().type_text(text);
  }
  void tap(const online_Screen& s, std::string_view button) {
    const plat::DisplayObject* b = s.gfx_BG->child(button);
    ASSERT_NE(b, nullptr) << button << " not on page " << s.page();
    plat::Rect r = b->stage_bounds();
    host_.tap(r.x + r.w / 2, r.y + r.h / 2);
  }

  // Puts a slot on the device as a loaded slot leaves it: its string and its object.
  // (Into whichever store is in use: the memory one, or a real one a test put in its place.)
  void put_slot(int n, const std::string& text) {
    plat::store().set(slot_string::string_key(n), plat::Value(text));
    plat::store().set(slot_string::object_key(n), slot_string::read(text, n).object);
    plat::store().set("gameVersion", plat::Value(2.5));
    plat::store().flush();
  }

  // Presses and typing through the window host's event translation.
  void click_field(const online_Screen& s, std::string_view name) {
    plat::TextField* f = field(s, name);
    ASSERT_NE(f, nullptr) << name << " not on page " << s.page();
    window_.click_on(*f);
  }
  void click_button(const online_Screen& s, std::string_view button) {
    const plat::DisplayObject* b = s.gfx_BG->child(button);
    ASSERT_NE(b, nullptr) << button << " not on page " << s.page();
    window_.click_on(*b);
  }
  std::string focused() const {
    const plat::TextField* f = plat::stage().focus();
    return f ? f->name : "none";
  }

  sdl_events::Window window_;
  FakeServices fake_;
  plat::LogCapture log_;
  std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
  std::shared_ptr<plat::MemoryCredentials> credentials_ = std::make_shared<plat::MemoryCredentials>();
  std::shared_ptr<CountingHttp> http_ = std::make_shared<CountingHttp>();
  std::shared_ptr<main> root_;
  int menus_made_ = 0;
};

// Two valid slots: one creature each, items, challenges and flags.
inline const std::string SLOT_A = "Idrel|1|500|3|4|1|1|1|25|12|30|2|0|22|5|1|1|3|2|011";
inline const std::string SLOT_B = "Maro|0|50|0|1|2|2|1|4|5|0|1|1|10|1|2|7|9|2|1|0|33|1|0|0|0";

}  // namespace online_testing
