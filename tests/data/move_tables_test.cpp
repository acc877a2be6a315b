// The sizes, bounds and relations the three move tables are built to. An edit to a table that
// breaks one of them fails here. Sizes, bounds, relations and the rows given in full are typed from
// the game's tables and checked against them; the other rows are the implementer's within them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "data/finder_Move_Level.h"
#include "moves/finder_Attacks.h"

namespace {

using A = finder_Attacks;
using F = finder_Move_Level;
using Row = std::pair<int, int>;  // (level, move)

// Keep this ascending: it is compared as a whole with the keys of std::map, which come out sorted.
// The learnset and the relearn table must both have exactly these 70 species.
const std::vector<int> LEARNING_SPECIES = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10,  11,  12,  13,  14,
                                           15, 16, 17, 18, 19, 20, 21, 22, 23, 24,  25,  26,  27,  28,
                                           29, 30, 31, 32, 33, 34, 35, 36, 37, 38,  39,  40,  41,  42,
                                           43, 44, 45, 46, 47, 52, 53, 56, 57, 58,  59,  60,  61,  62,
                                           64, 65, 69, 70, 71, 74, 75, 76, 83, 95,  124, 129, 130, 151};
// Species 63 is listed here because it has no level rows, yet it does have a teach list, so the
// teach test adds it back to the species it expects.
const std::vector<int> SPECIES_WITHOUT_ROWS = {63, 66, 72, 73, 77, 81, 90, 100, 116, 118, 120, 121, 382};

// Evolution families, earliest form first: each form evolves into the next number, by level or by stone.
const std::vector<std::vector<int>> FAMILIES = {
    {1, 2, 3},    {4, 5, 6},    {7, 8, 9},    {10, 11, 12}, {13, 14, 15}, {16, 17, 18}, {19, 20},
    {21, 22},     {23, 24},     {25, 26},     {27, 28},     {29, 30, 31}, {32, 33, 34}, {35, 36},
    {37, 38},     {39, 40},     {41, 42},     {43, 44, 45}, {46, 47},     {52, 53},     {56, 57},
    {58, 59},     {60, 61, 62}, {63, 64, 65}, {69, 70, 71}, {74, 75, 76}, {129, 130},
};

// A species outside FAMILIES comes back as a family of one, so a search through the family still
// looks at the species itself.
std::vector<int> family_Of(int num) {
    for (const auto& family : FAMILIES) {
        if (std::find(family.begin(), family.end(), num) != family.end()) return family;
    }
    return {num};
}

// Holds the three tables copied into maps by species number, so the tests can look up, count and
// compare without depending on the order of entries. Row order within a species is kept, because
// the tests of rows given in full compare it.
struct tables {
    std::map<int, std::vector<Row>> learnset;
    std::map<int, std::vector<int>> start;
    std::map<int, std::vector<Row>> level;
    std::map<int, std::vector<int>> teach;
    std::set<int> emptied;

    // Rows are appended while start and teach lists are assigned, so two entries for one species
    // would merge their rows but keep only the last list.
    tables() {
        for (const auto& e : F::learnset_Table()) {
            auto& rows = learnset[e.num];
            for (const auto& r : e.rows) rows.emplace_back(r.level, r.move);
        }
        for (const auto& e : F::relearn_Table()) {
            start[e.num].assign(e.start.begin(), e.start.end());
            auto& rows = level[e.num];
            for (const auto& r : e.rows) rows.emplace_back(r.level, r.move);
        }
        for (const auto& e : F::teach_Table()) {
            // Emptied entries go into a set of their own and leave no empty list in teach. The
            // shortest list there can then be checked as 8 rather than 0.
            if (e.emptied) {
                emptied.insert(e.num);
            } else {
                teach[e.num].assign(e.moves.begin(), e.moves.end());
            }
        }
    }

