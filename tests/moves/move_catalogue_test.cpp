// The catalogue as the move tables give it: each id builds its own class with its name, base,
// way of use and cooldowns, for a tower, for an enemy and for no user; and every clip that a
// move table names is in the pack with the label its effect waits for.
// Rows typed from the game's move tables (ids, classes, names, bases, cooldowns, power, type and
// kind), checked row by row against them; none is read back from the code.
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "area_status_rows.h"
#include "moves/move_clips.h"
#include "moves_fixture.h"

namespace moves_test {
namespace {

// Checks the moves that finder_Attacks::get_Attack builds against a typed table, row by row. The
// tests walk kCatalogue, build the row's move for some user, and compare the object's class, name
// and flags as well as the two cooldowns that the build writes into that user. A separate test
// follows the clip uses of the move tables into the asset pack. The last one joins kCatalogue with
// the rows of area_status_rows.h and checks that the two tables together cover the ids from 1 to
// TOTAL_MOVES exactly once.
enum class base { plain, physical };

// One expected move. The first eight fields are filled in by all rows; the last three keep their
// defaults for moves that deal no damage, so a short row is a statement in itself: power stays -1
// and the damage checks are skipped.
struct catalogue_Row {
  // Key of the row, passed to get_Attack. It must be unique across this table and the area rows,
  // which the last test enforces.
  int id;
  // Compared as a whole with the demangled type name from class_Of, so it has to be spelled
  // exactly as the class is, with any namespace it lives in.
  std::string_view cls;
  std::string_view name;
  // Which base class the object must have, not how it deals damage: Rest and Vormuk are physical
  // here yet carry no power, and Gust is physical here while its own physical flag is false.
  base on;
  // Expected onSelf. The ids with true here must be the same as the selfMoves set in the last
  // test, so a change here needs the same change there.
  bool self;
  // Expected single_Target(). It is true in all rows of this table.
  bool single;
  // Full cooldown that building the move must write into its user's coolDown.
  int coolDown;
  // Value that the build must write into currentCoolDown, the wait before the first use. It may be
  // far below the full cooldown: Harden has 324 but starts at 18. Enemies get a random extra on
  // top of it.
  int initial;
  // A damaging move's numbers; -1: not a damaging move.
  int power = -1;
  // Type code from finder_Name_Cost, compared only where power is 0 or more; the default 0 is not
  // looked at for the other rows.
  int type = 0;
  // Expected is_Physical(), false for special moves. Like the type, it counts only where power is
  // 0 or more, so the default true says nothing about Harden or Rest.
  bool physical = true;
};

using T = finder_Name_Cost;

// Transcribed from the move tables; the area, lowering and status rows are in area_status_rows.h.
const std::vector<catalogue_Row> kCatalogue = {
    // self-raising, one stat
    {14, "attack_harden", "Harden", base::plain, true, true, 324, 18},
    {18, "attack_withdraw", "Withdraw", base::plain, true, true, 324, 18},
    {25, "attack_plulest", "Plulest", base::plain, true, true, 324, 18},
    {197, "attack_barrier", "Barrier", base::plain, true, true, 324, 18},
    {165, "attack_naskizuv", "Naskizuv", base::plain, true, true, 180, 18},
    {40, "attack_rage", "Rage", base::plain, true, true, 720, 18},
    {180, "attack_flalzos", "Flalzos", base::plain, true, true, 720, 18},
    {191, "attack_betirn", "Betirn", base::plain, true, true, 720, 18},
    {12, "attack_stirik", "Stirik", base::plain, true, true, 720, 18},
    {65, "attack_ginkox", "Ginkox", base::plain, true, true, 90, 18},
    {97, "attack_agility", "Agility", base::plain, true, true, 270, 18},
    {79, "attack_grarkusk", "Grarkusk", base::plain, true, true, 270, 18},
    {63, "attack_minimize", "Minimize", base::plain, true, true, 540, 18},
    // self-raising, several stats
    {91, "attack_growth", "Growth", base::plain, true, true, 720, 18},
    {138, "attack_zarzirex", "Zarzirex", base::plain, true, true, 180, 18},
    {152, "attack_zogosh", "Zogosh", base::plain, true, true, 180, 18},
    {98, "attack_stockpile", "Stockpile", base::plain, true, true, 72, 18},
    // healing
    {115, "attack_recover", "Recover", base::plain, true, true, 180, 180},
    {158, "attack_roost", "Roost", base::plain, true, true, 108, 108},
    {163, "attack_moonlight", "Moonlight", base::plain, true, true, 180, 180},
    {157, "attack_synthesis", "Synthesis", base::plain, true, true, 180, 180},
    {124, "attack_swallow", "Swallow", base::plain, true, true, 18, 18},
    {174, "attack_vormuk", "Vormuk", base::physical, true, true, 180, 180},
    {143, "attack_rest", "Rest", base::physical, true, true, 90, 90},
    // guard
    {62, "attack_serzak", "Serzak", base::plain, true, true, 540, 18},
    {177, "attack_taunt", "Taunt", base::plain, true, true, 540, 18},
    {166, "attack_skimas", "Skimas", base::plain, true, true, 540, 18},
    {83, "attack_protect", "Protect", base::plain, true, true, 270, 18},
    {129, "attack_safeguard", "Safeguard", base::plain, true, true, 180, 18},
    // side support
    {146, "attack_reflect", "Reflect", base::plain, true, true, 180, 18},
    {64, "attack_nenosh", "Nenosh", base::plain, true, true, 792, 18},
    {109, "attack_barvond", "Barvond", base::plain, true, true, 792, 18},
    {149, "attack_teldiris", "Teldiris", base::plain, true, true, 360, 18},
    {145, "attack_tailwind", "Tailwind", base::plain, true, true, 144, 18},
    {99, "attack_terzago", "Terzago", base::plain, true, true, 792, 18},
    {49, "attack_disable", "Disable", base::plain, false, true, 720, 18},
    // repositioning
    {118, "attack_dospamel", "Dospamel", base::plain, false, true, 180, 180},
    {116, "attack_teleport", "Teleport", base::plain, false, true, 180, 180},
    // damaging: power, type, physical or special
    {1, "attack_tackle", "Tackle", base::physical, false, true, 18, 18, 50, T::NORMAL, true},
    {4, "attack_selmis", "Selmis", base::physical, false, true, 18, 18, 60, T::NORMAL, true},
    {6, "attack_scratch", "Scratch", base::physical, false, true, 18, 18, 40, T::NORMAL, true},
    {13, "attack_wandivez", "Wandivez", base::physical, false, true, 18, 18, 60, T::BUG, true},
    {15, "attack_gust", "Gust", base::physical, false, true, 18, 18, 40, T::FLYING, false},
    {16, "attack_frives", "Frives", base::physical, false, true, 18, 18, 50, T::GRASS, true},
    {27, "attack_sputizov", "Sputizov", base::physical, false, true, 18, 18, 70, T::NORMAL, true},
    {32, "attack_tisolk", "Tisolk", base::physical, false, true, 18, 18, 45, T::NORMAL, true},
    {42, "attack_peck", "Peck", base::physical, false, true, 18, 18, 35, T::FLYING, true},
    {44, "attack_nelzasez", "Nelzasez", base::physical, false, true, 18, 18, 60, T::FLYING, true},
    {48, "attack_pound", "Pound", base::physical, false, true, 18, 18, 40, T::NORMAL, true},
    {50, "attack_round", "Round", base::physical, false, true, 18, 18, 60, T::NORMAL, false},
    {51, "attack_zolazus", "Zolazus", base::physical, false, true, 18, 18, 55, T::FIGHT, true},
    {54, "attack_sornel", "Sornel", base::physical, false, true, 18, 18, 40, T::BUG, true},
    {59, "attack_grorumux", "Grorumux", base::physical, false, true, 18, 18, 65, T::NORMAL, true},
    {66, "attack_pezumul", "Pezumul", base::physical, false, true, 18, 18, 55, T::ROCK, true},
    {69, "attack_swift", "Swift", base::physical, false, true, 18, 18, 60, T::NORMAL, false},
    {75, "attack_gurdim", "Gurdim", base::physical, false, true, 18, 18, 60, T::FLYING, true},
    {80, "attack_revamosk", "Revamosk", base::physical, false, true, 18, 18, 65, T::NORMAL, true},
    {90, "attack_brerkith", "Brerkith", base::physical, false, true, 18, 18, 50, T::ROCK, true},
    {107, "attack_absorb", "Absorb", base::physical, false, true, 18, 18, 40, T::GRASS, false},
    {108, "attack_frolkisk", "Frolkisk", base::physical, false, true, 18, 18, 55, T::GRASS, false},
    {125, "attack_slam", "Slam", base::physical, false, true, 18, 18, 65, T::NORMAL, true},
    {133, "attack_lelkur", "Lelkur", base::physical, false, true, 18, 18, 70, T::WATER, true},
    {136, "attack_glostel", "Glostel", base::physical, false, true, 18, 18, 80, T::NORMAL, true},
    {153, "attack_mirzes", "Mirzes", base::physical, false, true, 18, 18, 80, T::GRASS, false},
    {171, "attack_thrash", "Thrash", base::physical, false, true, 18, 18, 75, T::NORMAL, true},
    {176, "attack_spobas", "Spobas", base::physical, false, true, 18, 18, 75, T::DARK, true},
    {179, "attack_kleniri", "Kleniri", base::physical, false, true, 18, 18, 70, T::ROCK, false},
    {183, "attack_vespakur", "Vespakur", base::physical, false, true, 18, 18, 70, T::GRASS, true},
    {185, "attack_kumbil", "Kumbil", base::physical, false, true, 18, 18, 70, T::FLYING, true},
    {189, "attack_spolmo", "Spolmo", base::physical, false, true, 18, 18, 70, T::GRASS, false},
    {192, "attack_sonkere", "Sonkere", base::physical, false, true, 18, 18, 70, T::NORMAL, true},
    {28, "attack_buskasaz", "Buskasaz", base::physical, false, true, 18, 18, 55, T::GRASS, true},
    {52, "attack_vezolev", "Vezolev", base::physical, false, true, 18, 18, 50, T::FIGHT, true},
    {100, "attack_ploziz", "Ploziz", base::physical, false, true, 18, 18, 50, T::FLYING, false},
    {130, "attack_slash", "Slash", base::physical, false, true, 18, 18, 60, T::NORMAL, true},
    {181, "attack_polvir", "Polvir", base::physical, false, true, 18, 18, 70, T::DARK, true},
    {190, "attack_zistesar", "Zistesar", base::physical, false, true, 18, 18, 70, T::FIGHT, true},
    {196, "attack_dronkez", "Dronkez", base::physical, false, true, 18, 18, 60, T::PHYSIC, true},
    {29, "attack_frembes", "Frembes", base::physical, false, true, 36, 36, 40, T::DRAGON, false},
    {53, "attack_blarun", "Blarun", base::physical, false, true, 18, 18, 60, T::FIGHT, true},
    {8, "attack_tospem", "Tospem", base::physical, false, true, 18, 18, 35, T::POISON, true},
    {19, "attack_bite", "Bite", base::physical, false, true, 18, 18, 60, T::DARK, true},
    {20, "attack_confusion", "Confusion", base::physical, false, true, 18, 18, 50, T::PHYSIC, false},
    {34, "attack_wundas", "Wundas", base::physical, false, true, 18, 18, 70, T::NORMAL, true},
    {73, "attack_acid", "Acid", base::physical, false, true, 18, 18, 40, T::POISON, false},
    {74, "attack_astonish", "Astonish", base::physical, false, true, 18, 18, 45, T::GHOST, true},
    {77, "attack_twister", "Twister", base::physical, false, true, 18, 18, 40, T::DRAGON, false},
    {84, "attack_crunch", "Crunch", base::physical, false, true, 18, 18, 70, T::DARK, true},
    {85, "attack_zerzokix", "Zerzokix", base::physical, false, true, 18, 18, 65, T::NORMAL, true},
    {89, "attack_trazav", "Trazav", base::physical, false, true, 18, 18, 65, T::PHYSIC, false},
    {114, "attack_thaduk", "Thaduk", base::physical, false, true, 18, 18, 65, T::NORMAL, true},
    {119, "attack_lick", "Lick", base::physical, false, true, 18, 18, 40, T::GHOST, true},
    {122, "attack_grelzend", "Grelzend", base::physical, false, true, 18, 18, 75, T::ICE, true},
    {123, "attack_gliril", "Gliril", base::physical, false, true, 18, 18, 60, T::PHYSIC, true},
    {134, "attack_flordosk", "Flordosk", base::physical, false, true, 18, 18, 60, T::BUG, false},
    {137, "attack_viskex", "Viskex", base::physical, false, true, 18, 18, 45, T::POISON, false},
    {148, "attack_psychic", "Psychic", base::physical, false, true, 18, 18, 70, T::PHYSIC, false},
    {154, "attack_ferduli", "Ferduli", base::physical, false, true, 18, 18, 50, T::FIGHT, true},
    {156, "attack_dirzer", "Dirzer", base::physical, false, true, 18, 18, 65, T::ICE, true},
    {159, "attack_wembegiv", "Wembegiv", base::physical, false, true, 18, 18, 65, T::GROUND, false},
    {175, "attack_molzirk", "Molzirk", base::physical, false, true, 18, 18, 10, T::NORMAL, true},
    {178, "attack_fampem", "Fampem", base::physical, false, true, 18, 18, 40, T::NORMAL, true},
    {182, "attack_donvos", "Donvos", base::physical, false, true, 18, 18, 70, T::POISON, true},
    {188, "attack_zidosh", "Zidosh", base::physical, false, true, 18, 18, 50, T::POISON, true},
    {199, "attack_stolor", "Stolor", base::physical, false, true, 18, 18, 40, T::ROCK, true},
    {10, "attack_ember", "Ember", base::physical, false, true, 18, 18, 40, T::FIRE, false},
    {11, "attack_bubble", "Bubble", base::physical, false, true, 18, 18, 40, T::WATER, false},
    {22, "attack_shedavin", "Shedavin", base::physical, false, true, 18, 18, 40, T::ELECTRIC, false},
    {31, "attack_spibas", "Spibas", base::physical, false, true, 18, 18, 50, T::WATER, false},
    {33, "attack_pursuit", "Pursuit", base::physical, false, true, 18, 18, 40, T::DARK, true},
    {35, "attack_grirnel", "Grirnel", base::physical, false, true, 18, 18, 80, T::DARK, true},
    {41, "attack_lerzosk", "Lerzosk", base::physical, false, true, 18, 18, 60, T::ELECTRIC, false},
    {55, "attack_gelkesav", "Gelkesav", base::physical, false, true, 18, 18, 30, T::BUG, true},
    {68, "attack_rollout", "Rollout", base::physical, false, true, 18, 18, 40, T::ROCK, true},
    {86, "attack_zivist", "Zivist", base::physical, false, true, 18, 18, 60, T::FIGHT, true},
    {88, "attack_daverk", "Daverk", base::physical, false, true, 18, 18, 70, T::NORMAL, true},
    {92, "attack_megern", "Megern", base::physical, false, true, 18, 18, 60, T::FIRE, true},
    {93, "attack_reltak", "Reltak", base::physical, false, true, 18, 18, 60, T::WATER, false},
    {96, "attack_assurance", "Assurance", base::physical, false, true, 18, 18, 40, T::DARK, true},
    {103, "attack_dilmend", "Dilmend", base::physical, false, true, 18, 18, 60, T::FIRE, true},
    {104, "attack_reversal", "Reversal", base::physical, false, true, 18, 18, 20, T::FIGHT, true},
    {126, "attack_glortan", "Glortan", base::physical, false, true, 18, 18, 100, T::NORMAL, false},
    {127, "attack_shombal", "Shombal", base::physical, false, true, 18, 18, 80, T::NORMAL, true},
    {131, "attack_thelvor", "Thelvor", base::physical, false, true, 108, 108, 20, T::DARK, true},
    {132, "attack_pralmir", "Pralmir", base::physical, false, true, 18, 18, 65, T::GRASS, false},
    {142, "attack_thunderbolt", "Thunderbolt", base::physical, false, true, 18, 18, 70, T::ELECTRIC, false},
    {147, "attack_flail", "Flail", base::physical, false, true, 18, 18, 20, T::NORMAL, true},
    {150, "attack_dinkarn", "Dinkarn", base::physical, false, true, 18, 18, 40, T::NORMAL, true},
    {160, "attack_konteden", "Konteden", base::physical, false, true, 18, 18, 40, T::STEEL, true},
    {162, "attack_acrobatics", "Acrobatics", base::physical, false, true, 18, 18, 55, T::FLYING, true},
    {167, "attack_endeavor", "Endeavor", base::physical, false, true, 18, 18, 40, T::NORMAL, true},
    {168, "attack_feint", "Feint", base::physical, false, true, 18, 18, 40, T::NORMAL, true},
    {169, "attack_payback", "Payback", base::physical, false, true, 18, 18, 50, T::DARK, true},
    {184, "attack_flamethrower", "Flamethrower", base::physical, false, true, 18, 18, 60, T::FIRE, false},
    {193, "attack_sarkor", "Sarkor", base::physical, false, true, 18, 18, 60, T::WATER, false},
    {195, "attack_avalanche", "Avalanche", base::physical, false, true, 18, 18, 60, T::ICE, true},
    // copying
    {58, "attack_metronome", "Metronome", base::physical, false, true, 36, 36, 0, T::NORMAL, false},
    {78, "attack_zintiza", "Zintiza", base::physical, false, true, 18, 18, 0, T::FLYING, false},
    {57, "attack_flontok", "Flontok", base::physical, false, true, 756, 18, 0, T::NORMAL, false},
    {56, "attack_transform", "Transform", base::physical, false, true, 756, 18, 0, T::NORMAL, false},
    // field
    {111, "attack_kanvux", "Kanvux", base::plain, true, true, 1818, 18},
    {186, "attack_sandstorm", "Sandstorm", base::physical, false, true, 306, 18, 50, T::ROCK, true},
    {173, "attack_vornonik", "Vornonik", base::physical, false, true, 90, 90, 40, T::ROCK, false},
    {94, "attack_wonvelk", "Wonvelk", base::physical, false, true, 180, 180, 0, T::POISON, false},
};

// Gives the name of the object's real class, not of the reference's type: typeid on a reference to
// a polymorphic class looks at the object itself. That is how a test can tell that an id built
// attack_harden and not some sibling with the same base.
std::string class_Of(const attack& move) {
  int status = 0;
  // With null for the buffer and its length, __cxa_demangle allocates the result with malloc, and
  // the caller owns it. On failure it returns null and sets a nonzero status.
  char* name = abi::__cxa_demangle(typeid(move).name(), nullptr, nullptr, &status);
  // Copies the text into a std::string, so the buffer can be released afterwards. If demangling
  // fails, the raw type name is returned; it will not match the row, and the failure message then
  // shows what was found.
  std::string out = status == 0 && name ? name : typeid(move).name();
  // The buffer came from malloc, so it needs free and not delete. A null pointer is allowed here,
  // which covers the failed case.
  std::free(name);
  return out;
}

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Catalogue : public MoveField {};

// Builds each row's move twice, first for a tower and then for no user. One tower serves for the
// whole table, so its cooldowns have to be reset before each build.
TEST_F(Catalogue, EveryRowBuildsItsOwnClassForATowerAndForNoUser) {
  auto t = tower(finder_Attacks::TACKLE, 0);
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.cls);
    // No row has -5, so a build that writes nothing is noticed. Without this reset Withdraw could
    // pass on what Harden left behind, since both rows have 324 and 18.
    t->coolDown = t->currentCoolDown = -5;
    auto move = finder_Attacks::get_Attack(row.id, t);
    // A fatal check, because the lines below dereference the move. It ends the whole test, so the
    // rows after a missing move are not checked in that run.
    ASSERT_TRUE(move);
    EXPECT_EQ(class_Of(*move), row.cls);
    EXPECT_EQ(move->myName, row.name);
    // The comparison works in both directions: a plain row fails if its class derives from
    // attack_physical, just as a physical row fails if it does not.
    EXPECT_EQ(dynamic_cast<attack_physical*>(move.get()) != nullptr, row.on == base::physical);
    EXPECT_EQ(move->onSelf, row.self);
    EXPECT_EQ(move->single_Target(), row.single);
    // Only Stolor passes over a target, one already slowed.
    EXPECT_EQ(static_cast<bool>(move->one_Per_Target()), row.id == finder_Attacks::STOLOR);
    EXPECT_EQ(move->user(), t);
    // The cooldowns are read from the tower, not from the move: get_Attack has to store them in
    // the user it is given. For Harden the tower goes from -5 and -5 to 324 and 18.
    EXPECT_EQ(t->coolDown, row.coolDown);
    EXPECT_EQ(t->currentCoolDown, row.initial);
    // Splits on the -1 default, not on zero. Metronome and Transform have power 0, so they take
    // the else branch and have their type and kind checked like Tackle with its 50.
    if (row.power < 0) {
      EXPECT_EQ(move->get_My_Attack_Animation(), nullptr) << "none of these shows a user animation";
    } else {
      // Power, type and kind are read through attack_physical, hence the cast. The rows with a
      // power of 0 or more all have base::physical, so a null here means that the class has the
      // wrong base.
      auto* damaging = dynamic_cast<attack_physical*>(move.get());
      ASSERT_TRUE(damaging);
      EXPECT_EQ(damaging->get_Move_Power(), row.power);
      EXPECT_EQ(damaging->get_Move_Type(), row.type);
      EXPECT_EQ(damaging->is_Physical(), row.physical);
    }

