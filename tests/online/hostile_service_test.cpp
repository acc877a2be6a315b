// What an unlucky or hostile service can do to a slot, through the real HTTP client and the
// real SQLite store: answers that find their slot gone or replaced, a trade left by a killed
// run, a password quoted back, a shiny claim after the collection changed, ids at the top.
#include <climits>
#include <string>
#include <vector>

#include "data/stored_login.h"
#include "host/backends/sqlite_store.h"
#include "online/screen_Catalox.h"
#include "online/screen_Mystery_Gift.h"
#include "online/screen_Profile_Import.h"
#include "online/screen_Profile_Save.h"
#include "online/slot_import.h"
#include "scratch.h"
#include "trading_fixture.h"

namespace online_testing {
namespace {

class HostileServiceTest : public TradingTest {
 protected:
  HostileServiceTest() {
    plat::set_store(real_);
    // The login the base wrote went to the memory store; the real one needs its own.
    EXPECT_TRUE(write_Stored_Login(EMAIL, PASSWORD));
  }
  ~HostileServiceTest() override { plat::set_store(std::make_shared<plat::MemoryStore>()); }

  // The slot as a fresh load of the store reads it.
  std::shared_ptr<profile> reloaded(int n) { return make_obj<profile>(root_, n); }
  static std::vector<int> ids(const profile& p) {
    std::vector<int> out;
    for (const auto& r : p.zorvList) out.push_back(r->id);
    return out;
  }

