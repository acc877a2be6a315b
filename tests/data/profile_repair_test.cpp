/*
 * Feeds damaged slot strings and slot objects to the profile loader and checks what it keeps, what
 * it changes and what it logs. Each test fills a memory store, builds a profile for slot 1 and
 * compares its fields, then saves and looks at the flushed strings. The original must be durable
 * under a backup key as soon as the load is done, because a save rewrites the strings of all
 * slots. Undamaged input must pass through with no repair and no backup.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/profile.h"
#include "data/species_table.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/_obj.h"

namespace {

// Slot strings from a damaged store or a hostile server: the profile loads what can be
// saved, repairs the rest with a log line each, and keeps the original before anything
// overwrites it.
class ProfileRepair : public ::testing::Test {
protected:
    void SetUp() override { plat::set_store(store_); }

    // Sets the version, so the load reads the strings and does not convert slot objects. Slot 2 is
    // empty unless a test gives it a string, and slot 3 is not set.
    std::shared_ptr<profile> load_string(const std::string& s1, const std::string& s2 = "") {
        store_->set("gameVersion", plat::Value(2.5));
        store_->set("timePlayed1", plat::Value(s1));
        store_->set("timePlayed2", plat::Value(s2));
        EXPECT_TRUE(store_->flush());
        return make_obj<profile>(root_, 1);
    }
    // Looks at flushed values, which is how the tests tell a backup that is already durable from
    // one that is merely set.
    plat::Value durable(const std::string& key) const {
        auto it = store_->flushed().find(key);
        return it == store_->flushed().end() ? plat::Value() : it->second;
    }

    // What every loaded profile must hold, however bad its string was.
    static void expect_sound(const profile& p, const std::string& what) {
        for (const auto& rec : p.zorvList) {
            // A null record would be followed on the next line, so this one check ends the helper,
            // though not the test that called it.
            ASSERT_TRUE(rec) << what;
            EXPECT_NE(find_species_row(rec->num), nullptr) << what;
            EXPECT_GE(rec->level, 1) << what;
            EXPECT_LE(rec->level, 100) << what;
            EXPECT_GE(rec->experience, 0) << what;
            EXPECT_GE(rec->numMoves, 0) << what;
            EXPECT_LE(rec->numMoves, 4) << what;
            // Moves must be packed: the first numMoves slots hold 1 to 199 and the slots after
            // them hold 0, with no gaps between.
            const int moves[4] = {rec->move1, rec->move2, rec->move3, rec->move4};
            for (int m = 0; m < 4; ++m) {
                if (m < rec->numMoves) {
                    EXPECT_TRUE(moves[m] >= 1 && moves[m] <= 199) << what << " slot " << m + 1;
                } else {
                    EXPECT_EQ(moves[m], 0) << what << " slot " << m + 1;
                }
            }
            EXPECT_GE(rec->moveSelected, 1) << what;
            // The selected move counts from 1. A creature with no moves still has 1 selected,
            // which is why the upper bound is never below 1.
            EXPECT_LE(rec->moveSelected, std::max(1, rec->numMoves)) << what;
        }
        for (int item : p.inventory) EXPECT_TRUE(item >= 1 && item <= 6) << what;
    }

    std::shared_ptr<plat::MemoryStore> store_ = std::make_shared<plat::MemoryStore>();
    std::shared_ptr<_obj> root_ = std::make_shared<_obj>();
};

TEST_F(ProfileRepair, HostileStringsLoadWhatCanBeSaved) {
    struct Case {
        const char* what;
        std::string in;
        std::vector<int> ids;                  // the creatures that load, in order
        std::vector<int> first_moves;          // moves of the first creature
        // This and the level are not looked at when no creature loads; such cases hold 0 here.
        int first_selected;
        int first_level;
        std::vector<int> items;
        // A null pointer means that the case expects no particular line.
        const char* log;
    };
    // In the second case the moves 500, 10, 52 with the third selected become 10, 52 with the
    // second selected: the selection stays on move 52, not on slot 3. In the items case four items
    // are announced, 9, -1, 3 and x, and 3 alone is between 1 and 6. Counts far larger than the
    // string, such as 2000000000 moves, end where its fields end.
    const Case cases[] = {
        {"unknown species left out, the rest loads",
         "X|0|80|1|1|1|3|1|4|5|0|1|0|1|1|2|48|5|0|1|0|1|1|3|16|5|0|1|0|1|1|1|6|0|0", {1, 3}, {1}, 1, 5, {6},
         "creature 2 is species 48, which has no row; left out"},
        {"move 500 emptied, later moves move up, selection follows",
         "X|0|80|1|1|1|1|1|4|5|0|3|0|500|10|52|3|0|0|0", {1}, {10, 52}, 2, 5, {}, "move 500 in slot 1 is no move"},
        {"negative move emptied", "X|0|80|1|1|1|1|1|4|5|0|3|0|10|-4|52|1|0|0|0", {1}, {10, 52}, 1, 5, {},
         "move -4 in slot 2 is no move"},
        {"selected move beyond the moves", "X|0|80|1|1|1|1|1|4|5|0|2|0|10|52|7|0|0|0", {1}, {10, 52}, 2, 5, {},
         "selected move 7 set to 2"},
        {"selected move 0", "X|0|80|1|1|1|1|1|4|5|0|1|0|10|0|0|0|0", {1}, {10}, 1, 5, {}, "selected move 0 set to 1"},
        {"no moves still selects slot 1", "X|0|80|1|1|1|1|1|4|5|0|0|0|0|0|0|0", {1}, {}, 1, 5, {}, nullptr},
        {"level 0 clamped", "X|0|80|1|1|1|1|1|4|0|0|1|0|10|1|0|0|0", {1}, {10}, 1, 1, {}, "level 0 clamped to 1"},
        {"level 101 clamped", "X|0|80|1|1|1|1|1|4|101|0|1|0|10|1|0|0|0", {1}, {10}, 1, 100, {},
         "level 101 clamped to 100"},
        {"non-numeric fields", "X|0|zz|1|1|1|1|id|4|lvl|exp|1|0|10|sel|0|0|0", {0}, {10}, 1, 1, {},
         "level 0 clamped to 1"},
        {"money with a thousands comma", "X|0|1,000|1|1|1|1|1|4|5|0|1|0|10|1|0|0|0", {1}, {10}, 1, 5, {},
         "money '1,000' is no number; read as 0"},
        {"experience with a unit", "X|0|80|1|1|1|1|1|4|5|230g|1|0|10|1|0|0|0", {1}, {10}, 1, 5, {},
         "creature 1 experience '230g' is no number"},
        {"levels won and edition", "X|0|80|1|1|v2|1|1|4|5|0|1|0|10|1|0|two|0", {1}, {10}, 1, 5, {},
         "challenge levels won 'two' is no number"},
        {"creature count", "X|0|80|1|1|1|one|0|0|0", {}, {}, 0, 0, {}, "creature count 'one' is no number"},
        {"negative experience", "X|0|80|1|1|1|1|1|4|5|-50|1|0|10|1|0|0|0", {1}, {10}, 1, 5, {},
         "experience -50 read as 0"},
        {"items outside 1..6 dropped", "X|0|80|1|1|1|1|1|4|5|0|1|0|10|1|4|9|-1|3|x|0|0", {1}, {10}, 1, 5, {3},
         "item 9 is no item; dropped"},
        {"six moves in the string", "X|0|80|1|1|1|1|1|4|5|0|6|0|1|2|3|4|5|6|1|0|0|0", {1}, {1, 2, 3, 4}, 1, 5, {},
         "had 6 moves"},
        {"huge creature count", "X|0|80|1|1|1|999999999|1|4|5|0|1|0|10|1", {1}, {10}, 1, 5, {},
         "creature count 999999999, only 1 present"},
        {"huge move count", "X|0|80|1|1|1|1|1|4|5|0|2000000000|0|10|11", {1}, {10, 11}, 1, 5, {}, "cut short"},
        {"move count beyond the int range", "X|0|80|1|1|1|1|1|4|5|0|1e300|0|10", {1}, {10}, 1, 5, {}, "cut short"},
        {"500 bars in a row", "X" + std::string(500, '|'), {}, {}, 0, 0, {}, "fields after the flag string dropped"},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a line logged by an earlier one cannot satisfy this one.
        plat::LogCapture cap;
        auto p = load_string(c.in);
        expect_sound(*p, c.what);
        std::vector<int> ids;
        for (const auto& rec : p->zorvList) ids.push_back(rec->id);
        EXPECT_EQ(ids, c.ids) << c.what;
        EXPECT_EQ(p->inventory, c.items) << c.what;
        if (!p->zorvList.empty()) {
            const profile_zorv& r = *p->zorvList[0];
            // Zeros are skipped and the order is kept, so the list shows the moves as they stand
            // after the empty ones are closed up.
            std::vector<int> moves;
            for (int m : {r.move1, r.move2, r.move3, r.move4})
                if (m != 0) moves.push_back(m);
            EXPECT_EQ(moves, c.first_moves) << c.what;
            EXPECT_EQ(r.numMoves, static_cast<int>(c.first_moves.size())) << c.what;
            EXPECT_EQ(r.moveSelected, c.first_selected) << c.what;
            EXPECT_EQ(r.level, c.first_level) << c.what;
        }
        if (c.log) {
            EXPECT_TRUE(cap.contains(c.log)) << c.what;
        }
        // The original is durable before the first save can overwrite it.
        EXPECT_EQ(durable("timePlayed1_backup"), plat::Value(c.in)) << c.what;

        // The repaired slot saves as a sound string that loads back unchanged.
        ASSERT_TRUE(p->save_Profile()) << c.what;
        const plat::Value saved = durable("timePlayed1");
        // The saved string is loaded and saved once more. It must not change again, which shows
        // that one pass repairs everything, and the backup must still hold the first original and
        // not the repaired text.
        auto again = make_obj<profile>(root_, 1);
        ASSERT_TRUE(again->save_Profile()) << c.what;
        EXPECT_EQ(durable("timePlayed1"), saved) << c.what;
        EXPECT_EQ(durable("timePlayed1_backup"), plat::Value(c.in)) << c.what;
        // Otherwise the next case would start with this one's backup and slot objects.
        store_->clear();
    }
}

// Levels past the buying cap are real (wave enemies, caught and traded creatures): they load
// as they stand, with nothing repaired and no backup.
TEST_F(ProfileRepair, LevelsUpToOneHundredLoadAsTheyStand) {
    // The values 1 and 100 are the two ends of the range that stands; 0 and 101, just outside it,
    // are clamped in the cases above.
    for (int level : {1, 40, 41, 45, 90, 100}) {
        const std::string in = "X|0|80|1|1|1|1|1|4|" + std::to_string(level) + "|0|1|0|10|1|0|0|0";
        plat::LogCapture cap;
        auto p = load_string(in);
        ASSERT_EQ(p->zorvList.size(), 1u) << level;
        EXPECT_EQ(p->zorvList[0]->level, level);
        EXPECT_FALSE(cap.contains("clamped")) << level;
        EXPECT_FALSE(store_->has("timePlayed1_backup")) << level;
        ASSERT_TRUE(p->save_Profile());
        // Only the level differs between the strings, and the tail is already there, so the saved
        // text must equal the input.
        EXPECT_EQ(durable("timePlayed1"), plat::Value(in)) << level;
        store_->clear();
    }
}

TEST_F(ProfileRepair, AnotherSlotsShortenedStringIsKeptBeforeItIsRewritten) {
    // Announces five creatures but holds the eight fields of one, and has neither items nor a
    // tail.
    const std::string cut = "Two|0|9|1|1|1|5|1|4|5|0|1|0|10|1";
    auto p = load_string("One|0|80|1|1|1|0|0|0|0", cut);
    // Loading slot 1 already backs up slot 2, since saving slot 1 also rewrites slot 2. Slot 1's
    // own string is sound and gets no backup.
    EXPECT_EQ(durable("timePlayed2_backup"), plat::Value(cut));
    EXPECT_FALSE(store_->has("timePlayed1_backup"));
    ASSERT_TRUE(p->save_Profile());
    // The creature count 5 becomes 1, and an item count of 0 and a tail of 0|0 are added.
    EXPECT_EQ(durable("timePlayed2"), plat::Value("Two|0|9|1|1|1|1|1|4|5|0|1|0|10|1|0|0|0"));
    EXPECT_EQ(durable("timePlayed2_backup"), plat::Value(cut));
}

TEST_F(ProfileRepair, OldSaveWithADamagedObjectIsKeptWhole) {
    // The counts promise more than is there: a thousand million creatures with keys for one, three
    // moves with two present, and two items with one.
    plat::Value::Object raw{{"name", plat::Value("Old")},       {"hmp", plat::Value(1e9)},
                            {"money", plat::Value(300)},        {"zv1_id", plat::Value(4)},
                            {"zv1_num", plat::Value(1)},        {"zv1_lvl", plat::Value(12)},
                            {"zv1_exp", plat::Value(0)},        {"zv1_numMoves", plat::Value(3)},
                            {"zv1_m1", plat::Value(500)},       {"zv1_m2", plat::Value(33)},
                            {"zv1_moveSel", plat::Value(2)},    {"zv1_shiny", plat::Value(true)},
                            {"numInv", plat::Value(2)},         {"Inv", plat::Value(plat::Value::Object{{"Inv1", plat::Value("6")}})}};
    store_->set("p1", plat::Value(raw));
    // No version was set, so the load takes the old way and reads this object instead of a string.
    plat::LogCapture cap;
    auto p = make_obj<profile>(root_, 1);
    EXPECT_TRUE(cap.contains("profile is using the old method.. converting!"));
    ASSERT_EQ(p->zorvList.size(), 1u);
    const profile_zorv& r = *p->zorvList[0];
    // Move 500 is emptied and the third is missing, so 33 moves up to slot 1 and the selection
    // moves with it from 2 to 1.
    EXPECT_EQ(r.move1, 33);
    EXPECT_EQ(r.numMoves, 1);
    EXPECT_EQ(r.moveSelected, 1);
    EXPECT_TRUE(r.shiny);
    EXPECT_EQ(p->latestID, 4);
    EXPECT_EQ(p->money, 300);
    EXPECT_EQ(p->inventory, std::vector<int>{6});
    // Here the object is the original, so it is kept whole under its own backup key, not as a
    // string made from it.
    EXPECT_EQ(durable("p1_backup"), plat::Value(raw));
    EXPECT_EQ(durable("gameVersion"), plat::Value(2.5));
    ASSERT_TRUE(p->save_Profile());
    // The fields that the object lacks, such as badges and levels, are written as 0. The money
    // stays 300 because the collection is not empty.
    EXPECT_EQ(durable("timePlayed1"), plat::Value("Old|0|300|0|0|0|1|4|1|12|0|1|1|33|1|1|6|0|0"));
    EXPECT_EQ(durable("p1_backup"), plat::Value(raw));
}

TEST_F(ProfileRepair, SlotStringOfTheWrongKindIsKeptAndReadAsEmpty) {
    store_->set("gameVersion", plat::Value(2.5));
    store_->set("timePlayed1", plat::Value("One|0|80|1|1|1|0|0|0|0"));
    // A list can't be split into fields. The backup must hold the list itself, not a text made
    // from it.
    const plat::Value odd(plat::Value::List{plat::Value("x")});
    store_->set("timePlayed2", odd);
    store_->set("p2", plat::Value(plat::Value::Object{{"name", plat::Value("Two")}}));
    plat::LogCapture cap;
    make_obj<profile>(root_, 1);
    EXPECT_TRUE(cap.contains("slot 2: slot string is a list, read as empty"));
    EXPECT_EQ(durable("timePlayed2_backup"), odd);
    // Read as empty, the string stands for no slot, so the object that was there is removed as
    // well.
    EXPECT_FALSE(store_->has("p2"));
}

}  // namespace