    // The same id must also build with a null user, giving the same class and name. The tower
    // plays no part in this build, so its cooldowns must still be those of the row.
    auto bare = finder_Attacks::get_Attack(row.id, nullptr);
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->myName, row.name);
    EXPECT_EQ(class_Of(*bare), row.cls);
    EXPECT_EQ(bare->user(), nullptr);
    EXPECT_EQ(t->coolDown, row.coolDown) << "built for nobody, it writes nothing";
    EXPECT_EQ(t->currentCoolDown, row.initial);
  }
}

// Lets an enemy pick up its move through reset_Attack and checks that the random draw lengthens
// only the first wait, not the full cooldown.
TEST_F(Catalogue, AnEnemyWaitsTheRowsInitialCooldownAndADrawMore) {
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.cls);
    auto e = still_enemy(row.id);
    // The extras fit a draw scaled by 18 and cut to a whole number: 0.5 gives 9, and 0.999 gives
    // 17.98, so 17. The three draws cover the bottom, the middle and the top of the range, and the
    // extra never reaches 18.
    for (auto [draw, extra] : {std::pair{0.0, 0}, std::pair{0.5, 9}, std::pair{0.999, 17}}) {
      // The draw has to be queued before reset_Attack, which uses it up; this is what makes the
      // random part of the wait predictable.
      feed({draw});
      e->reset_Attack();
      EXPECT_EQ(e->myAttack->myName, row.name);
      EXPECT_EQ(e->coolDown, row.coolDown);
      // For Recover, which starts at 180, the three passes expect 180, 189 and 197. The line above
      // expects the full cooldown to stay the same in all three.
      EXPECT_EQ(e->currentCoolDown, row.initial + extra);
    }
    // Takes the enemy out of the level before the next row adds its own, so that they do not pile
    // up over the table.
    level_->remove_Enemy(e);
  }
}

