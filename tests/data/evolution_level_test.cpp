// All 28 rows typed from the game's evolution-level table, checked row by row against it.
#include <gtest/gtest.h>

#include "data/finder_Evolve_Level.h"
#include "data/finder_Graphic.h"
#include "data/finder_Name_Cost.h"
#include "data/level_cap.h"
#include "data/species_table.h"

namespace {

using N = finder_Name_Cost;

TEST(EvolutionLevel, TheTwentyEightRows) {
    struct Case {
        int num;
        int level;
    };
    const Case rows[] = {
        {N::DINORK, 16},  {N::ZASKESO, 32},   {N::TIMPUV, 16},    {N::VIRNELIS, 36}, {N::KIRZEMO, 16},
        {N::SKIGEDIR, 36}, {N::FLEMARN, 7},   {N::GRALAX, 10},    {N::BOGESH, 7},    {N::FREKAMOK, 10},
        {N::DOMBISH, 18}, {N::KRELVAK, 36},   {N::PLASPIS, 20},   {N::DRALVIL, 20},  {N::WOSALIX, 22},
        {N::KORMIRK, 22}, {N::THOLMEK_F, 16}, {N::THOLMEK_M, 16}, {N::TIRILOK, 22},  {N::PRASKIL, 21},
        {N::FLARVOSK, 24}, {N::TREVELOZ, 28}, {N::FOLZERK, 28},   {N::MONEKURK, 25}, {N::KRONOTI, 16},
        {N::MOKURESK, 21}, {N::DERZOV, 25},   {N::PUNEZOSK, 20},
    };
    // The scan checks the table from the other side. Once the 28 rows above hold, one more number
    // between -2 and 400 with a level makes the count 29, so a new evolution has to be added to
    // rows and to this total together.
    int evolving = 0;
    for (const Case& c : rows) {
        EXPECT_EQ(finder_Evolve_Level::get_Evolve_Level(c.num), c.level) << c.num;
        // The next species number must exist to evolve into, with a sprite of its own.
        EXPECT_NE(find_species_row(c.num + 1), nullptr) << c.num + 1;
        EXPECT_FALSE(finder_Graphic::sprite_Name(c.num + 1, false).empty()) << c.num + 1;
    }
    for (int n = -2; n <= 400; ++n)
        if (finder_Evolve_Level::get_Evolve_Level(n) != finder_Evolve_Level::NO_EVOLUTION) ++evolving;
    EXPECT_EQ(evolving, 28);
}

// Besides named species this tries 0, 48, a negative number and 1000, because the lookup has to
// answer for numbers that have no row. The literal 101 pins the value, so a change to NO_EVOLUTION
// alone fails here.
TEST(EvolutionLevel, OthersNeverEvolveByLevel) {
    for (int num : {N::STERKUN, N::ZIMEKUS, N::MORZAGI, N::ZOLVIDIN, N::BLEGIX, 0, 48, -1, 1000}) {
        EXPECT_EQ(finder_Evolve_Level::get_Evolve_Level(num), 101) << num;
    }
    // A creature at MAX_LEVEL is still below this answer, so a comparison such as level >= answer
    // stays false for it.
    EXPECT_GT(finder_Evolve_Level::NO_EVOLUTION, MAX_LEVEL);
}

}  // namespace
