/*
 * Checks who holds an open popup and when it is let go, and which cries a popup can play. A popup
 * is made for a host but reaches the stage only through add_Popup; the host then keeps it as
 * currentPopup and passes presses to it until remove_Me or remove_Popup takes it off. The test
 * classes write their calls to a shared journal, so that their order can be compared. Hosts differ
 * in their rule for a second popup, and a popup may close itself from its own handler.
 */
#include <gtest/gtest.h>

#include "platform/lifetime.h"
#include "shell/popup_host.h"
#include "shell/popups.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

// A host as the screens make one: the rule is the host's, its hooks note when they run.
class test_Host : public _obj, public popup_enabled_Host {
 public:
  explicit test_Host(std::shared_ptr<_obj> parent, second_Popup rule = second_Popup::closes_Open_One,
                     std::vector<std::string>* journal = nullptr)
      : _obj(std::move(parent)), popup_enabled_Host("test_Host", rule), journal(journal) {}
  using popup_enabled_Host::close_Current_Popup;
  std::vector<std::string>* journal;
  int own_presses = 0;
  bool mouse_Down(const plat::PointerEvent& e) override {
    // The local copy holds the popup while its handler runs, as the handler may clear
    // currentPopup. A press passed to the popup is not counted as the host's own.
    if (auto p = currentPopup) return p->mouse_Down(e);
    ++own_presses;
    return true;
  }
  void popup_Shown() override { note("shown"); }
  void popup_Closed() override { note("closed"); }
  void note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
};

// Its clip is named by a field of its own, so the base's init must run after the field is set.
class test_Popup : public popups {
 public:
  // Without art, get_Graphic gives null and the popup has no gfx. The journal is not owned and
  // must outlive the popup.
  test_Popup(const std::shared_ptr<_obj>& host, std::string tag, std::vector<std::string>* journal = nullptr,
             std::string art = "")
      : popups(host), tag(std::move(tag)), journal(journal), art(std::move(art)) {}
  std::string tag;
  std::vector<std::string>* journal;
  std::string art;
  int presses = 0;
  std::function<void(test_Popup&)> on_press;
  plat::ClipPtr get_Graphic() override {
    if (art.empty()) return nullptr;
    return plat::assets().make_clip(art);
  }
  void init() override {
    // The base goes first, so the note is written once its set-up is done. remove_Me does the
    // reverse and notes before the base call, which puts its line ahead of the host's "closed".
    popups::init();
    note("init " + tag);
  }
  void remove_Me() override {
    note("remove_Me " + tag);
    popups::remove_Me();
  }
  bool mouse_Down(const plat::PointerEvent&) override {
    // Counted before the handler, which may remove this popup and reads the count.
    ++presses;
    if (on_press) on_press(*this);
    return true;
  }
  void cry(int n) { play_Cry(n); }
  void note(const std::string& s) {
    if (journal) journal->push_back(s);
  }
};

class PopupsTest : public ShellTest {
 protected:
  void SetUp() override {
    // create_main calls the factory with the root, so the host becomes the first screen and gets
    // the presses made on the stage. It is given no journal, so in tests that use this host only
    // the popups write entries.
    root = create_main([this](const std::shared_ptr<_obj>& r) {
      host = make_obj<test_Host>(r);
      return host;
    });
  }
  std::shared_ptr<main> root;
  std::shared_ptr<test_Host> host;
  std::vector<std::string> journal;
};