// Ids that name no move must give null, with or without a user, and leave the user's cooldowns as
// they were.
TEST_F(Catalogue, IdsOutsideTheCatalogueBuildNothingAndWriteNothing) {
  auto t = tower(finder_Attacks::HARDEN, 0);
  // Makes sure that the tower really holds Harden's 324 before the loop relies on that number to
  // show that nothing was written. It is fatal because the later checks would mean little without
  // it.
  ASSERT_EQ(t->coolDown, 324);
  // Moves the running cooldown away from Harden's initial 18 to a value that no row here has, so
  // that any write of a row's initial cooldown would show.
  t->currentCoolDown = 77;
  // The cases are the id just below the first move, the one just past the last (the two bases hold
  // 51 + 148 = 199 moves), and a negative one.
  for (int id : {0, 200, -1}) {
    EXPECT_EQ(finder_Attacks::get_Attack(id, t), nullptr) << id;
    EXPECT_EQ(finder_Attacks::get_Attack(id, nullptr), nullptr) << id;
    EXPECT_EQ(t->coolDown, 324) << id;
    EXPECT_EQ(t->currentCoolDown, 77) << id;
  }
}

// Looks up each clip use in the pack. A use without a label only needs a clip with several frames;
// a use with a label needs that label on a frame that stops the clip.
TEST_F(Catalogue, EveryClipOfTheMoveTablesIsInThePackWithItsLabel) {
  const auto uses = moves::move_Clip_Uses();
  // An empty list would let the loop below pass without checking a single clip.
  ASSERT_FALSE(uses.empty());
  for (const auto& use : uses) {
    SCOPED_TRACE(std::string(use.clip) + " of move " + std::to_string(use.moveId));
    auto def = plat::assets().def(use.clip);
    // Fatal because def is dereferenced next; a missing clip therefore ends the test, and the
    // trace names the clip and its move.
    ASSERT_TRUE(def) << "not in the pack";
    if (use.label.empty()) {
      EXPECT_GT(def->total_frames, 1) << "a held clip needs frames to show";
      // With no label to look for, the frame checks below do not apply to this use.
      continue;
    }
    // Turns the label into a frame number, which is then the key into the clip's actions. A result
    // of 0 or less is treated as a missing label.
    const int at = def->frame_of_label(use.label);
    ASSERT_GT(at, 0) << "no label '" << use.label << "'";
    auto stop = def->actions.find(at);
    // The label alone is not enough: its frame must also carry an action. This is fatal since the
    // next line reads through the iterator, which must not be the end.
    ASSERT_NE(stop, def->actions.end()) << "does not stop at '" << use.label << "'";
    // An action of another kind on that frame fails too; the clip has to halt exactly where the
    // label is.
    EXPECT_EQ(stop->second.kind, plat::FrameAction::Kind::stop);
  }
}

