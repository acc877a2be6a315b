#include <gtest/gtest.h>

#include "platform/clip.h"
#include "screens/screen_Options.h"
#include "shell/logo_clips.h"
#include "shell_fixture.h"

namespace {

using shell_testing::ShellTest;

// Stands in for the root, so a title of any edition can be built in any build.
class fake_Root : public _obj {
 public:
  fake_Root(bool saw, std::string edition) : saw(saw), edition(std::move(edition)) {}
  bool saw;
  std::string edition;
  Answer send_Msg(const Msg& m) override {
    if (m.name() == "sawDisclamer") return saw;
    if (m.name() == "sponsor") return edition;
    return {};
  }
};

class TitleTest : public ShellTest {
 protected:
  std::shared_ptr<screen_Main> title_of(bool saw, const std::string& edition) {
    root_ = std::make_shared<fake_Root>(saw, edition);
    auto t = std::static_pointer_cast<screen_Main>(screen_Main::make(root_));
    host_.stage().root().add_child(t);
    std::weak_ptr<screen_Main> w = t;
    host_.stage().on_frame = [w] {
      if (auto s = w.lock()) s->run();
    };
    host_.stage().on_press = [w](const plat::PointerEvent& e) {
      if (auto s = w.lock()) s->mouse_Down(e);
    };
    host_.stage().on_release = [w](const plat::PointerEvent& e) {
      if (auto s = w.lock()) s->mouse_Up(e);
    };
    return t;
  }
  // Ticks until the art shows its title page; the number of ticks, or -1.
  int ticks_to_title(const std::shared_ptr<screen_Main>& t, int limit = 400) {
    for (int i = 1; i <= limit; ++i) {
      host_.tick();
      if (t->gfx_BG->current_label() == "title") return i;
    }
    return -1;
  }
  std::shared_ptr<fake_Root> root_;
};

TEST_F(TitleTest, TheArtAndTheSponsorIntroFollowTheEditionAndTheFirstTitleOnly) {
  struct Case {
    bool saw;
    const char* edition;
    bool music;
    const char* art;
    int sponsor_page_at;  // tick the art reaches "sponsor"; 0: never
    int title_at;         // tick the art reaches its title page; 0: it is plain
    bool intro_plays;
  };
  // The intro logo moves the art on at its frame 108 (tick 107); the sponsor intro, played
  // from frame 1, at its frame 120 (119 ticks later), from frame 3 two ticks sooner; without
  // it, the sponsor page moves on by itself.
  const std::vector<Case> cases = {
      {false, "kol", true, "gfx_screen_main_disclamer", 107, 226, true},
      {false, "kol", false, "gfx_screen_main_disclamer", 107, 224, true},
      {false, "tib", true, "gfx_screen_main_disclamer", 107, 321, false},
      {false, "rux", true, "gfx_screen_main_disclamer_rux", 0, 107, false},
      {false, "nax", true, "gfx_screen_main", 0, 0, false},
      {true, "kol", true, "gfx_screen_main", 0, 0, false},
      {true, "rux", true, "gfx_screen_main", 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.edition) + (c.saw ? " seen" : " first") + (c.music ? "" : " music off"));
    audio_control::MUSIC_VOL_SETTING = c.music ? 1 : 0;
    auto t = title_of(c.saw, c.edition);
    EXPECT_EQ(t->gfx_BG->asset_name(), c.art);
    EXPECT_EQ(screen_Main::art_For(c.saw, c.edition), std::string(c.art));
    if (c.title_at == 0) {
      EXPECT_EQ(t->gfx_BG->total_frames(), 1);
      host_.ticks(300);
      EXPECT_FALSE(t->clearedAudio);
      EXPECT_NE(t->gfx_BG->child("start_butt"), nullptr);
      t->remove_from_parent();
      continue;
    }
    int sponsor_at = 0, title_at = 0, spons_first_frame = 0;
    bool spons_left_frame_1 = false;
    for (int i = 1; i <= 400 && !title_at; ++i) {
      host_.tick();
      auto* spons = t->gfx_BG->child_as<plat::Clip>("spons");
      if (!sponsor_at && t->gfx_BG->current_label() == "sponsor") {
        sponsor_at = i;
        ASSERT_TRUE(spons);
        EXPECT_EQ(t->clearedAudio, c.intro_plays);
      }
      if (spons && sponsor_at && i == sponsor_at + 1) spons_first_frame = spons->current_frame();
      if (spons && spons->current_frame() > 1) spons_left_frame_1 = true;
      if (t->gfx_BG->current_label() == "title") title_at = i;
    }
    EXPECT_EQ(sponsor_at, c.sponsor_page_at);
    EXPECT_EQ(title_at, c.title_at);
    EXPECT_EQ(spons_left_frame_1, c.intro_plays);
    // Started by playing on from where it waits, not from frame 1 again.
    if (c.intro_plays) {
      EXPECT_EQ(spons_first_frame, c.music ? 2 : 4);
    }
    EXPECT_NE(t->gfx_BG->child("start_butt"), nullptr);
    t->remove_from_parent();
  }
}

