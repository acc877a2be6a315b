// Lists typed from the relearn and teaching tables' telling rows and the teachable pool, checked
// against them; the other species' rows are the implementer's.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/finder_Move_Level.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

using A = finder_Attacks;
using F = finder_Move_Level;

// Sets just the number and the level; the other fields keep the record's defaults, so a test that
// needs held moves has to add them itself, as the one for species 382 does.
profile_zorv make_Zorv(int num, int level) {
    profile_zorv zorv;
    zorv.num = num;
    zorv.level = level;
    return zorv;
}

// One expected list holds for each entry of levels, so {3, 6} for species 1 says that both levels
// give the same two moves. The lists are compared as vectors, so order and repeats count too.
struct list_Case {
    std::string what;
    int num;
    std::vector<int> levels;
    std::vector<int> expected;
};

TEST(relearn_Moves, start_rows_then_level_rows_reached_in_table_order) {
    const std::vector<int> dinork_40 = {A::TACKLE,   A::GROWL,     A::BESKIVUN, A::FRIVES,   A::KRABOM,
                                        A::GLITUL,   A::SPUTIZOV,  A::BUSKASAZ, A::RUNVABOX, A::GROWTH,
                                        A::SHOMBAL,  A::TELDIRIS,  A::SYNTHESIS, A::VESPAKUR};
    const std::vector<int> glambuth_start = {A::POUND,   A::GROWL,   A::ENCORE,   A::SING,   A::HEDELK,
                                             A::PLULEST, A::SERZAK,  A::MINIMIZE, A::ZIVIST, A::ZARZIREX,
                                             A::FRARKEKA};
    std::vector<int> glambuth_35 = glambuth_start;
    glambuth_35.push_back(A::METRONOME);
    // The list at 40 is not the one at 35 with moves added at the end: MOONLIGHT goes in before
    // METRONOME, because the result follows the order of the table's rows and not that of their
    // levels. The 11 start moves thus become 12 at 35 and 14 at 40.
    std::vector<int> glambuth_40 = glambuth_start;
    glambuth_40.insert(glambuth_40.end(), {A::MOONLIGHT, A::METRONOME, A::GRAVITY});

    // Levels -1 and 0 for species 1 show that start moves have no lower level limit. Species 63
    // and 382, which have no rows, and 48, which is no species, expect an empty list.
    const std::vector<list_Case> cases = {
        {"species 1 before its first row", 1, {-1, 0, 1, 2}, {A::TACKLE}},
        {"species 1 at 3", 1, {3, 6}, {A::TACKLE, A::GROWL}},
        {"species 1 at 40", 1, {40, 90}, dinork_40},
        {"species 35 at 35: the row at 40 is listed before 34 yet waits", 35, {35, 36}, glambuth_35},
        {"species 35 at 40", 35, {40, 41}, glambuth_40},
        {"species 25 at 8 offers what its learnset teaches at 10", 25, {8, 9},
         {A::GROWL, A::SHEDAVIN, A::BROMPOSH, A::MENVUZO}},
        {"species 11 has one start row and nothing else", 11, {1, 7, 40, 100}, {A::HARDEN}},
        {"species 129 below 15", 129, {1, 14}, {A::SPLASH}},
        {"species 129 at 30", 129, {30}, {A::SPLASH, A::TACKLE, A::FLAIL}},
        {"species 151 at 89", 151, {40, 89},
         {A::POUND, A::FLONTOK, A::TRANSFORM, A::GRORUMUX, A::METRONOME, A::PSYCHIC, A::BARRIER}},
        {"species 151 at 90", 151, {90},
         {A::POUND, A::FLONTOK, A::TRANSFORM, A::GRORUMUX, A::METRONOME, A::PSYCHIC, A::BARRIER, A::BETIRN}},
        {"species 3 above the cap", 3, {45},
         {A::TACKLE, A::GROWL, A::BESKIVUN, A::FRIVES, A::KRABOM, A::GLITUL, A::SPUTIZOV, A::BUSKASAZ,
          A::RUNVABOX, A::GROWTH, A::SHOMBAL, A::MIRZES, A::TELDIRIS, A::SYNTHESIS}},
        {"species 63 has no rows", 63, {1, 40}, {}},
        {"species 382 has no rows", 382, {1, 40}, {}},
        {"no such species", 48, {10}, {}},
    };
    for (const list_Case& c : cases) {
        for (int level : c.levels) {
            EXPECT_EQ(F::relearn_Moves(make_Zorv(c.num, level)), c.expected) << c.what << " at " << level;
        }
    }
}

// Neighbouring levels bracket one row each: species 24 goes from 15 moves at 43 to 16 at 44, and
// species 59 from 15 at 47 to 16 at 48. An off-by-one in the level comparison would shift these
// sizes.
TEST(relearn_Moves, gobrenz_and_paskom_fill_sixteen_only_above_the_cap) {
    EXPECT_EQ(F::relearn_Moves(make_Zorv(24, 40)).size(), 15u);
    EXPECT_EQ(F::relearn_Moves(make_Zorv(24, 43)).size(), 15u);
    EXPECT_EQ(F::relearn_Moves(make_Zorv(24, 44)).size(), 16u);
    EXPECT_EQ(F::relearn_Moves(make_Zorv(59, 47)).size(), 15u);
    EXPECT_EQ(F::relearn_Moves(make_Zorv(59, 48)).size(), 16u);
}