TEST_F(PopupsTest, TheSubclassFieldsAreInPlaceBeforeTheBaseSetUpAndTheHostIsBothParents) {
  // make_popup runs init after the constructor is done. Called from the base constructor,
  // get_Graphic would not yet reach test_Popup, and the art field would not exist.
  auto p = make_popup<test_Popup>(host, "delete", &journal, "popup_Delete_Data");
  ASSERT_TRUE(p->gfx);
  EXPECT_EQ(p->gfx->asset_name(), "popup_Delete_Data");
  EXPECT_EQ(p->gfx->parent(), p.get());
  EXPECT_EQ(journal, (std::vector<std::string>{"init delete"}));
  EXPECT_EQ(p->parent_Obj(), host);
  EXPECT_EQ(p->popupParent.lock().get(), static_cast<popup_enabled*>(host.get()));
  // Its messages bubble through the host to the root.
  EXPECT_TRUE(p->send_Msg("usingPhone").is_true());
  // Made, not yet shown.
  EXPECT_EQ(p->parent(), nullptr);
}

TEST_F(PopupsTest, ThePopupTakesThePressesAndClosesItselfFromItsOwnHandler) {
  auto p = make_popup<test_Popup>(host, "bare", &journal);
  EXPECT_FALSE(p->gfx);
  host->add_Popup(p);
  EXPECT_EQ(host->child_at(host->num_children() - 1), p.get());
  std::weak_ptr<test_Popup> weak = p;
  bool whole_inside = false;
  // After remove_Me the host has already let go, but the object must stay whole until the press
  // has been handled.
  p->on_press = [&](test_Popup& me) {
    me.remove_Me();
    whole_inside = !weak.expired() && me.presses == 1 && !host->currentPopup;
  };
  p.reset();
  host_.press(400, 240);
  EXPECT_TRUE(whole_inside);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(host->own_presses, 0);
  host_.press(400, 240);
  EXPECT_EQ(host->own_presses, 1);
}

TEST_F(PopupsTest, RemovingAPopupThatIsNotCurrentLeavesTheCurrentOne) {
  auto shown = make_popup<test_Popup>(host, "shown");
  auto stray = make_popup<test_Popup>(host, "stray");
  host->add_Popup(shown);
  // Neither way of removing a popup that was never added may touch the one shown.
  host->remove_Popup(stray);
  EXPECT_EQ(host->currentPopup, shown);
  EXPECT_EQ(shown->parent(), host.get());
  stray->remove_Me();
  EXPECT_EQ(host->currentPopup, shown);
}

TEST_F(PopupsTest, AddingASecondPopupClosesTheFirstSoNoneIsLeftBehind) {
  auto first = make_popup<test_Popup>(host, "first", &journal);
  auto second = make_popup<test_Popup>(host, "second", &journal);
  host->add_Popup(first);
  plat::LogCapture cap;
  host->add_Popup(second);
  EXPECT_EQ(host->currentPopup, second);
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(host->index_of(second.get()), static_cast<int>(host->num_children()) - 1);
  EXPECT_EQ(journal.back(), "remove_Me first");
  EXPECT_TRUE(cap.contains("was still open"));
  // A closing popup that opens its successor from remove_Me is not closed twice.
  class opener : public test_Popup {
   public:
    using test_Popup::test_Popup;
    // This enters the host again while it is closing a popup: chain opens follow in the middle of
    // making way for third. Only third may be left at the end.
    std::shared_ptr<popups> next;
    void remove_Me() override {
      if (auto h = popupParent.lock(); h && next) h->add_Popup(next);
      test_Popup::remove_Me();
    }
  };
  auto chain = make_popup<opener>(host, "chain", &journal);
  chain->next = make_popup<test_Popup>(host, "follow", &journal);
  host->add_Popup(chain);
  auto third = make_popup<test_Popup>(host, "third", &journal);
  journal.clear();
  host->add_Popup(third);
  EXPECT_EQ(host->currentPopup, third);
  EXPECT_EQ(chain->parent(), nullptr);
  EXPECT_EQ(chain->next->parent(), nullptr);
  size_t popups_shown = 0;
  // Looks through the tree and not just at currentPopup, so a popup left behind on the stage would
  // be counted.
  for (const auto& c : host->children()) popups_shown += std::dynamic_pointer_cast<popups>(c) != nullptr;
  EXPECT_EQ(popups_shown, 1u);
}