  testing_support::TempDir dir_;
  std::shared_ptr<host::SqliteStore> real_ = std::make_shared<host::SqliteStore>(dir_ / "vantrel.db");
};

// A trade waits on "createCode" while its slot leaves the store; the answer that then comes
// must find nothing to write into, and must not crash.
TEST_F(HostileServiceTest, ATradeAnsweredAfterItsSlotLeftTheStoreIsDroppedAndWritesNothing) {
  enum class gone { deleted, imported_without_it, imported_with_it };
  struct Case {
    const char* what;
    gone how;
    Knob answer;
  };
  const std::vector<Case> cases = {
      {"all data deleted, then NotFound", gone::deleted, {.set = {{"Result", "Failure"}, {"Reason", "NotFound"}}}},
      {"all data deleted, then a cut answer", gone::deleted, {.close = true}},
      {"an import without the slot, then DatabaseConnection", gone::imported_without_it,
       {.set = {{"Result", "Failure"}, {"Reason", "DatabaseConnection"}}}},
      {"an import that keeps the slot, then NotFound", gone::imported_with_it,
       {.set = {{"Result", "Failure"}, {"Reason", "NotFound"}}}},
  };
  const std::string imported = slot_text({{1, fnc::DINORK, 7}, {2, fnc::STEDELA, 9}});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::store().clear();
    plat::store().flush();
    pending_trade::forget_All();
    ASSERT_TRUE(write_Stored_Login(EMAIL, PASSWORD));
    auto p = load_slot(1, slot_text({{1, fnc::DINORK, 7}, {2, fnc::STEDELA, 9}}));
    auto s = open_trading(p);
    Knob held = c.answer;
    held.hold = true;
    fake_.set_knob("createCode", held, TRADING);
    const size_t before = count("createCode");
    choose(*s, 1);
    tap(*s, "trade_yes_butt");
    ASSERT_TRUE(tick_until([&] { return count("createCode") == before + 1 && fake_.held() == 1; }));
    ASSERT_EQ(p->zorvList.size(), 1u) << "the creature is out while the trade waits";

    if (c.how == gone::deleted) {
      ASSERT_TRUE(delete_All_Stored_Data());
    } else {
      slot_import::slot_Strings info;
      if (c.how == gone::imported_with_it) info[0] = imported;
      info[1] = slot_text({{1, fnc::GRALAX, 3}});
      auto checked = slot_import::check_Slot_Strings(info);
      ASSERT_TRUE(checked);
      ASSERT_EQ(slot_import::write_Checked_Slots(*checked, EMAIL, PASSWORD), slot_import::write_Result::written);
    }
    fake_.release();
    ASSERT_TRUE(until_answered());
    EXPECT_TRUE(log_.contains("the pending trade is dropped"));
    EXPECT_FALSE(pending_trade::waiting(1));
    EXPECT_TRUE(plat::store().get(pending_trade::key(1)).is_none());
    if (c.how == gone::imported_with_it) {
      // The imported slot is as the account had it: the creature neither added nor lost.
      EXPECT_EQ(ids(*reloaded(1)), (std::vector<int>{1, 2}));
    } else {
      EXPECT_FALSE(plat::store().get(slot_string::object_key(1)).is_object()) << "nothing written for the slot";
    }
    fake_.clear_knobs();
  }
}

// A run killed while "createCode" waited leaves the creature's record; the slot is then
// written again with the creature still in it (an import of an account saved before the trade).
TEST_F(HostileServiceTest, ARecordLeftByAKilledTradeNeverDoublesACreature) {
  struct Case {
    const char* what;
    bool by_import;          // the slot came back through an import, else written as it stood
    bool same_record;        // the slot holds the very creature of the record
    std::vector<int> after;  // ids after the next load
  };
  const std::vector<Case> cases = {
      {"an import holding the creature", true, true, {1, 2}},
      {"the slot written back holding the creature", false, true, {1, 2}},
      {"another creature took its id", false, false, {1, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    plat::store().clear();
    pending_trade::forget_All();
    profile_zorv left;
    left.id = 2;
    left.num = fnc::STEDELA;
    left.level = 9;
    left.move1 = 1;
    left.numMoves = 1;
    left.moveSelected = 1;
    const std::string holding =
        slot_text({{1, fnc::DINORK, 7}, {2, c.same_record ? fnc::STEDELA : fnc::GRALAX, c.same_record ? 9 : 4}});
    put_slot(1, slot_text({{1, fnc::DINORK, 7}}));
    plat::store().set(pending_trade::key(1), pending_trade::encode(left));
    ASSERT_TRUE(plat::store().flush());
    if (c.by_import) {
      auto checked = slot_import::check_Slot_Strings({holding, std::nullopt, std::nullopt});
      ASSERT_TRUE(checked);
      ASSERT_EQ(slot_import::write_Checked_Slots(*checked, EMAIL, PASSWORD), slot_import::write_Result::written);
    } else {
      put_slot(1, holding);
    }
    auto p = reloaded(1);
    EXPECT_EQ(ids(*p), c.after);
    EXPECT_TRUE(plat::store().get(pending_trade::key(1)).is_none()) << "the record is settled";
    EXPECT_EQ(ids(*reloaded(1)), c.after) << "and stays so";
  }
}

TEST_F(HostileServiceTest, AKilledTradeBringsTheCreatureBackAtItsOwnLevel) {
  struct Case {
    int stored, back;
  } cases[] = {{55, 55}, {100, 100}, {140, 100}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    plat::store().clear();
    pending_trade::forget_All();
    put_slot(1, slot_text({{1, fnc::DINORK, 7}}));
    profile_zorv left;
    left.id = 2;
    left.num = fnc::STEDELA;
    left.level = c.stored;
    left.move1 = 1;
    left.numMoves = 1;
    plat::store().set(pending_trade::key(1), pending_trade::encode(left));
    ASSERT_TRUE(plat::store().flush());
    auto p = reloaded(1);
    ASSERT_EQ(p->zorvList.size(), 2u);
    EXPECT_EQ(p->zorvList[1]->level, c.back);
    EXPECT_EQ(reloaded(1)->zorvList[1]->level, c.back) << "saved so";
  }
}

// The service quotes the password back in its Result or Reason; no screen may log it, in
// its plain or its URL-encoded form ("!" travels as %21).
TEST_F(HostileServiceTest, APasswordQuotedByTheServiceNeverReachesTheLog) {
  const std::string quoted = std::string("no ") + PASSWORD + " or s3cret-Pw%21 here";
  const Knob echo = {.set = {{"Result", quoted}, {"Reason", quoted}}};
  struct Case {
    const char* screen;
    const char* action;
    const char* path;
  } cases[] = {{"screen_Profile_Save", "createAccount", ZORV},
               {"screen_Profile_Import", "importAccount", ZORV},
               {"screen_Trading", "saveAccount", TRADING},
               {"screen_Catalox", "checkAccount", ACHIEVE}};
  screens::register_screens();
  fake_.set_achievements(EMAIL, "0000", false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.screen);
    log_.clear();
    fake_.set_knob(c.action, echo, c.path);
    // Three challenges won, so that the catalogue opens on its menu.
    auto p = load_slot(1, slot_text({{1, fnc::DINORK, 7}, {2, fnc::STEDELA, 9}}, "|3|011"));
    const size_t before = fake_.request_count();
    if (std::string(c.screen) == "screen_Trading") {
      auto s = open_trading(p);
      choose(*s, 1);
      tap(*s, "trade_yes_butt");
    } else if (std::string(c.screen) == "screen_Catalox") {
      auto s = std::dynamic_pointer_cast<screen_Catalox>(screen_factory::make(c.screen, p, root_));
      ASSERT_TRUE(s);
      root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
      tap(*s, "achievement_butt");
    } else {
      // The account form shows its fields only while no login is stored.
      ASSERT_TRUE(forget_Stored_Login());
      auto s = std::dynamic_pointer_cast<online_Screen>(screen_factory::make(c.screen, p, root_));
      ASSERT_TRUE(s);
      root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
      type(*s, "email_input", EMAIL);
      type(*s, "pass_input", PASSWORD);
      if (field(*s, "pass_2_input")) type(*s, "pass_2_input", PASSWORD);
      tap(*s, std::string(c.screen) == "screen_Profile_Save" ? "create_butt" : "import_butt");
    }
    ASSERT_TRUE(tick_until([&] { return fake_.request_count() > before && http_->pending() == 0; }));
    bool answered = false;
    for (const auto& line : log_.lines()) {
      EXPECT_EQ(line.find(PASSWORD), std::string::npos) << line;
      EXPECT_EQ(line.find("s3cret-Pw%21"), std::string::npos) << line;
      answered |= line.find("Result '") != std::string::npos;
    }
    EXPECT_TRUE(answered) << "the answer was logged, masked";
    EXPECT_TRUE(log_.contains("***"));
    fake_.clear_knobs();
    ASSERT_TRUE(write_Stored_Login(EMAIL, PASSWORD));
  }
}

// The claim of a shiny starter is answered after the slot was loaded again: only the chosen
// creature itself, as the live copy holds it, may become shiny.
TEST_F(HostileServiceTest, AShinyClaimTouchesOnlyTheChosenStarter) {
  struct Case {
    const char* what;
    std::vector<Creature> reloaded_as;  // the slot as loaded while the claim waited
    bool shiny;                         // whether its creature of id 1 is made shiny
  };
  const std::vector<Case> cases = {
      {"the same slot loaded again", {{1, fnc::DINORK, 5}}, true},
      {"the starter traded away, another creature took its id", {{1, fnc::GRALAX, 3}}, false},
      {"an import with another record of that id", {{1, fnc::DINORK, 12}}, false},
  };
  screens::register_screens();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fake_.add_code("glow", "1", "UseCode");
    auto p = load_slot(1, slot_text({{1, fnc::DINORK, 5}}));
    auto s = std::dynamic_pointer_cast<screen_Mystery_Gift>(screen_factory::make("screen_Mystery_Gift", p, root_));
    ASSERT_TRUE(s);
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(s)));
    type(*s, "myCode", "glow");
    tap(*s, "enter_butt");
    ASSERT_TRUE(wait_for_page(*s, "shinyCode"));
    fake_.set_knob("use", {.hold = true});
    tap(*s, "shiny_butt");
    ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
    auto live = load_slot(1, slot_text(c.reloaded_as));
    fake_.release();
    ASSERT_TRUE(until_answered());
    EXPECT_EQ(live->zorvList[0]->shiny, c.shiny);
    EXPECT_EQ(reloaded(1)->zorvList[0]->shiny, c.shiny) << "and saved only then";
    if (!c.shiny) {
      EXPECT_TRUE(log_.contains("nothing made shiny"));
    }
    fake_.clear_knobs();
    forget_Live_Profiles();
  }
}

