// The account screen against the local fake of the account service.
#include "data/stored_login.h"
#include "online/screen_Profile_Save.h"
#include "online_fixture.h"

namespace online_testing {
namespace {

// Drives the account screen through its fields and buttons and checks what reaches the fake
// service, the local store, the credential store and the log. Most tests put a slot in the store,
// open the screen, fill the form, tap a button and wait for a page while the host ticks. The
// e-mail is kept in the store's record and the password in the credential store, so the two are
// checked separately.
class ProfileSaveTest : public OnlineTest {
 protected:
  std::shared_ptr<screen_Profile_Save> open_save() { return open<screen_Profile_Save>("screen_Profile_Save"); }
  void fill(const screen_Profile_Save& s, const std::string& email, const std::string& pass, const std::string& pass2) {
    type(s, "email_input", email);
    type(s, "pass_input", pass);
    type(s, "pass_2_input", pass2);
  }
  // The record the local store keeps, and whether any value there holds the password.
  std::string stored_email() const {
    // An e-mail that is missing or not text reads as an empty string, so a comparison with a real
    // address fails instead of dereferencing a null pointer.
    const plat::Value record = store_->get("onlineProfile");
    const std::string* e = record["email"].as_text();
    return e ? *e : "";
  }
  bool store_holds_password() const {
    // Only flushed values are searched. A value that is set but not yet flushed would go unseen,
    // so a test that has just saved checks dirty() before it relies on this.
    for (const auto& [k, v] : store_->flushed())
      if (v.describe().find(PASSWORD) != std::string::npos) return true;
    return false;
  }
};

TEST_F(ProfileSaveTest, CreateSendsTheFormOnceWithTheHostClockAndKeepsSecretsOutOfTheLog) {
  put_slot(1, SLOT_A);
  auto s = open_save();
  ASSERT_EQ(s->page(), "register");
  fill(*s, "me+1@x.org", PASSWORD, PASSWORD);
  host_.ticks(3);
  // The clock is read after the last tick and before the tap, so the request's date must equal it
  // to the millisecond.
  const int64_t sent_at = host_.clock().epoch_ms();
  tap(*s, "create_butt");
  EXPECT_EQ(s->page(), "wait");
  ASSERT_TRUE(wait_for_page(*s, "saved"));

  // This copy keeps the first request's date for the comparison at the end, after another request
  // has been recorded.
  auto reqs = fake_.requests();
  ASSERT_EQ(reqs.size(), 1u);
  EXPECT_EQ(reqs[0].path, ZORV);
  EXPECT_EQ(reqs[0].date, std::to_string(sent_at));
  // Only slot 1 is filled, and the two other slots still go out, as empty strings.
  const plat::Form expected = {{"Action", "createAccount"}, {"Email", "me+1@x.org"}, {"Pass", PASSWORD},
                               {"Info1", SLOT_A},           {"Info2", ""},           {"Info3", ""}};
  EXPECT_EQ(reqs[0].fields, expected);
  EXPECT_TRUE(log_.contains("Result 'Success', Reason 'saved'"));
  // The first search is for the whole encoded body, the second for a piece of plain text that
  // would also show up if it were logged outside a form.
  EXPECT_FALSE(log_.contains(plat::encode_form(expected)));
  EXPECT_FALSE(log_.contains("s3cret"));
  EXPECT_EQ(fake_.account("me+1@x.org")->info[0], SLOT_A);

  // A later request takes a fresh time.
  host_.ticks(5);
  put_slot(2, SLOT_B);
  auto again = open_save();
  // The first save stored the login, so this visit opens on the welcome page and can save without
  // the form.
  ASSERT_EQ(again->page(), "welcome");
  tap(*again, "save_butt");
  ASSERT_TRUE(wait_for_page(*again, "saved"));
  EXPECT_NE(fake_.requests().back().date, reqs[0].date);
}

// Here the text goes to whichever field has the focus, so the focus on opening, the Tab key and
// the click on a field all take part. fill() bypasses them by naming each field.
TEST_F(ProfileSaveTest, TheFormIsTypedAtTheKeyboardAndSent) {
  put_slot(1, SLOT_A);
  auto s = open_save();
  ASSERT_EQ(s->page(), "register");
  host_.tick();
  EXPECT_EQ(focused(), "email_input") << "the first field is focused when the form opens";
  window_.type("me+1@x.org");
  window_.tab();
  window_.type(PASSWORD);
  click_field(*s, "pass_2_input");
  window_.type(PASSWORD);
  click_button(*s, "create_butt");
  ASSERT_TRUE(wait_for_page(*s, "saved"));
  ASSERT_EQ(fake_.requests().size(), 1u);
  const plat::Form expected = {{"Action", "createAccount"}, {"Email", "me+1@x.org"}, {"Pass", PASSWORD},
                               {"Info1", SLOT_A},           {"Info2", ""},           {"Info3", ""}};
  EXPECT_EQ(fake_.requests()[0].fields, expected);
}

TEST_F(ProfileSaveTest, AccountPagesAsATable) {
  // This account makes the "e-mail taken" row end on "copy_error" with the fake's own answer,
  // without a knob.
  fake_.add_account("taken@x.org", "other");
  struct Case {
    const char* what;
    bool slot;
    std::string email, pass, pass2;
    Knob knob;
    const char* page;
    bool sent;
  };
  // The first rows fix the order of the local checks: empty fields, then the slot, then matching
  // passwords. Row one fails all three and shows "empty_error"; row three has no slot and
  // differing passwords and shows "no_profile".
  const std::vector<Case> cases = {
      {"empty e-mail comes first", false, "", PASSWORD, "x", {}, "empty_error", false},
      {"empty password", true, "a@x.org", "", "", {}, "empty_error", false},
      {"no slot before the password test", false, "a@x.org", PASSWORD, "differs", {}, "no_profile", false},
      {"passwords differ", true, "a@x.org", PASSWORD, "differs", {}, "password_match", false},
      {"database down",
       true,
       "a@x.org",
       PASSWORD,
       PASSWORD,
       {.set = {{"Result", "Failure"}, {"Reason", "DatabaseConnection"}}},
       "database_error",
       true},
      {"e-mail taken", true, "taken@x.org", PASSWORD, PASSWORD, {}, "copy_error", true},
      {"not found",
       true,
       "a@x.org",
       PASSWORD,
       PASSWORD,
       {.set = {{"Result", "Failure"}, {"Reason", "NotFound"}}},
       "incorrect_error",
       true},
      {"success with another reason", true, "b@x.org", PASSWORD, PASSWORD, {.set = {{"Reason", "wait"}}}, "wait", true},
      {"an unknown failure", true, "c@x.org", PASSWORD, PASSWORD, {.set = {{"Reason", "Busy"}}}, "wait", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A slot left by the row before would hide the "no_profile" case.
    store_->clear();
    if (c.slot) put_slot(1, SLOT_A);
    fake_.set_knob("createAccount", c.knob);
    const size_t before = fake_.request_count();
    auto s = open_save();
    fill(*s, c.email, c.pass, c.pass2);
    tap(*s, "create_butt");
    // Some sent rows end on "wait", the page that also shows while the request is out, so the end
    // is read from the loader and not from the page.
    if (c.sent) {
      ASSERT_TRUE(tick_until([&] { return !s->loader.busy(); }));
    }
    EXPECT_EQ(s->page(), c.page);
    EXPECT_EQ(fake_.request_count(), before + (c.sent ? 1 : 0));
    // No row ends on "saved", so no login may be kept, even where the answer is a success with
    // another reason.
    EXPECT_FALSE(store_->has("onlineProfile"));
    EXPECT_FALSE(credentials_->read());
  }
}

TEST_F(ProfileSaveTest, SuccessStoresTheEmailAndKeepsThePasswordInTheCredentialStoreOnly) {
  put_slot(1, SLOT_A);
  auto s = open_save();
  fill(*s, "me@x.org", PASSWORD, PASSWORD);
  tap(*s, "create_butt");
  ASSERT_TRUE(wait_for_page(*s, "saved"));
  EXPECT_EQ(stored_email(), "me@x.org");
  EXPECT_EQ(credentials_->read(), PASSWORD);
  // With nothing left unflushed, the search on the next line covers the whole save.
  EXPECT_FALSE(store_->dirty());
  EXPECT_FALSE(store_holds_password());

  // Reopened: the welcome page with the e-mail; forgetting leads to "register", then and
  // on the next visit.
  auto again = open_save();
  EXPECT_EQ(again->page(), "welcome");
  EXPECT_EQ(field(*again, "email_text")->text, "me@x.org");
  tap(*again, "change_butt");
  EXPECT_EQ(again->page(), "register");
  EXPECT_FALSE(store_->flushed().count("onlineProfile"));
  EXPECT_FALSE(credentials_->read());
  EXPECT_EQ(open_save()->page(), "register");
}

TEST_F(ProfileSaveTest, AnOldRecordWithItsPasswordStillSavesAndLosesThePassword) {
  fake_.add_account("old@x.org", PASSWORD);
  put_slot(1, SLOT_A);
  // An older form of the record, with the password beside the e-mail. It is flushed so that
  // store_holds_password() would find it.
  plat::Value::Object old;
  old.emplace("email", plat::Value("old@x.org"));
  old.emplace("pass", plat::Value(PASSWORD));
  store_->set("onlineProfile", plat::Value(std::move(old)));
  store_->flush();
  auto s = open_save();
  ASSERT_EQ(s->page(), "welcome");
  // Opening the screen is enough to take the password out of the store, before any save is sent.
  // The request below shows that it was moved and not lost.
  EXPECT_FALSE(store_holds_password());
  tap(*s, "save_butt");
  ASSERT_TRUE(wait_for_page(*s, "saved"));
  auto req = fake_.requests().back();
  EXPECT_EQ(req.action(), "saveAccount");
  EXPECT_EQ(req.field("Email"), "old@x.org");
  EXPECT_EQ(req.field("Pass"), PASSWORD);
  EXPECT_EQ(fake_.account("old@x.org")->info[0], SLOT_A);
}

TEST_F(ProfileSaveTest, SaveWithoutASlotSendsNothingAndAWrongLoginIsIncorrect) {
  // The login is written directly and the fake has no such account, so once a slot exists the save
  // ends on "incorrect_error".
  ASSERT_TRUE(write_Stored_Login("gone@x.org", PASSWORD));
  auto s = open_save();
  tap(*s, "save_butt");
  EXPECT_EQ(s->page(), "no_profile");
  EXPECT_EQ(fake_.request_count(), 0u);

  put_slot(1, SLOT_A);
  s = open_save();
  tap(*s, "save_butt");
  ASSERT_TRUE(wait_for_page(*s, "incorrect_error"));
  // A refused login is not forgotten: the e-mail stays stored.
  EXPECT_EQ(stored_email(), "gone@x.org");
}

TEST_F(ProfileSaveTest, ALoginTheCredentialStoreRefusesIsNeverReportedAsSaved) {
  put_slot(1, SLOT_A);
  // The service accepts the account, but the login cannot be kept on this side. The page must then
  // be an error, and no e-mail may stay behind without its password.
  credentials_->fail_writes(true);
  auto s = open_save();
  fill(*s, "me@x.org", PASSWORD, PASSWORD);
  tap(*s, "create_butt");
  ASSERT_TRUE(wait_for_page(*s, "database_error"));
  EXPECT_FALSE(store_->has("onlineProfile"));
  EXPECT_TRUE(log_.contains("login could not be kept"));
}

TEST_F(ProfileSaveTest, UploadStringsTakeTheLastFieldsFromTheSlotObjects) {
  put_slot(1, SLOT_A);
  // Slot 3 as an older save leaves it: no challenge count, no flags.
  put_slot(3, SLOT_B);
  plat::Value third = store_->get("p3");
  // Without these two keys the string ends in 0 and 0, where slot 1 has 2 and 011.
  third.as_object()->erase("CLevelCompleted");
  third.as_object()->erase("CLevel1CodeUsed");
  store_->set("p3", third);
  auto info = screen_Profile_Save::get_Info();
  ASSERT_TRUE(info);
  EXPECT_EQ((*info)[0], SLOT_A);  // ends "|2|011"
  EXPECT_EQ((*info)[1], "");
  EXPECT_EQ((*info)[2], SLOT_B);  // ends "|0|0"
  EXPECT_TRUE(log_.contains("slot string 1: " + SLOT_A));

  store_->clear();
  // No slot at all gives an empty result, not three empty strings.
  EXPECT_FALSE(screen_Profile_Save::get_Info());
}

TEST_F(ProfileSaveTest, ASaveLeftWhileWaitingStillStoresTheLogin) {
  put_slot(1, SLOT_A);
  fake_.set_knob("createAccount", {.hold = true});
  auto s = open_save();
  fill(*s, "late@x.org", PASSWORD, PASSWORD);
  tap(*s, "create_butt");
  ASSERT_TRUE(tick_until([&] { return fake_.held() == 1; }));
  // A second send while the first is in flight is ignored.
  s->create_Account();
  host_.back();
  EXPECT_EQ(current()->name, "screen_Profile_Menu");
  EXPECT_EQ(menus_made_, 1);
  // A weak pointer shows how long the screen lives without prolonging it.
  std::weak_ptr<screen_Profile_Save> left = s;
  s.reset();
  EXPECT_FALSE(left.expired());  // the request holds it
  fake_.release();
  ASSERT_TRUE(tick_until([&] { return store_->has("onlineProfile"); }));
  EXPECT_EQ(stored_email(), "late@x.org");
  // Counted after the answer has been handled, so a second send would have shown up by now.
  EXPECT_EQ(fake_.request_count(), 1u);
  EXPECT_TRUE(tick_until([&] { return left.expired(); }));
  EXPECT_EQ(current()->name, "screen_Profile_Menu");
}

TEST_F(ProfileSaveTest, BackButtonAndBackKeyOpenANewProfileMenu) {
  auto s = open_save();
  tap(*s, "back_butt");
  EXPECT_EQ(current()->name, "screen_Profile_Menu");
  auto t = open_save();
  host_.back();
  // Each way out makes its own menu, so two exits give two.
  EXPECT_EQ(menus_made_, 2);
}

TEST_F(ProfileSaveTest, EachBrokenAnswerEndsOnItsPage) {
  put_slot(1, SLOT_A);
  struct Case {
    const char* what;
    Knob knob;
    std::string server;  // empty: the fake
    const char* page;
  };
  // The limit lies at 65536 bytes: 70 * 1024 is 71680 and fails, 60 * 1024 is 61440 and is still
  // saved.
  const std::vector<Case> cases = {
      {"status 500", {.status = 500}, "", "connection_error"},
      {"undecodable body", {.undecodable = true}, "", "connection_error"},
      {"a body over 64 KiB", {.pad_to = 70 * 1024}, "", "connection_error"},
      {"a body just under 64 KiB", {.pad_to = 60 * 1024}, "", "saved"},
      {"closed without an answer", {.close = true}, "", "connection_error"},
      {"no Result", {.drop = {"Result"}}, "", "wait"},
      {"no Reason", {.drop = {"Reason"}}, "", "wait"},
      {"a Reason with control characters", {.set = {{"Reason", "saved\n\x01"}}}, "", "wait"},
      {"refused connection", {}, FakeServices::refused_server(), "connection_error"},
      {"no server set", {}, "none", "connection_error"},
      {"a server the client refuses", {}, "http://192.0.2.7", "connection_error"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // An empty server means the fake and "none" clears the setting. It is set for each row because
    // the row before may have changed it.
    game_settings::set(game_settings::SERVER, c.server.empty() ? fake_.server() : c.server == "none" ? "" : c.server);
    fake_.set_knob("createAccount", c.knob);
    // After a row that ends on "saved" the screen would open on the welcome page, without the
    // form.
    forget_Stored_Login();
    auto s = open_save();
    // A new address for each row, k1, k2 and so on, keeps an account made by an earlier row from
    // turning the answer into "copy_error".
    fill(*s, "k" + std::to_string(++n) + "@x.org", PASSWORD, PASSWORD);
    tap(*s, "create_butt");
    ASSERT_TRUE(tick_until([&] { return !s->loader.busy(); }));
    EXPECT_EQ(s->page(), c.page);
  }
  // The log shows the line break and the control character as escapes, so a Reason cannot start a
  // new log line.
  EXPECT_TRUE(log_.contains("Reason 'saved\\n\\x01'"));
}

}  // namespace
}  // namespace online_testing
