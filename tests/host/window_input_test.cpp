// SDL events as the stage receives them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/window/input.h"
#include "platform/clip.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "test_support.h"

namespace {

using host::InputMapper;

SDL_Event mouse_button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.x = x;
  e.button.y = y;
  e.button.button = button;
  e.button.which = which;
  return e;
}

SDL_Event motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  e.motion.which = which;
  return e;
}

SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event key(SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event window_event(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

SDL_Event typed(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  SDL_strlcpy(e.text.text, text, sizeof(e.text.text));
  return e;
}

// Everything the stage hands on, as text.
class InputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::load_manifest(R"({"clips": {"pad": {"look": {"shapes": [
      {"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "fill": "#ff0000"}]}}}})");
    auto& s = plat::stage();
    s.reset();
    pad_ = plat::assets().make_clip("pad");
    pad_->x = 200;
    pad_->y = 100;
    s.root().add_child(pad_);
    auto note = [this](const char* what) {
      return [this, what](const plat::PointerEvent& e) {
        seen_.push_back(std::string(what) + " " + std::to_string(static_cast<int>(e.stage.x)) + "," +
                        std::to_string(static_cast<int>(e.stage.y)) + (e.target == pad_ ? " pad" : ""));
      };
    };
    s.on_press = note("press");
    s.on_move = note("move");
    s.on_release = note("release");
    s.on_key = [this](plat::KeyEvent& e) {
      seen_.push_back(e.key == plat::Key::back ? "back" : e.key == plat::Key::enter ? "enter" : "key");
      if (prevent_back_ && e.key == plat::Key::back) e.prevent_default();
    };
    s.on_activate = [this] { seen_.push_back("activate"); };
    s.on_deactivate = [this] { seen_.push_back("deactivate"); };
    // A window twice the stage's size: the stage is scaled by 2, no bars.
    input_.set_view(host::Letterbox::fit(1600, 960), 1600, 960);
  }
  void TearDown() override { plat::stage().reset(); }

  std::vector<InputMapper::Outcome> feed(const std::vector<SDL_Event>& events) {
    std::vector<InputMapper::Outcome> out;
    for (const auto& e : events) out.push_back(input_.handle(e));
    input_.flush_moves();
    return out;
  }

  InputMapper input_;
  plat::ClipPtr pad_;
  std::vector<std::string> seen_;
  bool prevent_back_ = false;
};

TEST_F(InputTest, PointerEventsReachTheStageInStageCoordinates) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"a click on the pad", {mouse_button(SDL_MOUSEBUTTONDOWN, 500, 300), mouse_button(SDL_MOUSEBUTTONUP, 500, 300)},
       {"press 250,150 pad", "release 250,150 pad"}},
      {"moves are gathered into one before the next event",
       {motion(10, 10), motion(20, 20), motion(40, 60), mouse_button(SDL_MOUSEBUTTONDOWN, 40, 60)},
       {"move 20,30", "press 20,30"}},
      {"the right button is not a press", {mouse_button(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_BUTTON_RIGHT)}, {}},
      {"mouse copies of touches are ignored",
       {mouse_button(SDL_MOUSEBUTTONDOWN, 500, 300, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), motion(5, 5, SDL_TOUCH_MOUSEID)},
       {}},
      {"a finger presses, moves and lifts",
       {finger(SDL_FINGERDOWN, 7, 0.25f, 0.25f), finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f),
        finger(SDL_FINGERUP, 7, 0.5f, 0.5f)},
       {"press 200,120 pad", "move 400,240", "release 400,240"}},
      {"a second finger is ignored",
       {finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
        finger(SDL_FINGERUP, 2, 0.9f, 0.9f), finger(SDL_FINGERUP, 1, 0.1f, 0.1f)},
       {"press 80,48", "release 80,48"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    feed(c.events);
    EXPECT_EQ(seen_, c.want);
  }
}

TEST_F(InputTest, LetterboxBarsShiftTheStage) {
  // 1000 x 480: scale 1, 100 pixels of bar on the left.
  input_.set_view(host::Letterbox::fit(1000, 480), 1000, 480);
  feed({mouse_button(SDL_MOUSEBUTTONDOWN, 350, 150)});
  EXPECT_EQ(seen_, (std::vector<std::string>{"press 250,150 pad"}));
}

TEST_F(InputTest, BackKeyLeavesUnlessTheGamePreventsIt) {
  struct Case {
    const char* name;
    SDL_Event event;
    bool prevent;
    bool focus_input;
    InputMapper::Outcome want;
    std::vector<std::string> seen;
  };
  using O = InputMapper::Outcome;
  const std::vector<Case> cases = {
      {"escape", key(SDLK_ESCAPE), false, false, O::leave, {"back"}},
      {"escape, prevented", key(SDLK_ESCAPE), true, false, O::none, {"back"}},
      {"the platform back button", key(SDLK_AC_BACK), false, false, O::leave, {"back"}},
      {"backspace", key(SDLK_BACKSPACE), true, false, O::none, {"back"}},
      {"backspace while typing deletes", key(SDLK_BACKSPACE), false, true, O::none, {}},
      {"a held escape acts once", key(SDLK_ESCAPE, true), false, false, O::none, {}},
      {"return", key(SDLK_RETURN), false, false, O::none, {"enter"}},
      {"another key", key(SDLK_a), false, false, O::none, {"key"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    seen_.clear();
    prevent_back_ = c.prevent;
    auto field = std::make_shared<plat::TextField>();
    field->input = true;
    field->text = "ab";
    plat::stage().set_focus(c.focus_input ? field : nullptr);
    auto out = feed({c.event});
    EXPECT_EQ(out[0], c.want);
    EXPECT_EQ(seen_, c.seen);
    EXPECT_EQ(field->text, c.focus_input ? "a" : "ab");
  }
}

TEST_F(InputTest, TypedTextGoesToTheFocusedInputField) {
  auto field = std::make_shared<plat::TextField>();
  field->input = true;
  field->max_chars = 4;
  feed({typed("lost")});
  plat::stage().set_focus(field);
  feed({typed("ab"), typed("\xC3\xA9"), typed("cd")});
  EXPECT_EQ(field->text, "ab\xC3\xA9" "c");
}

TEST_F(InputTest, WindowFocusAndClosing) {
  using O = InputMapper::Outcome;
  auto out = feed({window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_FOCUS_LOST),
                   window_event(SDL_WINDOWEVENT_FOCUS_GAINED), window_event(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(seen_, (std::vector<std::string>{"deactivate", "activate"}));
  EXPECT_EQ(out, (std::vector<O>{O::none, O::none, O::none, O::none}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  EXPECT_EQ(feed({window_event(SDL_WINDOWEVENT_CLOSE), quit}), (std::vector<O>{O::leave, O::leave}));
}

}  // namespace