    // Matches the level and the move together, so a move learned at another level does not count.
    // A species without a learnset, such as 63 in its family, answers false.
    bool learns(int num, Row row) const {
        auto it = learnset.find(num);
        return it != learnset.end() && std::find(it->second.begin(), it->second.end(), row) != it->second.end();
    }
    // Ignores the level. Used beside learns, it separates a move that is offered at a different
    // level from one the species does not learn at all.
    bool learns_Move(int num, int move) const {
        auto it = learnset.find(num);
        if (it == learnset.end()) return false;
        return std::any_of(it->second.begin(), it->second.end(), [&](const Row& r) { return r.second == move; });
    }
    // at() throws for a species without a relearn entry, so this, offers_By_Level and list_Size
    // may be asked only about numbers in LEARNING_SPECIES.
    bool starts_With(int num, int move) const {
        const auto& s = start.at(num);
        return std::find(s.begin(), s.end(), move) != s.end();
    }
    bool offers_By_Level(int num, int move) const {
        const auto& rows = level.at(num);
        return std::any_of(rows.begin(), rows.end(), [&](const Row& r) { return r.second == move; });
    }
    // Size of the relearn list at a level.
    int list_Size(int num, int at) const {
        // Start moves count at every level, and a row counts from its own level on. Species 1 has
        // one start move and rows at 3 and 7 first, so its list has 2 moves at level 3 and 3 at
        // level 7.
        int n = static_cast<int>(start.at(num).size());
        for (const Row& r : level.at(num)) n += r.first <= at ? 1 : 0;
        return n;
    }
};

// Built at the first call and shared by the tests from then on. It is const, so no test can change
// what a later one sees.
const tables& data() {
    static const tables t;
    return t;
}

std::vector<int> keys_Of(const auto& map) {
    std::vector<int> keys;
    for (const auto& [num, _] : map) keys.push_back(num);
    return keys;
}

// Takes its argument by value, so the caller's rows keep their order. Pairs sort by level first
// and then by move.
std::vector<Row> sorted(std::vector<Row> rows) {
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Rows with a level from 41 to 61: how many, and in how many species.
std::pair<int, int> rows_Above_Cap(const std::map<int, std::vector<Row>>& table) {
    int rows = 0;
    std::set<int> species;
    for (const auto& [num, list] : table) {
        for (const Row& r : list) {
            // The upper bound keeps out the single row at 90, which
            // expect_Levels_From_3_To_61_And_One_At_90 accounts for separately.
            if (r.first >= 41 && r.first <= 61) {
                ++rows;
                species.insert(num);
            }
        }
    }
    return {rows, static_cast<int>(species.size())};
}

// Rows outside 3 to 61 are collected and must be exactly the one of species 151 at 90. Only rows
// inside the range feed lowest and highest, so that row cannot hide a change of the upper bound.
// The starting values 1000 and 0 lie beyond the range and give way to the first row inside it.
void expect_Levels_From_3_To_61_And_One_At_90(const std::map<int, std::vector<Row>>& table) {
    std::vector<std::pair<int, Row>> outside;
    int lowest = 1000;
    int highest = 0;
    for (const auto& [num, list] : table) {
        for (const Row& r : list) {
            EXPECT_TRUE(r.second >= 1 && r.second <= A::TOTAL_MOVES) << num;
            if (r.first < 3 || r.first > 61) {
                outside.push_back({num, r});
            } else {
                lowest = std::min(lowest, r.first);
                highest = std::max(highest, r.first);
            }
        }
    }
    EXPECT_EQ(outside, (std::vector<std::pair<int, Row>>{{151, {90, A::BETIRN}}}));
    EXPECT_EQ(lowest, 3);
    EXPECT_EQ(highest, 61);
}

TEST(learnset_table, sizes_and_bounds) {
    const tables& t = data();
    EXPECT_EQ(keys_Of(t.learnset), LEARNING_SPECIES);
    int total = 0;
    int fewest = 100;
    int most = 0;
    for (const auto& [num, rows] : t.learnset) {
        total += static_cast<int>(rows.size());
        fewest = std::min(fewest, static_cast<int>(rows.size()));
        most = std::max(most, static_cast<int>(rows.size()));
        std::set<int> levels;
        // Two rows at one level leave the set smaller than the list. The lookup answers one move
        // for a level, so the second of two such rows could never be learned.
        for (const Row& r : rows) levels.insert(r.first);
        EXPECT_EQ(levels.size(), rows.size()) << "species " << num << " learns two moves at one level";
    }
    EXPECT_EQ(total, 569);
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 13);
    expect_Levels_From_3_To_61_And_One_At_90(t.learnset);
    // 85 rows spread over 48 species. Moving a row across level 40 changes the first number, and
    // may change the second even when the total of 569 stays the same.
    EXPECT_EQ(rows_Above_Cap(t.learnset), std::make_pair(85, 48));
    EXPECT_EQ(t.learnset.at(27).front(), Row(3, A::PLULEST));
    for (int num : SPECIES_WITHOUT_ROWS) {
        EXPECT_EQ(t.learnset.count(num), 0u) << num;
        EXPECT_EQ(t.level.count(num), 0u) << num;
    }
}