// Three outcomes must stay apart: a filled entry gives its list with PROTECT in front, an emptied
// one (11, 129) gives nothing, not even PROTECT, and a number without an entry gives PROTECT
// alone.
TEST(kazulk_Moves, protect_first_emptied_species_get_nothing_unlisted_get_protect) {
    std::vector<int> blegix = {A::PROTECT, A::GRORUMUX, A::WHIRLWIND, A::THADUK, A::SPUTIZOV, A::SHOMBAL,
                               A::MALVIRN, A::SPIBAS, A::FAMPEM, A::BLARUN, A::RAGE, A::FROLKISK, A::FREMBES,
                               A::THUNDERBOLT, A::PSYCHIC, A::TELEPORT, A::GRARKUSK, A::METRONOME,
                               A::VEDOMUM, A::SWIFT, A::MENVUZO, A::FLALZOS, A::DONVOS, A::FLAMETHROWER,
                               A::SANDSTORM, A::SPOLMO, A::EARTHQUAKE, A::STOLOR, A::REST, A::FERDULI,
                               A::ROLLOUT, A::ROAR, A::RUNVABOX, A::KANVUX};
    // Species 83 has FLALZOS second, while species 151 has it after MENVUZO, so filtering the list
    // of 151 would not give the order expected here.
    const std::vector<list_Case> cases = {
        {"species 1", 1, {1, 40},
         {A::PROTECT, A::THADUK, A::SPUTIZOV, A::SHOMBAL, A::RAGE, A::FROLKISK, A::GRARKUSK, A::FLALZOS,
          A::SPOLMO, A::REST, A::RUNVABOX}},
        {"species 151 has the whole pool", 151, {1, 40, 90}, blegix},
        {"species 83 keeps its own order", 83, {20},
         {A::PROTECT, A::FLALZOS, A::WHIRLWIND, A::THADUK, A::SPUTIZOV, A::SHOMBAL, A::RAGE, A::SWIFT,
          A::DONVOS, A::REST}},
        {"species 95 keeps its own order", 95, {20},
         {A::PROTECT, A::THADUK, A::SPUTIZOV, A::SHOMBAL, A::RAGE, A::EARTHQUAKE, A::GRARKUSK, A::VEDOMUM,
          A::SANDSTORM, A::STOLOR, A::REST}},
        {"species 11 is emptied", 11, {1, 7, 40}, {}},
        {"species 129 is emptied", 129, {1, 40}, {}},
        {"species 382 has no entry", 382, {1, 40}, {A::PROTECT}},
        {"species 66 has no entry", 66, {30}, {A::PROTECT}},
        {"no such species", 48, {10}, {A::PROTECT}},
    };
    for (const list_Case& c : cases) {
        for (int level : c.levels) {
            EXPECT_EQ(F::kazulk_Moves(make_Zorv(c.num, level)), c.expected) << c.what << " at " << level;
        }
    }
}

TEST(kazulk_Moves, species_63_without_learnset_still_has_a_list) {
    const std::vector<int> list = F::kazulk_Moves(make_Zorv(63, 12));
    // Stops the test before front() could be called on an empty list.
    ASSERT_EQ(list.size(), 15u);
    EXPECT_EQ(list.front(), A::PROTECT);
    EXPECT_EQ(list, F::kazulk_Moves(make_Zorv(63, 40)));
    EXPECT_TRUE(F::relearn_Moves(make_Zorv(63, 40)).empty());
}

// Held moves are not filtered out by this call; a caller that doesn't want to offer them has to
// drop them from the returned list.
TEST(kazulk_Moves, protect_stays_although_the_creature_holds_it) {
    profile_zorv zorv = make_Zorv(382, 10);
    zorv.move1 = A::PROTECT;
    zorv.numMoves = 1;
    EXPECT_EQ(F::kazulk_Moves(zorv), std::vector<int>{A::PROTECT});
}

// The creature screen filters the lists in place; what it removes must not leak into the next call.
TEST(move_lists, every_call_builds_a_new_list) {
    const profile_zorv zorv = make_Zorv(1, 40);
    std::vector<int> relearn = F::relearn_Moves(zorv);
    // GROWL is in the 14 moves once, so 13 remain, and the next call must give 14 again.
    relearn.erase(std::remove(relearn.begin(), relearn.end(), A::GROWL), relearn.end());
    EXPECT_EQ(relearn.size(), 13u);
    EXPECT_EQ(F::relearn_Moves(zorv).size(), 14u);

    std::vector<int> teach = F::kazulk_Moves(zorv);
    teach.clear();
    EXPECT_EQ(F::kazulk_Moves(zorv).size(), 11u);
    EXPECT_EQ(F::kazulk_Moves(zorv).front(), A::PROTECT);
}

}  // namespace
