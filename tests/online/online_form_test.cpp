// The request form's pieces that every online screen relies on.
#include "shell/online_form.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/live_profile.h"
#include "data/profile.h"
#include "platform/clock.h"
#include "platform/http.h"
#include "platform/store.h"
#include "shell/game_settings.h"

namespace {

// Checks the helpers under the online screens without a server: reading answer fields, preparing
// log text, building addresses, sending requests, and choosing which copy of a slot receives a
// grant. Requests go to a scripted HTTP object that the test answers or fails by hand, and their
// handlers run in poll(). The clock, HTTP object, store, settings and live-profile marks are
// global, so a test installs the ones it needs before calling the code that reads them.
TEST(OnlineForm, AnswerFieldsAreTextsAndMissingOnesMatchNothing) {
  const plat::Answer answer{{{"Result", "Success"},
                             {"Type", "1"},
                             {"n", " 42.9 "},
                             {"neg", "-7.5"},
                             {"big", "1e30"},
                             {"tiny", "1e-400"},
                             {"huge", "9e999"},
                             {"bad", "12abc"},
                             {"empty", ""}}};
  online_form::answer_Fields a(answer);
  EXPECT_TRUE(a.is("Type", "1"));
  EXPECT_FALSE(a.is("Type", "01"));
  // An absent field does not equal the empty string, so a caller cannot mistake a missing Reason
  // for an empty one.
  EXPECT_FALSE(a.is("Reason", ""));
  EXPECT_FALSE(a.text("Reason"));
  EXPECT_EQ(a.slot("info1"), "");
  // Fractions are cut toward zero (-7.5 gives -7, not -8) and values too large for an int stop at
  // 2147483647. Text with trailing letters counts as 0, so "12abc" does not become 12.
  const std::pair<const char*, int> numbers[] = {{"n", 42},    {"neg", -7},          {"big", 2147483647},
                                                 {"tiny", 0},  {"huge", 2147483647}, {"bad", 0},
                                                 {"empty", 0}, {"missing", 0}};
  for (const auto& [name, value] : numbers) EXPECT_EQ(a.whole_Number(name), value) << name;
}

TEST(OnlineForm, ServerTextsAreEscapedAndCutForTheLog) {
  EXPECT_EQ(online_form::log_Text("ok"), "ok");
  // Line breaks are escaped so a server text stays on one log line, and the backslash is doubled
  // so that a real one differs from an escape.
  EXPECT_EQ(online_form::log_Text("a\nb\r\t\x01\x7f\\"), "a\\nb\\r\\t\\x01\\x7f\\\\");
  const std::string long_text(500, 'x');
  EXPECT_EQ(online_form::log_Text(long_text), std::string(200, 'x') + "...");
}

TEST(OnlineForm, AddressesTakeTheServerSettingAndAFreshDate) {
  game_settings::reload();
  // The setting ends in a slash, yet the addresses below have just one before "php".
  game_settings::set(game_settings::SERVER, "https://games.example.org/");
  EXPECT_EQ(online_form::mystery_Gift_Link(), "https://games.example.org/php/zorv.php");
  EXPECT_EQ(online_form::trading_Link(), "https://games.example.org/php/trading.php");
  EXPECT_EQ(online_form::catalox_Link(), "https://games.example.org/php/achieve.php");
  auto clock = std::make_shared<plat::ManualClock>(1'700'000'000'000);
  plat::set_clock(clock);
  // The clock moves after it is installed, so the expected Date, 1700000000000 + 123, shows that
  // the time is read when the address is built.
  clock->advance(123);
  EXPECT_EQ(online_form::request_Address(online_form::catalox_Link()),
            "https://games.example.org/php/achieve.php?Date=1700000000123");
  // With no server set, the link is empty rather than a bare path.
  game_settings::set(game_settings::SERVER, "");
  EXPECT_EQ(online_form::mystery_Gift_Link(), "");
  game_settings::reload();
  plat::set_clock(std::make_shared<plat::ManualClock>());
}

TEST(OnlineForm, AReportIsSentUnheardAndALoaderCancelledOnItsWayOutNeverCallsBack) {
  auto http = std::make_shared<plat::ScriptedHttp>();
  plat::set_http(http);
  online_form::send_Unheard({"https://a.example.org/php/achieve.php", "updateAccount", {{"type", "1"}, {"pos", "2"}}});
  ASSERT_EQ(http->sent().size(), 1u);
  EXPECT_EQ(http->last()->fields, (plat::Form{{"Action", "updateAccount"}, {"type", "1"}, {"pos", "2"}}));
  http->fail(http->last()->id);
  http->poll();  // nobody listens; nothing happens

  // The answer is queued while the loader lives, but the loader is destroyed before poll()
  // delivers it. Neither handler may run then, since what they captured could be gone too.
  int calls = 0;
  {
    online_form::request_Loader loader;
    loader.send(
        {"https://a.example.org/php/zorv.php", "check", {}}, nullptr, [&](const plat::Answer&) { ++calls; },
        [&](const std::string&) { ++calls; });
    EXPECT_TRUE(loader.busy());
    http->answer(http->last()->id, {{"Result", "Success"}});
  }
  http->poll();
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(http->pending(), 0u);

  // Handled once, after which the loader is free for the next call from inside the handler.
  online_form::request_Loader loader;
  loader.send(
      {"https://a.example.org/php/zorv.php", "check", {}}, nullptr,
      [&](const plat::Answer&) {
        ++calls;
        EXPECT_FALSE(loader.busy());
        // Sending from inside the handler works only because the loader gives up the finished
        // request before calling it. The new request must survive the handler's return, hence the
        // busy() check after poll().
        loader.send({"https://a.example.org/php/zorv.php", "use", {}}, nullptr, nullptr, nullptr);
      },
      nullptr);
  http->answer(http->last()->id, {{"Result", "Success"}});
  http->poll();
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(loader.busy());
  EXPECT_EQ(http->last()->fields[0].second, "use");
  plat::set_http(std::make_shared<plat::ScriptedHttp>());
}

TEST(LiveProfile, ALateGrantGoesToTheSlotsLiveCopy) {
  forget_Live_Profiles();  // marks are global: start from none, whatever ran before
  plat::set_store(std::make_shared<plat::MemoryStore>());
  for (int n = 1; n <= 2; ++n) {
    plat::Value::Object slot;
    slot.emplace("hmp", plat::Value(0));
    slot.emplace("name", plat::Value("S" + std::to_string(n)));
    plat::store().set("p" + std::to_string(n), plat::Value(std::move(slot)));
  }
  auto first = std::make_shared<profile>(nullptr, 1);
  EXPECT_EQ(live_Profile_For(first), first);  // nothing marked: the held one
  mark_Live_Profile(first);
  // A second copy of slot 1 takes over the mark, so a grant meant for the older copy is redirected
  // to this one.
  auto again = std::make_shared<profile>(nullptr, 1);
  mark_Live_Profile(again);
  auto other = std::make_shared<profile>(nullptr, 2);
  mark_Live_Profile(other);
  EXPECT_EQ(live_Profile_For(first), again);
  EXPECT_EQ(live_Profile_For(other), other);
  EXPECT_EQ(live_Profile(3), nullptr);
  // A slot left for good is not kept alive by its mark; what it saved is newer than the
  // copy it replaced, so that copy's grant goes to the slot as stored.
  again->inventory = {3};
  ASSERT_TRUE(again->save_Profile());
  again.reset();
  EXPECT_EQ(live_Profile(1), nullptr);
  // The marked copy is gone and the older one is out of date, so a new profile is read from the
  // store, with the inventory {3} just saved.
  auto fresh = live_Profile_For(first);
  ASSERT_TRUE(fresh);
  EXPECT_NE(fresh, first);
  EXPECT_EQ(fresh->inventory, std::vector<int>{3});
  // The latest copy, left alone, still takes its own grants.
  EXPECT_EQ(live_Profile_For(other), other);

  // Replaced slots retire every copy; a slot gone from the store takes no grant.
  retire_Live_Profiles();
  EXPECT_EQ(live_Profile(2), nullptr);
  // Unlike the unmarked case at the start, a retired copy is not handed back: slot 2 is read again
  // from the store.
  EXPECT_NE(live_Profile_For(other), other);
  plat::store().remove("p2");
  EXPECT_EQ(live_Profile_For(other), nullptr);
  forget_Live_Profiles();
  // Forgetting also clears the retirement, so the held copy is returned as it was before any mark.
  EXPECT_EQ(live_Profile_For(first), first);
}

}  // namespace
