/*
 * Holds the fixed table of species and answers lookups in it by species number. The rows sit in
 * one constant array that stays in ascending order of number, and that order is checked while
 * compiling, so nothing has to be sorted or built at run time. One function hands out the whole
 * array as a view, and the other runs a binary search over it and returns a pointer to the row or
 * nullptr. Both give access to the same storage, which is never copied or changed, so they need no
 * set-up call and no locking.
 */
#include "data/species_table.h"

#include <algorithm>
#include <array>

#include "data/finder_Name_Cost.h"

namespace {

using N = finder_Name_Cost;

// Short names for the type codes, so that the two type columns below stay readable. NONE is the 0
// that marks a single-typed species in type2, and every row names a real type in its first type
// column. The rows are filled by position, following the member order of species_row. After the
// name all columns are plain ints, so two swapped values, or a member moved in the struct without
// its column, would still compile and give wrong stats without a word.
constexpr int GRASS = N::GRASS, POISON = N::POISON, WATER = N::WATER, FIRE = N::FIRE,
              NORMAL = N::NORMAL, FLYING = N::FLYING, BUG = N::BUG, STEEL = N::STEEL,
              ROCK = N::ROCK, ELECTRIC = N::ELECTRIC, ICE = N::ICE, FIGHT = N::FIGHT,
              GROUND = N::GROUND, PHYSIC = N::PHYSIC, NONE = 0;

// Each evolution line grows: the later form has more base experience, a larger stat total
// and a larger reward than the one it came from.
constexpr std::array<species_row, 83> kRows{{
    //  num            name        reward  bexp   HP  atk  def  spa  spd  spe  types
    {N::DINORK,     "Dinork",        5,   64,  45,  49,  49,  65,  65,  45, GRASS, POISON},
    {N::ZASKESO,    "Zaskeso",      12,  138,  58,  61,  62,  79,  79,  58, GRASS, POISON},
    {N::STEDELA,    "Stedela",      28,  205,  78,  84,  85, 102,  98,  78, GRASS, POISON},
    {N::TIMPUV,     "Timpuv",        5,   63,  40,  54,  42,  58,  48,  63, FIRE, NONE},
    {N::VIRNELIS,   "Virnelis",     12,  140,  57,  66,  57,  78,  64,  79, FIRE, NONE},
    {N::WENKAK,     "Wenkak",       30,  240,  78,  84,  78, 109,  85, 100, FIRE, FLYING},
    {N::KIRZEMO,    "Kirzemo",       5,   62,  44,  47,  63,  49,  62,  42, WATER, NONE},
    {N::SKIGEDIR,   "Skigedir",     12,  139,  59,  62,  78,  64,  79,  57, WATER, NONE},
    {N::KARURK,     "Karurk",       30,  207,  79,  82,  99,  84, 104,  77, WATER, NONE},
    {N::FLEMARN,    "Flemarn",       3,   40,  44,  30,  35,  22,  22,  44, BUG, NONE},
    {N::GRALAX,     "Gralax",        6,   70,  50,  22,  56,  25,  25,  30, BUG, NONE},
    {N::MEMPANIX,   "Mempanix",     15,  160,  60,  45,  50,  88,  80,  70, BUG, FLYING},
    {N::BOGESH,     "Bogesh",        3,   39,  40,  35,  30,  20,  20,  50, BUG, POISON},
    {N::FREKAMOK,   "Frekamok",      6,   71,  45,  25,  50,  25,  25,  35, BUG, POISON},
    {N::KROGOLAR,   "Krogolar",     15,  159,  65,  88,  40,  45,  80,  75, BUG, POISON},
    {N::DOMBISH,    "Dombish",       3,   50,  40,  45,  40,  35,  35,  56, NORMAL, FLYING},
    {N::KRELVAK,    "Krelvak",      10,  113,  63,  60,  55,  50,  50,  71, NORMAL, FLYING},
    {N::BLAVISK,    "Blavisk",      25,  172,  83,  80,  75,  70,  70, 101, NORMAL, FLYING},
    {N::PLASPIS,    "Plaspis",       3,   51,  30,  56,  35,  25,  35,  72, NORMAL, NONE},
    {N::GRISKOK,    "Griskok",      12,  116,  55,  81,  60,  50,  70,  97, NORMAL, NONE},
    {N::DRALVIL,    "Dralvil",       3,   52,  40,  60,  30,  31,  31,  70, NORMAL, FLYING},
    {N::DRELDAL,    "Dreldal",      12,  155,  65,  90,  65,  61,  61, 100, NORMAL, FLYING},
    {N::WOSALIX,    "Wosalix",       4,   58,  35,  60,  44,  40,  54,  55, POISON, NONE},
    {N::GOBRENZ,    "Gobrenz",      12,  147,  60,  85,  69,  65,  79,  80, POISON, NONE},
    {N::STERKUN,    "Sterkun",       8,   82,  35,  55,  40,  50,  50,  90, ELECTRIC, NONE},
    {N::SKOSOND,    "Skosond",      20,  122,  60,  90,  55,  90,  80, 110, ELECTRIC, NONE},
    {N::KORMIRK,    "Kormirk",       4,   60,  50,  75,  85,  20,  30,  40, GROUND, NONE},
    {N::GINVIVA,    "Ginviva",      12,  163,  75, 100, 110,  45,  55,  65, GROUND, NONE},
    {N::THOLMEK_F,  "Tholmek",       6,   59,  55,  47,  52,  40,  40,  41, POISON, NONE},
    {N::SLANUX,     "Slanux",       12,  117,  70,  62,  67,  55,  55,  56, POISON, NONE},
    {N::BAVALUL,    "Bavalul",      28,  194,  90,  92,  87,  75,  85,  76, POISON, GROUND},
    {N::THOLMEK_M,  "Tholmek",       6,   60,  46,  57,  40,  40,  40,  50, POISON, NONE},
    {N::GOLVAR,     "Golvar",       12,  118,  61,  72,  57,  55,  55,  65, POISON, NONE},
    {N::PLURMIR,    "Plurmir",      28,  195,  81, 102,  77,  85,  75,  85, POISON, GROUND},
    {N::GLAMBUTH,   "Glambuth",     10,   68,  70,  45,  48,  60,  65,  35, NORMAL, NONE},
    {N::LARMURO,    "Larmuro",      20,  126,  95,  70,  73,  85, 960,  60, NORMAL, NONE},
    {N::THAZIZAX,   "Thazizax",      6,   63,  38,  41,  40,  50,  65,  65, FIRE, NONE},
    {N::ZILDAS,     "Zildas",       22,  178,  73,  76,  75,  81, 100, 100, FIRE, NONE},
    {N::VOLDONEV,   "Voldonev",      8,   76, 115,  45,  20,  45,  25,  20, NORMAL, NONE},
    {N::ZIGARK,     "Zigark",       20,  109, 140,  70,  45,  75,  50,  45, NORMAL, NONE},
    {N::TIRILOK,    "Tirilok",       3,   54,  40,  45,  35,  30,  40,  55, POISON, FLYING},
    {N::SHONTAV,    "Shontav",      12,  171,  75,  80,  70,  65,  75,  90, POISON, FLYING},
    {N::PRASKIL,    "Praskil",       3,   64,  45,  50,  55,  75,  65,  30, GRASS, POISON},
    {N::KATIDAX,    "Katidax",      10,  138,  60,  65,  70,  85,  75,  40, GRASS, POISON},
    {N::GREZUDOS,   "Grezudos",     25,  184,  75,  80,  85, 110,  90,  50, GRASS, POISON},
    {N::FLARVOSK,   "Flarvosk",      4,   57,  35,  70,  55,  45,  55,  25, BUG, GRASS},
    {N::DOLATH,     "Dolath",       14,  142,  60,  95,  80,  60,  80,  30, BUG, GRASS},
    {N::TREVELOZ,   "Treveloz",      5,   58,  40,  45,  35,  40,  40,  90, NORMAL, NONE},
    {N::RORIGAX,    "Rorigax",      15,  154,  65,  70,  60,  65,  65, 115, NORMAL, NONE},
    {N::FOLZERK,    "Folzerk",       5,   61,  40,  80,  35,  35,  45,  70, FIGHT, NONE},
    {N::KADOMEL,    "Kadomel",      15,  159,  65, 105,  60,  60,  70,  95, FIGHT, NONE},
    {N::PLOSTAZ,    "Plostaz",       8,   70,  55,  70,  45,  70,  50,  60, FIRE, NONE},
    {N::PASKOM,     "Paskom",       35,  213,  90, 110,  80, 100,  80,  95, FIRE, NONE},
    {N::MONEKURK,   "Monekurk",      4,   60,  40,  50,  40,  40,  40,  90, WATER, NONE},
    {N::NOZOLESK,   "Nozolesk",     12,  135,  65,  65,  65,  50,  50,  90, WATER, NONE},
    {N::KLELAMOS,   "Klelamos",     30,  210,  90,  95,  95,  70,  90,  70, WATER, FIGHT},
    {N::KRONOTI,    "Kronoti",      20,   75,  25,  20,  15, 105,  55,  90, PHYSIC, NONE},
    {N::ZIMEKUS,    "Zimekus",      35,  145,  40,  35,  30, 120,  70, 105, PHYSIC, NONE},
    {N::BLERTOSK,   "Blertosk",     65,  186,  55,  50,  45, 135,  85, 120, PHYSIC, NONE},
    {N::FLAVAST,    "Flavast",       8,   75,  70,  80,  50,  35,  35,  35, FIGHT, NONE},
    {N::MOKURESK,   "Mokuresk",      4,   60,  50,  75,  35,  70,  30,  40, GRASS, POISON},
    {N::BLOBIR,     "Blobir",       12,  137,  65,  90,  50,  85,  45,  55, GRASS, POISON},
    {N::SEMBETH,    "Sembeth",      30,  191,  80, 105,  65, 100,  70,  70, GRASS, POISON},
    {N::SKOMBOR,    "Skombor",       6,   67,  40,  40,  35,  50, 100,  70, WATER, POISON},
    {N::PRULORK,    "Prulork",      24,  180,  80,  70,  65,  80, 120, 100, WATER, POISON},
    {N::DERZOV,     "Derzov",        5,   73,  40,  80, 100,  30,  30,  20, ROCK, GROUND},
    {N::FOLMOND,    "Folmond",      12,  134,  55,  95, 115,  45,  45,  35, ROCK, GROUND},
    {N::SOTEGOZ,    "Sotegoz",      30,  177,  80, 120, 130,  55,  65,  45, ROCK, GROUND},
    {N::SHORAZ,     "Shoraz",       10,   82,  50,  85,  55,  65,  65,  90, FIRE, NONE},
    {N::FLERTUS,    "Flertus",       8,   65,  25,  35,  70,  95,  55,  45, ELECTRIC, STEEL},
    {N::HIRVESK,    "Hirvesk",      12,   94,  52,  65,  55,  58,  62,  60, NORMAL, FLYING},
    {N::TROSTIZ,    "Trostiz",       6,   61,  30,  65, 100,  45,  25,  40, WATER, NONE},
    {N::SKANVOL,    "Skanvol",      10,  108,  35,  45, 160,  30,  45,  70, ROCK, GROUND},
    {N::BUNDASUL,   "Bundasul",      8,   66,  40,  30,  50,  55,  55, 100, ELECTRIC, NONE},
    {N::GREVONUN,   "Grevonun",      6,   59,  30,  40,  70,  70,  25,  60, WATER, NONE},
    {N::FLEVAX,     "Flevax",        6,   64,  45,  67,  60,  35,  50,  63, WATER, NONE},
    {N::GESPOVOX,   "Gespovox",      8,   68,  30,  45,  55,  70,  55,  85, WATER, NONE},
    {N::GEVAKA,     "Gevaka",       25,  182,  60,  75,  85, 100,  85, 115, WATER, PHYSIC},
    {N::LAZEVE,     "Lazeve",       15,  137,  65,  50,  35, 115,  95,  95, ICE, PHYSIC},
    {N::PUNEZOSK,   "Punezosk",      1,   20,  20,  10,  55,  15,  20,  80, WATER, NONE},
    {N::MORZAGI,    "Morzagi",      40,  214,  95, 125,  79,  60, 100,  81, WATER, FLYING},
    {N::BLEGIX,     "Blegix",     5000,   64, 100, 100, 100, 100, 100, 100, PHYSIC, NONE},
    {N::ZOLVIDIN,   "Zolvidin",    100,  218, 100, 100,  90, 150, 140,  90, WATER, NONE},
}};

// Looks for the first neighbouring pair that breaks the order; reaching the end means there is
// none. Because the test is >= and not >, a repeated number fails the build just as a misplaced
// one does: for numbers 4, 5, 5 the pair 5, 5 matches, and the search stops before the end. It
// also guards the array size. With 83 declared and a row taken out, the last place is filled with
// zeros, and its number 0 after a positive one breaks the order. A new row therefore needs its
// sorted place and a larger size.
static_assert(std::adjacent_find(kRows.begin(), kRows.end(),
                                 [](const species_row& a, const species_row& b) { return a.num >= b.num; }) ==
                  kRows.end(),
              "species rows must stay strictly ascending for the lookup");

}  // namespace

// The view points at constant data that lives as long as the program, so callers may keep it or
// pointers into it. A row's position is only its rank by number, so indexing the view with a
// species number is not a lookup; find_species_row does that.
std::span<const species_row> species_rows() { return kRows; }

// The number is the only key. Names do not work as one, since THOLMEK_F and THOLMEK_M are separate
// rows that share the name "Tholmek" and differ in their stats.
const species_row* find_species_row(int num) {
    // Finds the first row whose number is not less than num, in at most seven comparisons for 83
    // rows. The comparison takes a row on the left and a plain int on the right, the order in
    // which lower_bound passes them, so no dummy row has to be built for the search.
    auto it = std::lower_bound(kRows.begin(), kRows.end(), num,
                               [](const species_row& r, int n) { return r.num < n; });
    // The search gives a place even for a number that has no row, so the match must be checked.
    // With rows 1, 2 and 4, asking for 3 lands on 4, which differs, and asking for 9 lands on the
    // end; both give nullptr. The end test has to come first, because the end must not be
    // dereferenced.
    return it != kRows.end() && it->num == num ? &*it : nullptr;
}
