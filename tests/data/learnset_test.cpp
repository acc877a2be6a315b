// Cases typed from the learnset's telling rows; the other rows are the implementer's, so the
// lookup is checked against the table itself at every level.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "data/finder_Move_Level.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

using A = finder_Attacks;
using F = finder_Move_Level;

// Ids left out of moves are 0, an empty slot. numMoves counts the non-zero ids wherever they
// stand, so {0, 0, 0, X} gives 1 with the move in slot 4. The loop adds to the default value, so
// the count is right only while a new profile_zorv starts at 0.
profile_zorv make_Zorv(int num, int level, std::array<int, 4> moves = {}) {
    profile_zorv zorv;
    zorv.num = num;
    zorv.level = level;
    zorv.move1 = moves[0];
    zorv.move2 = moves[1];
    zorv.move3 = moves[2];
    zorv.move4 = moves[3];
    for (int move : moves) zorv.numMoves += move != 0 ? 1 : 0;
    zorv.moveSelected = 1;
    return zorv;
}

// An expected value of 0 means nothing to learn, either because no row has that exact level or
// because one of the four slots already holds the move.
struct learn_Case {
    std::string what;
    int num;
    int level;
    std::array<int, 4> moves;
    int expected;
};

// Species 1 has a row at 7, so level 8 answers 0 instead of falling back to it. Levels are not
// clipped to the cap either, which is why species 3 still answers at 45.
TEST(get_Move_Level, answers_by_exact_level_and_skips_moves_already_held) {
    const std::vector<learn_Case> cases = {
        {"species 1 at 7", 1, 7, {}, A::BESKIVUN},
        {"species 1 at 7 with other moves", 1, 7, {A::TACKLE, A::GROWL}, A::BESKIVUN},
        {"held in slot 1", 1, 7, {A::BESKIVUN}, 0},
        {"held in slot 2", 1, 7, {A::TACKLE, A::BESKIVUN}, 0},
        {"held in slot 3", 1, 7, {A::TACKLE, A::GROWL, A::BESKIVUN}, 0},
        {"held in slot 4 only", 1, 7, {0, 0, 0, A::BESKIVUN}, 0},
        {"level 8 is no search for the last row below", 1, 8, {}, 0},
        {"species 1 at 37", 1, 37, {}, A::VESPAKUR},
        {"species 1 at 38", 1, 38, {}, 0},
        {"just evolved into species 2 at 20", 2, 20, {A::TACKLE}, A::BUSKASAZ},
        {"species 2 at 20 already knowing it", 2, 20, {A::TACKLE, A::BUSKASAZ}, 0},
        {"species 151 at 40", 151, 40, {}, A::BARRIER},
        {"species 151 at 41", 151, 41, {}, 0},
        {"species 151 at 89", 151, 89, {}, 0},
        {"species 151 at 90", 151, 90, {}, A::BETIRN},
        {"species 3 above the cap", 3, 45, {}, A::SYNTHESIS},
        {"lowest row of the table", 27, 3, {}, A::PLULEST},
        {"species 129 at 30", 129, 30, {A::SPLASH, A::TACKLE}, A::FLAIL},
        {"no such species", 48, 7, {}, 0},
        {"species 0", 0, 15, {}, 0},
        {"level 0", 1, 0, {}, 0},
        {"negative level", 1, -7, {}, 0},
        {"far above every row", 1, 1000, {}, 0},
    };
    for (const learn_Case& c : cases) {
        EXPECT_EQ(F::get_Move_Level(make_Zorv(c.num, c.level, c.moves)), c.expected) << c.what;
    }
}

// These numbers have no learnset entry, so every answer has to come from the path for a species
// that is not found.
TEST(get_Move_Level, species_without_rows_learn_nothing_at_any_level) {
    for (int num : {63, 66, 72, 73, 77, 81, 90, 100, 116, 118, 120, 121, 382}) {
        for (int level = 0; level <= 100; ++level) {
            EXPECT_EQ(F::get_Move_Level(make_Zorv(num, level)), 0) << num << " at " << level;
        }
    }
}

