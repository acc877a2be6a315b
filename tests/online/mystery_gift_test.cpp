// The gift screen against the local fake of the gift service, on the real hub and slot screen.
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/profile.h"
#include "moves/finder_Attacks.h"
#include "online/screen_Mystery_Gift.h"
#include "online_fixture.h"
#include "platform/browser.h"
#include "screens/register_screens.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Profile.h"

namespace online_testing {
namespace {

using fnc = finder_Name_Cost;
using fa = finder_Attacks;

// One creature of a slot string. The shiny mark defaults to false, so the tests can write id,
// species number and level alone, as in {1, fnc::DINORK, 5}.
struct Creature {
  int id, num, level;
  bool shiny = false;
};

// A slot string holding these creatures (each with TACKLE) and these prize flags.
std::string slot_text(const std::vector<Creature>& creatures, const std::string& flags = "0") {
  // The last header field is the number of creature records that follow, so it is taken from the
  // vector. The third field is the money, which the claim test reads back as 321.
  std::string s = "Ren|2|321|4|5|1|" + std::to_string(creatures.size());
  // A record is eight fields: id, num and level come first and the shiny mark is the sixth. For id
  // 4 at level 5, not shiny, the text is "|4|", the species number, then "|5|0|1|0|1|1".
  for (const Creature& c : creatures)
    s += "|" + std::to_string(c.id) + "|" + std::to_string(c.num) + "|" + std::to_string(c.level) + "|0|1|" +
         (c.shiny ? "1" : "0") + "|1|1";
  // The flags end the string and are read back as clevel1CodeUsed, one character to a flag. With
  // "01" the first flag is clear and the second is set.
  return s + "|1|3|0|" + flags;
}

// What a gift record must hold.
struct Gift {
  int num, level;
  // Holds only the filled move places, in order. expect_gift takes its size as the expected
  // numMoves and wants 0 in the places behind it.
  std::vector<int> moves;
  bool shiny;
};

// Compares a record with the expected gift. Name, base HP and types are not written out in the
// tests: they are looked up by species number into an empty record, so a gift that skipped the
// species table fails here. The tests use it on live and on stored records.
void expect_gift(const profile_zorv& r, const Gift& g, int id) {
  profile_zorv row;
  row.num = g.num;
  fnc::getNameAndCost(row);
  EXPECT_EQ(r.num, g.num);
  EXPECT_EQ(r.name, row.name);
  // Two empty names would pass the comparison above, so a species number that yields no name is
  // caught here.
  EXPECT_FALSE(r.name.empty());
  EXPECT_EQ(r.base_HP, row.base_HP);
  EXPECT_EQ(r.types, row.types);
  EXPECT_EQ(r.level, g.level);
  const int moves[] = {r.move1, r.move2, r.move3, r.move4};
  // A gift with the two moves SPLASH and TACKLE must have them in move1 and move2, and 0 in move3
  // and move4.
  for (size_t k = 0; k < 4; ++k) EXPECT_EQ(moves[k], k < g.moves.size() ? g.moves[k] : 0) << "move " << k + 1;
  EXPECT_EQ(r.numMoves, static_cast<int>(g.moves.size()));
  EXPECT_EQ(r.moveSelected, 1);
  EXPECT_EQ(r.shiny, g.shiny);
  EXPECT_EQ(r.id, id);
  EXPECT_EQ(r.experience, 0);
}

// The gift of the local code. It fills the four move places and is not shiny, unlike the gifts
// that the service's codes bring.
const Gift SKANVOL = {fnc::SKANVOL, 1, {fa::NENOSH, fa::TACKLE, fa::HARDEN, fa::BIND}, false};

// Drives the real gift screen against the fake service. Live profiles and the browser are global,
// so they are set up before a test and replaced after it; otherwise one test's slot or recorder
// would reach into the next. The screens are registered first because the factory makes them by
// name.
class MysteryGiftTest : public OnlineTest {
 protected:
  MysteryGiftTest() {
    screens::register_screens();
    plat::set_browser(browser_);
    forget_Live_Profiles();
  }
  ~MysteryGiftTest() override {
    forget_Live_Profiles();
    plat::set_browser(std::make_shared<plat::RecordingBrowser>());
  }

