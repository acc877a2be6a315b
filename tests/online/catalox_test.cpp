// The catalogue against the local fake of the achievements service.
#include <map>
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/profile.h"
#include "data/stored_login.h"
#include "moves/finder_Attacks.h"
#include "online/screen_Catalox.h"
#include "online_fixture.h"
#include "screens/screen_Mode.h"

namespace online_testing {
namespace {

using F = finder_Name_Cost;
inline constexpr const char* EMAIL = "me@x.org";

// Drives the catalogue from end to end: a slot text goes into the store, is loaded as the live
// profile and opened as the current screen, then buttons are tapped and the fake service answers.
// Results are read from the page, the profile, the captured requests and the store. The stored
// login has to be written before the screen is opened, because the gate is decided on opening.
class CataloxTest : public OnlineTest {
 protected:
  // The record of live profiles is kept outside the fixture, so it is cleared here or a profile of
  // one test could still be live in the next.
  ~CataloxTest() override { forget_Live_Profiles(); }

  // A slot with one plain DINORK (id 1) and `challenges` challenge levels won.
  static std::string slot_text(int challenges) {
    // The number of challenges goes in as the last field but one; everything else is fixed.
    return "Ana|0|50|3|3|1|1|1|1|5|0|1|0|1|1|0|" + std::to_string(challenges) + "|0";
  }
  // The default of 3 is the lowest count that opens the menu. Each call overwrites the slot, so
  // what an earlier round saved is gone.
  std::shared_ptr<profile> load_slot(int challenges = 3) {
    put_slot(1, slot_text(challenges));
    return reload();
  }
  // The slot as the slot screen loads it: a new live copy from the store.
  std::shared_ptr<profile> reload() {
    auto p = make_obj<profile>(root_, 1);
    // From here on this copy, not an earlier one of the same slot, receives a reward that is
    // answered late.
    mark_Live_Profile(p);
    return p;
  }
  // The account gets the right password whatever is passed in; pass changes just the login stored
  // on the device.
  void log_in(const std::string& pass = PASSWORD) {
    fake_.add_account(EMAIL, PASSWORD);
    ASSERT_TRUE(write_Stored_Login(EMAIL, pass));
  }
  // Made through the factory, as by name in the game. ASSERT cannot be used in a function that
  // returns a value, so a failed cast is reported and null is returned.
  std::shared_ptr<screen_Catalox> open_catalox(const std::shared_ptr<profile>& p) {
    auto s = std::dynamic_pointer_cast<screen_Catalox>(screen_factory::make("screen_Catalox", p, root_));
    EXPECT_TRUE(s);
    if (s) root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    return s;
  }
  static std::shared_ptr<profile_zorv> zorv(int num, bool shiny) {
    auto z = std::make_shared<profile_zorv>();
    z->num = num;
    z->level = 5;
    z->shiny = shiny;
    // Looks the species up by num, so num has to be set first.
    F::getNameAndCost(*z);
    return z;
  }
  static plat::DisplayObject* cell(const screen_Catalox& s, int i) {
    return s.gfx_BG->child("zorv_" + std::to_string(i));
  }
  // A child that is absent counts as not shown, the same as a hidden one.
  static bool shown(const screen_Catalox& s, const char* child) {
    const plat::DisplayObject* c = s.gfx_BG->child(child);
    return c && c->visible;
  }
  // Every cell of the page on show against the screen's marks.
  static void expect_page_matches_marks(const screen_Catalox& s) {
    for (int i = 1; i <= screen_Catalox::PAGE_CELLS; ++i) {
      SCOPED_TRACE("cell " + std::to_string(i));
      plat::DisplayObject* c = cell(s, i);
      ASSERT_TRUE(c);
      // Species number of the cell, counted from 1. With 40 cells a page, cell 31 of page 4 is 40
      // * 3 + 31 = 151, the last species; cell 32 would be 152 and must be hidden.
      const int n = screen_Catalox::PAGE_CELLS * (s.currentPage - 1) + i;
      EXPECT_EQ(c->visible, n <= screen_Catalox::CATALOX_SIZE);
      // Cells past the last species have no entry in the marks, so reading on would leave the
      // list.
      if (n > screen_Catalox::CATALOX_SIZE) continue;
      // 0 is not owned, 1 both plain and shiny, 2 plain alone, 3 shiny alone. The name shows for
      // any but 0.
      const int m = s.zorvList[n - 1];
      auto* name = c->child_as<plat::TextField>("zorv_name");
      ASSERT_TRUE(name);
      EXPECT_EQ(name->visible, m != 0);
      if (m != 0) {
        profile_zorv species;
        species.num = n;
        F::getNameAndCost(species);
        EXPECT_EQ(name->text, species.name);
      }
      EXPECT_EQ(c->child("zorvball")->visible, m == 1 || m == 2);
      EXPECT_EQ(c->child("zorvball_shiny")->visible, m == 1 || m == 3);
    }
  }
  // 0 stands for a missing check, since the frames expected here start at 1.
  static int frame_of(const screen_Catalox& s, int k) {
    auto* check = s.gfx_BG->child_as<plat::Clip>("check_" + std::to_string(k));
    return check ? check->current_frame() : 0;
  }
  // Counts check_1, check_2 and so on up to the first gap, so the tests follow the number of marks
  // the page really has.
  static int marks_on_page(const screen_Catalox& s) {
    int k = 0;
    while (s.gfx_BG->child("check_" + std::to_string(k + 1))) ++k;
    return k;
  }
  // Adds one for each entry of the species, shiny or not.
  static size_t count_skanvol(const profile& p) {
    size_t n = 0;
    for (const auto& z : p.zorvList) n += z->num == F::SKANVOL;
    return n;
  }
};

// The login is asked for before the challenges: with all 4 won but no login the page is still
// must_save. With a login the limit lies between 2 and 3.
TEST_F(CataloxTest, GatesAsATable) {
  struct Case {
    const char* what;
    bool login;
    int challenges;
    const char* page;
  };
  const std::vector<Case> cases = {
      {"no login, no challenges", false, 0, "must_save"}, {"no login, all challenges", false, 4, "must_save"},
      {"a login with 2", true, 2, "must_beat"},           {"a login with 3", true, 3, "menu"},
      {"a login with 4", true, 4, "menu"},
  };
  // The account exists in every row, so the stored login is the one thing that differs on that
  // side.
  fake_.add_account(EMAIL, PASSWORD);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.login)
      ASSERT_TRUE(write_Stored_Login(EMAIL, PASSWORD));
    else
      ASSERT_TRUE(forget_Stored_Login());
    auto s = open_catalox(load_slot(c.challenges));
    ASSERT_TRUE(s);
    EXPECT_EQ(s->page(), c.page);
    const bool menu = std::string(c.page) == "menu";
    // The three menu buttons must be absent on the gate pages, not merely hidden.
    for (const char* b : {"reward_one_butt", "collection_butt", "achievement_butt"})
      EXPECT_EQ(s->gfx_BG->child(b) != nullptr, menu) << b;
    EXPECT_TRUE(s->gfx_BG->child("back_butt"));
    EXPECT_EQ(s->onlineProfile.has_value(), c.login);
  }
  // The gates are decided from what the device holds, without asking the service.
  EXPECT_EQ(fake_.request_count(), 0u);
  // Without a slot there is no catalogue.
  EXPECT_FALSE(screen_factory::make("screen_Catalox", nullptr, root_));
}