TEST_F(TitleTest, TheButtonsOpenTheirPagesOrTheOptions) {
  auto root = start_game();
  root->send_Msg(Msg("change_Screen", screen_Main::make(root)));
  auto t = std::static_pointer_cast<screen_Main>(root->currentFocus);
  struct Case {
    const char* button;
    const char* link;
  };
  const std::vector<Case> cases = {{"blog_butt", game_settings::LINK_BLOG},
                                   {"shiny_butt", game_settings::LINK_SHINY_EVENT}};
  for (const auto& c : cases) {
    browser_->opened();
    size_t before = browser_->opened().size();
    tap(t->gfx_BG->child(c.button));
    EXPECT_EQ(root->currentFocus, t) << c.button;
    ASSERT_EQ(browser_->opened().size(), before + 1) << c.button;
    EXPECT_EQ(browser_->opened().back().url, game_settings::get(c.link));
    EXPECT_FALSE(browser_->opened().back().new_window);
  }
  // A link that is set nowhere opens nothing and says so.
  game_settings::set(game_settings::LINK_BLOG, "");
  {
    plat::LogCapture cap;
    tap(t->gfx_BG->child("blog_butt"));
    EXPECT_TRUE(cap.contains("no address for ZORVEL_LINK_BLOG"));
  }
  EXPECT_EQ(browser_->opened().size(), 2u);

  tap(t->gfx_BG->child("options_butt"));
  EXPECT_TRUE(std::dynamic_pointer_cast<screen_Options>(root->currentFocus));
  EXPECT_FALSE(host_.back());
  auto back = std::dynamic_pointer_cast<screen_Main>(root->currentFocus);
  ASSERT_TRUE(back);
  EXPECT_NE(back, t);
  EXPECT_EQ(back->gfx_BG->asset_name(), "gfx_screen_main");
  EXPECT_FALSE(host_.stage().exit_requested());
}

TEST_F(TitleTest, AButtonMissingFromThePageOnShowIsSkipped) {
  auto t = title_of(false, "rux");
  auto plain = plat::assets().make_clip("gfx_screen_main_disclamer_rux");
  plain->goto_and_stop("title");
  auto* rux_link = plain->child("rux_link");
  ASSERT_TRUE(rux_link);
  auto at = centre(rux_link);
  host_.tap(at.x, at.y);
  EXPECT_TRUE(browser_->opened().empty());
  ASSERT_EQ(ticks_to_title(t), 107);
  host_.tap(at.x, at.y);
  EXPECT_EQ(opened(), std::vector<std::string>{game_settings::get(game_settings::LINK_SPONSOR_FIRM)});
}

