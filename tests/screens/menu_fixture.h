#pragma once
// The menu screens on the headless game: the screen factory filled as at start-up, and probe
// screens under the names of the screens that later layers build.
#include <memory>
#include <string>
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "moves/finder_Attacks.h"
#include "platform/clip.h"
#include "platform/store.h"
#include "screens/register_screens.h"
#include "screens/screen_Tutorial.h"
#include "shell/popups.h"
#include "shell/screen_factory.h"
#include "shell/shell_fixture.h"

namespace menu_testing {

// Stands for a screen of a later layer, keeping what it was built with.
class opened_Screen : public _obj {
 public:
  opened_Screen(const std::shared_ptr<_obj>& parent, std::string tag, std::shared_ptr<_obj> given)
      : _obj(parent), given_Profile(std::move(given)) {
    name = std::move(tag);
  }
  std::shared_ptr<_obj> given_Profile;
};

inline const std::vector<std::string>& later_screens() {
  static const std::vector<std::string> names = {
      "screen_Level_Select", "screen_Challenge_Level_Select", "screen_Mystery_Gift", "screen_zorvmart",
      "screen_Trading",      "screen_Catalox",                "screen_Profile_Save", "screen_Profile_Import"};
  return names;
}

class MenuTest : public shell_testing::ShellTest {
 protected:
  MenuTest() {
    screen_factory::clear();
    screens::register_screens();
    for (const auto& n : later_screens()) register_probe(n);
  }
  ~MenuTest() override { screen_factory::clear(); }

  static void register_probe(const std::string& tag) {
    screen_factory::add(tag, [tag](std::shared_ptr<_obj> given, std::shared_ptr<_obj> parent) {
      return make_obj<opened_Screen>(parent, tag, std::move(given));
    });
  }

  // The game with the plain title up.
  std::shared_ptr<main> start_at_title() {
    auto root = start_game();
    root->send_Msg(Msg("change_Screen", screen_Main::make(root)));
    return root;
  }

  template <class T>
  std::shared_ptr<T> show(const std::shared_ptr<main>& root, std::shared_ptr<T> screen) {
    EXPECT_TRUE(root->send_Msg(Msg("change_Screen", screen)).is_true());
    return screen;
  }

  template <class T>
  static std::shared_ptr<T> focus_as(const std::shared_ptr<main>& root) {
    return std::dynamic_pointer_cast<T>(root->currentFocus);
  }

  // The class name a probe stands for; "" when no probe is shown.
  static std::string probe_tag(const std::shared_ptr<main>& root) {
    auto p = focus_as<opened_Screen>(root);
    return p ? p->name : "";
  }

  // Releases on a button of the tutorial movie, then lets the movie run until it stands.
  void tutorial_tap(screen_Tutorial& t, const char* button) {
    auto* b = t.gfx_BG->child(button);
    ASSERT_TRUE(b) << button << " is not on the page " << t.gfx_BG->current_label();
    tap(b);
    host_.run_until(30, [&] { return !t.gfx_BG->is_playing(); });
  }

  // The straight way through: an edition, a starter, every page to the last.
  void play_tutorial(screen_Tutorial& t, const char* edition, const char* starter) {
    tutorial_tap(t, "butt_next");
    tutorial_tap(t, edition);
    tutorial_tap(t, "butt_yes");
    tutorial_tap(t, "butt_next");
    tutorial_tap(t, "butt_next");
    tutorial_tap(t, starter);
    tutorial_tap(t, "butt_yes");
    for (int i = 0; i < 5; ++i) tutorial_tap(t, "butt_next");
    ASSERT_EQ(t.gfx_BG->current_label(), "last_screen");
    tutorial_tap(t, "butt_next");
  }

  // Ticks until the popup's opening has reached its end.
  void open_fully(const std::shared_ptr<popups>& popup) {
    ASSERT_TRUE(popup);
    ASSERT_TRUE(host_.run_until(60, [&] { return popup->gfx->current_label() == "end"; }));
  }

  static plat::Clip* card(const plat::ClipPtr& art, int n) {
    return art->child_as<plat::Clip>("profile_" + std::to_string(n));
  }

  // Every key of the store with its value, to compare whole states.
  static std::vector<std::pair<std::string, plat::Value>> snapshot() {
    std::vector<std::pair<std::string, plat::Value>> out;
    for (const auto& k : plat::store().keys()) out.emplace_back(k, plat::store().get(k));
    return out;
  }

  // A slot as the store keeps it: the string, and the object made from it.
  static void put_slot(int n, const std::string& text) {
    std::optional<std::string> s[3];
    for (int i = 1; i <= 3; ++i) {
      plat::Value held = plat::store().get("timePlayed" + std::to_string(i));
      if (const std::string* t = held.as_text()) s[i - 1] = *t;
    }
    s[n - 1] = text;
    plat::store().set("gameVersion", 2.5);
    profile::create_Profile_From_Strings(s[0], s[1], s[2]);
    plat::store().set("timePlayed" + std::to_string(n), text);
    plat::store().flush();
  }
};

}  // namespace menu_testing
