/*
 * Checks that a stored login is split between two places: the e-mail goes into the "onlineProfile"
 * record of the key-value store, the password into the protected credentials store. The fixture
 * gives each test new in-memory versions of both; the tests call the login functions, then inspect
 * the stores and the captured log. Some plant a record of the old form, with the password inside,
 * and follow its move on a read. Others make credential writes or store flushes fail and check
 * what is kept, returned and logged.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/stored_login.h"
#include "platform/credentials.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/value.h"

namespace {

constexpr const char* kSecret = "hunter2-secret";

class StoredLogin : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture object for each test, so installing its members here keeps
    // one test's login from showing up in the next. It has to happen before a login function runs,
    // as those take no store argument.
    void SetUp() override {
        plat::set_store(store_);
        plat::set_credentials(cred_);
    }
    void TearDown() override {
        // Nothing read from a log line may ever hold the password.
        for (const std::string& line : cap_.lines()) EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
    }
    // Plants a record without going through write_Stored_Login, so that it can hold a password.
    // The flush here adds to the store's flush count, so a test that counts flushes must take its
    // starting value afterwards.
    void put_record(plat::Value::Object record) {
        store_->set("onlineProfile", plat::Value(std::move(record)));
        ASSERT_TRUE(store_->flush());
    }
    // Looks at the copy made by the last successful flush, not the live record, so a change that
    // was only set does not show. The static null value lets a missing key be returned by
    // reference too.
    const plat::Value& flushed_record() {
        static const plat::Value none;
        auto it = store_->flushed().find("onlineProfile");
        return it == store_->flushed().end() ? none : it->second;
    }

    std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
    std::shared_ptr<plat::MemoryCredentials> cred_ = std::make_shared<plat::MemoryCredentials>();
    plat::LogCapture cap_;
};

TEST_F(StoredLogin, NoneStoredUntilWritten) {
    EXPECT_FALSE(has_Stored_Login());
    ASSERT_TRUE(write_Stored_Login("a@b.c", kSecret));
    const auto login = read_Stored_Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->email, "a@b.c");
    EXPECT_EQ(login->pass, kSecret);
    // The durable record holds the e-mail and nothing else.
    EXPECT_EQ(flushed_record(), plat::Value(plat::Value::Object{{"email", plat::Value("a@b.c")}}));
    EXPECT_EQ(cred_->read(), std::optional<std::string>(kSecret));
}

TEST_F(StoredLogin, OldRecordIsMigratedOnFirstRead) {
    put_record({{"email", plat::Value("old@b.c")}, {"pass", plat::Value(kSecret)}});
    const int flushes = store_->flush_count();
    const auto login = read_Stored_Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->email, "old@b.c");
    EXPECT_EQ(login->pass, kSecret);
    EXPECT_EQ(cred_->read(), std::optional<std::string>(kSecret));
    EXPECT_FALSE(flushed_record().has("pass"));
    EXPECT_EQ(flushed_record()["email"], plat::Value("old@b.c"));
    EXPECT_EQ(store_->flush_count(), flushes + 1);
    // Later reads come from the protected store and write nothing.
    const auto again = read_Stored_Login();
    ASSERT_TRUE(again);
    EXPECT_EQ(again->pass, kSecret);
    EXPECT_EQ(store_->flush_count(), flushes + 1);
}

TEST_F(StoredLogin, MigrationWaitsForTheProtectedStore) {
    put_record({{"email", plat::Value("old@b.c")}, {"pass", plat::Value(kSecret)}});
    cred_->fail_writes(true);
    const auto login = read_Stored_Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->pass, kSecret);  // still logs in
    // The live record must keep the password here: the protected store has refused it, so this is
    // the only copy left.
    EXPECT_EQ(store_->get("onlineProfile")["pass"], plat::Value(kSecret));
    EXPECT_TRUE(cap_.contains("protected store refused the password"));
    // Once the protected store works, the next read moves it.
    cred_->fail_writes(false);
    ASSERT_TRUE(read_Stored_Login());
    EXPECT_FALSE(flushed_record().has("pass"));
}

TEST_F(StoredLogin, FailedFlushDuringMigrationIsLogged) {
    put_record({{"email", plat::Value("old@b.c")}, {"pass", plat::Value(kSecret)}});
    store_->fail_flushes(true);
    ASSERT_TRUE(read_Stored_Login());
    EXPECT_TRUE(cap_.contains("login: store flush failed while moving the password"));
    // No second read is made. The flush alone removes the password from the durable record, so the
    // failed migration had already taken it out of the live one.
    store_->fail_flushes(false);
    ASSERT_TRUE(store_->flush());
    EXPECT_FALSE(flushed_record().has("pass"));
}

TEST_F(StoredLogin, WriteRefusedByTheProtectedStoreKeepsTheOldLogin) {
    ASSERT_TRUE(write_Stored_Login("a@b.c", "first"));
    cred_->fail_writes(true);
    // A refused password must leave the e-mail alone as well, or the new address would be paired
    // with the password "first".
    EXPECT_FALSE(write_Stored_Login("new@b.c", "second"));
    const auto login = read_Stored_Login();
    ASSERT_TRUE(login);
    EXPECT_EQ(login->email, "a@b.c");
    EXPECT_EQ(login->pass, "first");
}

TEST_F(StoredLogin, WriteWithFailingFlushReportsFailure) {
    store_->fail_flushes(true);
    EXPECT_FALSE(write_Stored_Login("a@b.c", kSecret));
    EXPECT_TRUE(cap_.contains("store flush failed while storing the login"));
}

TEST_F(StoredLogin, ForgetAndDeleteAllClearBothPlaces) {
    struct Case {
        const char* what;
        bool (*act)();
        bool other_keys_survive;
    };
    const Case cases[] = {{"forget", &forget_Stored_Login, true}, {"delete all", &delete_All_Stored_Data, false}};
    for (const Case& c : cases) {
        store_->set("musicSetting", plat::Value("off"));
        ASSERT_TRUE(write_Stored_Login("a@b.c", kSecret));
        EXPECT_TRUE(c.act()) << c.what;
        EXPECT_FALSE(has_Stored_Login()) << c.what;
        EXPECT_FALSE(cred_->read()) << c.what;
        EXPECT_EQ(store_->flushed().count("onlineProfile"), 0u) << c.what;
        EXPECT_EQ(store_->flushed().count("musicSetting") == 1, c.other_keys_survive) << c.what;
    }
    // The switch blocks removal too, and forget reports that even though the last case has left no
    // login to remove.
    cred_->fail_writes(true);
    EXPECT_FALSE(forget_Stored_Login());
    EXPECT_TRUE(cap_.contains("could not remove the password"));
}

TEST_F(StoredLogin, RecordsThatHoldNoUsableLogin) {
    struct Case {
        const char* what;
        plat::Value record;
        const char* log;
    };
    const Case cases[] = {
        {"a text, not a record", plat::Value("a@b.c"), "onlineProfile is a text"},
        {"no e-mail", plat::Value(plat::Value::Object{{"pass", plat::Value(kSecret)}}), "no e-mail text"},
        {"password in neither place", plat::Value(plat::Value::Object{{"email", plat::Value("a@b.c")}}),
         "has no password"},
    };
    for (const Case& c : cases) {
        cap_.clear();
        store_->set("onlineProfile", c.record);
        EXPECT_FALSE(read_Stored_Login()) << c.what;
        EXPECT_TRUE(cap_.contains(c.log)) << c.what;
    }
    // A null record means no login, quietly.
    cap_.clear();
    store_->set("onlineProfile", plat::Value());
    EXPECT_FALSE(has_Stored_Login());
    EXPECT_TRUE(cap_.lines().empty());
}

}  // namespace