  // Slot 1 as the slot screen loads it.
  std::shared_ptr<profile> load_slot(const std::string& text) {
    // The text has to be in the store before the profile is made, because the profile reads slot 1
    // as it is constructed.
    put_slot(1, text);
    auto p = make_obj<profile>(root_, 1);
    mark_Live_Profile(p);
    return p;
  }
  // Slot 1 read back from the store.
  std::shared_ptr<profile> stored_slot() { return make_obj<profile>(root_, 1); }

  // Returns null when the factory makes no screen. A function that returns a value cannot use
  // ASSERT, so the failure is only recorded and the check on s keeps a null screen from being
  // shown.
  std::shared_ptr<screen_Mystery_Gift> open_gift(const std::shared_ptr<profile>& p) {
    auto s = std::dynamic_pointer_cast<screen_Mystery_Gift>(screen_factory::make("screen_Mystery_Gift", p, root_));
    EXPECT_TRUE(s);
    if (s) root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    return s;
  }
  // Only types and taps; it does not wait. A local code has its page at once, while a code that
  // goes to the service needs a wait afterwards.
  void enter(const screen_Mystery_Gift& s, const std::string& code) {
    type(s, "myCode", code);
    tap(s, "enter_butt");
  }
  // Enters a code of the fake and waits for its claim page.
  void check(const screen_Mystery_Gift& s, const std::string& code, const char* page) {
    // A failed ASSERT in a helper leaves the helper only. The calling test goes on, so its later
    // checks may fail as well.
    enter(s, code);
    ASSERT_TRUE(wait_for_page(s, page)) << code << " shows " << s.page();
  }
  // A point on the child, beside any caption it holds (the hub counts the button clip only).
  void tap_child(const plat::Clip& art, const char* name) {
    const plat::DisplayObject* b = art.child(name);
    ASSERT_NE(b, nullptr) << name;
    plat::Rect r = b->stage_bounds();
    // Taps 6 units in from the left edge and halfway down. A child at x 100, y 50 and 40 high is
    // tapped at (106, 70).
    host_.tap(r.x + 6, r.y + r.h / 2);
  }
  plat::Clip* child_clip(const screen_Mystery_Gift& s, const char* name) {
    return s.gfx_BG->child_as<plat::Clip>(name);
  }

