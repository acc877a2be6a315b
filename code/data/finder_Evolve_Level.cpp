/*
 * Looks up a species' evolution level by scanning a fixed table for its number, so row order does
 * not matter while each number appears once.
 */
#include "data/finder_Evolve_Level.h"

#include <array>

#include "data/finder_Name_Cost.h"

namespace {

struct evolve_row {
    int num;
    int level;
};

using N = finder_Name_Cost;

// The size must match the rows: a spare one would be zero-filled and give species 0 an evolution
// level of 0.
constexpr std::array<evolve_row, 28> kRows{{
    {N::DINORK, 16},    {N::ZASKESO, 32},   {N::TIMPUV, 16},   {N::VIRNELIS, 36}, {N::KIRZEMO, 16},
    {N::SKIGEDIR, 36},  {N::FLEMARN, 7},    {N::GRALAX, 10},   {N::BOGESH, 7},    {N::FREKAMOK, 10},
    {N::DOMBISH, 18},   {N::KRELVAK, 36},   {N::PLASPIS, 20},  {N::DRALVIL, 20},  {N::WOSALIX, 22},
    {N::KORMIRK, 22},   {N::THOLMEK_F, 16}, {N::THOLMEK_M, 16}, {N::TIRILOK, 22}, {N::PRASKIL, 21},
    {N::FLARVOSK, 24},  {N::TREVELOZ, 28},  {N::FOLZERK, 28},  {N::MONEKURK, 25}, {N::KRONOTI, 16},
    {N::MOKURESK, 21},  {N::DERZOV, 25},    {N::PUNEZOSK, 20},
}};

}  // namespace

int finder_Evolve_Level::get_Evolve_Level(int num) {
    for (const evolve_row& row : kRows)
        if (row.num == num) return row.level;
    // STEDELA (3) has no row, so it gets 101, which even a record at MAX_RECORD_LEVEL (100) stays
    // below.
    return NO_EVOLUTION;
}
