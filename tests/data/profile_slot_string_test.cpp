/*
 * Tests the step between a slot string and a slot object without any store or profile. The reader
 * splits the string into keyed values and says whether writing them back gives the same slot; the
 * writer turns an object into a string again. The tests run both in turn and compare the texts,
 * first for sound strings, then for strings and objects whose counts do not match their contents.
 * The last test covers the conversions to numbers, texts and flags by themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <string>
#include <vector>

#include "data/slot_strings.h"
#include "platform/log.h"
#include "platform/value.h"

namespace {

const std::string kTrainer = "Trainer|1|230|5|6|2|2|1|4|12|900|2|0|10|52|2|3|16|9|0|1|1|33|1|1|6|2|01";

// The counts become numbers because they decide how many of the following fields belong to a
// creature or to the items. The other fields stay as texts, so an odd spelling or a leading zero
// is written back unchanged.
TEST(SlotString, TrainerReadsIntoTheSlotObject) {
    const auto r = slot_string::read(kTrainer, 1);
    ASSERT_TRUE(r.object.is_object());
    EXPECT_TRUE(r.faithful);
    const plat::Value& o = r.object;
    // Texts stay texts; only the counts and the shiny flags are converted.
    EXPECT_EQ(o["name"], plat::Value("Trainer"));
    EXPECT_EQ(o["badges"], plat::Value("1"));
    EXPECT_EQ(o["money"], plat::Value("230"));
    EXPECT_EQ(o["unlocked"], plat::Value("5"));
    EXPECT_EQ(o["levelAttempted"], plat::Value("6"));
    EXPECT_EQ(o["ver"], plat::Value("2"));
    EXPECT_EQ(o["hmp"], plat::Value(2));
    EXPECT_EQ(o["zv1_id"], plat::Value("1"));
    EXPECT_EQ(o["zv1_num"], plat::Value("4"));
    EXPECT_EQ(o["zv1_lvl"], plat::Value("12"));
    EXPECT_EQ(o["zv1_exp"], plat::Value("900"));
    EXPECT_EQ(o["zv1_numMoves"], plat::Value(2));
    EXPECT_EQ(o["zv1_shiny"], plat::Value(false));
    EXPECT_EQ(o["zv1_m1"], plat::Value("10"));
    EXPECT_EQ(o["zv1_m2"], plat::Value("52"));
    // Keys exist for the announced moves alone; a third move is absent, not 0.
    EXPECT_FALSE(o.has("zv1_m3"));
    EXPECT_EQ(o["zv1_moveSel"], plat::Value("2"));
    EXPECT_EQ(o["zv2_id"], plat::Value("3"));
    EXPECT_EQ(o["zv2_num"], plat::Value("16"));
    EXPECT_EQ(o["zv2_numMoves"], plat::Value(1));
    EXPECT_EQ(o["zv2_shiny"], plat::Value(true));
    EXPECT_EQ(o["zv2_m1"], plat::Value("33"));
    EXPECT_EQ(o["zv2_moveSel"], plat::Value("1"));
    EXPECT_EQ(o["numInv"], plat::Value(1));
    EXPECT_EQ(o["Inv"]["Inv1"], plat::Value("6"));
    EXPECT_EQ(o["CLevelCompleted"], plat::Value("2"));
    EXPECT_EQ(o["CLevel1CodeUsed"], plat::Value("01"));
    EXPECT_EQ(slot_string::write(o, 1).text, kTrainer);
}

// Slot objects are built by walking creatures and items in the order of their keys; a
// number left out or visited twice would lose or repeat a creature past the first nine.
TEST(SlotString, KeyOrderWalksVisitEveryNumberOnceInKeyOrder) {
    // The limits lie on both sides of 10, 20 and 100, where a new digit or a new leading digit
    // changes the key order. A limit of 0 must visit nothing.
    for (int limit : {0, 1, 9, 10, 11, 19, 20, 99, 100, 101, 1234}) {
        SCOPED_TRACE(limit);
        std::vector<int> creatures, items;
        // Keys sort as text, and the two walks differ. With a limit of 10, "zv10_id" comes before
        // "zv1_id" because '0' sorts before '_', so creature 10 is first. "Inv1" is the beginning
        // of "Inv10", so item 1 comes first, then 10, then 2.
        slot_string::in_creature_key_order(limit, [&](int k) { creatures.push_back(k); });
        slot_string::in_item_key_order(limit, [&](int j) { items.push_back(j); });
        for (const bool item : {false, true}) {
            std::vector<int> seen = item ? items : creatures;
            // Starting at 1 also covers an empty walk, which has no pair to compare.
            for (size_t i = 1; i < seen.size(); ++i) {
                // Ascending as the slot object's map sorts the keys.
                if (item) EXPECT_LT(slot_string::inv_key(seen[i - 1]), slot_string::inv_key(seen[i]));
                else EXPECT_LT(slot_string::zv_key(seen[i - 1], "_id"), slot_string::zv_key(seen[i], "_id"));
            }
            // Once sorted, the visited numbers must be exactly 1 to the limit, which rules out
            // gaps as well as repeats.
            std::sort(seen.begin(), seen.end());
            std::vector<int> all(static_cast<size_t>(limit));
            std::iota(all.begin(), all.end(), 1);
            EXPECT_EQ(seen, all);
        }
    }
}

// An empty string gives no object at all, unlike a string with empty fields, and counts as
// faithful because nothing was lost.
TEST(SlotString, EmptyStringIsNoSlot) {
    const auto r = slot_string::read("", 3);
    EXPECT_TRUE(r.object.is_none());
    EXPECT_TRUE(r.faithful);
}

TEST(SlotString, ReadAndWrittenBack) {
    struct Case {
        const char* what;
        std::string in;
        std::string out;
        // True when writing back loses or changes nothing, where a whole missing tail counts as no
        // change. Half a tail does not: "4" without flags comes back as "4|0" and is not faithful.
        // Whether a text is a sensible number plays no part, so "12abc" as money is faithful.
        bool faithful;
    };
    const Case cases[] = {
        {"worked example", kTrainer, kTrainer, true},
        {"new game: tail added", "Ann|0|0|0|0|0|0|0", "Ann|0|0|0|0|0|0|0|0|0", true},
        {"no tail, one creature", "Ann|0|50|0|0|1|1|1|1|5|0|1|0|1|1|0", "Ann|0|50|0|0|1|1|1|1|5|0|1|0|1|1|0|0|0", true},
        {"flags 011 keep their zero", "Ann|0|50|0|0|1|0|0|3|011", "Ann|0|50|0|0|1|0|0|3|011", true},
        {"flags 001", "Ann|2|50|0|0|1|0|0|1|001", "Ann|2|50|0|0|1|0|0|1|001", true},
        {"four moves, two items", "Bo|2|9999|14|14|1|1|7|25|40|64000|4|1|1|2|3|4|4|2|1|6|4|1",
         "Bo|2|9999|14|14|1|1|7|25|40|64000|4|1|1|2|3|4|4|2|1|6|4|1", true},
        {"odd money text kept as it is", "Ann|0|12abc|0|0|1|0|0|0|0", "Ann|0|12abc|0|0|1|0|0|0|0", true},
        {"shiny 7 comes back as 0", "Ann|0|50|0|0|1|1|1|1|5|0|1|7|1|1|0|0|0",
         "Ann|0|50|0|0|1|1|1|1|5|0|1|0|1|1|0|0|0", false},
        {"fields after the flags dropped", "Ann|0|50|0|0|1|0|0|0|0|extra|more", "Ann|0|50|0|0|1|0|0|0|0", false},
        {"empty badges and flags written as 0", "Ann||50|0|0|1|0|0|0|", "Ann|0|50|0|0|1|0|0|0|0", false},
        {"only the challenge count of the tail", "Ann|0|50|0|0|1|0|0|4", "Ann|0|50|0|0|1|0|0|4|0", false},
    };
    for (const Case& c : cases) {
        // Holds back the log lines that the repaired cases cause.
        plat::LogCapture quiet;
        const auto r = slot_string::read(c.in, 1);
        EXPECT_EQ(slot_string::write(r.object, 1).text, c.out) << c.what;
        EXPECT_EQ(r.faithful, c.faithful) << c.what;
        // What the reader wrote to compare is the writer's text, whenever it kept it.
        if (c.faithful || !r.written.empty()) {
            EXPECT_EQ(r.written, c.out) << c.what;
        }
    }
}

// Hostile strings: every count is bounded by the fields that are there, and every repair
// says so in the debug log.
TEST(SlotString, HostileStringsAreBoundedByTheirFields) {
    struct Case {
        const char* what;
        std::string in;
        int hmp;
        int moves_of_first;  // -1: no creature
        int items;
        const char* log;
    };
    // A count of 1e400 is cut to the largest int and then to the one creature present. After a
    // creature count of -5 the next field, 2, is already the item count. With six moves, the two
    // extra ones must still be stepped over; otherwise 5 would be taken as the selected move and
    // all later fields would shift.
    const Case cases[] = {
        {"huge creature count", "X|0|0|0|0|0|2147483647", 0, -1, 0, "creature count 2147483647, only 0 present"},
        {"count beyond the int range", "X|0|0|0|0|0|1e400|1|4|5|0|1|0|33|1", 1, 1, 0, "only 1 present"},
        {"negative creature count", "X|0|0|0|0|0|-5|2|6|6", 0, -1, 2, "creature count -5 read as 0"},
        {"non-numeric creature count", "X|0|0|0|0|0|abc|1|6|0|0", 0, -1, 1, nullptr},
        {"huge move count", "X|0|0|0|0|0|1|1|4|5|0|99999999|0|1|2|3|4|5|6", 1, 4, 0, "cut short"},
        {"negative move count", "X|0|0|0|0|0|1|1|4|5|0|-3|0|1|0|0", 1, 0, 0, "move count -3 read as 0"},
        {"six moves, four kept", "X|0|0|0|0|0|1|1|4|5|0|6|0|1|2|3|4|5|6|1|0|0|0", 1, 4, 0, "had 6 moves, the first 4 kept"},
        {"huge item count", "X|0|0|0|0|0|0|1000000000|6|6", 0, -1, 2, "item count 1000000000, only 2 present"},
        {"negative item count", "X|0|0|0|0|0|0|-1|3|0", 0, -1, 0, "item count -1 read as 0"},
        {"creature cut short", "X|0|0|0|0|0|3|1|4|5", 1, 0, 0, "creature 1 cut short"},
    };
    for (const Case& c : cases) {
        plat::LogCapture cap;
        const auto r = slot_string::read(c.in, 2);
        const plat::Value& o = r.object;
        EXPECT_EQ(o["hmp"], plat::Value(c.hmp)) << c.what;
        EXPECT_EQ(o["numInv"], plat::Value(c.items)) << c.what;
        // The cases without a creature hold -1 and have no move count to check.
        if (c.moves_of_first >= 0) {
            EXPECT_EQ(o["zv1_numMoves"], plat::Value(c.moves_of_first)) << c.what;
        }
        // No key may exist for the creature after the last one counted, or the object would hold
        // more than its count says.
        EXPECT_FALSE(o.has("zv" + std::to_string(c.hmp + 1) + "_id")) << c.what;
        EXPECT_FALSE(r.faithful) << c.what;
        if (c.log) {
            EXPECT_TRUE(cap.contains(c.log)) << c.what;
        }
        // What comes out reads back to itself: the repaired string is a sound slot string.
        const std::string out = slot_string::write(o, 2).text;
        EXPECT_EQ(slot_string::write(slot_string::read(out, 2).object, 2, true).text, out) << c.what;
    }
}

// The string splits into 501 fields, a name and 500 empty ones. With no creatures and no items ten
// are used, which leaves the 491 in the log line. Empty badges, counts and flags are written as 0,
// while money, both levels and the version stay empty.
TEST(SlotString, FiveHundredBarsInARow) {
    plat::LogCapture cap;
    const auto r = slot_string::read("X" + std::string(500, '|'), 1);
    EXPECT_EQ(r.object["hmp"], plat::Value(0));
    EXPECT_EQ(r.object["numInv"], plat::Value(0));
    EXPECT_FALSE(r.faithful);
    EXPECT_TRUE(cap.contains("491 fields after the flag string dropped"));
    EXPECT_EQ(slot_string::write(r.object, 1).text, "X|0|||||0|0|0|0");
}

// An object can be damaged without any string being involved, so the writer checks the counts
// itself. It stops at the one creature that has keys, cuts nine moves to four, fills the three
// missing ones with 0 and turns the item count -4 into 0.
TEST(SlotString, WriterBoundsADamagedObject) {
    plat::Value::Object obj;
    // A bar inside a name would be read back as the end of the field and shift all the others.
    obj["name"] = plat::Value("Old|Name");
    obj["hmp"] = plat::Value(1e9);
    obj["zv1_id"] = plat::Value(1);
    obj["zv1_num"] = plat::Value(4);
    obj["zv1_lvl"] = plat::Value(5);
    obj["zv1_exp"] = plat::Value(0);
    obj["zv1_numMoves"] = plat::Value(9);
    obj["zv1_m1"] = plat::Value(10);
    obj["zv1_moveSel"] = plat::Value(1);
    obj["numInv"] = plat::Value(-4);
    plat::LogCapture cap;
    const auto w = slot_string::write(plat::Value(obj), 1);
    // One creature really there, four move fields, the bar taken out of the name.
    EXPECT_EQ(w.text, "OldName|0|0|0|0|0|1|1|4|5|0|4|0|10|0|0|0|1|0|0|0");
    EXPECT_FALSE(w.faithful);
    EXPECT_TRUE(cap.contains("creature count 1000000000, only 1 present"));
    EXPECT_TRUE(cap.contains("move count 9 written as 4"));
    EXPECT_TRUE(cap.contains("creature 1 move missing, written as 0"));
}

// A text counts only if all of it is a number, apart from blanks around it: "12abc" gives 0, not
// 12. Fractions are cut toward zero, so "-7.9" gives -7.
TEST(SlotString, ConversionsOfStoredValues) {
    struct Case {
        plat::Value in;
        int expected;
    };
    // Values beyond the int range stop at its ends. Casting such a double straight to int is
    // undefined in C++, and so is casting a NaN, which gives 0 here.
    const int max = std::numeric_limits<int>::max();
    const int min = std::numeric_limits<int>::min();
    const Case cases[] = {
        {plat::Value("12"), 12},         {plat::Value(" 12 "), 12},       {plat::Value("-7.9"), -7},
        {plat::Value("7.9"), 7},         {plat::Value("+3"), 3},          {plat::Value("1e3"), 1000},
        {plat::Value(".5"), 0},          {plat::Value("abc"), 0},         {plat::Value("12abc"), 0},
        {plat::Value(""), 0},            {plat::Value("inf"), 0},         {plat::Value("nan"), 0},
        {plat::Value("0x10"), 0},        {plat::Value("1e400"), max},     {plat::Value("-1e400"), min},
        {plat::Value("1e-400"), 0},      {plat::Value("99999999999"), max}, {plat::Value(3.99), 3},
        {plat::Value(-3.99), -3},        {plat::Value(true), 1},          {plat::Value(), 0},
        {plat::Value(std::numeric_limits<double>::quiet_NaN()), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(slot_string::to_int(c.in), c.expected) << c.in.describe();
    // Whole numbers are written without a decimal point, as a slot string needs them.
    EXPECT_EQ(slot_string::to_text(plat::Value(230)), "230");
    EXPECT_EQ(slot_string::to_text(plat::Value(2.5)), "2.5");
    EXPECT_EQ(slot_string::to_text(plat::Value("011")), "011");
    EXPECT_TRUE(slot_string::to_bool(plat::Value("1")));
    EXPECT_FALSE(slot_string::to_bool(plat::Value("0")));
}

}  // namespace
