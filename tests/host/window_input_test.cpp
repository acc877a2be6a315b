// SDL events as the stage receives them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host/window/input.h"
#include "platform/clip.h"
#include "platform/clipboard.h"
#include "platform/stage.h"
#include "platform/text_field.h"
#include "sdl_events.h"
#include "test_support.h"

namespace {

using host::InputMapper;

using sdl_events::finger;
using sdl_events::key;
using sdl_events::motion;
using sdl_events::mouse_button;
using sdl_events::typed;
using sdl_events::window_event;

// Everything the stage hands on, as text.
class InputTest : public ::testing::Test {
 protected:
  // The stage is shared by all tests, so it is reset before the pad and the handlers go on. Each
  // handler turns what it receives into a short text in seen_, which lets a test compare a whole
  // sequence of events at once.
  void SetUp() override {
    testing_support::load_manifest(R"({"clips": {"pad": {"look": {"shapes": [
      {"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "fill": "#ff0000"}]}}}})");
    auto& s = plat::stage();
    s.reset();
    pad_ = plat::assets().make_clip("pad");
    pad_->x = 200;
    pad_->y = 100;
    s.root().add_child(pad_);
    // Builds a handler for one kind of pointer event. It writes the stage position with fractions
    // cut off, and adds " pad" when the pad is the target, so "press 250,150 pad" checks both the
    // mapping and the hit.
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
      // The event comes by reference, so preventing it here is seen by the code that sent it. The
      // key is noted first and appears in seen_ either way.
      if (prevent_back_ && e.key == plat::Key::back) e.prevent_default();
    };
    s.on_activate = [this] { seen_.push_back("activate"); };
    s.on_deactivate = [this] { seen_.push_back("deactivate"); };
    // A window twice the stage's size: the stage is scaled by 2, no bars.
    input_.set_view(host::Letterbox::fit(1600, 960), 1600, 960);
  }
  // The handlers hold a pointer to this fixture, so they have to leave the stage before it is
  // destroyed.
  void TearDown() override { plat::stage().reset(); }

  // Returns one outcome per event, in the same order. Moves are held back until another event
  // arrives, so the flush at the end delivers those that come last, such as a lone finger motion.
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
  // At scale 2 the window point 500,300 becomes 250,150, inside the pad's 200 to 300 by 100 to
  // 200. Fingers are given as fractions of the window: 0.25 of 1600 by 960 is 400,240, which is
  // 200,120 on the stage. Of three moves only the last, 40,60, arrives, as 20,30.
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
  // The mapper is kept from case to case, so a case has to lift each finger it puts down. A finger
  // left down would turn the next case's finger into an ignored second one.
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
  // Taking the bar's 100 from 350 leaves 250, and the height is unchanged, so the press hits the
  // pad.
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
  // A back key gives the outcome leave only if the game lets it pass. Backspace counts as back
  // while no field has the focus; with one, it deletes and the stage's key handler hears nothing.
  // A repeat from a held key is dropped before it reaches the handler.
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
    // Only the typing case puts the field on the stage. In the others it stays apart and its text
    // must remain "ab".
    if (c.focus_input) plat::stage().root().add_child(field);
    // Null clears the focus explicitly, so nothing carries over from the case before.
    plat::stage().set_focus(c.focus_input ? field : nullptr);
    auto out = feed({c.event});
    EXPECT_EQ(out[0], c.want);
    EXPECT_EQ(seen_, c.seen);
    EXPECT_EQ(field->text, c.focus_input ? "a" : "ab");
    // Taken off again so that the next case does not find an old field on the stage.
    field->remove_from_parent();
  }
}

TEST_F(InputTest, TypedTextGoesToTheFocusedInputField) {
  auto field = std::make_shared<plat::TextField>();
  field->input = true;
  field->max_chars = 4;
  // Typed while nothing has the focus, this text must be lost and not kept for the field that
  // comes later.
  feed({typed("lost")});
  plat::stage().root().add_child(field);
  plat::stage().set_focus(field);
  feed({typed("ab"), typed("\xC3\xA9"), typed("cd")});
  // The limit of 4 counts characters, not bytes: a, b, the two-byte accented letter and c fit, and
  // d is dropped. The literal is split because a c right after the escape would be read as another
  // hex digit.
  EXPECT_EQ(field->text, "ab\xC3\xA9" "c");
}

TEST_F(InputTest, WindowFocusAndClosing) {
  using O = InputMapper::Outcome;
  // Repeated events bring no second call: two losses and two gains make one deactivate and one
  // activate, and none of them ends the program.
  auto out = feed({window_event(SDL_WINDOWEVENT_FOCUS_LOST), window_event(SDL_WINDOWEVENT_FOCUS_LOST),
                   window_event(SDL_WINDOWEVENT_FOCUS_GAINED), window_event(SDL_WINDOWEVENT_FOCUS_GAINED)});
  EXPECT_EQ(seen_, (std::vector<std::string>{"deactivate", "activate"}));
  EXPECT_EQ(out, (std::vector<O>{O::none, O::none, O::none, O::none}));
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  // Closing the window and the general quit event arrive separately, and either one alone must
  // lead to leaving.
  EXPECT_EQ(feed({window_event(SDL_WINDOWEVENT_CLOSE), quit}), (std::vector<O>{O::leave, O::leave}));
}

namespace form {

using sdl_events::Window;

// A form of three fields (the last a password, the first cut at 8 characters) and a popup
// form of two, both as the pack gives them.
const char* kForms = R"({"clips": {
  "pad": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 100, "h": 100, "fill": "#ff0000"}]}},
  "form": {"children": [
    {"name": "label", "text": {"text": "E-mail", "w": 100, "h": 20}, "x": 20, "y": 20},
    {"name": "email", "text": {"text": "", "w": 200, "h": 24, "input": true, "max_chars": 8}, "x": 150, "y": 20},
    {"name": "name", "text": {"text": "", "w": 200, "h": 24, "input": true}, "x": 150, "y": 60},
    {"name": "pass", "text": {"text": "", "w": 200, "h": 24, "input": true, "password": true}, "x": 150, "y": 100}]},
  "popup": {"children": [
    {"name": "code", "text": {"text": "", "w": 200, "h": 24, "input": true}, "x": 300, "y": 300},
    {"name": "word", "text": {"text": "", "w": 200, "h": 24, "input": true}, "x": 300, "y": 340}]}
}})";

