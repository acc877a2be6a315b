// The trading screen against the local fake of the trading service, on the real hub and
// asset pack: the picker, a whole trade between two slots, the uploads, the creature that
// comes back whenever a trade is not confirmed, and what a receiver accepts.
#include <map>
#include <string>
#include <vector>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/pending_trade.h"
#include "data/profile.h"
#include "online/screen_Trading.h"
#include "online_fixture.h"
#include "trading_fixture.h"
#include "screens/register_screens.h"
#include "screens/screen_Mode.h"
#include "screens/screen_Profile.h"

namespace online_testing {
namespace {

// A page holds 21 blocks, so 21 records fit on one page and the 22nd opens a second. Block names
// count from 0, which makes the 22nd record "block_storage_21".
TEST_F(TradingTest, ThePickerPagesTheWholeCollectionAndKeepsItsPage) {
  struct Case {
    int records;
    bool right_on_1;
    // Read only when there is a second page, so the row with 21 records leaves it at 0.
    size_t blocks_on_2;
  };
  for (const Case& c : {Case{21, false, 0}, Case{22, true, 1}}) {
    SCOPED_TRACE(c.records);
    auto s = open_trading(load_slot(1, slot_text(many(c.records))));
    tap(*s, "select_butt");
    // Both arrows are looked up once and read again after the page has turned, so paging has to
    // show and hide these objects and not replace them.
    auto* left = s->gfx_BG->child("arrow_left");
    auto* right = s->gfx_BG->child("arrow_right");
    ASSERT_EQ(s->page_Blocks().size(), 21u);
    EXPECT_FALSE(left->visible);
    EXPECT_EQ(right->visible, c.right_on_1);
    // A hidden arrow does nothing.
    tap(*s, "butt_right");
    if (!c.right_on_1) {
      EXPECT_EQ(s->currentPage, 1);
      continue;
    }
    EXPECT_EQ(s->currentPage, 2);
    ASSERT_EQ(s->page_Blocks().size(), c.blocks_on_2);
    EXPECT_EQ(s->page_Blocks()[0].clip->name, "block_storage_21");
    EXPECT_TRUE(left->visible);
    EXPECT_FALSE(right->visible);
    // Leaving the picker for the chosen creature keeps the page for the next visit to it.
    tap_object(*s->page_Blocks()[0].clip);
    EXPECT_EQ(s->page(), "zorv_select");
    s->init_Select();
    EXPECT_EQ(s->currentPage, 2);
    EXPECT_EQ(s->page_Blocks()[0].clip->name, "block_storage_21");
  }
}

TEST_F(TradingTest, ABlockAndTheChosenCreatureShowTheRecord) {
  auto p = load_slot(1, slot_text({{1, fnc::DINORK, 3}, {2, 25, 12, {22, 5}, true}}));
  // Leftovers planted in the record. Choosing it must clear the flag, and the name shown must come
  // from the species table and not from this text.
  p->zorvList[1]->transformed = true;
  p->zorvList[1]->name = "stale";
  auto s = open_trading(p);
  tap(*s, "select_butt");
  ASSERT_EQ(s->page_Blocks().size(), 2u);
  plat::Clip& block = *s->page_Blocks()[1].clip;
  EXPECT_EQ(block.current_frame(), 1);
  // The frame label is the species number, with an "s" in front for a shiny record: 25 gives
  // "s25".
  EXPECT_EQ(block.child_as<plat::Clip>("zorv_actual")->current_label(), "s25");
  EXPECT_EQ(block.child_as<plat::TextField>("zorv_Level")->text, "Lvl12");
  EXPECT_FALSE(block.child("upgrade_bg")->visible);
  EXPECT_FALSE(block.child("tapIn")->visible);
  EXPECT_EQ(block.x, 114);
  EXPECT_EQ(block.y, 120);

  tap_object(block);
  ASSERT_EQ(s->page(), "zorv_select");
  // The screen works on the slot's own record and not on a copy.
  EXPECT_EQ(s->zorvProfile, p->zorvList[1]);
  EXPECT_FALSE(p->zorvList[1]->transformed);
  // The expected name is looked up by species number, so the test does not depend on the wording
  // of the table.
  profile_zorv row;
  row.num = 25;
  fnc::getNameAndCost(row);
  EXPECT_EQ(field(*s, "zorv_name")->text, row.name);
  EXPECT_EQ(field(*s, "zorv_level")->text, "Lvl 12");
  EXPECT_EQ(s->gfx_BG->child_as<plat::Clip>("zorv_selected")->current_label(), "s25");
  // Blocks take presses only on the picker page.
  ASSERT_EQ(s->page_Blocks().size(), 2u);
  // The press is handed straight to the screen with the first block as its target. It must be
  // turned down and must not replace the second record as the chosen one.
  EXPECT_FALSE(s->mouse_Down({s->page_Blocks()[0].clip, {0, 0}}));
  EXPECT_EQ(s->zorvProfile, p->zorvList[1]);
  EXPECT_EQ(s->page(), "zorv_select");
}

// One trade from end to end, with the codes carried from the sending screen to the receiving one.
// A ZIMEKUS goes out and a BLERTOSK arrives. Level 17 and the moves 1, 2 and 3 are kept,
// experience falls from 40 to 0, and the id becomes 2, the next after the receiver's own 1.
TEST_F(TradingTest, AWholeTradeMovesTheCreatureBetweenSlotsAndEvolvesItOnArrival) {
  auto sender = load_slot(1, slot_text({{1, fnc::DINORK, 3}, {2, fnc::ZIMEKUS, 17, {1, 2, 3}, false, 40}}));
  load_slot(2, slot_text({{1, fnc::DINORK, 8}}));
  auto s = open_trading(sender);
  send_trade(*s, 1);
  ASSERT_TRUE(wait_for_page(*s, "trade_step_3"));
  // The codes are read from the screen as text and copied, since they are typed into another
  // screen further down.
  const std::string preview = field(*s, "previewCodetxt")->text, security = field(*s, "securityCodetxt")->text;
  EXPECT_EQ(preview.size(), 13u);
  EXPECT_EQ(security.size(), 4u);
  ASSERT_EQ(sender->zorvList.size(), 1u);
  // A confirmed trade leaves neither the record nor the creature in the store. A record left
  // behind would bring the creature back on the next load, and it would then exist in both slots.
  EXPECT_FALSE(record_stored(1));
  EXPECT_EQ(stored_slot(1)->zorvList.size(), 1u);

  auto receiver = load_slot(2, slot_text({{1, fnc::DINORK, 8}}));
  auto r = open_trading(receiver);
  tap(*r, "receive_butt");
  type(*r, "previewTxt", preview);
  tap(*r, "enter_preview_butt");
  ASSERT_TRUE(wait_for_page(*r, "zorv_receive_2"));
  // The offer shows the species as sent.
  EXPECT_EQ(r->gfx_BG->child_as<plat::Clip>("zorv_selected")->current_label(), std::to_string(fnc::ZIMEKUS));
  EXPECT_EQ(field(*r, "zorv_level")->text, "Lvl 17");
  // The moves are 1, 2 and 3, so icon k stands on frame k and the fourth icon is hidden.
  for (int k = 1; k <= 4; ++k) {
    auto* icon = r->gfx_BG->child_as<plat::Clip>("attack_" + std::to_string(k));
    EXPECT_EQ(icon->visible, k <= 3) << k;
    if (k <= 3) {
      EXPECT_EQ(icon->current_frame(), k);
    }
  }
  type(*r, "securityTxt", security);
  tap(*r, "enter_security_butt");
  ASSERT_TRUE(wait_for_page(*r, "zorv_receive_done"));
  ASSERT_EQ(receiver->zorvList.size(), 2u);
  const profile_zorv& got = *receiver->zorvList[1];
  // Expected values for the evolved species. Name and base_HP have to change along with the
  // number, or the record would be a mixture of two species.
  profile_zorv row;
  row.num = fnc::BLERTOSK;
  fnc::getNameAndCost(row);
  EXPECT_EQ(got.num, fnc::BLERTOSK);
  EXPECT_EQ(got.name, row.name);
  EXPECT_EQ(got.base_HP, row.base_HP);
  EXPECT_EQ(got.level, 17);
  EXPECT_EQ(got.experience, 0);
  EXPECT_EQ(got.numMoves, 3);
  EXPECT_EQ(got.move3, 3);
  EXPECT_EQ(got.moveSelected, 1);
  EXPECT_EQ(got.id, 2);
  auto stored = stored_slot(2);
  ASSERT_EQ(stored->zorvList.size(), 2u);
  EXPECT_EQ(stored->zorvList[1]->num, fnc::BLERTOSK);
  // Receiving uploads nothing.
  EXPECT_EQ(count("saveAccount"), 1u);
  EXPECT_FALSE(last("checkSecurity1")->field("Info1"));
}

// The first call, "saveAccount", uploads the slots while the creature is still in them; the
// second, "createCode", uploads them after it has been taken out. Both carry the slot strings as
// Info1 to Info3.
TEST_F(TradingTest, BothSendingCallsUploadTheSlotsFirstWithTheCreatureThenWithout) {
  auto p = load_slot(1, slot_text({{1, fnc::DINORK, 3}, {2, 25, 12, {22, 5}}}, "|3|011"));
  // Slot 2 has neither a challenge count nor prize flags.
  load_slot(2, slot_text({{1, fnc::DINORK, 8}}, ""));
  // load_slot() marks what it loads, so slot 2 was marked after p. Marking p again makes the slot
  // that trades the last one marked.
  mark_Live_Profile(p);
  auto s = open_trading(p);
  send_trade(*s, 1);
  ASSERT_TRUE(wait_for_page(*s, "trade_step_3"));
  const Captured first = *last("saveAccount"), second = *last("createCode");
  // The creature as it stands inside a slot string, here "|2|25|12|0|2|0|22|5|1". The leading bar
  // keeps the id from matching the end of a longer number.
  const std::string with = "|" + creature_text({2, 25, 12, {22, 5}});
  EXPECT_EQ(first.path, TRADING);
  EXPECT_EQ(first.field("Email"), EMAIL);
  EXPECT_EQ(first.field("Pass"), PASSWORD);
  EXPECT_NE(first.field("Info1")->find(with), std::string::npos);
  EXPECT_EQ(second.field("Info1")->find(with), std::string::npos);
  for (const Captured* c : {&first, &second}) {
    // Slot 1 keeps its own ending of six characters. Slot 2 was written without these fields, and
    // both come out as 0 in the upload.
    const std::string info1 = *c->field("Info1"), info2 = *c->field("Info2");
    EXPECT_EQ(info1.substr(info1.size() - 6), "|3|011");
    EXPECT_EQ(info2.substr(info2.size() - 4), "|0|0");
    EXPECT_EQ(c->field("Info3"), "");
  }
  // Code begins with species, level and the four moves run together without separators: 25, 12,
  // 22, 5, 0, 0. An unused move counts as 0, both there and in its own field.
  const std::map<std::string, std::string> expected = {
      {"Code", "2512225000"}, {"num", "25"},   {"lvl", "12"},   {"shiny", "0"},   {"move1", "22"},
      {"move2", "5"},         {"move3", "0"},  {"move4", "0"},  {"Email", EMAIL}, {"Pass", PASSWORD}};
  for (const auto& [name, value] : expected) EXPECT_EQ(second.field(name), value) << name;
}

// The creature leaves the slot before "createCode" is answered, so every outcome but a confirmed
// trade has to put it back, both in the live copy and in the store. Each row breaks the trade in
// another way and then checks both places.
TEST_F(TradingTest, ACreatureComesBackWheneverTheTradeIsNotConfirmed) {
  // With knob, "createCode" answers as the row says. With refused, the second call meets a server
  // that takes no connection. With held_left, the screen is left while the second call is still
  // waiting.
  enum class how { knob, refused, held_left };
  struct Case {
    const char* name;
    how way;
    Knob knob;
    const char* page;
    bool back;
  };
  // A success counts only with usable codes: without them, or with a security code of three
  // characters, the creature comes back as after a failure. Only the last row keeps it out.
  const Case cases[] = {
      {"DatabaseConnection", how::knob, {.set = {{"Result", "Failure"}, {"Reason", "DatabaseConnection"}}},
       "database_error", true},
      {"NotFound", how::knob, {.set = {{"Result", "Failure"}, {"Reason", "NotFound"}}}, "must_save", true},
      {"status 500", how::knob, {.status = 500}, "connection_error", true},
      {"undecodable body", how::knob, {.undecodable = true}, "connection_error", true},
      {"connection cut", how::knob, {.close = true}, "connection_error", true},
      {"refused connection", how::refused, {}, "connection_error", true},
      {"held, left, failed", how::held_left, {.status = 500, .hold = true}, "connection_error", true},
      {"outside the table", how::knob, {.set = {{"Result", "Success"}, {"Reason", "later"}}}, "trade_step_2", true},
      {"success without codes", how::knob, {.drop = {"PreviewCode", "SecurityCode"}}, "database_error", true},
      {"success with a short security code", how::knob, {.set = {{"SecurityCode", "123"}}}, "database_error", true},
      {"success", how::knob, {}, "trade_step_3", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Knobs and server are reset for each row, because the refused row leaves the setting on a
    // server that does not answer.
    fake_.clear_knobs();
    game_settings::set(game_settings::SERVER, fake_.server());
    // The traded creature is the middle one of three. Coming back it is appended, so it moves from
    // index 1 to index 2 and the return can be told from never having left.
    auto p = load_slot(1, slot_text({{1, fnc::DINORK, 3}, {2, 25, 12, {22, 5}, true, 17}, {3, fnc::DINORK, 4}}));
    // Taken as text now, because the record leaves the list during the trade.
    const std::string traded = saved_fields(*p->zorvList[1]);
    auto s = open_trading(p);
    if (c.way == how::refused) {
      // Holding the first call gives the test time to change the server before the second one is
      // made.
      fake_.set_knob("saveAccount", {.hold = true}, TRADING);
    } else {
      fake_.set_knob("createCode", c.knob, TRADING);
    }
    choose(*s, 1);
    tap(*s, "trade_yes_butt");
    if (c.way == how::refused) {
      ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
      // The first call is already with the fake, so the change affects only "createCode", which is
      // sent once the first has been answered.
      game_settings::set(game_settings::SERVER, FakeServices::refused_server());
      fake_.release();
    }
    if (c.way == how::held_left) {
      ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
      // The creature is out and its record is in the same flush.
      EXPECT_EQ(p->zorvList.size(), 2u);
      // The record has to be in the flushed data while the creature is out, or a run that ended
      // here would lose it.
      EXPECT_TRUE(record_stored(1));
      EXPECT_EQ(stored_slot(1)->zorvList.size(), 2u) << "a load while the trade waits brings nothing back";
      tap(*s, "back_butt");
      ASSERT_TRUE(std::dynamic_pointer_cast<screen_Mode>(current()));
      EXPECT_EQ(p->zorvList.size(), 2u) << "leaving decides nothing";
      fake_.release();
      // The screen has been left, so the list is watched instead of a page.
      ASSERT_TRUE(tick_until([&] { return p->zorvList.size() == 3; }));
    } else {
      ASSERT_TRUE(wait_for_page(*s, c.page)) << s->page();
      ASSERT_TRUE(until_answered());
    }
    // Both outcomes end the trade: no record stays in the store and the slot no longer counts as
    // waiting.
    EXPECT_FALSE(record_stored(1));
    EXPECT_FALSE(pending_trade::waiting(1));
    auto stored = stored_slot(1);
    // The live copy and a fresh load must agree. If only one of them had the creature, the next
    // save or load would lose it or double it.
    if (c.back) {
      ASSERT_EQ(p->zorvList.size(), 3u);
      EXPECT_EQ(saved_fields(*p->zorvList[2]), traded);
      ASSERT_EQ(stored->zorvList.size(), 3u);
      EXPECT_EQ(saved_fields(*stored->zorvList[2]), traded);
    } else {
      EXPECT_EQ(p->zorvList.size(), 2u);
      EXPECT_EQ(stored->zorvList.size(), 2u);
    }
    // Another screen takes over, so the next row starts with a newly opened trading screen on a
    // newly loaded slot.
    root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(make_obj<stand_In_Screen>(root_, "away"))));
  }
}

TEST_F(TradingTest, ARecordLeftByAKilledRunBringsTheCreatureBackOnTheNextLoad) {
  // The store as a run killed during "createCode" leaves it: the creature out, its record kept.
  put_slot(1, slot_text({{1, fnc::DINORK, 3}}));
  // Experience, shiny and moveSelected differ from their plain values, so a field lost in encoding
  // shows up in the comparison.
  profile_zorv gone;
  gone.id = 2;
  gone.num = 25;
  gone.level = 12;
  gone.experience = 17;
  gone.shiny = true;
  gone.move1 = 22;
  gone.move2 = 5;
  gone.numMoves = 2;
  gone.moveSelected = 2;
  store_->set(pending_trade::key(1), pending_trade::encode(gone));
  store_->flush();

  // Loading the slot is enough to bring the creature back. No trade is waiting in this run, unlike
  // the load during a held "createCode" in the test above, which brings nothing back.
  auto p = stored_slot(1);
  ASSERT_EQ(p->zorvList.size(), 2u);
  EXPECT_EQ(saved_fields(*p->zorvList[1]), saved_fields(gone));
  // The name was never set on gone, so the load has to fill it in.
  EXPECT_FALSE(p->zorvList[1]->name.empty());
  EXPECT_FALSE(record_stored(1));
  EXPECT_TRUE(log_.contains("unfinished trade"));
  // Saved at once: the next load has it without any record.
  EXPECT_EQ(stored_slot(1)->zorvList.size(), 2u);
  // A record of another slot stays for that slot.
  store_->set(pending_trade::key(2), pending_trade::encode(gone));
  store_->flush();
  EXPECT_EQ(stored_slot(1)->zorvList.size(), 2u);
  EXPECT_TRUE(record_stored(2));
}

// Preview codes of 13 and 14 characters are accepted, 12 and 15 are refused; a security code must
// have exactly 4. Wrong lengths end on "previewNotFound" without a request.
TEST_F(TradingTest, CodesOfTheWrongLengthAreRefusedBeforeAnythingIsSent) {
  fake_.add_trade("1234567890123", {"1234", {{"zorvNum", "25"}, {"zorvLevel", "5"}, {"zorvMove1", "1"}}});
  fake_.add_trade("12345678901234", {"4321", {{"zorvNum", "25"}, {"zorvLevel", "5"}, {"zorvMove1", "1"}}});
  struct Case {
    std::string preview, security;
    const char* page;
    // Requests made by the last step of the row alone: the preview when security is empty,
    // otherwise the security code.
    size_t sent;
  };
  // The row with the right security code stands last, because the rows before it still need the
  // same trade.
  const Case cases[] = {
      {"123456789012", "", "previewNotFound", 0},         {"123456789012345", "", "previewNotFound", 0},
      {"1234567890123", "", "zorv_receive_2", 1},         {"12345678901234", "", "zorv_receive_2", 1},
      {"1234567890123", "123", "previewNotFound", 0},     {"1234567890123", "12345", "previewNotFound", 0},
      // A wrong security code is the service's to refuse; the right one uses the trade up.
      {"1234567890123", "9999", "previewNotFound", 1},    {"1234567890123", "1234", "zorv_receive_done", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.preview + " / " + c.security);
    auto s = open_trading(load_slot(1, slot_text({{1, fnc::DINORK, 3}})));
    tap(*s, "receive_butt");
    size_t before = fake_.request_count();
    type(*s, "previewTxt", c.preview);
    tap(*s, "enter_preview_butt");
    // Without a security code the row ends with the answer to the preview.
    if (c.security.empty()) {
      ASSERT_TRUE(wait_for_page(*s, c.page)) << s->page();
      EXPECT_EQ(fake_.request_count() - before, c.sent);
      continue;
    }
    ASSERT_TRUE(wait_for_page(*s, "zorv_receive_2"));
    // Counted afresh, so the preview request that led to this page is left out of the row's
    // number.
    before = fake_.request_count();
    type(*s, "securityTxt", c.security);
    tap(*s, "enter_security_butt");
    ASSERT_TRUE(wait_for_page(*s, c.page)) << s->page();
    EXPECT_EQ(fake_.request_count() - before, c.sent);
    if (c.sent) {
      EXPECT_EQ(last("checkSecurity1")->field("previewCode"), c.preview);
    }
  }
}

// Each row offers one set of fields and checks it twice: as shown on the offer, where moves keep
// their places, and as added to the slot, where the usable moves close up.
TEST_F(TradingTest, ReceivedDataIsCheckedOnTheOfferAndOnArrival) {
  // Twenty digits, more than a signed 64-bit integer holds. As a species it refuses the offer, as
  // a level it becomes 100, and as a move it is dropped.
  const std::string big = "12345678901234567890";
  struct Case {
    const char* name;
    std::map<std::string, std::string> fields;
    const char* offer_page;
    // On arrival: species, level, shiny, moves; species 0 when nothing may be added.
    int num, level;
    bool shiny;
    std::vector<int> moves;
    // The offer's icons attack_1..4 by their frames, 0 hidden; when empty, the moves.
    std::vector<int> icons = {};
  };
  const std::map<std::string, std::string> base = {{"zorvNum", "25"},   {"zorvLevel", "12"},  {"isShiny", "1"},
                                                   {"zorvMove1", "22"}, {"zorvMove2", "5"},   {"zorvMove3", "0"},
                                                   {"zorvMove4", "0"}};
  // Returns a changed copy of base. The value "-missing-" removes the field altogether, which is a
  // different case from sending "0" or an unusable number.
  auto with = [&](std::map<std::string, std::string> change) {
    auto f = base;
    for (auto& [k, v] : change) {
      if (v == "-missing-")
        f.erase(k);
      else
        f[k] = v;
    }
    return f;
  };
  // Levels are kept within 1 to 100 and lose their fraction: -5 gives 1 and 12.9 gives 12. Only
  // "1" counts as shiny here, "true" does not. An unknown move is dropped: 22, 500, 6, 0 shows
  // icons 22, hidden, 6, hidden and arrives as 22, 6. An unknown species or no usable move refuses
  // the offer.
  const Case cases[] = {
      {"as sent", base, "zorv_receive_2", 25, 12, true, {22, 5}},
      {"isShiny true", with({{"isShiny", "true"}}), "zorv_receive_2", 25, 12, false, {22, 5}},
      {"second move empty", with({{"zorvMove2", "0"}, {"zorvMove3", "7"}, {"zorvMove4", "8"}}), "zorv_receive_2", 25,
       12, true, {22, 7, 8}, {22, 0, 7, 8}},
      {"second move missing", with({{"zorvMove2", "-missing-"}, {"zorvMove4", "8"}}), "zorv_receive_2", 25, 12, true,
       {22, 8}, {22, 0, 0, 8}},
      {"species 0", with({{"zorvNum", "0"}}), "database_error", 0, 0, false, {}},
      {"species 999", with({{"zorvNum", "999"}}), "database_error", 0, 0, false, {}},
      {"species missing", with({{"zorvNum", "-missing-"}}), "database_error", 0, 0, false, {}},
      {"species of 20 digits", with({{"zorvNum", big}}), "database_error", 0, 0, false, {}},
      {"species with a fraction", with({{"zorvNum", "25.0"}}), "zorv_receive_2", 25, 12, true, {22, 5}},
      {"level 0", with({{"zorvLevel", "0"}}), "zorv_receive_2", 25, 1, true, {22, 5}},
      {"level -5", with({{"zorvLevel", "-5"}}), "zorv_receive_2", 25, 1, true, {22, 5}},
      {"level 99", with({{"zorvLevel", "99"}}), "zorv_receive_2", 25, 99, true, {22, 5}},
      {"level of 20 digits", with({{"zorvLevel", big}}), "zorv_receive_2", 25, 100, true, {22, 5}},
      {"level missing", with({{"zorvLevel", "-missing-"}}), "zorv_receive_2", 25, 1, true, {22, 5}},
      {"level with a fraction", with({{"zorvLevel", "12.9"}}), "zorv_receive_2", 25, 12, true, {22, 5}},
      {"move 500", with({{"zorvMove2", "500"}, {"zorvMove3", "6"}}), "zorv_receive_2", 25, 12, true, {22, 6},
       {22, 0, 6, 0}},
      {"move of 20 digits", with({{"zorvMove2", big}}), "zorv_receive_2", 25, 12, true, {22}},
      {"first move unknown", with({{"zorvMove1", "500"}}), "zorv_receive_2", 25, 12, true, {5}, {0, 5, 0, 0}},
      {"no usable move", with({{"zorvMove1", "500"}, {"zorvMove2", "0"}}), "database_error", 0, 0, false, {}},
      {"moves missing", with({{"zorvMove1", "-missing-"}, {"zorvMove2", "-missing-"}}), "database_error", 0, 0, false,
       {}},
      {"a FOLMOND", with({{"zorvNum", std::to_string(fnc::FOLMOND)}}), "zorv_receive_2", fnc::SOTEGOZ, 12, true,
       {22, 5}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char preview[16];
    // Padding with zeros gives the 13 characters a preview code needs, 0000000000500 for the first
    // row. The number goes up with each row, so no two rows share a trade.
    std::snprintf(preview, sizeof preview, "%013d", 500 + n++);
    fake_.add_trade(preview, {"1234", c.fields});
    auto p = load_slot(1, slot_text({{1, fnc::DINORK, 3}}));
    auto s = open_trading(p);
    tap(*s, "receive_butt");
    type(*s, "previewTxt", preview);
    tap(*s, "enter_preview_butt");
    ASSERT_TRUE(wait_for_page(*s, c.offer_page)) << s->page();
    // A refused offer has no security step, so the row ends once the slot is seen to be unchanged.
    if (c.num == 0) {
      EXPECT_EQ(p->zorvList.size(), 1u);
      continue;
    }
    // std::stoi stops at the first character that is not a digit, so "25.0" gives 25. The offer
    // shows the species as sent; the FOLMOND turns into a SOTEGOZ only on arrival.
    const int sent = std::stoi(c.fields.at("zorvNum"));
    EXPECT_EQ(s->gfx_BG->child_as<plat::Clip>("zorv_selected")->current_label(),
              (c.shiny ? "s" : "") + std::to_string(sent));
    EXPECT_EQ(field(*s, "zorv_level")->text, "Lvl " + std::to_string(c.level));
    // Rows without icons of their own show the moves in order. Padding with 0 covers the hidden
    // icons: 22, 5 becomes 22, 5, 0, 0.
    std::vector<int> icons = c.icons.empty() ? c.moves : c.icons;
    icons.resize(4, 0);
    for (size_t k = 0; k < 4; ++k) {
      auto* icon = s->gfx_BG->child_as<plat::Clip>("attack_" + std::to_string(k + 1));
      EXPECT_EQ(icon->visible, icons[k] != 0) << "attack_" << k + 1;
      if (icons[k] != 0) {
        EXPECT_EQ(icon->current_frame(), icons[k]) << "attack_" << k + 1;
      }
    }
    type(*s, "securityTxt", "1234");
    tap(*s, "enter_security_butt");
    ASSERT_TRUE(wait_for_page(*s, "zorv_receive_done")) << s->page();
    ASSERT_EQ(p->zorvList.size(), 2u);
    const profile_zorv& got = *p->zorvList[1];
    EXPECT_EQ(got.num, c.num);
    EXPECT_EQ(got.level, c.level);
    EXPECT_EQ(got.shiny, c.shiny);
    EXPECT_EQ(got.numMoves, static_cast<int>(c.moves.size()));
    const int moves[] = {got.move1, got.move2, got.move3, got.move4};
    // The usable moves fill the first places without a gap, and the remaining ones are 0.
    for (size_t k = 0; k < 4; ++k) EXPECT_EQ(moves[k], k < c.moves.size() ? c.moves[k] : 0) << k;
    // What arrived survives the slot loader unchanged.
    auto stored = stored_slot(1);
    // The slot is read back from the store, so a value that the loader would alter or reject shows
    // up as a difference.
    ASSERT_EQ(stored->zorvList.size(), 2u);
    EXPECT_EQ(saved_fields(*stored->zorvList[1]), saved_fields(got));
  }
}

// The slot is loaded a second time while the answer is held. The creature must go to the copy
// marked last and not to the one the screen was opened with, whose later save would not contain
// what the new copy holds.
TEST_F(TradingTest, AnArrivalAnsweredAfterLeavingLandsOnTheLiveCopy) {
  fake_.add_trade("0000000000777", {"1234", {{"zorvNum", "25"}, {"zorvLevel", "9"}, {"zorvMove1", "3"}}});
  auto first = load_slot(1, slot_text({{1, fnc::DINORK, 3}}));
  auto s = open_trading(first);
  tap(*s, "receive_butt");
  type(*s, "previewTxt", "0000000000777");
  tap(*s, "enter_preview_butt");
  ASSERT_TRUE(wait_for_page(*s, "zorv_receive_2"));
  // Only the security call is held. The preview has been answered by now, so the screen could
  // reach the page where the code is typed.
  fake_.set_knob("checkSecurity1", {.hold = true}, TRADING);
  type(*s, "securityTxt", "1234");
  tap(*s, "enter_security_butt");
  ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
  tap(*s, "back_butt");
  // The test gives up its reference, so the answer has to be handled without its help in keeping
  // the screen alive.
  s.reset();
  auto second = load_slot(1, slot_text({{1, fnc::DINORK, 3}, {2, fnc::DINORK, 6}}));
  fake_.release();
  ASSERT_TRUE(tick_until([&] { return second->zorvList.size() == 3; }));
  EXPECT_EQ(second->zorvList[2]->num, 25);
  // The newer copy already has ids 1 and 2, so the arrival gets 3. Numbered from the older copy it
  // would have been 2, which is taken.
  EXPECT_EQ(second->zorvList[2]->id, 3);
  EXPECT_EQ(first->zorvList.size(), 1u);
  EXPECT_EQ(stored_slot(1)->zorvList.size(), 3u);
}

TEST_F(TradingTest, TheHubOpensItWithAnEmptyPartyAndBackLeadsToANewHub) {
  auto p = load_slot(1, slot_text({{1, fnc::DINORK, 3}}));
  // Party and fight list are filled first, so that finding them empty afterwards proves that
  // opening the screen cleared them.
  p->partyList[0] = p->zorvList[0];
  p->fightList.push_back(p->zorvList[0]);
  auto hub = make_obj<screen_Mode>(p, root_);
  root_->send_Msg(Msg("change_Screen", std::shared_ptr<_obj>(hub)));
  const plat::DisplayObject* t = hub->gfx_BG->child("t_butt");
  ASSERT_NE(t, nullptr);
  plat::Rect r = t->stage_bounds();
  host_.tap(r.x + 6, r.y + r.h / 2);
  auto s = std::dynamic_pointer_cast<screen_Trading>(current());
  ASSERT_TRUE(s);
  EXPECT_EQ(s->page(), "menu");
  for (const auto& member : p->partyList) EXPECT_FALSE(member);
  EXPECT_TRUE(p->fightList.empty());
  s->back_Pressed();
  auto back = std::dynamic_pointer_cast<screen_Mode>(current());
  ASSERT_TRUE(back);
  // Going back makes a new hub, but it carries on with the same profile object, so changes made
  // while trading are still there.
  EXPECT_NE(back, hub);
  EXPECT_EQ(back->currentProfile, p);

  // Without a stored login only "must_save"; nothing is sent, the party is empty still.
  ASSERT_TRUE(forget_Stored_Login());
  p->partyList[0] = p->zorvList[0];
  // Earlier requests are finished first, so the counts taken next can change only through the
  // screen opened below.
  ASSERT_TRUE(until_answered());
  // One count is taken on the client's side and one at the fake, so a request that was posted but
  // never arrived would be noticed too.
  const size_t posted = http_->posted(), received = fake_.request_count();
  auto bare = open_trading(p);
  EXPECT_EQ(bare->page(), "must_save");
  EXPECT_FALSE(p->partyList[0]);
  EXPECT_EQ(http_->posted(), posted);
  EXPECT_EQ(fake_.request_count(), received);
}

}  // namespace
}  // namespace online_testing