struct given_Learnset {
    int num;
    std::vector<Row> rows;
};

// The vectors are compared in order, so swapping two rows of a listed species fails even when
// levels and moves are unchanged.
TEST(learnset_table, rows_given_in_full) {
    const std::vector<given_Learnset> given = {
        {1, {{7, A::BESKIVUN}, {9, A::FRIVES}, {13, A::KRABOM}, {14, A::GLITUL}, {15, A::SPUTIZOV},
             {19, A::BUSKASAZ}, {21, A::RUNVABOX}, {25, A::GROWTH}, {27, A::SHOMBAL}, {31, A::TELDIRIS},
             {33, A::SYNTHESIS}, {37, A::VESPAKUR}}},
        {2, {{20, A::BUSKASAZ}, {23, A::RUNVABOX}, {28, A::GROWTH}, {31, A::SHOMBAL}, {36, A::TELDIRIS},
             {39, A::SYNTHESIS}}},
        {3, {{32, A::MIRZES}, {39, A::TELDIRIS}, {45, A::SYNTHESIS}}},
        {7, {{7, A::BUBBLE}, {10, A::WITHDRAW}, {13, A::SPIBAS}, {16, A::BITE}, {19, A::TISOLK},
             {22, A::PROTECT}, {25, A::RELTAK}, {28, A::LELKUR}, {31, A::DINKARN}, {34, A::NASKIZUV},
             {37, A::KANVUX}, {40, A::SARKOR}}},
        {10, {{15, A::WANDIVEZ}}},
        {13, {{15, A::WANDIVEZ}}},
        {11, {{7, A::HARDEN}}},
        {14, {{7, A::HARDEN}}},
        {129, {{15, A::TACKLE}, {30, A::FLAIL}}},
        {151, {{10, A::GRORUMUX}, {20, A::METRONOME}, {30, A::PSYCHIC}, {40, A::BARRIER}, {90, A::BETIRN}}},
    };
    for (const given_Learnset& g : given) EXPECT_EQ(data().learnset.at(g.num), g.rows) << g.num;
}

TEST(relearn_table, sizes_and_bounds) {
    const tables& t = data();
    EXPECT_EQ(keys_Of(t.start), LEARNING_SPECIES);
    int starts = 0;
    int levels = 0;
    int fewest = 100;
    int most = 0;
    for (int num : LEARNING_SPECIES) {
        const auto& s = t.start.at(num);
        const auto& rows = t.level.at(num);
        starts += static_cast<int>(s.size());
        levels += static_cast<int>(rows.size());
        fewest = std::min(fewest, static_cast<int>(s.size()));
        most = std::max(most, static_cast<int>(s.size()));
        // Start moves and level moves go into one set, whose size must equal both lists together.
        // Species 1 has 1 start move and 13 rows, so 14 distinct moves; a move in both lists, or
        // twice in one, would leave 13.
        std::set<int> moves(s.begin(), s.end());
        for (const Row& r : rows) moves.insert(r.second);
        EXPECT_EQ(moves.size(), s.size() + rows.size()) << "species " << num << " offers a move twice";
    }
    EXPECT_EQ(starts, 192);
    EXPECT_EQ(levels, 613);
    EXPECT_EQ(fewest, 1);
    EXPECT_EQ(most, 7);
    expect_Levels_From_3_To_61_And_One_At_90(t.level);
    EXPECT_EQ(rows_Above_Cap(t.level), std::make_pair(88, 48));
}