// The members are public because the steps below reach them through a FormTest reference from
// inside a derived test class, where protected access would not compile.
class FormTest : public ::testing::Test {
 public:
  void SetUp() override {
    testing_support::load_manifest(kForms);
    plat::stage().reset();
    plat::set_clipboard(clipboard_);
    pad_ = put("pad", 600, 300);
    form_ = put("form", 0, 0);
    // A form takes the focus in the stage's frame, so this one has to run before a test can expect
    // the first field to have it.
    plat::stage().frame();
  }
  void TearDown() override {
    plat::stage().reset();
    // A fresh clipboard replaces the one this test used, so no copied text reaches the next test.
    plat::set_clipboard(std::make_shared<plat::MemoryClipboard>());
  }
  // Each clip goes on top of those added before, which is how the popup comes to lie over the
  // form.
  plat::ClipPtr put(const char* name, double x, double y) {
    auto c = plat::assets().make_clip(name);
    c->x = x;
    c->y = y;
    plat::stage().root().add_child(c);
    return c;
  }
  plat::TextField* field(const plat::ClipPtr& in, const char* name) { return in->child_as<plat::TextField>(name); }
  // Gives the field's name, or "none" without a focus, so that the steps can compare plain text.
  std::string focused() const {
    const plat::TextField* f = plat::stage().focus();
    return f ? f->name : "none";
  }

  Window window_;
  std::shared_ptr<plat::MemoryClipboard> clipboard_ = std::make_shared<plat::MemoryClipboard>();
  plat::ClipPtr pad_, form_, popup_;
};