// Counts the children that are _obj, which on the hosts tested here are the popups; plain display
// objects are left out.
size_t popups_On(const plat::DisplayObject& host) {
  size_t n = 0;
  for (const auto& c : host.children()) n += std::dynamic_pointer_cast<_obj>(c) != nullptr;
  return n;
}

// The host's rule for a second popup, its hooks, and the removals it ignores.
TEST_F(PopupsTest, EachRuleKeepsOnePopupAndRunsTheHooksOnlyForWhatChanged) {
  // The rules differ in what happens to the open popup: closes_Open_One goes through its
  // remove_Me, drops_Open_One takes it off without that call, and refused leaves it in place and
  // runs no hook.
  const struct {
    second_Popup rule;
    bool secondShown;
    std::vector<std::string> journal;  // from asking for the second
    const char* line;
  } cases[] = {
      {second_Popup::refused, false, {}, "test_Host: a popup was asked for while another is open; it is not shown"},
      {second_Popup::closes_Open_One, true, {"remove_Me first", "closed", "shown"},
       "popups: 'popup_Delete_Data' was still open; closing it before showing a popup without art"},
      {second_Popup::drops_Open_One, true, {"closed", "shown"},
       "test_Host: 'popup_Delete_Data' was still open; it is dropped for a popup without art"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.rule));
    journal.clear();
    auto h = make_obj<test_Host>(root, c.rule, &journal);
    auto first = make_popup<test_Popup>(h, "first", &journal, "popup_Delete_Data");
    auto second = make_popup<test_Popup>(h, "second", &journal);
    h->add_Popup(first);
    EXPECT_EQ(journal, (std::vector<std::string>{"init first", "init second", "shown"}));
    journal.clear();
    plat::LogCapture cap;
    h->add_Popup(second);
    EXPECT_EQ(journal, c.journal);
    EXPECT_EQ(cap.count(c.line), 1u);
    auto shown = c.secondShown ? second : first;
    auto other = c.secondShown ? first : second;
    EXPECT_EQ(h->currentPopup, shown);
    EXPECT_EQ(shown->parent(), h.get());
    EXPECT_EQ(other->parent(), nullptr);
    EXPECT_EQ(popups_On(*h), 1u);
    // The one left out, a none and the one shown again change nothing; the hooks stay quiet.
    journal.clear();
    h->remove_Popup(other);
    h->remove_Popup(nullptr);
    h->add_Popup(nullptr);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(h->currentPopup, shown);
    // Closing from its own handler: it lives until the handler returns, then the host has none.
    std::weak_ptr<test_Popup> weak = shown;
    bool alive_inside = false;
    shown->on_press = [&](test_Popup& me) {
      me.remove_Me();
      alive_inside = !weak.expired() && !h->currentPopup;
    };
    // Four names share the two popups, so all four must be dropped before the host is the last
    // owner of the one shown.
    first.reset();
    second.reset();
    shown.reset();
    other.reset();
    {
      // Plays the part of the stage's dispatch. The pointer from lock() is gone at the end of its
      // statement, so nothing here keeps the popup alive during the call; its release is put off
      // until this scope closes.
      plat::DispatchScope scope;
      // Only the host holds it now.
      test_Popup* raw = weak.lock().get();
      raw->mouse_Down(plat::PointerEvent{});
    }
    EXPECT_TRUE(alive_inside);
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(journal.back(), "closed");
    EXPECT_EQ(popups_On(*h), 0u);
    cap.clear();
    EXPECT_FALSE(h->close_Current_Popup());
    EXPECT_EQ(cap.count("test_Host: remove_Popup with no popup open"), 1u);
  }
}