  // Initialised before the constructor body runs, so set_browser there already gets a recorder.
  std::shared_ptr<plat::RecordingBrowser> browser_ = std::make_shared<plat::RecordingBrowser>();
};

TEST_F(MysteryGiftTest, EntriesLoseTheirFirstSpaceAndTheLocalCodesActWithoutTheService) {
  struct Case {
    const char* typed;
    const char* page;
    const char* sent;  // the Code of the "check" call; none when nothing goes out
    bool skanvol;
  };
  // One space is removed, the first, and letters become lower case: "AB CD EF" goes out as "abcd
  // ef". This is why two leading spaces miss the refused code: one space is left, and the entry is
  // sent to the service as an unknown code.
  const std::vector<Case> cases = {
      {" 7096", "error_recognized", nullptr, false},
      {"7096 ", "error_recognized", nullptr, false},
      {"70 96", "error_recognized", nullptr, false},
      {"  7096", "error_recognized", " 7096", false},
      {"T4WJ9PZC", "skanvolDone", nullptr, true},
      {"t4wj 9pzc", "skanvolDone", nullptr, true},
      {"AB CD EF", "error_recognized", "abcd ef", false},
      {"", "entry", nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.typed + "'");
    auto p = load_slot(slot_text({{1, fnc::DINORK, 5}}));
    auto s = open_gift(p);
    // Two counters are kept: the requests that have arrived at the fake, and those the client has
    // posted. The second shows at once that nothing was sent, without waiting for the network.
    const size_t before = fake_.request_count();
    const size_t posted = http_->posted();
    enter(*s, c.typed);
    if (c.sent) {
      // The request reaches the fake before the screen has handled the answer, so the wait also
      // covers the page leaving "wait".
      ASSERT_TRUE(tick_until([&] { return fake_.request_count() == before + 1 && s->page() != "wait"; }));
      EXPECT_EQ(fake_.requests().back().action(), "check");
      EXPECT_EQ(fake_.requests().back().field("Code"), c.sent);
      // The screen keeps the code in the form it was sent. The later "use" call is made with this
      // value.
      EXPECT_EQ(s->myCode, c.sent);
    } else {
      EXPECT_EQ(http_->posted(), posted) << "nothing may be sent";
      // Lets any open call finish first, so that an unchanged request count means something.
      ASSERT_TRUE(until_answered());
      EXPECT_EQ(fake_.request_count(), before);
    }
    EXPECT_EQ(s->page(), c.page);
    ASSERT_EQ(p->zorvList.size(), c.skanvol ? 2u : 1u);
    ASSERT_EQ(stored_slot()->zorvList.size(), p->zorvList.size());
    if (c.skanvol) {
      // The slot starts with id 1 as its newest, so the gift takes id 2, in the live copy and in
      // the store.
      expect_gift(*p->zorvList[1], SKANVOL, 2);
      expect_gift(*stored_slot()->zorvList[1], SKANVOL, 2);
    }
  }
}

TEST_F(MysteryGiftTest, TheCodeIsTypedAtTheKeyboardAndSent) {
  fake_.add_code("sterk", "4", "UseSterkunCode");
  auto s = open_gift(load_slot(slot_text({{1, fnc::DINORK, 5}})));
  host_.tick();
  EXPECT_EQ(focused(), "myCode") << "the field is focused when the screen opens";
  window_.type("ster");
  // A click beside the field takes the focus away, so "lost" is typed into nothing. After the
  // click on the field "k" joins "ster", and "sterk" is what must be sent.
  window_.click({5, 5});
  window_.type("lost");
  click_field(*s, "myCode");
  window_.type("k");
  click_button(*s, "enter_butt");
  ASSERT_TRUE(tick_until([&] { return fake_.request_count() >= 1 && s->page() != "wait"; }));
  EXPECT_EQ(fake_.requests()[0].action(), "check");
  EXPECT_EQ(fake_.requests()[0].field("Code"), "sterk");
}

TEST_F(MysteryGiftTest, TheLocalCodeGrantsEachTimeWithANewIdAndBothCodesAreSettings) {
  // Starting at id 4 makes ids and positions differ: the three grants take ids 5, 6 and 7 at
  // indices 1, 2 and 3. An id taken from the list's size would fail.
  auto p = load_slot(slot_text({{4, fnc::DINORK, 5}}));
  auto s = open_gift(p);
  for (int n = 1; n <= 3; ++n) {
    enter(*s, "t4wj9pzc");
    EXPECT_EQ(s->page(), "skanvolDone");
    // The entry page comes back only by leaving; the test puts it back to type again.
    s->gfx_BG->goto_and_stop(1);
  }
  ASSERT_EQ(p->zorvList.size(), 4u);
  EXPECT_EQ(p->latestID, 7);
  auto stored = stored_slot();
  ASSERT_EQ(stored->zorvList.size(), 4u);
  for (int n = 1; n <= 3; ++n) expect_gift(*stored->zorvList[n], SKANVOL, 4 + n);
  EXPECT_EQ(fake_.request_count(), 0u);

  // Set otherwise, the default codes are plain codes for the service.
  game_settings::set(game_settings::GIFT_CODE_REFUSED, "Zz12");
  // Both settings are compared without regard to case, and after the space is removed: "Zz 12"
  // meets "Zz12", and "LOCAL123" meets "local123".
  game_settings::set(game_settings::GIFT_CODE_LOCAL, "local123");
  enter(*s, "Zz 12");
  EXPECT_EQ(s->page(), "error_recognized");
  s->gfx_BG->goto_and_stop(1);
  enter(*s, "LOCAL123");
  EXPECT_EQ(s->page(), "skanvolDone");
  EXPECT_EQ(p->zorvList.size(), 5u);
  EXPECT_EQ(fake_.request_count(), 0u);
  s->gfx_BG->goto_and_stop(1);
  enter(*s, "t4wj9pzc");
  ASSERT_TRUE(wait_for_page(*s, "error_recognized"));
  // The former local code is now sent like any other, and the service does not know it. The
  // collection stays at the 5 creatures it had after the new local code.
  EXPECT_EQ(fake_.requests().back().field("Code"), "t4wj9pzc");
  EXPECT_EQ(p->zorvList.size(), 5u);
}

// The Type in the answer to "check" picks the claim page, and the Reason in the answer to "use"
// picks the gift. The last two cases show that these are separate: both have type 5 and the same
// claim page, but end in different creatures.
TEST_F(MysteryGiftTest, EachAnswerShowsItsPageAndMakesItsGift) {
  struct Case {
    const char* type;
    const char* use_reason;
    const char* code_page;
    const char* done_page;
    Gift gift;
    const char* flags_after;
  };
  const std::vector<Case> cases = {
      {"2", "UseBlegixCode", "blegixCode", "blegixDone", {fnc::BLEGIX, 1, {fa::POUND, fa::FLONTOK, fa::TRANSFORM}, true}, "01"},
      {"3", "UseMoneyCode", "punezoskCode", "punezoskDone", {fnc::PUNEZOSK, 15, {fa::SPLASH, fa::TACKLE}, true}, "01"},
      {"4", "UseSterkunCode", "sterkunCode", "sterkunDone", {fnc::STERKUN, 1, {fa::SHEDAVIN, fa::GROWL}, true}, "01"},
      {"5", "UseDombishCode", "dombishCode", "dombishDone", {fnc::DOMBISH, 1, {fa::TACKLE}, true}, "01"},
      {"5", "UseDerzovCode", "dombishCode", "derzovDone", {fnc::DERZOV, 1, {fa::TACKLE, fa::PLULEST}, true}, "11"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.use_reason);
    // A claimed code is spent, so the cases use their own codes, "gift1" to "gift5".
    const std::string code = "gift" + std::to_string(++n);
    fake_.add_code(code, c.type, c.use_reason);
    auto p = load_slot(slot_text({{3, fnc::GRALAX, 5}}, "01"));
    auto s = open_gift(p);
    check(*s, code, c.code_page);
    // The check alone grants nothing; the creature comes with the answer to "use".
    EXPECT_EQ(p->zorvList.size(), 1u);
    tap(*s, "shiny_butt");
    ASSERT_TRUE(wait_for_page(*s, c.done_page)) << s->page();
    const auto use = fake_.requests().back();
    EXPECT_EQ(use.action(), "use");
    EXPECT_EQ(use.field("Code"), code);
    auto stored = stored_slot();
    ASSERT_EQ(stored->zorvList.size(), 2u);
    expect_gift(*stored->zorvList[1], c.gift, 4);
    // The money stays at 321 even for UseMoneyCode, whose gift is a creature like the others.
    EXPECT_EQ(stored->money, 321);
    // Only the Derzov claim touches the flags: "01" becomes "11", and the other gifts leave "01"
    // as it is.
    EXPECT_EQ(stored->clevel1CodeUsed, c.flags_after);
    EXPECT_EQ(p->zorvList.size(), 2u);
  }
}

TEST_F(MysteryGiftTest, RefusalsAndOddAnswersChangeNothing) {
  // In the table "once" is only checked, so it is still unspent for the claim at the end of the
  // test. The two cases that go on to a claim have codes of their own.
  fake_.add_code("once", "2", "UseBlegixCode");
  fake_.add_code("tagged", "2", "UseBlegixCode");
  fake_.add_code("tagged2", "2", "UseBlegixCode");
  struct Case {
    const char* what;
    const char* code;
    const char* action;  // the call the knob acts on
    Knob knob;
    const char* page;
  };
  // A Type or Reason the screen does not know, or a missing Result, leaves it on "wait". In the
  // last case the Reason alone decides: UseCode leads to the shiny page although a Type of 2 comes
  // with it.
  const std::vector<Case> cases = {
      {"not known", "nothing", "check", {}, "error_recognized"},
      {"database", "once", "check", {.set = {{"Result", "Failure"}, {"Reason", "DatabaseConnection"}}}, "error_database"},
      {"missing", "once", "check", {.set = {{"Result", "Failure"}, {"Reason", "MissingCode"}}}, "error_missing"},
      {"type 6", "once", "check", {.set = {{"Type", "6"}}}, "error_recognized"},
      {"type 7", "once", "check", {.set = {{"Type", "7"}}}, "wait"},
      {"type as a number", "once", "check", {.set = {{"Type", "02"}}}, "wait"},
      {"no Result", "once", "check", {.drop = {"Result"}}, "wait"},
      {"unknown reason", "tagged", "use", {.set = {{"Reason", "UseGoldCode"}}}, "wait"},
      {"use with a type", "tagged2", "use", {.set = {{"Reason", "UseCode"}, {"Type", "2"}}}, "shinyDone"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake_.clear_knobs();
    fake_.set_knob(c.action, c.knob);
    auto p = load_slot(slot_text({{1, fnc::DINORK, 5}}));
    // Taken after the slot is loaded, since load_slot itself writes to the store. From here on the
    // stored data must not change.
    const auto device = store_->flushed();
    auto s = open_gift(p);
    const size_t before = fake_.request_count();
    enter(*s, c.code);
    if (std::string(c.action) == "use") {
      ASSERT_TRUE(wait_for_page(*s, "blegixCode"));
      tap(*s, "shiny_butt");
    }
    // A claim case makes two calls, "check" and then "use"; the other cases make one.
    ASSERT_TRUE(tick_until([&] { return fake_.request_count() == before + (std::string(c.action) == "use" ? 2 : 1); }));
    // The screen already shows "wait" while the call is open, so waiting for that page would
    // succeed before the answer had been handled. Here the end of the call is awaited instead.
    if (std::string(c.page) == "wait")
      ASSERT_TRUE(until_answered());  // the answer was handled, and the page stays
    else
      ASSERT_TRUE(wait_for_page(*s, c.page)) << s->page();
    EXPECT_EQ(s->page(), c.page);
    EXPECT_EQ(store_->flushed(), device);
    EXPECT_EQ(p->zorvList.size(), 1u);
    EXPECT_FALSE(p->zorvList[0]->shiny);
  }
  // A code used once is refused the second time.
  fake_.clear_knobs();
  auto s = open_gift(load_slot(slot_text({{1, fnc::DINORK, 5}})));
  check(*s, "once", "blegixCode");
  tap(*s, "shiny_butt");
  ASSERT_TRUE(wait_for_page(*s, "blegixDone"));
  s->gfx_BG->goto_and_stop(1);
  check(*s, "once", "error_used");
  // This line was logged by the last table case: its check named the Blegix gift, so no starter
  // had been picked when the shiny answer came.
  EXPECT_TRUE(log_.contains("no starter chosen"));
}

TEST_F(MysteryGiftTest, ALostAnswerKeepsTheCodeForTheNextClaim) {
  fake_.add_code("sterk", "4", "UseSterkunCode");
  auto p = load_slot(slot_text({{1, fnc::DINORK, 5}}));
  auto s = open_gift(p);
  check(*s, "Sterk", "sterkunCode");
  // The server cannot be reached for the claim.
  game_settings::set(game_settings::SERVER, FakeServices::refused_server());
  // The connection is refused, so "use" does not reach the fake and the code stays unspent there.
  tap(*s, "shiny_butt");
  ASSERT_TRUE(wait_for_page(*s, "entry"));
  EXPECT_EQ(s->myCode, "sterk");
  EXPECT_FALSE(s->loader.busy());
  EXPECT_EQ(p->zorvList.size(), 1u);

  game_settings::set(game_settings::SERVER, fake_.server());
  // Called directly because the screen is back on its entry page, which has no claim button. It
  // claims with the remembered code and needs no second check.
  s->use_Code();
  ASSERT_TRUE(wait_for_page(*s, "sterkunDone"));
  EXPECT_EQ(fake_.requests().back().field("Code"), "sterk");
  EXPECT_EQ(stored_slot()->zorvList.size(), 2u);

  // A claim with no code remembered goes back to the entry page and sends nothing.
  auto fresh = open_gift(p);
  const size_t before = fake_.request_count();
  const size_t posted = http_->posted();
  // The new screen shares the profile but has its own empty myCode, so the code remembered by the
  // first screen does not help it.
  fresh->use_Code();
  EXPECT_EQ(fresh->page(), "entry");
  EXPECT_EQ(http_->posted(), posted);
  ASSERT_TRUE(until_answered());
  EXPECT_EQ(fake_.request_count(), before);
}

TEST_F(MysteryGiftTest, TheShinyGiftIsForTheFirstStarterLineCreature) {
  struct Case {
    const char* what;
    std::vector<Creature> collection;
    int chosen;  // index in the collection; -1 for none
  };
  // The order in the collection decides, not the species: Kirzemo at index 1 is picked before
  // Dinork at index 2. A creature that is already shiny is still picked, and without one of the
  // starter line the screen returns to its entry page.
  const std::vector<Case> cases = {
      {"kirzemo before dinork",
       {{1, fnc::GRALAX, 5}, {2, fnc::KIRZEMO, 9}, {3, fnc::DINORK, 9}}, 1},
      {"already shiny", {{5, fnc::KARURK, 30, true}}, 0},
      {"none", {{1, fnc::GRALAX, 5}, {2, fnc::DERZOV, 5}}, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake_.add_code("shine", "1", "UseCode");  // unused again
    auto p = load_slot(slot_text(c.collection));
    auto s = open_gift(p);
    if (c.chosen < 0) {
      check(*s, "shine", "entry");
      EXPECT_FALSE(s->starterZorv);
      continue;
    }
    check(*s, "shine", "shinyCode");
    const Creature& want = c.collection[c.chosen];
    // Compares pointers: the screen must hold the profile's own record, not an equal copy.
    ASSERT_EQ(s->starterZorv, p->zorvList[c.chosen]);
    // The plain picture is found by frame number and the shiny one by label. For species number 12
    // these are frame 12 and label "s12".
    EXPECT_EQ(child_clip(*s, "preShiny")->current_frame(), want.num);
    EXPECT_EQ(child_clip(*s, "postShiny")->current_label(), "s" + std::to_string(want.num));
    // Flushes are counted because the creature that is already shiny gives no change of the mark
    // to look for; its claim must still save.
    const int flushes = store_->flush_count();
    tap(*s, "shiny_butt");
    ASSERT_TRUE(wait_for_page(*s, "shinyDone"));
    EXPECT_GT(store_->flush_count(), flushes);
    EXPECT_EQ(child_clip(*s, "postShiny")->current_label(), "s" + std::to_string(want.num));
    auto stored = stored_slot();
    ASSERT_EQ(stored->zorvList.size(), c.collection.size());
    // Shiny afterwards are the chosen creature and those that were shiny before. In the first case
    // that is index 1 alone, and the Dinork behind it stays plain.
    for (size_t k = 0; k < c.collection.size(); ++k)
      EXPECT_EQ(stored->zorvList[k]->shiny, static_cast<int>(k) == c.chosen || c.collection[k].shiny) << k;
  }
}

TEST_F(MysteryGiftTest, AShinyClaimWithoutAChosenStarterChangesNothing) {
  // The check named another gift; the service answers the claim as the shiny one.
  fake_.add_code("mixed", "2", "UseCode");
  auto p = load_slot(slot_text({{1, fnc::DINORK, 5}}));
  auto s = open_gift(p);
  check(*s, "mixed", "blegixCode");
  const auto device = store_->flushed();
  tap(*s, "shiny_butt");
  ASSERT_TRUE(wait_for_page(*s, "shinyDone"));
  // The done page appears, yet nothing may be written, because the check for this type picked no
  // starter.
  EXPECT_EQ(store_->flushed(), device);
  EXPECT_FALSE(p->zorvList[0]->shiny);
  EXPECT_TRUE(log_.contains("no starter chosen"));
}

TEST_F(MysteryGiftTest, TheDerzovSetsTheFirstPrizeFlagOnly) {
  struct Case {
    const char* before;
    const char* after;
  };
  // Only the first character changes: "011" becomes "111". An empty string has no first character
  // to replace and becomes "1", and a flag already set stays "1".
  const std::vector<Case> cases = {{"0", "1"}, {"011", "111"}, {"", "1"}, {"1", "1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.before + "'");
    auto p = load_slot(slot_text({{1, fnc::DINORK, 5}}));
    p->clevel1CodeUsed = c.before;
    auto s = open_gift(p);
    // Grants the creature directly, with no code and no call to the service, so the flag is tested
    // apart from the claim.
    ASSERT_TRUE(s->get_Derzov());
    EXPECT_EQ(p->clevel1CodeUsed, c.after);
    auto stored = stored_slot();
    EXPECT_EQ(stored->clevel1CodeUsed, c.after);
    ASSERT_EQ(stored->zorvList.size(), 2u);
    EXPECT_EQ(stored->zorvList[1]->num, fnc::DERZOV);
  }
}

// The answer to "use" is held back while the player leaves and opens the same slot again. That
// makes a second profile object for slot 1, and the gift must go to this one although the claim
// was made with the first.
TEST_F(MysteryGiftTest, AClaimAnsweredAfterTheSlotWasLoadedAgainLandsOnTheLiveCopy) {
  fake_.add_code("late", "2", "UseBlegixCode");
  put_slot(1, slot_text({{1, fnc::DINORK, 5}}));
  auto slots = std::dynamic_pointer_cast<screen_Profile>(screen_factory::make("screen_Profile", nullptr, root_));
  root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(slots)));
  tap_child(*slots->gfx_BG->child_as<plat::Clip>("profile_1"), "profile_bg");
  auto hub = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(hub);
  const auto first = hub->currentProfile;
  tap_child(*hub->gfx_BG, "mg_butt");
  auto gift = std::dynamic_pointer_cast<screen_Mystery_Gift>(current());
  ASSERT_TRUE(gift);
  EXPECT_EQ(gift->currentProfile, first);
  EXPECT_EQ(gift->page(), "entry");

  check(*gift, "late", "blegixCode");
  // Set only after the check has been answered, and for "use" alone, so just the claim is held.
  fake_.set_knob("use", {.hold = true});
  tap(*gift, "shiny_butt");
  // The claim must have arrived at the fake before the screen is left; otherwise the test would
  // not show an answer that comes late.
  ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));

