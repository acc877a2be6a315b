// The move ids and display names. The constants are typed in id order from the game's move list
// and checked against it one by one; the names come from the naming rule, not from the code's table.
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "moves/finder_Attacks.h"
#include "moves/move_names.h"

namespace {

// Checks the ids and display names of the moves against a list typed by hand. The M macro turns
// each constant into a move_Constant holding its value and its spelling. The id test demands that
// a constant's index in ALL_MOVES is its value less one. The name tests work out the expected name
// from the spelling through display_Name_Of, or compare a few names written out in full.
struct move_Constant {
    int value;
    std::string_view constant;
};

// The value and the text come from one token, so they cannot disagree. The macro is undefined
// after the list to keep so short a name out of later code.
#define M(name) move_Constant{finder_Attacks::name, #name}
// Every constant in id order, as the save files and the move-name clips number them.
const std::vector<move_Constant> ALL_MOVES = {
    M(TACKLE), M(THONKAN), M(BROMPOSH), M(SELMIS), M(GROWL), M(SCRATCH), M(DALDOX), M(TOSPEM),
    M(BESKIVUN), M(EMBER), M(BUBBLE), M(STIRIK), M(WANDIVEZ), M(HARDEN), M(GUST), M(FRIVES),
    M(SMOKESCREEN), M(WITHDRAW), M(BITE), M(CONFUSION), M(DROKOZ), M(SHEDAVIN), M(MENVUZO),
    M(KRABOM), M(PLULEST), M(GLITUL), M(SPUTIZOV), M(BUSKASAZ), M(FREMBES), M(RASTUVON), M(SPIBAS),
    M(TISOLK), M(PURSUIT), M(WUNDAS), M(GRIRNEL), M(WHIRLWIND), M(KLANDIL), M(SUPERSONIC),
    M(BERNURE), M(RAGE), M(LERZOSK), M(PECK), M(LEER), M(NELZASEZ), M(SLENVOK), M(TERVETH), M(SING),
    M(POUND), M(DISABLE), M(ROUND), M(ZOLAZUS), M(VEZOLEV), M(BLARUN), M(SORNEL), M(GELKESAV),
    M(TRANSFORM), M(FLONTOK), M(METRONOME), M(GRORUMUX), M(ENCORE), M(HEDELK), M(SERZAK),
    M(MINIMIZE), M(NENOSH), M(GINKOX), M(PEZUMUL), M(MAGNITUDE), M(ROLLOUT), M(SWIFT), M(WRAP),
    M(GLARE), M(SCREECH), M(ACID), M(ASTONISH), M(GURDIM), M(RUNVABOX), M(TWISTER), M(ZINTIZA),
    M(GRARKUSK), M(REVAMOSK), M(DELKOX), M(MIMPER), M(PROTECT), M(CRUNCH), M(ZERZOKIX), M(ZIVIST),
    M(SPORE), M(DAVERK), M(TRAZAV), M(BRERKITH), M(GROWTH), M(MEGERN), M(RELTAK), M(WONVELK),
    M(TRIGULUS), M(ASSURANCE), M(AGILITY), M(STOCKPILE), M(TERZAGO), M(PLOZIZ), M(ROAR), M(KREGELK),
    M(DILMEND), M(REVERSAL), M(BEKAMUTH), M(KLORELK), M(ABSORB), M(FROLKISK), M(BARVOND),
    M(HYPNOSIS), M(KANVUX), M(MALVIRN), M(FRARKEKA), M(THADUK), M(RECOVER), M(TELEPORT), M(PRARIN),
    M(DOSPAMEL), M(LICK), M(SHIMBIV), M(BESPARN), M(GRELZEND), M(GLIRIL), M(SWALLOW), M(SLAM),
    M(GLORTAN), M(SHOMBAL), M(BROLKASK), M(SAFEGUARD), M(SLASH), M(THELVOR), M(PRALMIR), M(LELKUR),
    M(FLORDOSK), M(RENVORK), M(GLOSTEL), M(VISKEX), M(ZARZIREX), M(VOMPUX), M(KAZEROK), M(SPLASH),
    M(THUNDERBOLT), M(REST), M(VEDOMUM), M(TAILWIND), M(REFLECT), M(FLAIL), M(PSYCHIC), M(TELDIRIS),
    M(DINKARN), M(SKERMO), M(ZOGOSH), M(MIRZES), M(FERDULI), M(BULLDOZE), M(DIRZER), M(SYNTHESIS),
    M(ROOST), M(WEMBEGIV), M(KONTEDEN), M(FLATTER), M(ACROBATICS), M(MOONLIGHT), M(SWAGGER),
    M(NASKIZUV), M(SKIMAS), M(ENDEAVOR), M(FEINT), M(PAYBACK), M(TELEKINESIS), M(THRASH),
    M(NERZAVON), M(VORNONIK), M(VORMUK), M(MOLZIRK), M(SPOBAS), M(TAUNT), M(FAMPEM), M(KLENIRI),
    M(FLALZOS), M(POLVIR), M(DONVOS), M(VESPAKUR), M(FLAMETHROWER), M(KUMBIL), M(SANDSTORM),
    M(GRAVITY), M(ZIDOSH), M(SPOLMO), M(ZISTESAR), M(BETIRN), M(SONKERE), M(SARKOR), M(EARTHQUAKE),
    M(AVALANCHE), M(DRONKEZ), M(BARRIER), M(BIND), M(STOLOR)
};
#undef M

// Keeps the first letter and lowers the rest, so TACKLE becomes Tackle. Working the name out here
// keeps the test from repeating a mistake in the table it checks.
std::string display_Name_Of(std::string_view constant) {
    std::string name(constant);
    for (std::size_t i = 1; i < name.size(); ++i) {
        // tolower is undefined for negative values other than EOF, and a plain char may be
        // negative, hence the cast to unsigned char first.
        name[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
    }
    return name;
}

// No object of the class can be made by default; its constants are reached through the class name.
static_assert(!std::is_default_constructible_v<finder_Attacks>);
static_assert(finder_Attacks::TOTAL_MOVES == 199);

TEST(move_ids, constants_run_from_1_to_199_in_catalogue_order) {
    // Stops here on a wrong length, since one missing entry would shift all later ones and bury
    // the cause in failures.
    ASSERT_EQ(ALL_MOVES.size(), static_cast<std::size_t>(finder_Attacks::TOTAL_MOVES));
    std::set<int> seen;
    for (std::size_t i = 0; i < ALL_MOVES.size(); ++i) {
        // Index 0 must hold 1 and index 4, GROWL, must hold 5. A constant out of place is named in
        // the failure.
        EXPECT_EQ(ALL_MOVES[i].value, static_cast<int>(i) + 1) << ALL_MOVES[i].constant;
        seen.insert(ALL_MOVES[i].value);
    }
    EXPECT_EQ(seen.size(), ALL_MOVES.size());
}

TEST(move_names, every_id_shows_its_constant_with_only_the_first_letter_upper_case) {
    for (const move_Constant& move : ALL_MOVES) {
        EXPECT_EQ(get_Move_Name(move.value), display_Name_Of(move.constant)) << move.constant;
    }
}

TEST(move_names, spot_checks_and_ids_that_are_no_move) {
    struct name_Case {
        int id;
        std::string_view name;
    };
    // The last four ids lie outside 1 to 199, on both sides and both near and far, where the
    // lookup must not reach into the table.
    const std::vector<name_Case> cases = {
        {finder_Attacks::TACKLE, "Tackle"},           {finder_Attacks::THADUK, "Thaduk"},
        {finder_Attacks::FEINT, "Feint"},             {finder_Attacks::METRONOME, "Metronome"},
        {finder_Attacks::SMOKESCREEN, "Smokescreen"}, {finder_Attacks::FLAMETHROWER, "Flamethrower"},
        {0, ""},                                      {-1, ""},
        {200, ""},                                    {1000, ""},
    };
    for (const name_Case& c : cases) EXPECT_EQ(get_Move_Name(c.id), c.name) << c.id;
    // Checked while compiling, so get_Move_Name has to stay usable in constant expressions; losing
    // that breaks the build, not a test run.
    static_assert(get_Move_Name(finder_Attacks::EMBER) == "Ember");
}

}  // namespace