// The whole catalogue's sets, checked over every id that a family has registered so far: each
// registered id has its row (so no class escapes the table), no id has two rows, the 36 self
// moves and the 34 classes that start at 18 under a longer cooldown are exactly these ids, and
// neither base holds more classes than the whole catalogue gives it (51 and 148).
TEST_F(Catalogue, TheRowsKeepToTheWholeCataloguesSets) {
  // Ids of the moves used on oneself. All of them come from kCatalogue, since the loop over the
  // area rows refuses any id in this set.
  const std::set<int> selfMoves = {12,  14,  18,  25,  40,  62,  63,  64,  65,  79,  83,  91,
                                   97,  98,  99,  109, 111, 115, 124, 129, 138, 143, 145, 146,
                                   149, 152, 157, 158, 163, 165, 166, 174, 177, 180, 191, 197};
  // Ids whose first wait is one attack time while the full cooldown is longer. Id 60 has no row in
  // kCatalogue; its row has to come from the area table. Healing moves such as Recover, 180 and
  // 180, are left out because they wait their full cooldown at first.
  const std::set<int> earlyStart = {12, 14, 18, 25, 40, 49, 56, 57, 60, 62, 63, 64, 65, 79, 83, 91, 97,
                                    98, 99, 109, 111, 129, 138, 145, 146, 149, 152, 165, 166, 177, 180, 186, 191, 197};
  // A set drops repeats silently, so the size shows a slip in the typed list: one id entered twice
  // in place of another would leave 35.
  ASSERT_EQ(selfMoves.size(), 36u);
  ASSERT_EQ(earlyStart.size(), 34u);
  // Collects the ids seen in kCatalogue. The pointers refer to elements of that constant vector,
  // so they stay valid for the whole test.
  std::map<int, const catalogue_Row*> byId;
  int plain = 0, physical = 0;
  for (const auto& row : kCatalogue) {
    SCOPED_TRACE(row.cls);
    // emplace does not overwrite; it returns false in second when the id is already there, which
    // is how a repeated row is found.
    EXPECT_TRUE(byId.emplace(row.id, &row).second) << "two rows for one id";
    EXPECT_TRUE(move_registry::has(row.id)) << "a row without its class";
    // Compares two yes-or-no answers, so it catches a self move missing from the set as well as an
    // id in the set whose row says otherwise.
    EXPECT_EQ(row.self, selfMoves.count(row.id) == 1);
    // Both halves are needed. Harden, 18 of 324, counts as an early start; Tackle, 18 of 18, does
    // not, as its cooldown is no longer; Thelvor, 108 of 108, fails on the first half.
    EXPECT_EQ(row.initial == attack::ATTACK_TIME && row.coolDown > row.initial, earlyStart.count(row.id) == 1);
    // The conditional picks one of the two counters itself, not a copy, so the increment lands in
    // plain or physical.
    ++(row.on == base::plain ? plain : physical);
  }
  // Kept apart from byId, so that an id repeated within the area table and one shared between the
  // two tables are each caught by a check of their own.
  std::set<int> areaIds;
  for (const auto& row : area_Status_Rows()) {
    SCOPED_TRACE(row.cls);
    EXPECT_FALSE(byId.count(row.id)) << "two rows for one id";
    EXPECT_TRUE(areaIds.insert(row.id).second) << "two rows for one id";
    EXPECT_TRUE(move_registry::has(row.id)) << "a row without its class";
    EXPECT_FALSE(selfMoves.count(row.id));
    // The same rule as for the first table, against the same set, so an early start has to be
    // listed there whichever table its row is in.
    EXPECT_EQ(row.initial == attack::ATTACK_TIME && row.coolDown > row.initial, earlyStart.count(row.id) == 1);
    // The area rows mark their base with a flag instead of the enum, but feed the same two
    // counters. kCatalogue brings 37 plain rows, so 14 must come from here to reach 51.
    ++(row.physicalBase ? physical : plain);
  }
  // The whole catalogue: every id has its own class and its row.
  EXPECT_EQ(plain, 51);
  // A new move, or one whose base changes, shifts these totals, so they have to be updated
  // together with the rows.
  EXPECT_EQ(physical, 148);
  // Goes by id instead of by row, so it finds what the loops above cannot see: an id that appears
  // in neither table.
  for (int id = 1; id <= finder_Attacks::TOTAL_MOVES; ++id) {
    EXPECT_TRUE(move_registry::has(id)) << "move " << id << " has no class";
    // Each count is 0 or 1, so a sum of 1 means exactly one table has the id; 0 is a missing row
    // and 2 is a row in both.
    EXPECT_EQ(byId.count(id) + areaIds.count(id), 1u) << "move " << id << " has no row";
  }
}

}  // namespace
}  // namespace moves_test