TEST_F(TitleTest, EachSponsorLogoOpensItsSiteOncePerTapInANewWindow) {
  auto t = title_of(true, "kol");
  auto* first = t->gfx_BG->child("sponsor_logo");
  auto* second = t->gfx_BG->child("sponsor_logo_2");
  ASSERT_TRUE(first && second);
  // The logos loop through frame 1 many times; the handler is still there only once.
  host_.ticks(100);
  tap(first);
  tap(second);
  tap(first);
  EXPECT_EQ(opened(), (std::vector<std::string>{game_settings::get(game_settings::LINK_SPONSOR_1),
                                                game_settings::get(game_settings::LINK_SPONSOR_FIRM),
                                                game_settings::get(game_settings::LINK_SPONSOR_1)}));
  for (const auto& o : browser_->opened()) EXPECT_TRUE(o.new_window);
  // A press and a release on different things is no tap.
  press(first);
  host_.release(400, 20);
  host_.press(400, 20);
  auto p = centre(first);
  host_.release(p.x, p.y);
  EXPECT_EQ(browser_->opened().size(), 3u);
  EXPECT_EQ(t->gfx_BG->current_frame(), 1);
  EXPECT_EQ(t->parent(), &host_.stage().root());
}

TEST_F(TitleTest, TheWaitingSponsorIntroTakesTapsAndNeverMovesTheArt) {
  auto t = title_of(false, "tib");
  host_.ticks(107);
  ASSERT_EQ(t->gfx_BG->current_label(), "sponsor");
  auto* spons = t->gfx_BG->child_as<plat::Clip>("spons");
  ASSERT_TRUE(spons);
  tap(spons);
  EXPECT_EQ(opened(), std::vector<std::string>{game_settings::get(game_settings::LINK_SPONSOR_1)});
  EXPECT_EQ(spons->current_frame(), 1);
  EXPECT_FALSE(spons->is_playing());
}

// The two intro clips on a timeline of their own: they move their parent on exactly once per
// pass through their last scripted frame.
TEST_F(ShellTest, TheIntroClipsMoveTheirParentOnOneFrameAtTheirLastFrame) {
  struct Case {
    const char* asset;
    int last;
    bool waits;  // stands on frame 1 until played
  };
  for (const Case c : {Case{"LOGO_374", LOGO_374::LAST_FRAME, false}, Case{"Symbol4_367", Symbol4_367::LAST_FRAME, true}}) {
    SCOPED_TRACE(c.asset);
    auto def = std::make_shared<plat::ClipDef>();
    def->name = "test_parent";
    def->total_frames = 6;
    auto parent = std::make_shared<plat::Clip>(def);
    parent->stop();
    auto logo = plat::assets().make_clip(c.asset);
    ASSERT_GE(logo->total_frames(), c.last);
    parent->add_child(logo);
    host_.stage().root().add_child(parent);
    logo_Clips logos;
    logos.bind_Under(*parent);
    ASSERT_EQ(logos.bound_Count(), 1u);

    if (c.waits) {
      host_.ticks(c.last + 20);
      EXPECT_EQ(logo->current_frame(), 1);
      EXPECT_EQ(parent->current_frame(), 1);
      logo->play();
    }
    for (int i = 0; i < c.last - 2; ++i) host_.tick();
    EXPECT_EQ(logo->current_frame(), c.last - 1);
    EXPECT_EQ(parent->current_frame(), 1);
    host_.tick();
    EXPECT_EQ(logo->current_frame(), c.last);
    EXPECT_EQ(parent->current_frame(), 2);
    EXPECT_FALSE(parent->is_playing());
    EXPECT_FALSE(logo->is_playing());
    host_.ticks(c.last + 5);
    EXPECT_EQ(parent->current_frame(), 2);
    // A second pass moves it once more.
    logo->goto_and_play(c.last - 1);
    host_.ticks(3);
    EXPECT_EQ(parent->current_frame(), 3);
    // Binding again does not add a second behaviour.
    logos.bind_Under(*parent);
    EXPECT_EQ(logos.bound_Count(), 1u);
    parent->remove_from_parent();
  }
}

}  // namespace