// Asking at level 1000 passes every row, the one at 90 included, and so gives the full length of a
// list. Asking at 40 gives the longest list at the cap.
TEST(relearn_table, longest_lists) {
    const tables& t = data();
    std::vector<int> sixteen;
    std::vector<int> fifteen_at_cap;
    for (int num : LEARNING_SPECIES) {
        EXPECT_LE(t.list_Size(num, 1000), 16) << num;
        EXPECT_LE(t.list_Size(num, 40), 15) << num;
        if (t.list_Size(num, 1000) == 16) sixteen.push_back(num);
        if (t.list_Size(num, 40) == 15) fifteen_at_cap.push_back(num);
    }
    EXPECT_EQ(sixteen, (std::vector<int>{24, 59}));
    EXPECT_EQ(fifteen_at_cap, std::vector<int>{24});
    // Each pair finds the level at which the sixteenth move appears: 44 for species 24 and 48 for
    // species 59. Moving either row fails here even if the full length stays 16.
    EXPECT_EQ(t.list_Size(24, 43), 15);
    EXPECT_EQ(t.list_Size(24, 44), 16);
    EXPECT_EQ(t.list_Size(59, 47), 15);
    EXPECT_EQ(t.list_Size(59, 48), 16);
}

struct given_Relearn {
    int num;
    std::vector<int> start;
    std::vector<Row> rows;
};

// Rows do not have to be in level order. Species 35 has its row for 40 before those for 34 and 37,
// and the comparison keeps that order, so sorting the table would fail here.
TEST(relearn_table, rows_given_in_full) {
    const std::vector<given_Relearn> given = {
        {1, {A::TACKLE},
         {{3, A::GROWL}, {7, A::BESKIVUN}, {9, A::FRIVES}, {13, A::KRABOM}, {14, A::GLITUL}, {15, A::SPUTIZOV},
          {19, A::BUSKASAZ}, {21, A::RUNVABOX}, {25, A::GROWTH}, {27, A::SHOMBAL}, {31, A::TELDIRIS},
          {33, A::SYNTHESIS}, {37, A::VESPAKUR}}},
        {3, {A::TACKLE, A::GROWL, A::BESKIVUN, A::FRIVES},
         {{13, A::KRABOM}, {14, A::GLITUL}, {15, A::SPUTIZOV}, {20, A::BUSKASAZ}, {23, A::RUNVABOX},
          {28, A::GROWTH}, {31, A::SHOMBAL}, {32, A::MIRZES}, {39, A::TELDIRIS}, {45, A::SYNTHESIS}}},
        {10, {A::TACKLE, A::DALDOX}, {{15, A::WANDIVEZ}}},
        {11, {A::HARDEN}, {}},
        {25, {A::GROWL, A::SHEDAVIN},
         {{5, A::BROMPOSH}, {8, A::MENVUZO}, {13, A::SELMIS}, {18, A::LERZOSK}, {21, A::GRARKUSK},
          {26, A::SLAM}, {29, A::THUNDERBOLT}, {34, A::FEINT}, {37, A::AGILITY}}},
        {35, {A::POUND, A::GROWL},
         {{4, A::ENCORE}, {7, A::SING}, {10, A::HEDELK}, {13, A::PLULEST}, {16, A::SERZAK}, {19, A::MINIMIZE},
          {22, A::ZIVIST}, {28, A::ZARZIREX}, {31, A::FRARKEKA}, {40, A::MOONLIGHT}, {34, A::METRONOME},
          {37, A::GRAVITY}}},
        {71, {A::STOCKPILE, A::SWALLOW, A::GLORTAN, A::FRIVES, A::GLITUL, A::RUNVABOX, A::BUSKASAZ},
         {{18, A::KRABOM}, {20, A::KLANDIL}, {26, A::ACID}, {27, A::PRALMIR}, {30, A::THELVOR},
          {38, A::NERZAVON}, {44, A::SLAM}}},
        {129, {A::SPLASH}, {{15, A::TACKLE}, {30, A::FLAIL}}},
        {151, {A::POUND, A::FLONTOK, A::TRANSFORM},
         {{10, A::GRORUMUX}, {20, A::METRONOME}, {30, A::PSYCHIC}, {40, A::BARRIER}, {90, A::BETIRN}}},
    };
    for (const given_Relearn& g : given) {
        EXPECT_EQ(data().start.at(g.num), g.start) << g.num;
        EXPECT_EQ(data().level.at(g.num), g.rows) << g.num;
    }
}