// Every row answers at its own level and no level without a row answers anything.
TEST(get_Move_Level, agrees_with_the_table_at_every_level) {
    // Works out each answer by a plain scan that takes the first row at the level and keeps 0 when
    // none matches. Going up to 100 covers the highest row, species 151 at 90, and the empty
    // levels after it.
    for (const F::learnset_Entry& entry : F::learnset_Table()) {
        for (int level = 0; level <= 100; ++level) {
            int expected = 0;
            for (const F::level_Row& row : entry.rows) {
                if (row.level == level) {
                    expected = row.move;
                    break;
                }
            }
            EXPECT_EQ(F::get_Move_Level(make_Zorv(entry.num, level)), expected)
                << "species " << entry.num << " at " << level;
        }
    }
}

// The transformed fields contradict the creature's own: species 151 has no row at 7, and tmove1
// holds the very move species 1 learns there. Getting BESKIVUN therefore shows that neither tnum
// nor tmove1 was used.
TEST(get_Move_Level, judges_a_transformed_creature_by_its_own_species_and_moves) {
    profile_zorv zorv = make_Zorv(1, 7, {A::TACKLE});
    zorv.transformed = true;
    zorv.tnum = 151;
    zorv.tmove1 = A::BESKIVUN;
    EXPECT_EQ(F::get_Move_Level(zorv), A::BESKIVUN);
    EXPECT_FALSE(F::check_If_Zorvel_Has_Move(A::BESKIVUN, zorv));

    // Now the move sits in the creature's own slot 2 and the transformed slot is empty, so the
    // answer turns to 0. numMoves is still 1, so slot 2 has to be compared although it lies beyond
    // the count.
    zorv.move2 = A::BESKIVUN;
    zorv.tmove1 = 0;
    EXPECT_EQ(F::get_Move_Level(zorv), 0);
}

// numMoves is given apart from moves so that a case can make the two disagree.
struct has_Case {
    std::string what;
    std::array<int, 4> moves;
    int numMoves;
    int asked;
    bool expected;
};

// Id 0 equals any empty slot, so asking for it answers true unless all four slots are filled. A
// caller has to rule out 0 before it reads true as a known move.
TEST(check_If_Zorvel_Has_Move, compares_all_four_slots_whatever_the_count) {
    const std::vector<has_Case> cases = {
        {"slot 1", {A::TACKLE}, 1, A::TACKLE, true},
        {"another move", {A::TACKLE}, 1, A::GROWL, false},
        {"slot 4 only", {0, 0, 0, A::TACKLE}, 1, A::TACKLE, true},
        {"slot 4 beyond a zero count", {0, 0, 0, A::TACKLE}, 0, A::TACKLE, true},
        {"full record", {A::TACKLE, A::GROWL, A::EMBER, A::PROTECT}, 4, A::PROTECT, true},
        {"full record, missing move", {A::TACKLE, A::GROWL, A::EMBER, A::PROTECT}, 4, A::BUBBLE, false},
        {"id 0 matches an empty slot", {A::TACKLE}, 1, 0, true},
        {"id 0 on a full record", {A::TACKLE, A::GROWL, A::EMBER, A::PROTECT}, 4, 0, false},
        {"no move id at all", {A::TACKLE}, 1, 200, false},
    };
    for (const has_Case& c : cases) {
        profile_zorv zorv = make_Zorv(1, 5, c.moves);
        // Replaces the count make_Zorv worked out, which would be 1 for the case that needs a move
        // in slot 4 and a count of 0.
        zorv.numMoves = c.numMoves;
        EXPECT_EQ(F::check_If_Zorvel_Has_Move(c.asked, zorv), c.expected) << c.what;
    }
}

}  // namespace