  // Back to the hub, back to the slots, the same slot again.
  tap(*gift, "back_butt");
  hub = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(hub);
  EXPECT_EQ(hub->currentProfile, first);
  hub->back_Pressed();
  slots = std::dynamic_pointer_cast<screen_Profile>(current());
  ASSERT_TRUE(slots);
  tap_child(*slots->gfx_BG->child_as<plat::Clip>("profile_1"), "profile_bg");
  hub = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(hub);
  const auto second = hub->currentProfile;
  ASSERT_NE(second, first);
  // Gives up the test's own reference to the gift screen, so the test does not keep it alive for
  // the answer.
  gift.reset();

  fake_.release();
  ASSERT_TRUE(tick_until([&] { return second->zorvList.size() == 2; }));
  expect_gift(*second->zorvList[1], {fnc::BLEGIX, 1, {fa::POUND, fa::FLONTOK, fa::TRANSFORM}, true}, 2);
  // The old copy must not gain the creature too; the gift lands once, on the live copy.
  EXPECT_EQ(first->zorvList.size(), 1u);
  auto stored = stored_slot();
  ASSERT_EQ(stored->zorvList.size(), 2u);
  EXPECT_EQ(stored->zorvList[1]->num, fnc::BLEGIX);
  // The new copy goes on from the gift: its next creature takes the id after it.
  EXPECT_EQ(second->latestID, 2);
}

TEST_F(MysteryGiftTest, TheTwoLinksOpenTheirSettingsAndBackLeadsToANewHub) {
  game_settings::set(game_settings::LINK_GIFT_PAGE, "https://codes.example.org/daily");
  game_settings::set(game_settings::LINK_SHINY_EVENT, "https://event.example.org/shiny");
  auto p = load_slot(slot_text({{1, fnc::DINORK, 5}}));
  auto s = open_gift(p);
  tap(*s, "find_daily_butt");
  tap(*s, "find_butt");
  ASSERT_EQ(browser_->opened().size(), 2u);
  EXPECT_EQ(browser_->opened()[0].url, "https://codes.example.org/daily");
  EXPECT_EQ(browser_->opened()[1].url, "https://event.example.org/shiny");
  EXPECT_EQ(s->page(), "entry");

  // The claim button acts only where a page holds it.
  s->myCode = "kept";
  // The page is "entry", so this tap must find no claim button. The code was set just before
  // because a claim without one sends nothing anyway, and the test would then pass for the wrong
  // reason.
  host_.tap(700, 440);
  EXPECT_EQ(http_->posted(), 0u);
  EXPECT_EQ(fake_.request_count(), 0u);

  s->back_Pressed();
  auto hub = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(hub);
  // The hub is new but carries the same profile object, so the slot is not loaded again on the way
  // back.
  EXPECT_EQ(hub->currentProfile, p);
  // Without a slot the gift screen is not made.
  EXPECT_FALSE(screen_factory::make("screen_Mystery_Gift", nullptr, root_));
}

}  // namespace
}  // namespace online_testing