// Each learnset row has to be accounted for in the relearn table: its move is either a start move
// or offered by level. What fits neither goes into missing, which must hold just two rows, of
// species 31 and 95.
TEST(relearn_table, relation_to_the_learnset) {
    const tables& t = data();
    int same = 0;
    int same_Less_Start = 0;
    int start_Rows = 0;
    std::set<int> start_Species;
    std::vector<std::tuple<int, int, int>> missing;
    for (int num : LEARNING_SPECIES) {
        const auto& learned = t.learnset.at(num);
        std::vector<Row> less_Start;
        for (const Row& r : learned) {
            if (t.starts_With(num, r.second)) {
                ++start_Rows;
                start_Species.insert(num);
            } else {
                less_Start.push_back(r);
                // Only the move is looked for, so a move offered at another level than the
                // learnset's does not count as missing. The next test lists those cases.
                if (!t.offers_By_Level(num, r.second)) missing.emplace_back(num, r.first, r.second);
            }
        }
        // Both sides are sorted because relearn rows may stand out of level order, as those of
        // species 35 do, and only the content matters here.
        const auto rows = sorted(t.level.at(num));
        // A species counts as same when its level rows equal its learnset, as for 129. It counts
        // in the second group when they are equal once the start moves are taken out. Species 11
        // learns only HARDEN, which is its start move, so nothing is left on either side and it
        // falls in the second group. Species that fit neither are not counted.
        if (rows == sorted(learned)) ++same;
        else if (less_Start.size() < learned.size() && rows == sorted(less_Start)) ++same_Less_Start;
    }
    EXPECT_EQ(same, 26);
    EXPECT_EQ(same_Less_Start, 12);
    EXPECT_EQ(start_Rows, 35);
    EXPECT_EQ(start_Species.size(), 18u);
    EXPECT_EQ(missing, (std::vector<std::tuple<int, int, int>>{{31, 35, A::THADUK}, {95, 25, A::SANDSTORM}}));
    for (int move : {A::BROMPOSH, A::SELMIS, A::THUNDERBOLT}) EXPECT_TRUE(t.starts_With(26, move));
    // Species 26 learns these three moves at 8, 16 and 32 but has them among its start moves, so
    // the relearn table offers them at any level and has no level rows for them.
    std::vector<Row> skosond_Starts;
    for (const Row& r : t.learnset.at(26)) {
        if (t.starts_With(26, r.second)) skosond_Starts.push_back(r);
    }
    EXPECT_EQ(skosond_Starts, (std::vector<Row>{{8, A::BROMPOSH}, {16, A::SELMIS}, {32, A::THUNDERBOLT}}));
}

