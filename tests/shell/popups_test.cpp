#include <gtest/gtest.h>

#include "platform/lifetime.h"
#include "shell/popups.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

class test_Host : public _obj, public popup_enabled {
 public:
  using _obj::_obj;
  std::shared_ptr<popups> currentPopup;
  int own_presses = 0;
  void remove_Popup(const std::shared_ptr<popups>& p) override { remove_Hosted_Popup(*this, currentPopup, p); }
  void add_Popup(const std::shared_ptr<popups>& p) override { add_Hosted_Popup(*this, currentPopup, p); }
  bool mouse_Down(const plat::PointerEvent& e) override {
    if (auto p = currentPopup) return p->mouse_Down(e);
    ++own_presses;
    return true;
  }
};

// Its clip is named by a field of its own, so the base's init must run after the field is set.
class test_Popup : public popups {
 public:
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
    popups::init();
    note("init " + tag);
  }
  void remove_Me() override {
    note("remove_Me " + tag);
    popups::remove_Me();
  }
  bool mouse_Down(const plat::PointerEvent&) override {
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
  for (const auto& c : host->children()) popups_shown += std::dynamic_pointer_cast<popups>(c) != nullptr;
  EXPECT_EQ(popups_shown, 1u);
}

TEST_F(PopupsTest, CriesPlayOnceAtTheEffectsVolumeAndOnlyForSpeciesThatHaveOne) {
  auto p = make_popup<test_Popup>(host, "crier");
  struct Case {
    int number;
    double fx;
    const char* sound;  // none: nothing is created
  };
  const std::vector<Case> cases = {
      {1, 1, "cry_001"}, {25, 1, "cry_025"}, {150, 0, "cry_150"}, {121, 1, "cry_121"},
      {2, 1, nullptr},   {0, 1, nullptr},    {-5, 1, nullptr},    {1000, 1, nullptr},
  };
  for (const auto& c : cases) {
    sound_->clear_calls();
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
    char name[16];
    std::snprintf(name, sizeof name, "cry_%03d", n);
    EXPECT_TRUE(plat::assets().has_sound(name)) << name;
  }
}

}  // namespace