TEST_F(CataloxTest, TheHubOpensItAndBothWaysBackLeadToANewHub) {
  log_in();
  auto p = load_slot();
  auto hub = make_obj<screen_Mode>(p, root_);
  root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(hub)));
  const plat::Rect r = hub->gfx_BG->child("cx_butt")->stage_bounds();
  // A real tap just inside the button's left edge, so the hub's own input handling opens the
  // screen.
  host_.tap(r.x + 6, r.y + r.h / 2);
  auto s = std::dynamic_pointer_cast<screen_Catalox>(current());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->currentProfile, p);
  EXPECT_EQ(s->page(), "menu");

  tap(*s, "back_butt");
  auto back = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(back);
  // The old hub is still held by this test, so its address cannot be reused and a different
  // pointer does mean a new object.
  EXPECT_NE(back, hub);
  EXPECT_EQ(back->currentProfile, p);

  s = open_catalox(p);
  tap(*s, "collection_butt");
  // Called from the collection page, this too leads to the hub and not to the catalogue's menu.
  s->back_Pressed();
  back = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->currentProfile, p);
}

// An owned creature also marks the earlier stages of its line: a plain STEDELA gives 2 to DINORK
// and ZASKESO as well. Plain and shiny on the same species add up to 1, whichever comes first, so
// a plain DINORK with a shiny STEDELA gives DINORK 1 and the other two 3. A number above 151 must
// leave the marks untouched.
TEST_F(CataloxTest, MarksAsATable) {
  log_in();
  struct Case {
    const char* what;
    std::vector<std::pair<int, bool>> owned;  // species, shiny
    std::map<int, int> marks;                 // every other species 0
  };
  const std::vector<Case> cases = {
      {"a shiny TIMPUV and a plain VIRNELIS",
       {{F::TIMPUV, true}, {F::VIRNELIS, false}},
       {{F::TIMPUV, 1}, {F::VIRNELIS, 2}}},
      {"a plain STEDELA alone", {{F::STEDELA, false}}, {{F::DINORK, 2}, {F::ZASKESO, 2}, {F::STEDELA, 2}}},
      {"a plain DINORK and a shiny STEDELA",
       {{F::DINORK, false}, {F::STEDELA, true}},
       {{F::STEDELA, 3}, {F::ZASKESO, 3}, {F::DINORK, 1}}},
      {"two plain of one species", {{F::STERKUN, false}, {F::STERKUN, false}}, {{F::STERKUN, 2}}},
      {"a plain and a shiny", {{F::STERKUN, false}, {F::STERKUN, true}}, {{F::STERKUN, 1}}},
      {"a shiny, then a plain, then a shiny", {{F::GEVAKA, true}, {F::GEVAKA, false}, {F::GEVAKA, true}}, {{F::GEVAKA, 1}}},
      {"a line's last two stages", {{F::MORZAGI, true}, {F::PUNEZOSK, false}}, {{F::MORZAGI, 3}, {F::PUNEZOSK, 1}}},
      {"an empty collection", {}, {}},
      {"a ZOLVIDIN #382", {{F::ZOLVIDIN, false}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto p = load_slot();
    // Removes the slot's own DINORK, which would add a mark to every row.
    p->zorvList.clear();
    for (auto [num, shiny] : c.owned) p->zorvList.push_back(zorv(num, shiny));
    auto s = open_catalox(p);
    tap(*s, "collection_butt");
    ASSERT_EQ(s->page(), "my_collection");
    EXPECT_EQ(s->currentPage, 1);
    ASSERT_EQ(s->zorvList.size(), 151u);
    for (int n = 1; n <= 151; ++n) {
      // Species that a row does not name are checked as well, so a mark that spreads too far
      // fails.
      auto it = c.marks.find(n);
      EXPECT_EQ(s->zorvList[n - 1], it == c.marks.end() ? 0 : it->second) << "species " << n;
    }
    expect_page_matches_marks(*s);
  }
}

// Walks from the first page to the last and back. The arrow and its button hide together at either
// end, and the marks shown come from the last press of the collection button, not from the profile
// as it stands.
TEST_F(CataloxTest, PagesArrowsAndTheCollectionOfTheLastPress) {
  log_in();
  auto p = load_slot();
  p->zorvList = {zorv(F::TIRILOK, false), zorv(F::GEVAKA, true), zorv(F::BLEGIX, true)};
  auto s = open_catalox(p);
  tap(*s, "collection_butt");
  struct Step {
    const char* press;  // none: the page as it opens
    int page;
    bool left, right;
  };
  const std::vector<Step> steps = {{nullptr, 1, false, true}, {"butt_right", 2, true, true},
                                   {"butt_right", 3, true, true}, {"butt_right", 4, true, false},
                                   {"butt_left", 3, true, true},  {"butt_left", 2, true, true},
                                   {"butt_left", 1, false, true}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.page);
    if (st.press) tap(*s, st.press);
    EXPECT_EQ(s->currentPage, st.page);
    EXPECT_EQ(shown(*s, "arrow_left"), st.left);
    EXPECT_EQ(shown(*s, "butt_left"), st.left);
    EXPECT_EQ(shown(*s, "arrow_right"), st.right);
    EXPECT_EQ(shown(*s, "butt_right"), st.right);
    expect_page_matches_marks(*s);
  }
  // A hidden arrow cannot be pressed, by a tap or otherwise.
  const plat::Rect r = s->gfx_BG->child("butt_left")->stage_bounds();
  // First a tap at the place where the hidden button lies.
  host_.tap(r.x + r.w / 2, r.y + r.h / 2);
  EXPECT_EQ(s->currentPage, 1);
  plat::PointerEvent hidden;
  // Then an event aimed straight at the hidden button, which skips the hit test, so mouse_Down
  // itself has to refuse it.
  hidden.target = s->gfx_BG->child("butt_left")->ptr();
  s->mouse_Down(hidden);
  EXPECT_EQ(s->currentPage, 1);
  EXPECT_FALSE(log_.contains("does not exist"));

  // Page 4: cells 1 to 31 for species 121 to 151.
  for (int i = 0; i < 3; ++i) tap(*s, "butt_right");
  // Of the 40 cells, 31 stay: pages 1 to 3 cover species 1 to 120.
  int cells = 0;
  for (int i = 1; i <= 40; ++i) cells += cell(*s, i)->visible;
  EXPECT_EQ(cells, 31);
  EXPECT_TRUE(cell(*s, 1)->child("zorvball_shiny")->visible);   // #121
  EXPECT_TRUE(cell(*s, 31)->child("zorvball_shiny")->visible);  // #151
  EXPECT_FALSE(cell(*s, 31)->child("zorvball")->visible);

  // A reward granted meanwhile shows only at the next press.
  s->get_Shiny_Skanvol();
  ASSERT_EQ(count_skanvol(*p), 1u);
  tap(*s, "butt_left");
  ASSERT_EQ(s->currentPage, 3);
  // Cell 15 of page 3 is 40 * 2 + 15 = 95. Turning a page does not work the marks out again, so
  // the new creature is not there yet.
  EXPECT_FALSE(cell(*s, 15)->child("zorvball_shiny")->visible);  // #95
  // Works the marks out anew and goes back to page 1, hence the two presses to reach page 3 again.
  s->init_Collection();
  EXPECT_EQ(s->currentPage, 1);
  tap(*s, "butt_right");
  tap(*s, "butt_right");
  EXPECT_TRUE(cell(*s, 15)->child("zorvball_shiny")->visible);
  expect_page_matches_marks(*s);
}

// Character k of Ach1 sets check_k: '0' puts it on frame 2, any other character leaves it on frame
// 1, and so do marks beyond the end of the text. A text longer than the page's 10 marks is cut,
// with the rest counted in one log line: 1000 - 10 = 990.
TEST_F(CataloxTest, AchievementsSetTheMarksThePageHolds) {
  log_in();
  struct Case {
    const char* what;
    Knob knob;
    std::string ach1;                  // of the account
    std::vector<int> frames;           // of check_1.. (the rest stay on frame 1)
    const char* logged;                // none: no line about marks
  };
  const std::vector<Case> cases = {
      {"0101", {}, "0101", {2, 1, 2, 1}, nullptr},
      {"any other character counts as won", {}, "0x 9", {2, 1, 1, 1}, nullptr},
      {"no Ach1", {.drop = {"Ach1"}}, "0000", {}, nullptr},
      {"an empty Ach1", {}, "", {}, nullptr},
      {"1000 characters", {}, std::string(1000, '0'), std::vector<int>(10, 2), "10 achievement marks; 990 more"},
      {"60 KB", {}, std::string(60000, '0'), std::vector<int>(10, 2), "10 achievement marks; 59990 more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in every row, an empty knob included, so that a field dropped in one row is back in the
    // next.
    fake_.set_knob("checkAccount", c.knob, ACHIEVE);
    fake_.set_achievements(EMAIL, c.ach1, false);
    const size_t before = fake_.request_count();
    // A new capture for each row, so the count of log lines is that of this row alone.
    plat::LogCapture cap;
    auto s = open_catalox(load_slot());
    tap(*s, "achievement_butt");
    // The waiting page has to be up at once, before any answer has come.
    EXPECT_EQ(s->page(), "loading_info");
    ASSERT_TRUE(wait_for_page(*s, "my_achievements"));
    const int marks = marks_on_page(*s);
    // Without this a page that lost its checks would pass, as the loop below would have nothing to
    // compare.
    ASSERT_GE(marks, 8);
    for (int k = 1; k <= marks; ++k)
      EXPECT_EQ(frame_of(*s, k), k <= static_cast<int>(c.frames.size()) ? c.frames[k - 1] : 1) << "check_" << k;
    if (c.logged) {
      EXPECT_EQ(cap.count(c.logged), 1u);
    } else {
      EXPECT_FALSE(cap.contains("achievement marks"));
    }
    // One press sends exactly one request.
    ASSERT_EQ(fake_.request_count(), before + 1);
    const Captured req = fake_.requests().back();
    EXPECT_EQ(req.path, ACHIEVE);
    const plat::Form expected = {{"Action", "checkAccount"}, {"Email", EMAIL}, {"Pass", PASSWORD}};
    EXPECT_EQ(req.fields, expected);
  }
}

TEST_F(CataloxTest, EachRewardAnswerGrantsAShinySkanvolAndSavesIt) {
  log_in();
  // One profile serves both rounds, so the second grant must add a creature and not replace the
  // first.
  auto p = load_slot();
  ASSERT_EQ(p->latestID, 1);
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // Puts a reward in waiting for each round.
    fake_.set_achievements(EMAIL, "0000", true);
    auto s = open_catalox(p);
    tap(*s, "reward_one_butt");
    EXPECT_EQ(s->page(), "reward_get");
    ASSERT_TRUE(wait_for_page(*s, "reward_one"));
    const Captured req = fake_.requests().back();
    EXPECT_EQ(req.path, ACHIEVE);
    const plat::Form expected = {{"Action", "get_Reward_One"}, {"Email", EMAIL}, {"Pass", PASSWORD}};
    EXPECT_EQ(req.fields, expected);

    // The slot starts with one creature: 2 after the first round, 3 after the second.
    ASSERT_EQ(p->zorvList.size(), static_cast<size_t>(1 + round));
    const profile_zorv& z = *p->zorvList.back();
    EXPECT_EQ(z.num, F::SKANVOL);
    EXPECT_FALSE(z.name.empty());
    EXPECT_TRUE(z.shiny);
    EXPECT_EQ(z.level, 1);
    EXPECT_EQ(z.experience, 0);
    EXPECT_EQ(std::vector<int>({z.move1, z.move2, z.move3, z.move4}),
              std::vector<int>({finder_Attacks::NENOSH, finder_Attacks::TACKLE, finder_Attacks::HARDEN,
                                finder_Attacks::BIND}));
    EXPECT_EQ(z.numMoves, 4);
    EXPECT_EQ(z.moveSelected, 1);
    // Ids go on from latestID, which was 1: the grants get 2 and 3, and latestID moves along with
    // them.
    EXPECT_EQ(z.id, 1 + round);
    EXPECT_EQ(p->latestID, 1 + round);
  }
  // Saved: the slot loads with both.
  EXPECT_FALSE(store_->dirty());
  auto saved = reload();
  ASSERT_EQ(saved->zorvList.size(), 3u);
  EXPECT_EQ(count_skanvol(*saved), 2u);
  EXPECT_TRUE(saved->zorvList[1]->shiny && saved->zorvList[2]->shiny);
  EXPECT_EQ(saved->zorvList[2]->id, 3);
  EXPECT_EQ(saved->zorvList[2]->move4, finder_Attacks::BIND);
}

// Three kinds of outcome. A failure with a known reason has its own page. An answer whose Result
// and Reason do not fit together, or are unknown, stays on reward_get. A bad status, an unreadable
// or oversized body or a broken connection gives connection_error.
TEST_F(CataloxTest, RefusalsAndBrokenAnswersEndOnTheirPagesAndGrantNothing) {
  struct Case {
    const char* what;
    std::string stored_pass;
    bool reward;
    Knob knob;
    std::string server;  // empty: the fake
    const char* page;
  };
  const std::vector<Case> cases = {
      {"no reward waiting", PASSWORD, false, {}, "", "reward_no"},
      {"an unknown login", "wrong", true, {}, "", "must_save"},
      {"database down",
       PASSWORD,
       true,
       {.set = {{"Result", "Failure"}, {"Reason", "DatabaseConnection"}}},
       "",
       "database_error"},
      {"a failure outside the table", PASSWORD, true, {.set = {{"Result", "Failure"}, {"Reason", "Later"}}}, "",
       "reward_get"},
      {"success with another reason", PASSWORD, true, {.set = {{"Reason", "getPrize2"}}}, "", "reward_get"},
      {"NoReward without a failure", PASSWORD, true, {.set = {{"Result", "Success"}, {"Reason", "NoReward"}}}, "",
       "reward_get"},
      {"NoReward with no Result", PASSWORD, true, {.drop = {"Result"}, .set = {{"Reason", "NoReward"}}}, "",
       "reward_get"},
      {"no Result", PASSWORD, true, {.drop = {"Result"}}, "", "reward_get"},
      {"status 500", PASSWORD, true, {.status = 500}, "", "connection_error"},
      {"undecodable body", PASSWORD, true, {.undecodable = true}, "", "connection_error"},
      {"a body over 64 KiB", PASSWORD, true, {.pad_to = 70 * 1024}, "", "connection_error"},
      {"closed without an answer", PASSWORD, true, {.close = true}, "", "connection_error"},
      {"refused connection", PASSWORD, true, {}, FakeServices::refused_server(), "connection_error"},
  };
  fake_.add_account(EMAIL, PASSWORD);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set in every row, so a row with its own server does not carry over to others.
    game_settings::set(game_settings::SERVER, c.server.empty() ? fake_.server() : c.server);
    fake_.set_knob("get_Reward_One", c.knob, ACHIEVE);
    // Apart from the first row a reward is waiting, so it is the login or the broken answer that
    // keeps it from being granted.
    fake_.set_achievements(EMAIL, "0000", c.reward);
    ASSERT_TRUE(write_Stored_Login(EMAIL, c.stored_pass));
    auto p = load_slot();
    // Taken after the slot is loaded, to compare with what the store holds once the answer has
    // been dealt with.
    const auto device = store_->flushed();
    auto s = open_catalox(p);
    tap(*s, "reward_one_butt");
    // Waits for the loader and not for a page, because in the reward_get rows the page does not
    // change when the answer arrives.
    ASSERT_TRUE(tick_until([&] { return !s->loader.busy(); }));
    EXPECT_EQ(s->page(), c.page);
    EXPECT_EQ(p->zorvList.size(), 1u);
    EXPECT_EQ(store_->flushed(), device);
  }
}

