// Numbers, names, constants, types and the telling rows typed from the game's species table and
// checked row by row against it. The other rows' numbers are the implementer's within the bounds the
// table gives; for them only the bounds and the extremes are the table's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "data/finder_Evolve_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "data/species_table.h"

namespace {

using N = finder_Name_Cost;

// The expected numbers in ascending order, gaps left out: 47 + 2 + 11 + 9 + 14 = 83. The order
// matters, since the result is compared with the table as a whole vector.
std::vector<int> numbers_with_rows() {
    std::vector<int> out;
    for (int n = 1; n <= 47; ++n) out.push_back(n);
    for (int n : {52, 53}) out.push_back(n);
    for (int n = 56; n <= 66; ++n) out.push_back(n);
    for (int n = 69; n <= 77; ++n) out.push_back(n);
    for (int n : {81, 83, 90, 95, 100, 116, 118, 120, 121, 124, 129, 130, 151, 382}) out.push_back(n);
    return out;
}

// A second type of 0 means that the species has just one, so the list holds one or two entries.
// Order is kept: grass with poison does not equal poison with grass.
std::vector<int> types_of(const species_row& r) {
    std::vector<int> t{r.type1};
    if (r.type2 != 0) t.push_back(r.type2);
    return t;
}

// Adds up the six battle stats and leaves out reward and base experience, which are compared
// separately. Row 1 gives 45 + 49 + 49 + 65 + 65 + 45 = 318.
int stat_total(const species_row& r) {
    return r.base_HP + r.base_Attack + r.base_Defense + r.base_Special_Attack + r.base_Special_Defense + r.speed;
}

TEST(SpeciesTable, HasExactlyTheListedNumbersInOrder) {
    std::vector<int> nums;
    for (const species_row& r : species_rows()) nums.push_back(r.num);
    EXPECT_EQ(nums.size(), 83u);
    EXPECT_EQ(nums, numbers_with_rows());

    const std::vector<int> with = numbers_with_rows();
    // The range runs past both ends of the table, from negative numbers to beyond 382, and through
    // its gaps. A lookup that used the number as an index, or returned the nearest row, would fail
    // here.
    for (int n = -5; n <= 400; ++n) {
        const bool listed = std::find(with.begin(), with.end(), n) != with.end();
        const species_row* row = find_species_row(n);
        EXPECT_EQ(row != nullptr, listed) << n;
        if (row) {
            EXPECT_EQ(row->num, n);
        }
    }
}

TEST(SpeciesTable, NamesAndConstants) {
    // The constants are the keys, so this checks their values as well as the names. With 83
    // distinct keys and 83 rows, each row finding its key below means that no constant points at a
    // number without a row.
    const std::map<int, std::string> names{
        {N::DINORK, "Dinork"},       {N::ZASKESO, "Zaskeso"},   {N::STEDELA, "Stedela"},   {N::TIMPUV, "Timpuv"},
        {N::VIRNELIS, "Virnelis"},   {N::WENKAK, "Wenkak"},     {N::KIRZEMO, "Kirzemo"},   {N::SKIGEDIR, "Skigedir"},
        {N::KARURK, "Karurk"},       {N::FLEMARN, "Flemarn"},   {N::GRALAX, "Gralax"},     {N::MEMPANIX, "Mempanix"},
        {N::BOGESH, "Bogesh"},       {N::FREKAMOK, "Frekamok"}, {N::KROGOLAR, "Krogolar"}, {N::DOMBISH, "Dombish"},
        {N::KRELVAK, "Krelvak"},     {N::BLAVISK, "Blavisk"},   {N::PLASPIS, "Plaspis"},   {N::GRISKOK, "Griskok"},
        {N::DRALVIL, "Dralvil"},     {N::DRELDAL, "Dreldal"},   {N::WOSALIX, "Wosalix"},   {N::GOBRENZ, "Gobrenz"},
        {N::STERKUN, "Sterkun"},     {N::SKOSOND, "Skosond"},   {N::KORMIRK, "Kormirk"},   {N::GINVIVA, "Ginviva"},
        {N::THOLMEK_F, "Tholmek"},   {N::SLANUX, "Slanux"},     {N::BAVALUL, "Bavalul"},   {N::THOLMEK_M, "Tholmek"},
        {N::GOLVAR, "Golvar"},       {N::PLURMIR, "Plurmir"},   {N::GLAMBUTH, "Glambuth"}, {N::LARMURO, "Larmuro"},
        {N::THAZIZAX, "Thazizax"},   {N::ZILDAS, "Zildas"},     {N::VOLDONEV, "Voldonev"}, {N::ZIGARK, "Zigark"},
        {N::TIRILOK, "Tirilok"},     {N::SHONTAV, "Shontav"},   {N::PRASKIL, "Praskil"},   {N::KATIDAX, "Katidax"},
        {N::GREZUDOS, "Grezudos"},   {N::FLARVOSK, "Flarvosk"}, {N::DOLATH, "Dolath"},     {N::TREVELOZ, "Treveloz"},
        {N::RORIGAX, "Rorigax"},     {N::FOLZERK, "Folzerk"},   {N::KADOMEL, "Kadomel"},   {N::PLOSTAZ, "Plostaz"},
        {N::PASKOM, "Paskom"},       {N::MONEKURK, "Monekurk"}, {N::NOZOLESK, "Nozolesk"}, {N::KLELAMOS, "Klelamos"},
        {N::KRONOTI, "Kronoti"},     {N::ZIMEKUS, "Zimekus"},   {N::BLERTOSK, "Blertosk"}, {N::FLAVAST, "Flavast"},
        {N::MOKURESK, "Mokuresk"},   {N::BLOBIR, "Blobir"},     {N::SEMBETH, "Sembeth"},   {N::SKOMBOR, "Skombor"},
        {N::PRULORK, "Prulork"},     {N::DERZOV, "Derzov"},     {N::FOLMOND, "Folmond"},   {N::SOTEGOZ, "Sotegoz"},
        {N::SHORAZ, "Shoraz"},       {N::FLERTUS, "Flertus"},   {N::HIRVESK, "Hirvesk"},   {N::TROSTIZ, "Trostiz"},
        {N::SKANVOL, "Skanvol"},     {N::BUNDASUL, "Bundasul"}, {N::GREVONUN, "Grevonun"}, {N::FLEVAX, "Flevax"},
        {N::GESPOVOX, "Gespovox"},   {N::GEVAKA, "Gevaka"},     {N::LAZEVE, "Lazeve"},     {N::PUNEZOSK, "Punezosk"},
        {N::MORZAGI, "Morzagi"},     {N::BLEGIX, "Blegix"},     {N::ZOLVIDIN, "Zolvidin"},
    };
    ASSERT_EQ(names.size(), 83u);  // a wrong constant would collide here
    for (const species_row& r : species_rows()) {
        auto it = names.find(r.num);
        ASSERT_NE(it, names.end()) << r.num;
        EXPECT_EQ(r.name, it->second) << r.num;
    }
    EXPECT_EQ(N::ZOLVIDIN, 382);
    EXPECT_EQ(N::BLEGIX, 151);
}

TEST(SpeciesTable, TypesByCombination) {
    struct Combo {
        std::vector<int> types;
        std::vector<int> species;
    };
    // The order within each pair is the table's order of first and second type, and the comparison
    // depends on it.
    const std::vector<Combo> combos{
        {{N::GRASS, N::POISON}, {1, 2, 3, 43, 44, 45, 69, 70, 71}},
        {{N::POISON}, {23, 24, 29, 30, 32, 33}},
        {{N::POISON, N::FLYING}, {41, 42}},
        {{N::POISON, N::GROUND}, {31, 34}},
        {{N::WATER}, {7, 8, 9, 60, 61, 90, 116, 118, 120, 129, 382}},
        {{N::WATER, N::POISON}, {72, 73}},
        {{N::WATER, N::FLYING}, {130}},
        {{N::WATER, N::FIGHT}, {62}},
        {{N::WATER, N::PHYSIC}, {121}},
        {{N::FIRE}, {4, 5, 37, 38, 58, 59, 77}},
        {{N::FIRE, N::FLYING}, {6}},
        {{N::NORMAL}, {19, 20, 35, 36, 39, 40, 52, 53}},
        {{N::NORMAL, N::FLYING}, {16, 17, 18, 21, 22, 83}},
        {{N::BUG}, {10, 11}},
        {{N::BUG, N::GRASS}, {46, 47}},
        {{N::BUG, N::POISON}, {13, 14, 15}},
        {{N::BUG, N::FLYING}, {12}},
        {{N::ROCK, N::GROUND}, {74, 75, 76, 95}},
        {{N::ELECTRIC}, {25, 26, 100}},
        {{N::ELECTRIC, N::STEEL}, {81}},
        {{N::ICE, N::PHYSIC}, {124}},
        {{N::FIGHT}, {56, 57, 66}},
        {{N::GROUND}, {27, 28}},
        {{N::PHYSIC}, {63, 64, 65, 151}},
    };
    // Guards the typed list itself: a number entered under two combinations fails at once, and the
    // final count of 83 shows that none was forgotten. Since each number must also have a row, the
    // list then covers the whole table.
    std::set<int> seen;
    for (const Combo& c : combos) {
        for (int n : c.species) {
            EXPECT_TRUE(seen.insert(n).second) << n << " listed twice";
            const species_row* r = find_species_row(n);
            ASSERT_NE(r, nullptr) << n;
            EXPECT_EQ(types_of(*r), c.types) << n;
        }
    }
    EXPECT_EQ(seen.size(), 83u);
}

TEST(SpeciesTable, GivenRowsAreExact) {
    struct Row {
        int num, reward, bexp, hp, atk, def, spa, spd, speed;
    };
    // Columns follow the struct: number, reward, base experience, then hit points, attack,
    // defence, special attack, special defence and speed. A value put in the wrong place would be
    // checked against the wrong field, as all of them are plain ints.
    const Row given[] = {
        {1, 5, 64, 45, 49, 49, 65, 65, 45},          {6, 30, 240, 78, 84, 78, 109, 85, 100},
        {29, 6, 59, 55, 47, 52, 40, 40, 41},         {32, 6, 60, 46, 57, 40, 40, 40, 50},
        {36, 20, 126, 95, 70, 73, 85, 960, 60},      {40, 20, 109, 140, 70, 45, 75, 50, 45},
        {63, 20, 75, 25, 20, 15, 105, 55, 90},       {65, 65, 186, 55, 50, 45, 135, 85, 120},
        {74, 5, 73, 40, 80, 100, 30, 30, 20},        {95, 10, 108, 35, 45, 160, 30, 45, 70},
        {129, 1, 20, 20, 10, 55, 15, 20, 80},        {130, 40, 214, 95, 125, 79, 60, 100, 81},
        {151, 5000, 64, 100, 100, 100, 100, 100, 100}, {382, 100, 218, 100, 100, 90, 150, 140, 90},
    };
    for (const Row& g : given) {
        const species_row* r = find_species_row(g.num);
        ASSERT_NE(r, nullptr) << g.num;
        EXPECT_EQ(r->reward, g.reward) << g.num;
        EXPECT_EQ(r->base_Experience, g.bexp) << g.num;
        EXPECT_EQ(r->base_HP, g.hp) << g.num;
        EXPECT_EQ(r->base_Attack, g.atk) << g.num;
        EXPECT_EQ(r->base_Defense, g.def) << g.num;
        EXPECT_EQ(r->base_Special_Attack, g.spa) << g.num;
        EXPECT_EQ(r->base_Special_Defense, g.spd) << g.num;
        EXPECT_EQ(r->speed, g.speed) << g.num;
    }
    // Just the speed of this row is given. It ties with row 74 at 20, which is why the least speed
    // has two holders in the test of the extremes.
    EXPECT_EQ(find_species_row(N::VOLDONEV)->speed, 20);
}

TEST(SpeciesTable, EveryRowWithinTheBoundsAndTheExtremesKept) {
    for (const species_row& r : species_rows()) {
        SCOPED_TRACE(r.num);
        EXPECT_GE(r.reward, 1);
        // Rows 151 and 382 may go up to 5000, with 5000 and 100 as their given rewards. The other
        // rows stop at 65, the reward of row 65.
        EXPECT_LE(r.reward, (r.num == 151 || r.num == 382) ? 5000 : 65);
        EXPECT_TRUE(r.base_Experience >= 20 && r.base_Experience <= 240) << r.base_Experience;
        EXPECT_TRUE(r.base_HP >= 20 && r.base_HP <= 140) << r.base_HP;
        EXPECT_TRUE(r.base_Attack >= 10 && r.base_Attack <= 125) << r.base_Attack;
        EXPECT_TRUE(r.base_Defense >= 15 && r.base_Defense <= 160) << r.base_Defense;
        EXPECT_TRUE(r.base_Special_Attack >= 15 && r.base_Special_Attack <= 150) << r.base_Special_Attack;
        // This row's special defence is 960 in the given rows, far above the limit of 140 for the
        // others, so it is left out here. Its exact value and its place as the largest are checked
        // elsewhere.
        if (r.num != N::LARMURO) {
            EXPECT_TRUE(r.base_Special_Defense >= 20 && r.base_Special_Defense <= 140) << r.base_Special_Defense;
        }
        EXPECT_TRUE(r.speed >= 20 && r.speed <= 120) << r.speed;
        EXPECT_NE(r.type1, 0);
        for (int t : types_of(r)) {
            EXPECT_TRUE(t >= 1 && t <= 17) << t;
            // The type numbers run from 1 to 17, but no species in this table has one of these
            // three, either as first or as second type.
            EXPECT_TRUE(t != N::GHOST && t != N::DRAGON && t != N::DARK) << t;
        }
    }

    // Each extreme the table is known by belongs to its own row; authored rows stay strictly inside.
    struct Extreme {
        const char* column;
        // A plain function pointer is enough because the lambdas below capture nothing; one with a
        // capture would not convert to it.
        int (*get)(const species_row&);
        bool largest;
        // Holds each row that reaches the extreme, not just one. A row that merely ties with the
        // expected holder therefore fails the test, which keeps the others strictly inside.
        std::set<int> holders;
    };
    const Extreme extremes[] = {
        {"reward", [](const species_row& r) { return r.reward; }, false, {129}},
        {"reward", [](const species_row& r) { return r.reward; }, true, {151}},
        {"base experience", [](const species_row& r) { return r.base_Experience; }, false, {129}},
        {"base experience", [](const species_row& r) { return r.base_Experience; }, true, {6}},
        {"hit points", [](const species_row& r) { return r.base_HP; }, false, {129}},
        {"hit points", [](const species_row& r) { return r.base_HP; }, true, {40}},
        {"attack", [](const species_row& r) { return r.base_Attack; }, false, {129}},
        {"attack", [](const species_row& r) { return r.base_Attack; }, true, {130}},
        {"defence", [](const species_row& r) { return r.base_Defense; }, false, {63}},
        {"defence", [](const species_row& r) { return r.base_Defense; }, true, {95}},
        {"special attack", [](const species_row& r) { return r.base_Special_Attack; }, false, {129}},
        {"special attack", [](const species_row& r) { return r.base_Special_Attack; }, true, {382}},
        {"special defence", [](const species_row& r) { return r.base_Special_Defense; }, true, {36}},
        {"speed", [](const species_row& r) { return r.speed; }, false, {39, 74}},
        {"speed", [](const species_row& r) { return r.speed; }, true, {65}},
    };
    for (const Extreme& e : extremes) {
        // Taken once so that begin() and end() belong to the same object, and so that best stays
        // valid while the holders are collected below.
        const auto rows = species_rows();
        const auto best = e.largest ? std::max_element(rows.begin(), rows.end(),
                                                       [&](const auto& a, const auto& b) { return e.get(a) < e.get(b); })
                                    : std::min_element(rows.begin(), rows.end(),
                                                       [&](const auto& a, const auto& b) { return e.get(a) < e.get(b); });
        // The search returns one row even when several tie, so a second pass gathers all rows with
        // the same value. For the least speed, 20, that gives both 39 and 74.
        std::set<int> holders;
        for (const species_row& r : rows)
            if (e.get(r) == e.get(*best)) holders.insert(r.num);
        EXPECT_EQ(holders, e.holders) << (e.largest ? "largest " : "least ") << e.column;
    }
}

TEST(SpeciesTable, LaterFormsAreStronger) {
    std::vector<int> from;
    // Every step the evolution-level table names ...
    for (const species_row& r : species_rows())
        if (finder_Evolve_Level::get_Evolve_Level(r.num) <= 100) from.push_back(r.num);
    // Counts the steps found through the level table before the others are added by hand. A level
    // that is lost or added there stops the test here, where otherwise a step would silently go
    // unchecked or a wrong one be compared.
    ASSERT_EQ(from.size(), 28u);
    // ... and the steps taken by stone or trade within the table.
    for (int n : {25, 30, 33, 35, 37, 39, 44, 58, 61, 64, 70, 72, 75, 120}) from.push_back(n);
    // The next form is taken to be the next number, which holds for the steps collected here, for
    // example 25 to 26 or 120 to 121. A form with another number would need a pair of its own. All
    // three comparisons are strict, so equal values fail too.
    for (int n : from) {
        const species_row* a = find_species_row(n);
        const species_row* b = find_species_row(n + 1);
        ASSERT_NE(a, nullptr) << n;
        ASSERT_NE(b, nullptr) << n + 1;
        EXPECT_LT(stat_total(*a), stat_total(*b)) << n << " -> " << n + 1;
        EXPECT_LT(a->base_Experience, b->base_Experience) << n << " -> " << n + 1;
        EXPECT_LT(a->reward, b->reward) << n << " -> " << n + 1;
    }
}

// A record whose species fields hold values no row has, to see whether a fill touched them.
profile_zorv marked_record(int num) {
    profile_zorv r;
    r.num = num;
    r.name = "marker";
    // The bounds on the rows start at 1 for rewards and at 10 or more for the other numbers, and
    // types end at 17, so neither -7 nor 99 can come from a fill.
    r.reward = -7;
    r.base_Experience = -7;
    r.base_HP = -7;
    r.base_Attack = -7;
    r.base_Defense = -7;
    r.base_Special_Attack = -7;
    r.base_Special_Defense = -7;
    r.speed = -7;
    r.types = {99};
    return r;
}

TEST(GetNameAndCost, NumberWithoutRowChangesNothing) {
    // Covers zero, a negative number, gaps inside the table (48, 49, 67, 131) and the first number
    // after its end, 383.
    for (int num : {0, 48, 49, 67, 131, 383, -1}) {
        profile_zorv r = marked_record(num);
        N::getNameAndCost(r);
        // Both forms of the call run on the same record before the checks, so a write by either
        // one would show.
        N::getNameAndCost(r, true);
        EXPECT_EQ(r.num, num);
        EXPECT_EQ(r.name, "marker") << num;
        EXPECT_EQ(r.reward, -7) << num;
        EXPECT_EQ(r.base_Experience, -7) << num;
        EXPECT_EQ(r.base_HP, -7) << num;
        EXPECT_EQ(r.base_Special_Defense, -7) << num;
        EXPECT_EQ(r.speed, -7) << num;
        EXPECT_EQ(r.types, std::vector<int>{99}) << num;
    }
    // A record with nothing set must come through the call as it was made: no name, no types and 0
    // base hit points.
    profile_zorv fresh;
    N::getNameAndCost(fresh);
    EXPECT_TRUE(fresh.name.empty());
    EXPECT_TRUE(fresh.types.empty());
    EXPECT_EQ(fresh.base_HP, 0);
}

TEST(GetNameAndCost, WritesEverySpeciesColumnAndNothingElse) {
    profile_zorv r = marked_record(N::SKANVOL);
    // These fields belong to the single creature and not to its species. They get their values
    // before the fill, so that a fill which reset the whole record would be noticed.
    r.level = 12;
    r.experience = 40;
    r.move1 = 3;
    r.numMoves = 1;
    r.moveSelected = 1;
    r.mod_Defense = 0.5;
    r.crit_Chance = 20;
    r.runAway = false;
    N::getNameAndCost(r);
    EXPECT_EQ(r.name, "Skanvol");
    EXPECT_EQ(r.reward, 10);
    EXPECT_EQ(r.base_Experience, 108);
    EXPECT_EQ(r.base_HP, 35);
    EXPECT_EQ(r.base_Attack, 45);
    EXPECT_EQ(r.base_Defense, 160);
    EXPECT_EQ(r.base_Special_Attack, 30);
    EXPECT_EQ(r.base_Special_Defense, 45);
    EXPECT_EQ(r.speed, 70);
    EXPECT_EQ(r.types, (std::vector<int>{N::ROCK, N::GROUND}));
    EXPECT_EQ(r.num, N::SKANVOL);
    EXPECT_EQ(r.level, 12);
    EXPECT_EQ(r.experience, 40);
    EXPECT_EQ(r.move1, 3);
    // Exact comparison works because 0.5 has an exact binary form.
    EXPECT_EQ(r.mod_Defense, 0.5);
    EXPECT_EQ(r.crit_Chance, 20);
    EXPECT_FALSE(r.runAway);
}

TEST(GetNameAndCost, TransformKeyOnlyWithTheFlagAndTheStateBoth) {
    struct Case {
        bool transformed;
        bool useTransform;
        const char* name;
        int attack;
        int speed;
    };
    // Rows 1 and 130 as the table gives them.
    const Case cases[] = {
        {true, true, "Morzagi", 125, 81},  // the copied form's row, written into the record's own fields
        {true, false, "Dinork", 49, 45},   // the end of a transformation restores the own species
        {false, true, "Dinork", 49, 45},   // no transformation running: the flag alone does nothing
        {false, false, "Dinork", 49, 45},
    };
    // In each case the record starts with marker values, so the expected name and stats can come
    // only from this one call and not from the case before.
    for (const Case& c : cases) {
        profile_zorv r = marked_record(N::DINORK);
        r.transformed = c.transformed;
        r.tnum = N::MORZAGI;
        N::getNameAndCost(r, c.useTransform);
        EXPECT_EQ(r.name, c.name);
        EXPECT_EQ(r.base_Attack, c.attack);
        EXPECT_EQ(r.speed, c.speed);
        // The copied form decides which row is read but never replaces the record's own number.
        // That is what lets a later call without the flag bring the own species back; overwriting
        // num would lose it.
        EXPECT_EQ(r.num, N::DINORK);
        EXPECT_EQ(r.tnum, N::MORZAGI);
    }
}

TEST(GetNameAndCost, RefillUndoesChangesAndGivesANewTypeList) {
    profile_zorv r;
    r.num = N::MORZAGI;
    N::getNameAndCost(r);
    // A wave script's enemy tweaks and a marker's type copy ...
    r.reward = 400;
    r.speed = 5;
    r.base_Experience = 1;
    // Changes an entry in place as well as adding one, so that a list shared with the table would
    // carry the damage into the next fill.
    r.types[0] = N::GRASS;
    r.types.push_back(N::ICE);
    // ... are all gone after the next fill (a catch or a reload).
    N::getNameAndCost(r);
    EXPECT_EQ(r.reward, 40);
    EXPECT_EQ(r.speed, 81);
    EXPECT_EQ(r.base_Experience, 214);
    // Exactly two types again, so the fill replaces the list. Appending to it would leave five
    // entries here.
    EXPECT_EQ(r.types, (std::vector<int>{N::WATER, N::FLYING}));

    profile_zorv other;
    other.num = N::MORZAGI;
    N::getNameAndCost(other);
    other.types.push_back(N::FIRE);  // one record's list is never another's
    EXPECT_EQ(r.types.size(), 2u);
}

// Rows 29 and 32 have the same name but different stats, 55 and 46 base hit points for example, so
// a species has to be looked up by number and never by name.
TEST(GetNameAndCost, TheTwoTholmeksShareANameOnly) {
    profile_zorv f, m;
    f.num = N::THOLMEK_F;
    m.num = N::THOLMEK_M;
    N::getNameAndCost(f);
    N::getNameAndCost(m);
    EXPECT_EQ(f.name, "Tholmek");
    EXPECT_EQ(m.name, "Tholmek");
    EXPECT_EQ(f.base_HP, 55);
    EXPECT_EQ(m.base_HP, 46);
    EXPECT_NE(f.base_Attack, m.base_Attack);
}

TEST(CalculateHp, TruncatesTheRealPart) {
    struct Case {
        int num;
        int level;
        int hp;
    };
    // The values fit 2 * base * level / 100, cut to a whole number, plus 10 plus level. For row 1
    // at level 5 that is 2 * 45 * 5 / 100 = 4.5, cut to 4, and 4 + 10 + 5 = 19. Rounding would
    // give 20, and an integer division before multiplying by the level would give 15. At level 0
    // just the fixed 10 remains.
    const Case cases[] = {
        {N::PUNEZOSK, 1, 11},    // 0.4 truncates to 0
        {N::ZIGARK, 40, 162},    // 112 + 10 + 40
        {N::DINORK, 5, 19},      // 4.5 truncates to 4
        {N::DINORK, 1, 11},      // 0.9 truncates to 0
        {N::LARMURO, 40, 126},   // 76 + 10 + 40
        {N::BLEGIX, 50, 160},    // exact: 100 + 10 + 50
        {N::DINORK, 0, 10},
    };
    for (const Case& c : cases) {
        profile_zorv r;
        r.num = c.num;
        // The fill has to come before the calculation, because it supplies the base hit points
        // that the formula reads.
        N::getNameAndCost(r);
        r.level = c.level;
        EXPECT_EQ(N::calculate_HP(r), c.hp) << c.num << " at level " << c.level;
    }
}

TEST(CalculateHp, UsesTheRecordsCurrentBaseHp) {
    profile_zorv r;
    r.num = N::DINORK;
    N::getNameAndCost(r);
    r.level = 10;
    // With the table's 45 the result would be 9 + 10 + 10 = 29, so the expected 40 shows that the
    // record's field is read and not the row.
    r.base_HP = 100;  // a transformation or a wave script's change
    EXPECT_EQ(N::calculate_HP(r), 20 + 10 + 10);
}

}  // namespace
