// The import screen against the local fake of the account service.
#include "data/profile.h"
#include "data/stored_login.h"
#include "online/screen_Profile_Import.h"
#include "online_fixture.h"

namespace online_testing {
namespace {

// Runs the import screen from its typed form to the stored slots, over real HTTP against the fake
// service. The constructor prepares a device with one slot and keeps a snapshot of it;
// start_import fills in the form and presses the button, but does not wait. Accounts and knobs
// must therefore be set first, and the test then ticks until a page appears or the loader is free.
// A successful import is checked key by key, while a refused or abandoned one must leave the store
// equal to the snapshot and no password kept.
class ProfileImportTest : public OnlineTest {
 protected:
  ProfileImportTest() {
    // The device before every import: one slot, the settings, no login.
    put_slot(2, SLOT_B);
    store_->set("musicSetting", plat::Value("off"));
    store_->flush();
    // Taken after the flush, so it holds what was really saved and can be compared directly with
    // flushed() later.
    device_ = store_->flushed();
  }
  std::shared_ptr<screen_Profile_Import> start_import(const std::string& email = "me@x.org",
                                                      const std::string& pass = PASSWORD) {
    auto s = open<screen_Profile_Import>("screen_Profile_Import");
    type(*s, "email_input", email);
    type(*s, "pass_input", pass);
    tap(*s, "import_butt");
    return s;
  }
  // The saved contents alone would miss a change still waiting for a flush, so dirty() is checked
  // as well. The password lives outside the store and needs its own check.
  void expect_device_untouched() {
    EXPECT_EQ(store_->flushed(), device_);
    EXPECT_FALSE(store_->dirty());
    EXPECT_FALSE(credentials_->read());
  }
  std::map<std::string, plat::Value, std::less<>> device_;
};

TEST_F(ProfileImportTest, TheFormIsTypedAtTheKeyboardAndSent) {
  fake_.add_account("me@x.org", PASSWORD, {SLOT_A, SLOT_B, SLOT_A});
  auto s = open<screen_Profile_Import>("screen_Profile_Import");
  host_.tick();
  // Clicks and keys go through the window's event translation here, unlike in start_import, which
  // taps the host and types into the stage directly.
  click_field(*s, "email_input");
  window_.type("me@x.org");
  click_field(*s, "pass_input");
  window_.type(PASSWORD);
  // The sizes are in bytes: a bullet takes three in UTF-8, so ten typed characters show as 30
  // bytes.
  EXPECT_EQ(field(*s, "pass_input")->display_text().size(), std::string(PASSWORD).size() * 3) << "one bullet each";
  click_button(*s, "import_butt");
  ASSERT_TRUE(wait_for_page(*s, "imported"));
  ASSERT_EQ(fake_.requests().size(), 1u);
  EXPECT_EQ(fake_.requests()[0].action(), "importAccount");
  EXPECT_EQ(fake_.requests()[0].field("Email"), "me@x.org");
  EXPECT_EQ(fake_.requests()[0].field("Pass"), PASSWORD);
}

TEST_F(ProfileImportTest, ASuccessReplacesAllThreeSlotsAndKeepsTheDeviceCopies) {
  struct Case {
    const char* what;
    std::array<std::string, 3> info;
    Knob knob;
    // Whether each slot should have an object afterwards; its string is checked separately.
    std::array<bool, 3> filled;
  };
  const std::vector<Case> cases = {
      {"three slots", {SLOT_A, SLOT_B, SLOT_A}, {}, {true, true, true}},
      {"no info3", {SLOT_A, SLOT_B, SLOT_A}, {.drop = {"info3"}}, {true, true, false}},
      {"all empty", {"", "", ""}, {}, {false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts again from the snapshot, because the import before it replaced the slots
    // and added backups and a login.
    store_->clear();
    for (const auto& [k, v] : device_) store_->set(k, v);
    store_->flush();
    credentials_->remove();
    fake_.add_account("me@x.org", PASSWORD, c.info);
    fake_.set_knob("importAccount", c.knob);
    // Read after the reset's own flush, so the difference counts the import alone. One flush for
    // the whole import means slots, backups and login are saved together, not in stages.
    const int flushes = store_->flush_count();
    auto s = start_import();
    ASSERT_TRUE(wait_for_page(*s, "imported"));
    EXPECT_EQ(store_->flush_count(), flushes + 1);
    for (int n = 1; n <= 3; ++n) {
      SCOPED_TRACE(n);
      EXPECT_EQ(store_->has(slot_string::object_key(n)), c.filled[n - 1]);
      if (c.filled[n - 1]) {
        EXPECT_EQ(*store_->get(slot_string::string_key(n)).as_text(), c.info[n - 1]);
      } else if (c.knob.drop.empty()) {
        // An info field that was sent empty leaves an empty string under the key, whereas a field
        // that was not sent leaves no key at all. Neither creates an object.
        EXPECT_EQ(*store_->get(slot_string::string_key(n)).as_text(), "");
      } else {
        EXPECT_FALSE(store_->has(slot_string::string_key(n)));
      }
    }
    EXPECT_EQ(store_->get("gameVersion"), plat::Value(2.5));
    EXPECT_EQ(*store_->get("musicSetting").as_text(), "off");
    EXPECT_EQ(*store_->get("onlineProfile")["email"].as_text(), "me@x.org");
    // The login is split: the e-mail goes into the store, the password only into the credential
    // store.
    EXPECT_FALSE(store_->get("onlineProfile").has("pass"));
    EXPECT_EQ(credentials_->read(), PASSWORD);
    // The device's slot 2 is kept under its backup keys.
    EXPECT_EQ(*store_->get(slot_string::string_backup_key(2)).as_text(), SLOT_B);
    EXPECT_EQ(store_->get(slot_string::object_backup_key(2)), device_.at("p2"));
    // Slot 1 was empty on the device, so there was nothing to back up.
    EXPECT_FALSE(store_->has(slot_string::string_backup_key(1)));
  }
  // A slot rebuilt by the import loads as the slot it was.
  store_->clear();
  fake_.clear_knobs();
  fake_.add_account("me@x.org", PASSWORD, {SLOT_A, "", ""});
  auto s = start_import();
  ASSERT_TRUE(wait_for_page(*s, "imported"));
  profile p(nullptr, 1);
  EXPECT_EQ(p.myName, "Idrel");
  ASSERT_EQ(p.zorvList.size(), 1u);
  EXPECT_EQ(p.zorvList[0]->num, 25);
  EXPECT_EQ(p.clevel1CodeUsed, "011");
  EXPECT_EQ(p.inventory, std::vector<int>{3});
}

// What the slot reader accepts, the import takes, as the reader reads it.
TEST_F(ProfileImportTest, StringsTheSlotReaderAcceptsImportAsItReadsThem) {
  // After six leading fields comes the creature count, 1, then the creature 1|25|5|0|1|0|1|1
  // (species 25, level 5, one move, not shiny), no items, no challenges and the flag string "0".
  const std::string plain = "Kim|0|50|0|1|1|1|1|25|5|0|1|0|1|1|0|0|0";
  struct Case {
    const char* what;
    std::string sent;
    // What must be stored is the string as the reader understood it, not as it was sent. For
    // example, a string ending in "|0|2" with no flags is stored ending in "|0|2|0".
    std::string stored;
    int challenges;
  };
  const std::vector<Case> cases = {
      {"a shiny field of 2 reads as not shiny", "Kim|0|50|0|1|1|1|1|25|5|0|1|2|1|1|0|0|0", plain, 0},
      {"fields after the flag string are dropped", plain + "|7|extra", plain, 0},
      {"empty badges", "Kim||50|0|1|1|1|1|25|5|0|1|0|1|1|0|0|0", plain, 0},
      {"an empty flag string", "Kim|0|50|0|1|1|1|1|25|5|0|1|0|1|1|0|0|", plain, 0},
      {"challenges won without flags", "Kim|0|50|0|1|1|1|1|25|5|0|1|0|1|1|0|2",
       "Kim|0|50|0|1|1|1|1|25|5|0|1|0|1|1|0|2|0", 2},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    store_->clear();
    for (const auto& [k, v] : device_) store_->set(k, v);
    store_->flush();
    credentials_->remove();
    // Each case has its own account, so an answer cannot carry a slot from an earlier case.
    const std::string email = "v" + std::to_string(++n) + "@x.org";
    fake_.add_account(email, PASSWORD, {SLOT_A, "", c.sent});
    auto s = start_import(email);
    ASSERT_TRUE(wait_for_page(*s, "imported"));
    EXPECT_EQ(*store_->get(slot_string::string_key(1)).as_text(), SLOT_A);
    EXPECT_EQ(*store_->get(slot_string::string_key(3)).as_text(), c.stored);
    EXPECT_EQ(credentials_->read(), PASSWORD);
    profile p(nullptr, 3);
    EXPECT_EQ(p.myName, "Kim");
    ASSERT_EQ(p.zorvList.size(), 1u);
    EXPECT_EQ(p.zorvList[0]->num, 25);
    EXPECT_EQ(p.zorvList[0]->level, 5);
    EXPECT_FALSE(p.zorvList[0]->shiny);
    EXPECT_EQ(p.clevelCompleted, c.challenges);
    // The same in all the cases: an empty or absent flag string reads as "0".
    EXPECT_EQ(p.clevel1CodeUsed, "0");
  }
}

TEST_F(ProfileImportTest, AHostileStringRejectsTheWholeImport) {
  const std::string tail = "|0|0|0";
  // Wraps one creature in an otherwise valid slot: a creature count of 1 before it, then no items,
  // no challenges and the flag "0". Only the creature can then be the cause of the refusal.
  auto one = [](const std::string& creature) { return "Kim|0|50|0|1|1|1|" + creature + "|0|0|0"; };
  struct Case {
    const char* what;
    std::string bad;
    const char* logged;
  };
  // Where the log text is just "slot 3", no exact reason is required. The level 2^31 is expected
  // as 2147483647 because numbers are limited to the int range before the level check sees them.
  const std::vector<Case> cases = {
      {"10^9 creatures", "Kim|0|50|0|1|1|1000000000|1|25|5|0|1|0|1|1|0|0|0", "slot 3"},
      {"species 0", one("1|0|5|0|1|0|1|1"), "species 0 has no row"},
      {"species 999", one("1|999|5|0|1|0|1|1"), "species 999 has no row"},
      {"level 0", one("1|25|0|0|1|0|1|1"), "level 0 outside"},
      {"level 101", one("1|25|101|0|1|0|1|1"), "level 101 outside"},
      {"level 2^31", one("1|25|2147483648|0|1|0|1|1"), "level 2147483647 outside"},
      {"move 500", one("1|25|5|0|1|0|500|1"), "id 500 outside"},
      {"a negative move", one("1|25|5|0|2|0|1|-3|1"), "id -3 outside"},
      {"five moves", one("1|25|5|0|5|0|1|2|3|4|5|1"), "slot 3"},
      {"a negative move count", one("1|25|5|0|-1|0|1"), "slot 3"},
      {"item 7", "Kim|0|50|0|1|1|0|1|7|0|0", "item 1 id 7 outside"},
      {"item 0", "Kim|0|50|0|1|1|0|2|1|0|0|0", "item 2 id 0 outside"},
      {"items cut short", "Kim|0|50|0|1|1|0|9|1", "slot 3"},
      {"a creature cut short", "Kim|0|50|0|1|1|1|1|25|5", "slot 3"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A capture for each case, so that a line logged by an earlier one cannot satisfy the checks
    // below.
    plat::LogCapture cap;
    const std::string email = "h" + std::to_string(++n) + "@x.org";
    // Slots 1 and 2 are valid on purpose: finding the device untouched then proves that one bad
    // slot keeps the good ones out too.
    fake_.add_account(email, PASSWORD, {SLOT_A, SLOT_B, c.bad});
    auto s = start_import(email);
    ASSERT_TRUE(wait_for_page(*s, "database_error"));
    expect_device_untouched();
    EXPECT_TRUE(cap.contains("import: slot 3")) << c.what;
    EXPECT_TRUE(cap.contains(c.logged)) << c.what;
    EXPECT_TRUE(cap.contains("the import is refused"));
  }
}

TEST_F(ProfileImportTest, RefusalsAndBrokenAnswersLeaveTheDeviceAlone) {
  fake_.add_account("me@x.org", PASSWORD, {SLOT_A, "", ""});
  struct Case {
    const char* what;
    std::string email, pass;
    Knob knob;
    const char* page;
  };
  // 500 creatures with four moves each, six items and four challenges make about 16 KB. Three of
  // them are about 48 KB as plain text, but roughly 81 KB once the form encoding turns each "|"
  // into "%7C", which is what takes them past 64 KiB.
  const std::string big_slot = [] {
    std::string s = "Big|0|50|0|1|1|500";
    for (int k = 1; k <= 500; ++k) s += "|" + std::to_string(k) + "|25|40|123456|4|1|22|5|1|2|1";
    return s + "|6|1|2|3|4|5|6|4|0111";
  }();
  const std::vector<Case> cases = {
      {"an empty e-mail", "", PASSWORD, {}, "empty_error"},
      {"an empty password", "me@x.org", "", {}, "empty_error"},
      {"wrong password", "me@x.org", "nope", {}, "incorrect_error"},
      {"database down",
       "me@x.org",
       PASSWORD,
       {.set = {{"Result", "Failure"}, {"Reason", "DatabaseConnection"}}},
       "database_error"},
      {"a failure outside the table",
       "me@x.org",
       PASSWORD,
       {.set = {{"Result", "Failure"}, {"Reason", "Later"}}},
       "wait"},
      {"no Result", "me@x.org", PASSWORD, {.drop = {"Result"}}, "wait"},
      {"a body over 1 MiB", "me@x.org", PASSWORD, {.pad_to = 1024 * 1024 + 10}, "connection_error"},
      {"status 500", "me@x.org", PASSWORD, {.status = 500}, "connection_error"},
      {"closed without an answer", "me@x.org", PASSWORD, {.close = true}, "connection_error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Set for every case, even when empty, so that the previous case's knob does not stay in
    // force.
    fake_.set_knob("importAccount", c.knob);
    auto s = start_import(c.email, c.pass);
    // An empty field is refused during the press itself, so that page must show without any tick.
    // The other cases wait for the loader and not for the page, because "wait" is also what the
    // screen shows while the request is still out.
    if (std::string(c.page) != "empty_error") {
      ASSERT_TRUE(tick_until([&] { return !s->loader.busy(); }));
    }
    EXPECT_EQ(s->page(), c.page);
    expect_device_untouched();
  }
  // Three big slots pass 64 KiB together; the import takes them.
  ASSERT_GT(3 * plat::encode_form({{"x", big_slot}}).size(), 64u * 1024);
  fake_.clear_knobs();
  fake_.add_account("big@x.org", PASSWORD, {big_slot, big_slot, big_slot});
  auto s = start_import("big@x.org");
  ASSERT_TRUE(wait_for_page(*s, "imported"));
  // The last slot is compared in full, so an answer cut short on the way would be noticed here.
  EXPECT_EQ(*store_->get("timePlayed3").as_text(), big_slot);
}

TEST_F(ProfileImportTest, ALoginTheCredentialStoreRefusesImportsNothing) {
  fake_.add_account("me@x.org", PASSWORD, {SLOT_A, "", ""});
  // The account and its answer are good; only keeping the password fails. The slots must not be
  // imported without the login, and nothing may be left unsaved in the store for a later flush to
  // write.
  credentials_->fail_writes(true);
  auto s = start_import();
  ASSERT_TRUE(wait_for_page(*s, "database_error"));
  EXPECT_EQ(store_->flushed(), device_);
  EXPECT_FALSE(store_->dirty());
  EXPECT_TRUE(log_.contains("login could not be kept"));
}

TEST_F(ProfileImportTest, AnImportLeftWhileWaitingIsDropped) {
  fake_.add_account("me@x.org", PASSWORD, {SLOT_A, SLOT_A, SLOT_A});
  fake_.set_knob("importAccount", {.hold = true});
  auto s = start_import();
  // Waits until the server holds the request, so that leaving the screen really happens between
  // the question and its answer.
  ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
  tap(*s, "back_butt");
  EXPECT_EQ(current()->name, "screen_Profile_Menu");
  // Only a weak reference is kept and the test's own is dropped, so the screen can be destroyed.
  // If the pending request kept it alive for good, expired() would never hold and the wait below
  // would time out.
  std::weak_ptr<screen_Profile_Import> left = s;
  s.reset();
  fake_.release();
  // The held answer arrives and is handled (dropped) before the check.
  ASSERT_TRUE(tick_until([&] { return left.expired() && http_->pending() == 0; }));
  expect_device_untouched();
}

}  // namespace
}  // namespace online_testing