// The player leaves while the answer is still held back. The reward then has to go to the profile
// that is live when it arrives, which after a reload is not the one the screen was opened with.
TEST_F(CataloxTest, ARewardAnsweredAfterLeavingLandsOnTheLiveProfile) {
  log_in();
  fake_.set_knob("get_Reward_One", {.hold = true}, ACHIEVE);
  struct Case {
    const char* what;
    bool reload_slot;  // the slot is loaded again before the answer comes
  };
  for (const Case c : {Case{"the hub still holds the slot", false}, Case{"the slot was loaded again", true}}) {
    SCOPED_TRACE(c.what);
    fake_.set_achievements(EMAIL, "0000", true);
    auto p = load_slot();
    auto s = open_catalox(p);
    tap(*s, "reward_one_butt");
    // The request must have reached the service before the screen is left, so the answer really
    // comes late.
    ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
    tap(*s, "back_butt");
    ASSERT_TRUE(std::dynamic_pointer_cast<screen_Mode>(current()));
    std::shared_ptr<profile> live = c.reload_slot ? reload() : p;
    std::weak_ptr<screen_Catalox> left = s;
    // Drops the test's own hold; otherwise the wait below for the screen to expire could not end.
    s.reset();
    fake_.release();
    // Expiry is the sign that the late answer is done with and that nothing keeps the screen
    // alive.
    ASSERT_TRUE(tick_until([&] { return left.expired(); }));
    EXPECT_EQ(count_skanvol(*live), 1u);
    if (c.reload_slot) {
      // The copy that was replaced must not get the reward as well.
      EXPECT_EQ(count_skanvol(*p), 0u);
    }
    EXPECT_EQ(live->zorvList.back()->id, 2);
    // Loaded once more from the store: the late reward was saved too, not just added in memory.
    EXPECT_EQ(count_skanvol(*reload()), 1u);
  }
}

}  // namespace
}  // namespace online_testing