// The party and creature screens host plain objects with their own add and remove on top.
TEST_F(PopupsTest, AHostOfPlainObjectsDropsTheOpenOneAndTakesOffWhicheverIsOpen) {
  class obj_Host : public _obj, public popup_Host<_obj> {
   public:
    explicit obj_Host(std::shared_ptr<_obj> parent)
        : _obj(std::move(parent)), popup_Host<_obj>("obj_Host", second_Popup::drops_Open_One) {}
    using popup_Host<_obj>::open_Popup;
    using popup_Host<_obj>::close_Current_Popup;
    int shown = 0, closed = 0;
    void popup_Shown() override { ++shown; }
    void popup_Closed() override { ++closed; }
  };
  auto h = make_obj<obj_Host>(root);
  auto a = make_obj<_obj>(h);
  a->name = "help";
  auto b = make_obj<_obj>(h);
  b->name = "release";
  plat::LogCapture cap;
  EXPECT_TRUE(h->open_Popup(a));
  EXPECT_TRUE(h->open_Popup(b));
  EXPECT_EQ(cap.count("obj_Host: help was still open; it is dropped for release"), 1u);
  EXPECT_EQ(h->currentPopup, b);
  EXPECT_EQ(a->parent(), nullptr);
  EXPECT_EQ(h->index_of(b.get()), static_cast<int>(h->num_children()) - 1);
  // Shown twice, closed once: opening b dropped a, which counts as a close. Closing b makes it 2
  // and 2, and the failed close after that adds nothing.
  EXPECT_EQ(std::make_pair(h->shown, h->closed), std::make_pair(2, 1));
  EXPECT_TRUE(h->close_Current_Popup());
  EXPECT_EQ(h->currentPopup, nullptr);
  EXPECT_EQ(b->parent(), nullptr);
  EXPECT_FALSE(h->close_Current_Popup());
  EXPECT_EQ(cap.count("obj_Host: remove_Popup with no popup open"), 1u);
  EXPECT_EQ(std::make_pair(h->shown, h->closed), std::make_pair(2, 2));
}

TEST_F(PopupsTest, CriesPlayOnceAtTheEffectsVolumeAndOnlyForSpeciesThatHaveOne) {
  auto p = make_popup<test_Popup>(host, "crier");
  struct Case {
    int number;
    double fx;
    const char* sound;  // none: nothing is created
  };
  // Numbers are padded to three digits, so 25 asks for cry_025. A volume of 0 still plays, at 0,
  // while a number without a cry makes no sound call at all.
  const std::vector<Case> cases = {
      {1, 1, "cry_001"}, {25, 1, "cry_025"}, {150, 0, "cry_150"}, {121, 1, "cry_121"},
      {2, 1, nullptr},   {0, 1, nullptr},    {-5, 1, nullptr},    {1000, 1, nullptr},
  };
  for (const auto& c : cases) {
    sound_->clear_calls();
    // A global that the fixture's constructor sets back to 1 for the next test.
    audio_control::SOUND_FX_VOL_SETTING = c.fx;
    p->cry(c.number);
    auto plays = sound_->calls_of(plat::SoundCall::Kind::play);
    if (!c.sound) {
      EXPECT_TRUE(sound_->calls().empty()) << c.number;
      continue;
    }
    ASSERT_EQ(plays.size(), 1u) << c.number;
    EXPECT_EQ(plays[0].name, c.sound);
    EXPECT_TRUE(plays[0].ok) << c.sound;
    EXPECT_EQ(plays[0].start_ms, 0);
    EXPECT_EQ(plays[0].loops, 1);
    EXPECT_EQ(plays[0].volume, c.fx);
  }
  // The pack carries every cry the build names.
  for (int n : audio_control::CRY_SPECIES) {
    // Room for any 32-bit int: "cry_" takes 4, the longest number 11 with its sign, and the
    // terminator makes 16.
    char name[16];
    std::snprintf(name, sizeof name, "cry_%03d", n);
    EXPECT_TRUE(plat::assets().has_sound(name)) << name;
  }
}

}  // namespace