TEST_F(FormTest, PressesTabsAndOpeningMoveTheFocus) {
  EXPECT_EQ(focused(), "email") << "the first field of a form that opens";
  struct Step {
    const char* what;
    std::function<void(FormTest&)> act;
    const char* focus;
  };
  // The steps build on each other: each starts from the focus the last one left, so moving or
  // removing one changes what the following ones should expect. Tab passes over the label, since
  // only input fields take part, and goes from the last field to the first.
  const std::vector<Step> steps = {
      {"a press on a field", [](FormTest& t) { t.window_.click_on(*t.field(t.form_, "pass")); }, "pass"},
      {"a press on a plain text", [](FormTest& t) { t.window_.click_on(*t.form_->child("label")); }, "none"},
      {"a press on another field", [](FormTest& t) { t.window_.click_on(*t.field(t.form_, "name")); }, "name"},
      {"a press on the pad", [](FormTest& t) { t.window_.click_on(*t.pad_); }, "none"},
      {"a press on nothing", [](FormTest& t) { t.window_.click({790, 470}); }, "none"},
      {"a frame does not bring it back", [](FormTest&) { plat::stage().frame(); }, "none"},
      {"tab without a focus takes the first", [](FormTest& t) { t.window_.tab(); }, "email"},
      {"tab", [](FormTest& t) { t.window_.tab(); }, "name"},
      {"tab again", [](FormTest& t) { t.window_.tab(); }, "pass"},
      {"tab goes round", [](FormTest& t) { t.window_.tab(); }, "email"},
      {"shift+tab goes back round", [](FormTest& t) { t.window_.tab(true); }, "pass"},
      {"shift+tab", [](FormTest& t) { t.window_.tab(true); }, "name"},
      {"a popup form takes the focus on its first", [](FormTest& t) {
         // The clip is kept in the fixture because a later step removes it. When it goes, the
         // focus returns to the form's first field, email, and not to name, which had it before
         // the popup opened.
         t.popup_ = t.put("popup", 0, 0);
         plat::stage().frame();
       }, "code"},
      {"tab stays in the popup", [](FormTest& t) { t.window_.tab(); }, "word"},
      {"and goes round in it", [](FormTest& t) { t.window_.tab(); }, "code"},
      {"the form beneath takes it back when the popup goes",
       [](FormTest& t) { t.popup_->remove_from_parent(); plat::stage().frame(); }, "email"},
      {"a hidden field loses it",
       [](FormTest& t) { t.field(t.form_, "email")->visible = false; plat::stage().frame(); }, "name"},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.act(*this);
    EXPECT_EQ(focused(), s.focus);
  }
}

TEST_F(FormTest, ALeavingFieldTakesTheFocusWithItAndTypingGoesNowhere) {
  window_.click_on(*field(form_, "name"));
  window_.type("ab");
  // The form leaves the stage but form_ still holds it, so its text can be read afterwards. No
  // frame is run in between: the focus must be gone at once.
  form_->remove_from_parent();
  window_.type("cd");
  EXPECT_EQ(focused(), "none");
  EXPECT_EQ(field(form_, "name")->text, "ab");
}

TEST_F(FormTest, TypingPastingAndCopyingThroughTheKeyboard) {
  // The first field: typed, pasted and cut at its 8 characters.
  window_.type("me");
  clipboard_->set_text("@x.org and more\nsecond line");
  // Two characters are there already, so six of the pasted ones fit: "me" and "@x.org" make
  // exactly 8. The rest of the line is cut. Copying below uses the right Ctrl key, so both sides
  // are covered.
  window_.press_key(SDLK_v, KMOD_LCTRL);
  EXPECT_EQ(field(form_, "email")->text, "me@x.org");
  window_.press_key(SDLK_c, KMOD_RCTRL);
  EXPECT_EQ(clipboard_->text(), "me@x.org");

  // A pasted first line only, and Ctrl+V is not the letter v.
  window_.tab();
  clipboard_->set_text("Idrel\r\nMaro");
  // This field has no limit of its own, so what ends the paste is the line break, here a carriage
  // return and line feed. Neither of the two may get into the text.
  window_.press_key(SDLK_v, KMOD_LCTRL);
  window_.type("v");
  EXPECT_EQ(field(form_, "name")->text, "Idrelv");

  // A password is shown as bullets and never reaches the clipboard.
  window_.tab();
  window_.type("s3cr");
  // Backspace removes the r, leaving "s3c", and "et" makes it "s3cet". Its five characters become
  // five bullets of three bytes each, while the stored text stays readable to the game.
  window_.press_key(SDLK_BACKSPACE);
  window_.type("et");
  plat::TextField* pass = field(form_, "pass");
  EXPECT_EQ(pass->text, "s3cet");
  EXPECT_EQ(pass->display_text(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  // A known text is put in first, so that a copy which wrote anything, even bullets or an empty
  // string, would be noticed.
  clipboard_->set_text("before");
  window_.press_key(SDLK_c, KMOD_LCTRL);
  EXPECT_EQ(clipboard_->text(), "before");
}

}  // namespace form

}  // namespace