// Looks the other way from the test above, at relearn rows that have no equal level and move in
// the species' own learnset. Most come from an earlier form: species 3 offers KRABOM at 13, a row
// of species 1, and BUSKASAZ at 20, a row of species 2.
TEST(relearn_table, level_rows_outside_the_own_learnset) {
    const tables& t = data();
    using Offer = std::tuple<int, int, int>;  // species, level, move
    std::vector<Offer> from_Earlier_Form;
    std::vector<Offer> from_No_Learnset;
    std::vector<Offer> moved_Level;
    std::set<int> species;
    for (int num : LEARNING_SPECIES) {
        for (const Row& r : t.level.at(num)) {
            if (t.learns(num, r)) continue;
            species.insert(num);
            // This list is kept apart from the two below, so a row can be in it and in one of
            // them. Species 18 offers GURDIM at 39 but learns it at 38.
            if (t.learns_Move(num, r.second)) moved_Level.emplace_back(num, r.first, r.second);
            const auto family = family_Of(num);
            // A lower number in the same family is an earlier form, which holds only because
            // FAMILIES lists each family in ascending order of evolution.
            const bool earlier = std::any_of(family.begin(), family.end(),
                                             [&](int form) { return form < num && t.learns(form, r); });
            // Searches later forms as well. A row found only in a later form would enter neither
            // list and so be left out of the sum of 85.
            const bool anywhere = std::any_of(family.begin(), family.end(),
                                              [&](int form) { return t.learns(form, r); });
            if (earlier) from_Earlier_Form.emplace_back(num, r.first, r.second);
            if (!anywhere) from_No_Learnset.emplace_back(num, r.first, r.second);
        }
    }
    // The sum agrees with the totals of the other tests: 569 learnset rows less 35 for start
    // moves, 2 missing and 4 at another level leave 528 in common, and 613 level rows less 528 are
    // 85.
    EXPECT_EQ(from_Earlier_Form.size() + from_No_Learnset.size(), 85u);
    EXPECT_EQ(from_Earlier_Form.size(), 68u);
    EXPECT_EQ(species.size(), 30u);
    EXPECT_EQ(moved_Level, (std::vector<Offer>{{18, 39, A::GURDIM}, {25, 8, A::MENVUZO}, {26, 11, A::MENVUZO},
                                               {28, 28, A::GELKESAV}}));
    EXPECT_TRUE(t.learns(18, {38, A::GURDIM}));
    EXPECT_TRUE(t.learns(25, {10, A::MENVUZO}));
    EXPECT_TRUE(t.learns(26, {13, A::MENVUZO}));
    EXPECT_TRUE(t.learns(28, {27, A::GELKESAV}));
    const std::vector<Offer> named = {{1, 3, A::GROWL},   {7, 4, A::BROMPOSH}, {39, 41, A::ZIVIST},
                                      {40, 44, A::ZIVIST}, {60, 35, A::ZIVIST}, {61, 43, A::ZIVIST},
                                      {62, 46, A::ZIVIST}};
    for (const Offer& o : named) {
        EXPECT_NE(std::find(from_No_Learnset.begin(), from_No_Learnset.end(), o), from_No_Learnset.end())
            << std::get<0>(o) << " at " << std::get<1>(o);
    }
    // The four rows at another level must also be absent from the learnsets of the whole family,
    // so the different level is not one taken over from an earlier form.
    for (const Offer& o : moved_Level) {
        EXPECT_NE(std::find(from_No_Learnset.begin(), from_No_Learnset.end(), o), from_No_Learnset.end());
    }
}

// The order is part of the check, not only the 34 moves, because the next test measures the order
// of every teach list against this pool.
TEST(teach_table, pool) {
    const std::vector<int> expected = {
        A::PROTECT,   A::GRORUMUX, A::WHIRLWIND, A::THADUK,       A::SPUTIZOV,  A::SHOMBAL,  A::MALVIRN,
        A::SPIBAS,    A::FAMPEM,   A::BLARUN,    A::RAGE,         A::FROLKISK,  A::FREMBES,  A::THUNDERBOLT,
        A::PSYCHIC,   A::TELEPORT, A::GRARKUSK,  A::METRONOME,    A::VEDOMUM,   A::SWIFT,    A::MENVUZO,
        A::FLALZOS,   A::DONVOS,   A::FLAMETHROWER, A::SANDSTORM, A::SPOLMO,    A::EARTHQUAKE, A::STOLOR,
        A::REST,      A::FERDULI,  A::ROLLOUT,   A::ROAR,         A::RUNVABOX,  A::KANVUX};
    const auto pool = F::teach_Pool();
    EXPECT_EQ(std::vector<int>(pool.begin(), pool.end()), expected);
}

