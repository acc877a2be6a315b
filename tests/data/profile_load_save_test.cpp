/*
 * Checks how a profile is loaded from a store and saved back, with each slot held both as a
 * bar-separated string and as an object. The tests put strings into a memory store, build a
 * profile for one slot, change or save it, and compare what was flushed with what is expected.
 * Loading takes one of two ways: from the strings when the store has a version, or by converting
 * the slot objects when it has none. A save writes the strings of all three slots together, so
 * several tests also look at the slots that were not loaded.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "host/backends/sqlite_store.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/_obj.h"

namespace {

// The fields are name, badges, money, level unlocked, last level visited, version and creature
// count, here 2. The first creature, 1|4|12|900|2|0|10|52|2, gives id, species, level, experience,
// move count, shiny, two moves and the selected move. The second, 3|16|9|0|1|1|33|1, is a field
// shorter because it has one move. Then 1|6 is one item, and 2|01 is the tail: challenge levels
// won and the flag string.
const std::string kTrainer = "Trainer|1|230|5|6|2|2|1|4|12|900|2|0|10|52|2|3|16|9|0|1|1|33|1|1|6|2|01";

// The test framework builds a new fixture object for each test, so each starts with an empty
// memory store and an empty log capture.
class ProfileStore : public ::testing::Test {
protected:
    // A profile is given no store when it is built; it uses the one set here, so this must come
    // before load.
    void SetUp() override { plat::set_store(store_); }

    // A store as a 2.5 save leaves it: the version and the three strings.
    void put_strings(const std::string& s1, const std::string& s2 = "", const std::string& s3 = "") {
        // The version sends load to the strings. A test that leaves it out gets the conversion of
        // the slot objects instead.
        store_->set("gameVersion", plat::Value(2.5));
        store_->set("timePlayed1", plat::Value(s1));
        store_->set("timePlayed2", plat::Value(s2));
        store_->set("timePlayed3", plat::Value(s3));
        // A failed ASSERT returns from this helper alone; the calling test goes on.
        ASSERT_TRUE(store_->flush());
    }
    std::shared_ptr<profile> load(int slot = 1) { return make_obj<profile>(root_, slot); }
    // Reads the flushed copy and not the live values, so a value that was set but never flushed is
    // not found. A key that is absent gives an empty Value.
    plat::Value durable(const std::string& key) const {
        auto it = store_->flushed().find(key);
        return it == store_->flushed().end() ? plat::Value() : it->second;
    }
    // A value that is no text comes back as its description in angle brackets, so a wrong kind
    // shows up as a readable mismatch instead of a null pointer being followed.
    std::string durable_text(const std::string& key) const {
        const plat::Value v = durable(key);
        return v.as_text() ? *v.as_text() : "<" + v.describe() + ">";
    }

    std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
    std::shared_ptr<_obj> root_ = std::make_shared<_obj>();
    plat::LogCapture cap_;
};

// The store has no version, so the load converts: it rebuilds the strings from the slot objects,
// writes the version and flushes. That version is what makes the second load take the other way.
TEST_F(ProfileStore, FreshStoreConvertsOnTheFirstNewGame) {
    // What the new game writes before it builds the profile.
    store_->set("p2", plat::Value(plat::Value::Object{{"hmp", plat::Value(0)}, {"name", plat::Value("Ann")}}));
    store_->set("timePlayed2", plat::Value("Ann|0|0|0|0|0|0|0"));
    auto p = load(2);
    EXPECT_TRUE(cap_.contains("profile is using the old method.. converting!"));
    EXPECT_EQ(durable("gameVersion"), plat::Value(2.5));
    EXPECT_EQ(p->myID, 2);
    EXPECT_EQ(p->myName, "Ann");
    // The slot object holds no money. The 50 comes from the fresh start that an empty collection
    // gets, while the stored string still says 0.
    EXPECT_EQ(p->money, 50);
    EXPECT_EQ(p->currentVersion, 0);
    EXPECT_EQ(p->clevel1CodeUsed, "0");
    EXPECT_EQ(p->partyList, std::vector<std::shared_ptr<profile_zorv>>(6));
    EXPECT_TRUE(p->zorvList.empty());
    // The name and nine fields of 0: the tail is written too.
    EXPECT_EQ(durable_text("timePlayed2"), "Ann|0|0|0|0|0|0|0|0|0");
    EXPECT_EQ(durable_text("timePlayed1"), "");
    EXPECT_EQ(durable_text("timePlayed3"), "");
    // The next load takes the new way.
    cap_.clear();
    load(2);
    EXPECT_TRUE(cap_.contains("profile is using the new method"));
}

TEST_F(ProfileStore, WorkedExampleLoadsAndSavesBackExactly) {
    put_strings(kTrainer);
    auto p = load(1);
    EXPECT_TRUE(cap_.contains("profile is using the new method"));
    EXPECT_TRUE(cap_.contains("create_Profile_From_String info1: " + kTrainer));
    EXPECT_TRUE(cap_.contains("create_Profile_From_String info3: "));
    EXPECT_TRUE(cap_.contains("Profile gave me item 6"));
    EXPECT_EQ(p->myName, "Trainer");
    EXPECT_EQ(p->badges, 1);
    EXPECT_EQ(p->money, 230);
    EXPECT_EQ(p->levelUnlocked, 5);
    EXPECT_EQ(p->lastLevelVisited, 6);
    EXPECT_EQ(p->currentVersion, profile::MARISK_VERSION);
    // The string holds bare numbers, so this check and the two species checks below also fix the
    // constants: item 6, species 4 and species 16.
    EXPECT_EQ(p->inventory, std::vector<int>{finder_Name_Cost::LUVANE});
    EXPECT_EQ(p->clevelCompleted, 2);
    EXPECT_EQ(p->clevel1CodeUsed, "01");
    EXPECT_EQ(p->latestID, 3);
    ASSERT_EQ(p->zorvList.size(), 2u);
    const profile_zorv& a = *p->zorvList[0];
    EXPECT_EQ(a.id, 1);
    EXPECT_EQ(a.num, finder_Name_Cost::TIMPUV);
    EXPECT_EQ(a.level, 12);
    EXPECT_EQ(a.experience, 900);
    EXPECT_EQ(a.numMoves, 2);
    EXPECT_EQ(a.move1, 10);
    EXPECT_EQ(a.move2, 52);
    // The creature has two moves, so the unused move slots must read 0.
    EXPECT_EQ(a.move3, 0);
    EXPECT_EQ(a.moveSelected, 2);
    EXPECT_FALSE(a.shiny);
    EXPECT_FALSE(a.name.empty());  // species data filled from the table
    EXPECT_FALSE(a.types.empty());
    const profile_zorv& b = *p->zorvList[1];
    EXPECT_EQ(b.id, 3);
    EXPECT_EQ(b.num, finder_Name_Cost::DOMBISH);
    EXPECT_EQ(b.numMoves, 1);
    EXPECT_EQ(b.move1, 33);
    EXPECT_EQ(b.move2, 0);
    EXPECT_TRUE(b.shiny);

    ASSERT_TRUE(p->save_Profile());
    EXPECT_EQ(durable_text("timePlayed1"), kTrainer);
    // A backup is written when a string had to be repaired. This one reads back exactly, so there
    // must be none.
    EXPECT_FALSE(store_->has("timePlayed1_backup"));
}

TEST_F(ProfileStore, LoadAndSaveGiveTheStringsBack) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
    };
    // A string without a tail gains "|0|0", which counts as no damage: the loop expects no backup
    // for it either.
    const Case cases[] = {
        {"worked example", kTrainer, kTrainer},
        {"no tail: two fields of 0 added", "Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0", "Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|0|0"},
        {"flags 011", "Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|1|011", "Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|1|011"},
        {"flags 001", "Ann|2|80|1|1|1|1|1|1|5|0|1|0|1|1|0|3|001", "Ann|2|80|1|1|1|1|1|1|5|0|1|0|1|1|0|3|001"},
        {"four moves, level 40, shiny, items", "Bo|2|9999|14|14|1|1|7|25|40|64000|4|1|1|2|3|4|4|3|1|6|2|4|1",
         "Bo|2|9999|14|14|1|1|7|25|40|64000|4|1|1|2|3|4|4|3|1|6|2|4|1"},
    };
    for (const Case& c : cases) {
        put_strings(c.in);
        auto p = load(1);
        ASSERT_TRUE(p->save_Profile()) << c.what;
        EXPECT_EQ(durable_text("timePlayed1"), c.out) << c.what;
        // And the reloaded slot gives the same string once more.
        ASSERT_TRUE(load(1)->save_Profile()) << c.what;
        EXPECT_EQ(durable_text("timePlayed1"), c.out) << c.what;
        EXPECT_FALSE(store_->has("timePlayed1_backup")) << c.what;
    }
}

// The flag string must stay text. Read as a number, "011" would become 11, and each flag would
// move one position to the left. A string without a tail gives 0 challenge levels and the flags
// "0".
TEST_F(ProfileStore, TailAndFlagsReadAsTheyStand) {
    struct Case {
        std::string in;
        int clevel;
        const char* flags;
    };
    const Case cases[] = {
        {"Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0", 0, "0"},
        {"Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|1|011", 1, "011"},
        {"Ann|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|3|001", 3, "001"},
    };
    for (const Case& c : cases) {
        put_strings(c.in);
        auto p = load(1);
        EXPECT_EQ(p->clevelCompleted, c.clevel) << c.in;
        EXPECT_EQ(p->clevel1CodeUsed, c.flags) << c.in;
        ASSERT_TRUE(p->save_Profile());
        EXPECT_EQ(load(1)->clevel1CodeUsed, c.flags) << c.in;
    }
}

// With a creature count of 0 the load ignores the stored 999 money, the badges, levels, version
// and tail, and uses starting values. The name and the two items 6 and 3 are still taken from the
// string.
TEST_F(ProfileStore, EmptyCollectionLoadsFreshButKeepsNameAndItems) {
    put_strings("Ann|2|999|7|8|2|0|2|6|3|4|1");
    auto p = load(1);
    EXPECT_EQ(p->myName, "Ann");
    EXPECT_EQ(p->inventory, (std::vector<int>{6, 3}));
    EXPECT_EQ(p->money, 50);
    EXPECT_EQ(p->currentVersion, 0);
    EXPECT_EQ(p->badges, 0);
    EXPECT_EQ(p->levelUnlocked, 0);
    EXPECT_EQ(p->lastLevelVisited, 0);
    EXPECT_EQ(p->clevelCompleted, 0);
    EXPECT_EQ(p->clevel1CodeUsed, "0");
    EXPECT_EQ(p->latestID, 0);
}

// The ids stand in the order 5, 9, 2, so latestID is 2 and not the highest id, 9.
TEST_F(ProfileStore, LatestIdIsTheLastInCollectionOrder) {
    put_strings("Ann|0|80|1|1|1|3|5|1|5|0|1|0|1|1|9|4|5|0|1|0|1|1|2|7|5|0|1|0|1|1|0|0|0");
    auto p = load(1);
    ASSERT_EQ(p->zorvList.size(), 3u);
    EXPECT_EQ(p->latestID, 2);
}

TEST_F(ProfileStore, OneMoveCreatureStoresOnlyItsFirstMoveKey) {
    put_strings("Ann|0|80|1|1|1|1|1|1|5|0|1|0|33|1|0|0|0");
    auto p = load(1);
    ASSERT_TRUE(p->save_Profile());
    const plat::Value obj = durable("p1");
    // A save rebuilds the slot object from the profile's integers, so the move is a number here.
    // The key for a second move is left out, not written as 0.
    EXPECT_EQ(obj["zv1_m1"], plat::Value(33));
    EXPECT_FALSE(obj.has("zv1_m2"));
    auto again = load(1);
    ASSERT_EQ(again->zorvList.size(), 1u);
    const profile_zorv& r = *again->zorvList[0];
    EXPECT_EQ(r.move1, 33);
    EXPECT_EQ(r.move2 + r.move3 + r.move4, 0);
}

TEST_F(ProfileStore, SavingOneSlotRewritesTheOthersUnchangedInOneFlush) {
    const std::string s1 = "One|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|0|0";
    // Name and five fields, no creatures, then one item, 4.
    const std::string s3 = "Three|1|5|3|3|2|0|1|4";  // no tail: it gains one on the rewrite
    put_strings(s1, "Two|0|80|1|1|1|1|1|1|5|0|1|0|1|1|0|0|0", s3);
    auto p = load(2);
    p->money = 1234;
    p->partyList[0] = std::make_shared<profile_zorv>();
    // Taken after the load, so that flushes made while loading do not count.
    const int flushes = store_->flush_count();
    ASSERT_TRUE(p->save_Profile());
    // One flush for all slots means that a failure cannot leave some slots new and others old.
    EXPECT_EQ(store_->flush_count(), flushes + 1);
    EXPECT_EQ(durable_text("timePlayed1"), s1);
    EXPECT_EQ(durable_text("timePlayed2"), "Two|0|1234|1|1|1|1|1|1|5|0|1|0|1|1|0|0|0");
    EXPECT_EQ(durable_text("timePlayed3"), s3 + "|0|0");
    EXPECT_EQ(durable("p2")["money"], plat::Value(1234));
    // The party is memory only.
    EXPECT_EQ(load(2)->partyList, std::vector<std::shared_ptr<profile_zorv>>(6));
}

// The string decides whether a slot exists: an object left over from before is removed when its
// string is empty, and the removal is flushed by the load itself.
TEST_F(ProfileStore, EmptyStringClearsItsSlotObject) {
    put_strings("One|0|80|1|1|1|0|0|0|0", "", "");
    store_->set("p3", plat::Value(plat::Value::Object{{"hmp", plat::Value(0)}, {"name", plat::Value("Stale")}}));
    ASSERT_TRUE(store_->flush());
    load(1);
    EXPECT_FALSE(store_->has("p3"));
    EXPECT_EQ(durable("p3"), plat::Value());
    // With no slot object anywhere there are no upload strings.
    store_->remove("p1");
    EXPECT_FALSE(profile::convert_Profile_To_Array_Of_Strings());
}

// A missing string and an empty one have the same result, no slot object. The import flushes by
// itself, since the test never does. Going back to strings, the absent slot 2 becomes an empty
// text.
TEST_F(ProfileStore, ImportRebuildsAllThreeObjects) {
    ASSERT_TRUE(profile::create_Profile_From_Strings(kTrainer, std::nullopt, std::string("")));
    EXPECT_TRUE(store_->flushed().count("p1"));
    EXPECT_FALSE(store_->has("p2"));
    EXPECT_FALSE(store_->has("p3"));
    const auto strings = profile::convert_Profile_To_Array_Of_Strings();
    ASSERT_TRUE(strings);
    EXPECT_EQ((*strings)[0], kTrainer);
    EXPECT_EQ((*strings)[1], "");
}

TEST_F(ProfileStore, StoreFailuresAreLoggedAndReported) {
    put_strings(kTrainer);
    auto p = load(1);
    p->money = 7;
    store_->fail_flushes(true);
    EXPECT_FALSE(p->save_Profile());
    EXPECT_TRUE(cap_.contains("profile: store flush failed while saving slot 1"));
    // Nothing of the failed save is durable: object and string are still the old pair.
    EXPECT_EQ(durable_text("timePlayed1"), kTrainer);
    // The string and the object must fail together; a new object beside an old string would make
    // the two disagree.
    EXPECT_FALSE(durable("p1")["money"] == plat::Value(7));
    store_->fail_flushes(false);
    // The failed save left its values in the live store, so a plain flush makes them durable
    // without a second save.
    ASSERT_TRUE(store_->flush());
    EXPECT_EQ(durable("p1")["money"], plat::Value(7));
    EXPECT_EQ(durable_text("timePlayed1"), "Trainer|1|7|5|6|2|2|1|4|12|900|2|0|10|52|2|3|16|9|0|1|1|33|1|1|6|2|01");
}

// The SQLite back end: a save survives closing and reopening the database file.
TEST_F(ProfileStore, SaveSurvivesReopeningTheStoreFile) {
    // The process id keeps test runs at the same time out of each other's directory, and the
    // removal below clears what an earlier run with the same id may have left.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zv_profile_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const std::filesystem::path file = dir / "vantrel.db";
    {
        auto db = std::make_shared<host::SqliteStore>(file);
        ASSERT_TRUE(db->persistent());
        plat::set_store(db);
        put_strings(kTrainer);  // into the memory store; copy them over
        // The helper writes to the memory store even while the database is the platform's store,
        // so the four keys are copied by hand.
        for (const char* key : {"gameVersion", "timePlayed1", "timePlayed2", "timePlayed3"}) db->set(key, store_->get(key));
        ASSERT_TRUE(db->flush());
        auto p = load(1);
        p->money = 4321;
        // Removes the creature with id 3, so after reopening the count is 1 and latestID falls
        // back to 1.
        p->zorvList.pop_back();
        ASSERT_TRUE(p->save_Profile());
        // The platform must stop using this store before the block ends, so that the reopened one
        // has to read its values from the file.
        plat::set_store(store_);
    }
    auto db = std::make_shared<host::SqliteStore>(file);
    plat::set_store(db);
    auto p = load(1);
    EXPECT_EQ(p->money, 4321);
    EXPECT_EQ(p->zorvList.size(), 1u);
    EXPECT_EQ(p->latestID, 1);
    EXPECT_EQ(*db->get("timePlayed1").as_text(), "Trainer|1|4321|5|6|2|1|1|4|12|900|2|0|10|52|2|1|6|2|01");
    plat::set_store(store_);
    // The store is let go before its directory is deleted.
    db.reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