TEST_F(HostileServiceTest, AnImportWithIdsThatCannotGrowIsRefusedWhole) {
  struct Case {
    const char* what;
    std::vector<Creature> creatures;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"ids in order", {{1, fnc::DINORK, 5}, {2, fnc::STEDELA, 5}}, true},
      {"one below the top", {{1, fnc::DINORK, 5}, {INT_MAX - 1, fnc::STEDELA, 5}}, true},
      {"the last id at the top", {{1, fnc::DINORK, 5}, {INT_MAX, fnc::STEDELA, 5}}, false},
      {"a negative id", {{-4, fnc::DINORK, 5}}, false},
      {"an id held twice", {{3, fnc::DINORK, 5}, {3, fnc::STEDELA, 5}}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::string text = slot_text(c.creatures);
    auto checked = slot_import::check_Slot_Strings({slot_text({{1, fnc::DINORK, 5}}), text, std::nullopt});
    EXPECT_EQ(checked.has_value(), c.accepted);
  }
  // A number too large for an id reads as the top of the range, and is refused with it.
  std::string huge = slot_text({{1, fnc::DINORK, 5}});
  huge.replace(huge.find("|1|1|5|"), 7, "|99999999999|1|5|");
  EXPECT_FALSE(slot_import::check_Slot_Strings({huge, std::nullopt, std::nullopt}));
}

// A slot already stored at the top of the id range (an old save) takes no new creature:
// every grant is refused with a line and the screen's error page, and nothing wraps.
TEST_F(HostileServiceTest, AGrantAtTheTopOfTheIdRangeIsRefusedNeverWrapped) {
  screens::register_screens();
  const std::string top = slot_text({{INT_MAX, fnc::DINORK, 5}});
  auto p = load_slot(1, top);
  ASSERT_EQ(p->latestID, INT_MAX);
  EXPECT_FALSE(p->take_New_ID("a test creature"));
  EXPECT_EQ(p->latestID, INT_MAX);

  // The gift: the code is kept, not spent on a slot that could not take its creature.
  fake_.add_code("blg", "2", "UseBlegixCode");
  auto g = std::dynamic_pointer_cast<screen_Mystery_Gift>(screen_factory::make("screen_Mystery_Gift", p, root_));
  ASSERT_TRUE(g);
  root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(g)));
  type(*g, "myCode", "blg");
  tap(*g, "enter_butt");
  ASSERT_TRUE(wait_for_page(*g, "blegixCode"));
  const size_t posted = http_->posted();
  tap(*g, "shiny_butt");
  EXPECT_EQ(http_->posted(), posted) << "the code is not used";
  EXPECT_EQ(g->page(), "error_database");
  EXPECT_EQ(reloaded(1)->zorvList.size(), 1u);
  auto again = reloaded(1);
  for (const auto& r : again->zorvList) EXPECT_GE(r->id, 0);
}

}  // namespace
}  // namespace online_testing