TEST(teach_table, entries_lists_and_pool_order) {
    const tables& t = data();
    const auto pool = F::teach_Pool();
    std::vector<int> with_Entry = LEARNING_SPECIES;
    with_Entry.push_back(63);
    std::sort(with_Entry.begin(), with_Entry.end());
    std::vector<int> entries = keys_Of(t.teach);
    // Numbers are appended, not merged, so a species with both a teach list and an emptied entry
    // appears twice and fails the comparison.
    entries.insert(entries.end(), t.emptied.begin(), t.emptied.end());
    std::sort(entries.begin(), entries.end());
    EXPECT_EQ(entries, with_Entry);
    // Counts the raw entries. The maps would fold a repeated species into one key, so only this
    // size shows the repetition.
    EXPECT_EQ(F::teach_Table().size(), 71u);
    EXPECT_EQ(t.emptied, (std::set<int>{10, 11, 13, 14, 129}));
    EXPECT_EQ(t.teach.size(), 66u);

    int total = 0;
    int shortest = 100;
    int longest = 0;
    std::map<int, int> lists_Holding;
    std::vector<int> out_Of_Order;
    for (const auto& [num, list] : t.teach) {
        total += static_cast<int>(list.size());
        shortest = std::min(shortest, static_cast<int>(list.size()));
        longest = std::max(longest, static_cast<int>(list.size()));
        std::set<int> distinct(list.begin(), list.end());
        EXPECT_EQ(distinct.size(), list.size()) << num;
        EXPECT_EQ(distinct.count(A::PROTECT), 0u) << num;
        // Rebuilds the list by walking the pool and keeping the moves it holds. With no move
        // repeated, a shorter result means a move from outside the pool, and an equal length in
        // another sequence means the list departs from pool order, as only those of 83 and 95 do.
        std::vector<int> in_Pool_Order;
        for (int move : pool) {
            if (distinct.count(move) != 0) in_Pool_Order.push_back(move);
        }
        EXPECT_EQ(in_Pool_Order.size(), list.size()) << num << " teaches a move outside the pool";
        if (in_Pool_Order != list) out_Of_Order.push_back(num);
        for (int move : distinct) ++lists_Holding[move];
    }
    EXPECT_EQ(total, 857);
    EXPECT_EQ(shortest, 8);
    EXPECT_EQ(longest, 33);
    EXPECT_EQ(out_Of_Order, (std::vector<int>{83, 95}));
    // There are 66 lists, so a count of 66 means that every species with a list can be taught the
    // move, and 65 that one list lacks it.
    for (int move : {A::SHOMBAL, A::RAGE, A::REST}) EXPECT_EQ(lists_Holding[move], 66) << move;
    for (int move : {A::SPUTIZOV, A::GRARKUSK}) EXPECT_EQ(lists_Holding[move], 65) << move;
    // Species 151 is taught the whole pool except its first move, PROTECT, which no list may hold.
    // That makes 33 of 34 moves, the longest list.
    EXPECT_EQ(t.teach.at(151), std::vector<int>(pool.begin() + 1, pool.end()));
    EXPECT_EQ(t.teach.at(63).size(), 14u);
    // These are SPECIES_WITHOUT_ROWS less 63. They must have no entry at all, not even an emptied
    // one.
    for (int num : {66, 72, 73, 77, 81, 90, 100, 116, 118, 120, 121, 382}) {
        EXPECT_EQ(t.teach.count(num) + t.emptied.count(num), 0u) << num;
    }
}

}  // namespace
