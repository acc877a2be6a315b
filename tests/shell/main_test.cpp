/*
 * Drives the root object on a headless stage and checks its start-up, its answers to messages,
 * screen changes, overlays and quitting. Most tests give create_main a factory that makes probe
 * screens, which count the frames and input that reach them; the others start the real title. A
 * message sent from a screen bubbles up to the root, which swaps or overlays screens, so a screen
 * can be replaced while its own handler is still running. Two tests watch weak pointers to see
 * when such a screen is really freed.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "edition.h"
#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/text_field.h"
#include "shell/popups.h"
#include "shell_fixture.h"

namespace {

using shell_testing::probe_Screen;
using shell_testing::ShellTest;

class MainTest : public ShellTest {
 protected:
  // A root whose title screens are probes, noting what each asked at its construction.
  std::shared_ptr<main> start_with_probes() {
    // The factory runs inside create_main, before it returns the root, so the probe sees the root
    // half started.
    return create_main([this](const std::shared_ptr<_obj>& root) { return make_probe(root); });
  }
  std::shared_ptr<probe_Screen> make_probe(const std::shared_ptr<_obj>& root, std::string tag = "probe") {
    auto p = make_obj<probe_Screen>(root, std::move(tag));
    // Taken right after construction, before the probe is handed back to the root, so the entry
    // shows what was already set up when a title is made.
    asked.push_back({p->send_Msg("sawDisclamer").as_bool(), audio_control::MUSIC_VOL_SETTING,
                     plat::stage().keep_awake(), static_cast<bool>(plat::stage().on_press)});
    return p;
  }
  struct Asked {
    std::optional<bool> saw;
    double music;
    bool awake;
    bool listening;
  };
  std::vector<Asked> asked;
};

TEST_F(MainTest, StartsUpInOrderAndOnlyTheFirstTitleMissesTheDisclaimer) {
  // The fixture sets the music volume to 1, so the 0 seen by the probe proves that the stored
  // value was read before the title was made.
  store_->set("musicSetting", "off");
  auto root = start_with_probes();
  ASSERT_EQ(asked.size(), 1u);
  // Listeners and settings come before the title; the title before the disclaimer is seen.
  EXPECT_EQ(asked[0].saw, std::optional<bool>(false));
  EXPECT_EQ(asked[0].music, 0);
  EXPECT_TRUE(asked[0].awake);
  EXPECT_TRUE(asked[0].listening);
  EXPECT_TRUE(root->sawDisclamer);
  EXPECT_EQ(root->currentFocus->name, "probe");
  EXPECT_EQ(root->child_at(0), root->currentFocus.get());
  EXPECT_EQ(root->parent(), &host_.stage().root());
  ASSERT_TRUE(root->fps);
  EXPECT_FALSE(root->fps->visible);
  EXPECT_EQ(root->fps.get(), root->child("fps"));

  // Only made, not shown: the root is its parent for messages, and the flag it asks for has been
  // set since the first title was made.
  make_probe(root, "later");
  EXPECT_EQ(asked[1].saw, std::optional<bool>(true));

  // The counter: frames since the last tick, once a second, never shown. Timers fire before
  // the frame of their tick, so the first second counts one frame less.
  host_.ticks(host_.fps());
  EXPECT_EQ(root->fps->text, "FPS: " + std::to_string(host_.fps() - 1));
  host_.ticks(host_.fps());
  EXPECT_EQ(root->fps->text, "FPS: " + std::to_string(host_.fps()));
  EXPECT_FALSE(root->fps->visible);

  // Going to the background and back switches the idle mode and nothing else.
  auto title = std::static_pointer_cast<probe_Screen>(root->currentFocus);
  int frames = title->frames;
  host_.stage().deactivate();
  EXPECT_FALSE(host_.stage().keep_awake());
  host_.tick();
  EXPECT_EQ(title->frames, frames + 1);
  host_.stage().activate();
  EXPECT_TRUE(host_.stage().keep_awake());
}

TEST_F(MainTest, TheRealTitleFirstShowsTheDisclaimerArtAndLaterThePlainOne) {
  auto root = start_game();
  auto first = std::dynamic_pointer_cast<screen_Main>(root->currentFocus);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->sawDisclamer);
  EXPECT_EQ(first->sponsor, zv_build_edition());
  // The first title's art for each edition the build can be made for.
  const std::map<std::string, std::string> first_art = {{"kol", "gfx_screen_main_disclamer"},
                                                         {"tib", "gfx_screen_main_disclamer"},
                                                         {"rux", "gfx_screen_main_disclamer_rux"},
                                                         {"nax", "gfx_screen_main"}};
  // An edition absent from the table stops the test here with its name, before at() would throw.
  ASSERT_TRUE(first_art.count(zv_build_edition())) << zv_build_edition();
  EXPECT_EQ(first->gfx_BG->asset_name(), first_art.at(zv_build_edition()));
  // The root is past its first title by now, so the same factory that start_game uses gives the
  // plain art.
  auto later = std::static_pointer_cast<screen_Main>(screen_Main::make(root));
  EXPECT_TRUE(later->sawDisclamer);
  EXPECT_EQ(later->gfx_BG->asset_name(), "gfx_screen_main");
}

TEST_F(MainTest, AnswersEveryRootMessageAndNoneToAnythingElse) {
  auto root = start_with_probes();
  auto title = root->currentFocus;
  // Sent from a node two levels down, so every answer also bubbles up.
  auto leaf = make_obj<probe_Screen>(title, "leaf");
  // One message and its expected answer: flag if it is set, else text if it is set, else no answer
  // at all.
  struct Case {
    const char* what;
    Msg msg;
    std::optional<bool> flag;
    std::optional<std::string> text;
  };
  // A refusal and silence differ: remove_Overlay with nothing to remove answers false, while
  // unknown or incomplete messages get no answer. In the list of 5 and "usingPhone" the first item
  // is not a name, so the known name after it does not count.
  const std::vector<Case> cases = {
      {"usingPhone", Msg("usingPhone"), true, {}},
      {"usingPhone as a list", Msg::list({"usingPhone"}), true, {}},
      {"sawDisclamer", Msg("sawDisclamer"), true, {}},
      {"sponsor", Msg("sponsor"), {}, std::string(zv_build_edition())},
      {"unknown name", Msg("fainted"), {}, {}},
      {"a number", Msg::of(5), {}, {}},
      {"an object value", Msg::of(plat::Value::object({{"usingPhone", true}})), {}, {}},
      {"an empty list", Msg::list({}), {}, {}},
      {"a list without a name", Msg::list({5, "usingPhone"}), {}, {}},
      {"change_Screen without its screen", Msg("change_Screen"), {}, {}},
      {"change_Screen with a value", Msg("change_Screen", 3), {}, {}},
      {"overlay_Screen without its screen", Msg::list({"overlay_Screen"}), {}, {}},
      {"remove_Overlay with no overlay up", Msg("remove_Overlay"), false, {}},
  };
  for (const auto& c : cases) {
    Answer a = leaf->send_Msg(c.msg);
    if (c.flag) {
      EXPECT_EQ(a.as_bool(), c.flag) << c.what << ": " << a.describe();
    } else if (c.text) {
      ASSERT_TRUE(a.as_text()) << c.what;
      EXPECT_EQ(*a.as_text(), *c.text) << c.what;
    } else {
      EXPECT_TRUE(a.is_none()) << c.what << ": " << a.describe();
    }
    EXPECT_EQ(root->currentFocus, title) << c.what;
    EXPECT_FALSE(host_.stage().exit_requested()) << c.what;
  }
  // Without a parent nothing answers.
  EXPECT_TRUE(make_obj<probe_Screen>(nullptr)->send_Msg("usingPhone").is_none());

  // Sent after the loop, which checks on each row that no exit was requested.
  EXPECT_TRUE(leaf->send_Msg("exit").is_none());
  EXPECT_TRUE(host_.stage().exit_requested());
}

TEST_F(MainTest, AScreenChangedFromItsOwnHandlerLivesUntilTheHandlerReturns) {
  auto root = start_with_probes();
  auto first = std::static_pointer_cast<probe_Screen>(root->currentFocus);
  std::weak_ptr<probe_Screen> first_weak = first;
  std::shared_ptr<probe_Screen> second;
  bool alive_after_send = false;
  // The handler replaces the screen it runs in. The root answers true with the switch already
  // made, so the rest of the handler runs on a screen that is no longer shown.
  first->on_down = [&](probe_Screen& me) {
    second = make_obj<probe_Screen>(me.parent_Obj(), "second");
    EXPECT_TRUE(me.send_Msg(Msg("change_Screen", second)).is_true());
    // The root has switched already, and this screen is still whole.
    alive_after_send = !first_weak.expired() && me.name == "probe" && root->currentFocus == second;
  };
  // The test's own reference must go, or the weak pointer could not expire and the check after the
  // press would fail.
  first.reset();
  host_.press(10, 10);
  EXPECT_TRUE(alive_after_send);
  EXPECT_TRUE(first_weak.expired());
  EXPECT_EQ(root->child_at(0), second.get());
  EXPECT_EQ(root->index_of(root->fps.get()), 1);

  // Frames and input go to the new screen only.
  host_.tick();
  host_.press(10, 10);
  host_.release(10, 10);
  host_.move(20, 20);
  EXPECT_EQ(second->frames, 1);
  // One, not two: the press that caused the switch ended with the old screen.
  EXPECT_EQ(second->downs, 1);
  EXPECT_EQ(second->ups, 1);
  EXPECT_EQ(second->moves, 1);
}

TEST_F(MainTest, AnOverlayFreezesItsBackdropAndReturnsToItExactly) {
  auto root = start_with_probes();
  auto level = std::static_pointer_cast<probe_Screen>(root->currentFocus);
  // A clip inside the level shows whether the freeze reaches its children too. It starts at frame
  // 1, so three ticks bring it to 4.
  auto spinner = plat::assets().make_clip("Wenlo_Logo1_338");
  level->add_child(spinner);
  host_.ticks(3);
  ASSERT_EQ(spinner->current_frame(), 4);

  auto check = make_obj<probe_Screen>(root, "check");
  EXPECT_TRUE(level->send_Msg(Msg("overlay_Screen", check)).is_true());
  EXPECT_EQ(root->currentFocus, check);
  EXPECT_EQ(root->backdrop, level);
  EXPECT_EQ(root->child_at(0), level.get());
  EXPECT_EQ(root->child_at(1), check.get());

  int level_frames = level->frames;
  host_.ticks(5);
  host_.press(10, 10);
  host_.release(10, 10);
  host_.move(10, 10);
  host_.back();
  host_.key(42);
  EXPECT_EQ(level->frames, level_frames);
  EXPECT_EQ(level->downs + level->ups + level->moves + level->backs + level->keys, 0);
  EXPECT_EQ(spinner->current_frame(), 4);
  EXPECT_EQ(check->frames, 5);
  EXPECT_EQ(check->downs, 1);
  EXPECT_EQ(check->backs, 1);
  EXPECT_EQ(check->keys, 1);

  // At most one overlay, and no screen change beneath it.
  {
    plat::LogCapture cap;
    auto another = make_obj<probe_Screen>(root, "another");
    // A refusal is an answer of false, not silence, and the refused screen must not be left in the
    // tree.
    EXPECT_EQ(check->send_Msg(Msg("overlay_Screen", another)).as_bool(), std::optional<bool>(false));
    EXPECT_EQ(check->send_Msg(Msg("change_Screen", another)).as_bool(), std::optional<bool>(false));
    EXPECT_TRUE(cap.contains("overlay_Screen refused"));
    EXPECT_TRUE(cap.contains("change_Screen refused"));
    EXPECT_EQ(root->currentFocus, check);
    EXPECT_EQ(another->parent(), nullptr);
  }

  std::weak_ptr<probe_Screen> check_weak = check;
  bool alive_inside = false;
  check->on_down = [&](probe_Screen& me) {
    EXPECT_TRUE(me.send_Msg("remove_Overlay").is_true());
    alive_inside = !check_weak.expired() && me.name == "check";
  };
  // With this reference dropped only the game holds the overlay, so its release has to wait until
  // the press has been handled.
  check.reset();
  host_.press(10, 10);
  EXPECT_TRUE(alive_inside);
  EXPECT_TRUE(check_weak.expired());
  EXPECT_EQ(root->currentFocus, level);
  EXPECT_FALSE(root->backdrop);
  EXPECT_FALSE(level->frozen);
  host_.tick();
  EXPECT_EQ(level->frames, level_frames + 1);
  // It goes on from 4 to 5: the five ticks spent under the overlay are not caught up.
  EXPECT_EQ(spinner->current_frame(), 5);
}

TEST_F(MainTest, TheBackKeyNeverLeavesByItselfAndOtherKeysGoToKeyUp) {
  auto root = start_with_probes();
  auto title = std::static_pointer_cast<probe_Screen>(root->currentFocus);
  // back() gives false even when an exit was asked for, as the end of this test shows, so leaving
  // is judged by exit_requested().
  EXPECT_FALSE(host_.back());
  EXPECT_FALSE(host_.back());
  EXPECT_EQ(title->backs, 2);
  EXPECT_FALSE(host_.stage().exit_requested());
  host_.key(13);
  EXPECT_EQ(title->keys, 1);
  EXPECT_EQ(title->backs, 2);
  // Only the title's "exit" quits.
  title->on_back = [](probe_Screen& me) { me.send_Msg("exit"); };
  EXPECT_FALSE(host_.back());
  EXPECT_TRUE(host_.stage().exit_requested());
}

// The other key and a tap come first, so that the exit request seen at the end can only come from
// the back key.
TEST_F(MainTest, TheRealTitleQuitsOnTheBackKeyOnly) {
  auto root = start_game();
  host_.key(13);
  host_.tap(400, 250);
  EXPECT_FALSE(host_.stage().exit_requested());
  EXPECT_FALSE(host_.back());
  EXPECT_TRUE(host_.stage().exit_requested());
}

}  // namespace
