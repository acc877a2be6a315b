// The enemy factories of levels 6 to 9 fed scripted draws: every threshold and the band after
// it, both editions and edition 0, the moves that change with the level, the tail of
// multipliers and flags against the species table, the shiny report, and a catch.
#include <gtest/gtest.h>

#include <optional>

#include "chapter_2_fixture.h"
#include "data/stored_login.h"
#include "waves/wave_Level_6_Route_3.h"
#include "waves/wave_Level_7_Ulmarch_Forest.h"
#include "waves/wave_Level_8_Dravel.h"
#include "waves/wave_Level_9_Dravel.h"

namespace chapter2_test {
namespace {

using N = finder_Name_Cost;
using A = finder_Attacks;
// Short names for the three editions used in the tables. Z is edition 0, which matches neither
// constant; the rows that use it show it takes the OSTREL_VERSION side wherever a row depends on
// the edition.
constexpr int O = profile::OSTREL_VERSION, M = profile::MARISK_VERSION, Z = 0;

// One call of a factory and the record it must give. The first four numbers are the inputs, the
// draws are the random numbers fed to it, and the rest is the expected result.
struct Case {
  // A bandArg or levelArg of 0 leaves the choice to the factory. A bandArg above 0 names the band
  // directly, so its row has no band draw: with 80 in level 6 only the level and shiny draws
  // remain.
  int edition, kind, bandArg, levelArg;
  // In the order the factory takes them: band, level, shiny. A draw the row does not make must be
  // left out, or the later ones would be read in the wrong place.
  std::deque<double> draws;
  int species, level;
  // Compared as a whole list, so the order of the moves counts as well as their presence.
  std::vector<int> moves;
  bool shiny;
};

// What every record of a level ends with, beside its species and moves.
struct Tail {
  int rewardTimes;   // 0: the reward is 1
  int hpTimes;
  int defTimes;      // both defences
  // Compared as they stand, unlike the numbers above, which multiply the species table.
  bool freeRoam, runAway, canCapture;
};

// Every level's table runs through one check, which takes the wave class as a template argument
// and the level's multipliers and flags as a function of the case, since bosses differ from
// ordinary enemies in some levels.
class Chapter2Factory : public Chapter2Test {
 protected:
  template <class W>
  void check(int n, const std::vector<Case>& cases, const std::function<Tail(const Case&)>& tail) {
    // The level is opened once for the whole table; only the edition, the script and the draws are
    // renewed for each case.
    ASSERT_TRUE(open_Story(n));
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message() << "level " << n << " edition " << c.edition << " kind " << c.kind
                                      << " species " << c.species << " level " << c.level);
      // Set before the script is built, so the case holds whether the edition is read then or at
      // the draw.
      profile_->currentVersion = c.edition;
      auto script = make_wave<W>(level_);
      scripted(c.draws);
      auto r = script->get_Zorv_Profile(c.kind, c.bandArg, c.levelArg);
      ASSERT_TRUE(r);
      // Catches a row that makes fewer rolls than listed, even where species and level happen to
      // come out right.
      expect_Draws_Taken();
      EXPECT_EQ(r->num, c.species);
      EXPECT_EQ(r->level, c.level);
      EXPECT_EQ(moves_Of(*r), c.moves);
      EXPECT_EQ(r->shiny, c.shiny);
      EXPECT_EQ(r->moveSelected, 1);
      // A fresh enemy has no id of its own; the number is given at the catch, as the last test
      // shows.
      EXPECT_EQ(r->id, 0);
      EXPECT_EQ(r->experience, 0);
      const Tail t = tail(c);
      // The unscaled species record. Expected values are multiples of it, so a change in the
      // species table does not break these tests while a changed multiplier does.
      const profile_zorv plain = species(c.species);
      EXPECT_EQ(r->name, plain.name);
      // With rewardTimes 0 the species reward is ignored and the enemy is worth exactly 1; with 2
      // it is worth twice the table's reward.
      EXPECT_EQ(r->reward, t.rewardTimes ? plain.reward * t.rewardTimes : 1);
      EXPECT_EQ(r->base_HP, plain.base_HP * t.hpTimes);
      EXPECT_EQ(r->base_Defense, plain.base_Defense * t.defTimes);
      EXPECT_EQ(r->base_Special_Defense, plain.base_Special_Defense * t.defTimes);
      // Attack, special attack and speed have no multiplier in any of the four levels; only HP,
      // the defences and the reward are altered.
      EXPECT_EQ(r->base_Attack, plain.base_Attack);
      EXPECT_EQ(r->base_Special_Attack, plain.base_Special_Attack);
      EXPECT_EQ(r->speed, plain.speed);
      EXPECT_EQ(r->freeRoam, t.freeRoam);
      EXPECT_EQ(r->runAway, t.runAway);
      EXPECT_EQ(r->canCapture, t.canCapture);
    }
  }
};

TEST_F(Chapter2Factory, Level6BandsEditionsAndLevels) {
  // Each band is tried at its first and last number, so a threshold moved by one fails. DRALVIL
  // ends at 35 and DOMBISH begins at 36. The level is the row's lowest plus the pick: lvl(2, 3) on
  // DRALVIL's 6 gives 8. Some move lists grow with it: VOLDONEV has only SING at 3 and 4 and gains
  // PLULEST at 5.
  const std::vector<Case> cases = {
      {O, 0, 0, 0, {band(1), lvl(0, 3), PLAIN}, N::DRALVIL, 6, {A::PECK, A::GROWL, A::LEER}, false},
      {O, 0, 0, 0, {band(35), lvl(2, 3), SHINY}, N::DRALVIL, 8, {A::PECK, A::GROWL, A::LEER}, true},
      {O, 0, 0, 0, {band(36), lvl(0, 2), PLAIN}, N::DOMBISH, 6, {A::TACKLE, A::THONKAN}, false},
      {O, 0, 0, 0, {band(65), lvl(1, 2), SHINY}, N::DOMBISH, 7, {A::TACKLE, A::THONKAN}, true},
      // The common THOLMEK row by edition; edition 0 reads as OSTREL_VERSION.
      {M, 0, 0, 0, {band(66), lvl(0, 2), PLAIN}, N::THOLMEK_F, 6, {A::GROWL, A::SCRATCH}, false},
      {M, 0, 0, 0, {band(79), lvl(1, 2), PLAIN}, N::THOLMEK_F, 7, {A::GROWL, A::SCRATCH, A::BROMPOSH}, false},
      {O, 0, 0, 0, {band(66), lvl(0, 2), PLAIN}, N::THOLMEK_M, 6, {A::LEER, A::PECK}, false},
      {O, 0, 0, 0, {band(79), lvl(1, 2), SHINY}, N::THOLMEK_M, 7, {A::LEER, A::PECK, A::STIRIK}, true},
      {Z, 0, 0, 0, {band(70), lvl(1, 2), PLAIN}, N::THOLMEK_M, 7, {A::LEER, A::PECK, A::STIRIK}, false},
      {O, 0, 0, 0, {band(80), lvl(1, 5), PLAIN}, N::VOLDONEV, 4, {A::SING}, false},
      {O, 0, 0, 0, {band(89), lvl(2, 5), PLAIN}, N::VOLDONEV, 5, {A::PLULEST, A::SING}, false},
      {O, 0, 80, 0, {lvl(0, 5), PLAIN}, N::VOLDONEV, 3, {A::SING}, false},
      // FOLZERK has a fixed level and draws none.
      {O, 0, 0, 0, {band(90), PLAIN}, N::FOLZERK, 7, {A::STIRIK, A::SCRATCH, A::LEER, A::ZOLAZUS}, false},
      {O, 0, 0, 0, {band(99), SHINY}, N::FOLZERK, 7, {A::STIRIK, A::SCRATCH, A::LEER, A::ZOLAZUS}, true},
      {O, 0, 90, 9, {PLAIN}, N::FOLZERK, 9, {A::STIRIK, A::SCRATCH, A::LEER, A::ZOLAZUS}, false},
      // The rare row gives each edition the other's THOLMEK.
      {O, 0, 0, 0, {band(100), lvl(1, 2), PLAIN}, N::THOLMEK_F, 7, {A::GROWL, A::SCRATCH, A::BROMPOSH}, false},
      {M, 0, 0, 0, {band(100), lvl(0, 2), PLAIN}, N::THOLMEK_M, 6, {A::LEER, A::PECK}, false},
      {Z, 0, 100, 0, {lvl(0, 2), PLAIN}, N::THOLMEK_F, 6, {A::GROWL, A::SCRATCH}, false},
  };
  // The same ending for every row of level 6: a flat reward of 1, five times the HP, both defences
  // doubled and all three flags set.
  check<wave_Level_6_Route_3>(6, cases, [](const Case&) { return Tail{0, 5, 2, true, true, true}; });
}

TEST_F(Chapter2Factory, Level7BandsOf1005EditionsAndLevels) {
  // Lists for the species whose moves stay the same at every level they are drawn at here.
  // FLARVOSK is left out because it gains a move at 6 and another at 7.
  const std::vector<int> frekamok = {A::HARDEN, A::DALDOX, A::TOSPEM}, gralax = {A::HARDEN, A::DALDOX, A::TACKLE},
                         krogolar = {A::HARDEN, A::DROKOZ, A::DALDOX, A::STIRIK},
                         mempanix = {A::HARDEN, A::KLANDIL, A::KRABOM, A::CONFUSION},
                         sterkun = {A::GROWL, A::SHEDAVIN, A::BROMPOSH, A::MENVUZO};
  // The band draw here is out of 1005, not the 100 that band assumes by default, so every band
  // call in this table must pass n.
  const int n = 1005;
  // The editions trade species between bands. 541 to 890 gives KROGOLAR in OSTREL_VERSION and
  // MEMPANIX in MARISK_VERSION, and 941 to 990 gives them the other way round; GRALAX and FREKAMOK
  // trade likewise. STERKUN and FLARVOSK, from 991 up, are the same in both.
  const std::vector<Case> cases = {
      {O, 0, 0, 0, {band(1, n), lvl(0, 3), PLAIN}, N::FREKAMOK, 7, frekamok, false},
      {M, 0, 0, 0, {band(540, n), lvl(2, 3), SHINY}, N::GRALAX, 9, gralax, true},
      {O, 0, 0, 0, {band(541, n), lvl(0, 3), PLAIN}, N::KROGOLAR, 13, krogolar, false},
      {O, 0, 600, 0, {lvl(1, 3), PLAIN}, N::KROGOLAR, 14, krogolar, false},
      {M, 0, 600, 0, {lvl(1, 3), PLAIN}, N::MEMPANIX, 14, mempanix, false},
      {Z, 0, 600, 0, {lvl(1, 3), PLAIN}, N::KROGOLAR, 14, krogolar, false},
      {M, 0, 0, 0, {band(890, n), lvl(2, 3), PLAIN}, N::MEMPANIX, 15, mempanix, false},
      {O, 0, 0, 0, {band(891, n), lvl(0, 3), PLAIN}, N::GRALAX, 7, gralax, false},
      {O, 0, 900, 0, {lvl(1, 3), PLAIN}, N::GRALAX, 8, gralax, false},
      {M, 0, 900, 0, {lvl(1, 3), PLAIN}, N::FREKAMOK, 8, frekamok, false},
      {Z, 0, 900, 0, {lvl(1, 3), PLAIN}, N::GRALAX, 8, gralax, false},
      {M, 0, 0, 0, {band(940, n), lvl(2, 3), PLAIN}, N::FREKAMOK, 9, frekamok, false},
      {O, 0, 0, 0, {band(941, n), lvl(0, 3), PLAIN}, N::MEMPANIX, 13, mempanix, false},
      {M, 0, 0, 0, {band(990, n), lvl(2, 3), PLAIN}, N::KROGOLAR, 15, krogolar, false},
      {O, 0, 0, 0, {band(991, n), lvl(0, 3), PLAIN}, N::STERKUN, 10, sterkun, false},
      {O, 0, 995, 0, {lvl(1, 3), PLAIN}, N::STERKUN, 11, sterkun, false},
      {M, 0, 995, 0, {lvl(1, 3), PLAIN}, N::STERKUN, 11, sterkun, false},
      {Z, 0, 995, 0, {lvl(2, 3), PLAIN}, N::STERKUN, 12, sterkun, false},
      {O, 0, 0, 0, {band(1000, n), lvl(2, 3), PLAIN}, N::STERKUN, 12, sterkun, false},
      {O, 0, 0, 0, {band(1001, n), lvl(0, 3), PLAIN}, N::FLARVOSK, 5, {A::SCRATCH}, false},
      {M, 0, 0, 0, {band(1005, n), lvl(1, 3), PLAIN}, N::FLARVOSK, 6, {A::SCRATCH, A::KLANDIL}, false},
      {O, 0, 1005, 0, {lvl(2, 3), SHINY}, N::FLARVOSK, 7, {A::SCRATCH, A::KLANDIL, A::KRABOM}, true},
  };
  // Differs from level 6 only in the reward, which is the species' own here instead of a flat 1.
  check<wave_Level_7_Ulmarch_Forest>(7, cases, [](const Case&) { return Tail{1, 5, 2, true, true, true}; });
}

TEST_F(Chapter2Factory, Level8TwoTablesAndTwoBosses) {
  // The kind argument chooses between two random tables and two bosses. 0 is the first table, so
  // an omitted kind would never mean a boss.
  constexpr int R1 = 0, R2 = wave_Level_8_Dravel::RANDOM_2, HARD = wave_Level_8_Dravel::BOSS_DERZOV,
                FAST = wave_Level_8_Dravel::BOSS_DERZOV_FAST;
  // The lists with BITE belong to the higher levels of the same band: PLASPIS has TACKLE at 8 and
  // 9 and BITE in its place from 10, while WOSALIX adds BITE at 9 and at 12 also swaps TOSPEM for
  // GLARE.
  const std::vector<int> plaspis = {A::STIRIK, A::SELMIS, A::TACKLE, A::BROMPOSH},
                         plaspisBite = {A::STIRIK, A::SELMIS, A::BITE, A::BROMPOSH},
                         folzerk = {A::STIRIK, A::TERVETH, A::LEER, A::ZOLAZUS},
                         wosalix = {A::WRAP, A::LEER, A::TOSPEM}, wosalixBite = {A::WRAP, A::LEER, A::TOSPEM, A::BITE},
                         glambuth = {A::POUND, A::GROWL, A::SING, A::ENCORE};
  // The same band number means different species in the two tables: 100 is the edition row in the
  // first and GLAMBUTH in the second. GLAMBUTH stays at 8 even when levelArg asks for 20, unlike
  // FOLZERK in level 6, which takes the level it is given. The two bosses share species and level
  // but not the order of their first two moves.
  const std::vector<Case> cases = {
      {O, R1, 0, 0, {band(1), lvl(0, 5), PLAIN}, N::PLASPIS, 8, plaspis, false},
      {O, R1, 0, 0, {band(35), lvl(1, 5), SHINY}, N::PLASPIS, 9, plaspis, true},
      {O, R1, 20, 0, {lvl(2, 5), PLAIN}, N::PLASPIS, 10, plaspisBite, false},
      {O, R1, 20, 0, {lvl(4, 5), PLAIN}, N::PLASPIS, 12, plaspisBite, false},
      {O, R1, 0, 0, {band(36), lvl(0, 5), PLAIN}, N::DRALVIL, 8, {A::PECK, A::GROWL, A::LEER}, false},
      {O, R1, 0, 0, {band(70), lvl(1, 5), PLAIN}, N::DRALVIL, 9, {A::PECK, A::GROWL, A::LEER, A::DROKOZ}, false},
      {O, R1, 0, 0, {band(71), lvl(0, 3), PLAIN}, N::FOLZERK, 10, folzerk, false},
      {O, R1, 0, 0, {band(95), lvl(2, 3), PLAIN}, N::FOLZERK, 12, folzerk, false},
      // The edition row: WOSALIX in OSTREL_VERSION (and edition 0), KORMIRK otherwise.
      {O, R1, 0, 0, {band(96), lvl(0, 7), PLAIN}, N::WOSALIX, 6, wosalix, false},
      {O, R1, 100, 0, {lvl(2, 7), PLAIN}, N::WOSALIX, 8, wosalix, false},
      {O, R1, 100, 0, {lvl(3, 7), PLAIN}, N::WOSALIX, 9, wosalixBite, false},
      {O, R1, 100, 0, {lvl(5, 7), PLAIN}, N::WOSALIX, 11, wosalixBite, false},
      {O, R1, 100, 0, {lvl(6, 7), PLAIN}, N::WOSALIX, 12, {A::WRAP, A::LEER, A::GLARE, A::BITE}, false},
      {Z, R1, 0, 0, {band(100), lvl(0, 7), PLAIN}, N::WOSALIX, 6, wosalix, false},
      {M, R1, 0, 0, {band(100), lvl(0, 7), PLAIN}, N::KORMIRK, 6, {A::PLULEST, A::SCRATCH}, false},
      {M, R1, 100, 0, {lvl(1, 7), PLAIN}, N::KORMIRK, 7, {A::PLULEST, A::SCRATCH, A::THONKAN}, false},
      {M, R1, 100, 0, {lvl(3, 7), PLAIN}, N::KORMIRK, 9, {A::PLULEST, A::SCRATCH, A::THONKAN, A::TOSPEM}, false},
      {M, R1, 100, 0, {lvl(6, 7), PLAIN}, N::KORMIRK, 12, {A::PLULEST, A::SCRATCH, A::THONKAN, A::TOSPEM}, false},
      {O, R2, 0, 0, {band(1), lvl(0, 4), PLAIN}, N::TIRILOK, 7, {A::SORNEL, A::SUPERSONIC}, false},
      {O, R2, 0, 0, {band(69), lvl(1, 4), PLAIN}, N::TIRILOK, 8, {A::SORNEL, A::SUPERSONIC}, false},
      {O, R2, 30, 0, {lvl(2, 4), PLAIN}, N::TIRILOK, 9, {A::SORNEL, A::SUPERSONIC, A::ASTONISH}, false},
      {O, R2, 0, 0, {band(70), lvl(0, 3), PLAIN}, N::DERZOV, 7, {A::NENOSH, A::TACKLE, A::PLULEST}, false},
      {O, R2, 0, 0, {band(99), lvl(1, 3), SHINY}, N::DERZOV, 8, {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH}, true},
      {O, R2, 0, 0, {band(100), PLAIN}, N::GLAMBUTH, 8, glambuth, false},
      {O, R2, 100, 20, {PLAIN}, N::GLAMBUTH, 8, glambuth, false},
      // Bosses draw nothing.
      {O, HARD, 0, 0, {}, N::DERZOV, 18, {A::PLULEST, A::GINKOX, A::NENOSH, A::PEZUMUL}, false},
      {M, FAST, 0, 0, {}, N::DERZOV, 18, {A::GINKOX, A::PLULEST, A::NENOSH, A::PEZUMUL}, false},
  };
  // The tail depends on the kind here: only BOSS_DERZOV has doubled defences, and neither boss can
  // be captured. The runAway flag is off for ordinary enemies too.
  check<wave_Level_8_Dravel>(8, cases, [&](const Case& c) {
    const bool boss = c.kind == HARD || c.kind == FAST;
    return Tail{2, 3, c.kind == HARD ? 2 : 1, true, false, !boss};
  });
}

TEST_F(Chapter2Factory, Level9BandsOf104AndTheFiveBosses) {
  // Four bands past 100 leave room for rare species, one band each. Every band call below must
  // pass this n.
  constexpr int n = 104;
  using W = wave_Level_9_Dravel;
  // TIRILOK covers 1 to 69 and DERZOV 70 to 99, then each band from 100 to 104 is a row of its
  // own. Only 103 and 104 depend on the edition. Band 40 with lvl(3, 4) gives TIRILOK 7 + 3 = 10,
  // the level that adds ASTONISH.
  const std::vector<Case> cases = {
      {O, 0, 0, 0, {band(1, n), lvl(0, 4), PLAIN}, N::TIRILOK, 7, {A::SORNEL, A::SUPERSONIC}, false},
      {O, 0, 0, 0, {band(69, n), lvl(1, 4), PLAIN}, N::TIRILOK, 8, {A::SORNEL, A::SUPERSONIC}, false},
      {O, 0, 0, 0, {band(40, n), lvl(3, 4), SHINY}, N::TIRILOK, 10, {A::SORNEL, A::SUPERSONIC, A::ASTONISH}, true},
      {O, 0, 0, 0, {band(70, n), lvl(0, 3), PLAIN}, N::DERZOV, 7, {A::NENOSH, A::TACKLE, A::PLULEST}, false},
      {O, 0, 0, 0, {band(99, n), lvl(1, 3), PLAIN}, N::DERZOV, 8, {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH}, false},
      // The one-band rows have fixed levels and draw none.
      {O, 0, 0, 0, {band(100, n), PLAIN}, N::GLAMBUTH, 8, {A::POUND, A::GROWL, A::SING, A::ENCORE}, false},
      {M, 0, 0, 0, {band(101, n), PLAIN}, N::FLARVOSK, 8, {A::SCRATCH, A::KLANDIL, A::KRABOM}, false},
      {O, 0, 0, 0, {band(102, n), SHINY}, N::MONEKURK, 12, {A::BARVOND, A::BUBBLE, A::HYPNOSIS, A::SPIBAS}, true},
      {O, 0, 0, 0, {band(103, n), PLAIN}, N::PRASKIL, 12, {A::ABSORB, A::RUNVABOX, A::ACID}, false},
      {M, 0, 0, 0, {band(103, n), PLAIN}, N::MOKURESK, 12, {A::GROWTH, A::FRIVES, A::WRAP}, false},
      {Z, 0, 103, 0, {PLAIN}, N::PRASKIL, 12, {A::ABSORB, A::RUNVABOX, A::ACID}, false},
      {O, 0, 0, 0, {band(104, n), PLAIN}, N::PLOSTAZ, 12, {A::BITE, A::ROAR, A::EMBER, A::LEER}, false},
      {M, 0, 0, 0, {band(104, n), PLAIN}, N::THAZIZAX, 12, {A::EMBER, A::BROMPOSH, A::ROAR, A::SELMIS}, false},
      {Z, 0, 104, 0, {PLAIN}, N::PLOSTAZ, 12, {A::BITE, A::ROAR, A::EMBER, A::LEER}, false},
      {O, W::BOSS_SKANVOL, 0, 0, {}, N::SKANVOL, 18, {A::GINKOX, A::PLULEST, A::NENOSH, A::PEZUMUL}, false},
      {O, W::BOSS_FOLMOND, 0, 0, {}, N::FOLMOND, 18, {A::PLULEST, A::GINKOX, A::NENOSH, A::PEZUMUL}, false},
      {O, W::BOSS_LARMURO, 0, 0, {}, N::LARMURO, 18, {A::SERZAK, A::PLULEST, A::NENOSH, A::PEZUMUL}, false},
      {M, W::BOSS_DOLATH, 0, 0, {}, N::DOLATH, 18, {A::SCRATCH, A::PLULEST, A::NENOSH, A::PEZUMUL}, false},
      {O, W::BOSS_SHONTAV, 0, 0, {}, N::SHONTAV, 18, {A::SORNEL, A::PLULEST, A::NENOSH, A::PEZUMUL}, false},
  };
  // This level has one random table, kind 0, so any other kind is a boss. All five bosses double
  // their defences and can neither run away nor be captured; no enemy here, boss or not, has
  // freeRoam.
  check<W>(9, cases, [](const Case& c) {
    const bool boss = c.kind != 0;
    return Tail{2, 3, boss ? 2 : 1, false, !boss, !boss};
  });
}

// The report as create_Zorv_Profile sends it: a shiny DOMBISH in level 6, none in level 7, a
// shiny PLASPIS, TIRILOK or DERZOV of the mixed tables in levels 8 and 9; bosses never roll.
TEST_F(Chapter2Factory, TheShinyReportForTheWatchedSpeciesOnly) {
  ASSERT_TRUE(write_Stored_Login("a@b.c", "pw-Secret1"));
  struct Report {
    int level, kind;
    std::deque<double> draws;
    // The value expected in the report's "pos" field, or nothing when no report may be sent.
    std::optional<int> pos;
  };
  // Every row offers a shiny draw, so a row without a report is silent because of its species or
  // kind, not its luck. TIRILOK reports 3 and DERZOV 2 in level 8 and level 9 alike.
  const Report cases[] = {
      {6, 0, {band(50), lvl(0, 2), SHINY}, 1},            // DOMBISH
      {6, 0, {band(10), lvl(0, 3), SHINY}, std::nullopt},  // DRALVIL
      {7, 0, {band(100, 1005), lvl(0, 3), SHINY}, std::nullopt},
      {7, 0, {band(995, 1005), lvl(0, 3), SHINY}, std::nullopt},
      {8, 0, {band(10), lvl(0, 5), SHINY}, 0},                                       // PLASPIS
      {8, 0, {band(50), lvl(0, 5), SHINY}, std::nullopt},                            // DRALVIL
      {8, wave_Level_8_Dravel::RANDOM_2, {band(10), lvl(0, 4), SHINY}, 3},          // TIRILOK
      {8, wave_Level_8_Dravel::RANDOM_2, {band(80), lvl(0, 3), SHINY}, 2},          // DERZOV
      {8, wave_Level_8_Dravel::BOSS_DERZOV, {SHINY}, std::nullopt},                  // no roll
      {9, 0, {band(10, 104), lvl(0, 4), SHINY}, 3},                                 // TIRILOK
      {9, 0, {band(80, 104), lvl(0, 3), SHINY}, 2},                                 // DERZOV
      {9, 0, {band(100, 104), SHINY}, std::nullopt},                                 // GLAMBUTH
      {9, wave_Level_9_Dravel::BOSS_SKANVOL, {SHINY}, std::nullopt},
  };
  // No level is 0, so the first row opens a world. Rows of one level stand together and share that
  // world and script.
  int opened = 0;
  std::shared_ptr<wave> script;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << " kind " << c.kind);
    // A new level needs its world, login, edition and open level in place before the script is
    // made from level_.
    if (opened != c.level) {
      renew_World();
      ASSERT_TRUE(write_Stored_Login("a@b.c", "pw-Secret1"));
      profile_->currentVersion = profile::OSTREL_VERSION;
      ASSERT_TRUE(open_Story(c.level));
      opened = c.level;
      switch (c.level) {
        case 6: script = make_wave<wave_Level_6_Route_3>(level_); break;
        case 7: script = make_wave<wave_Level_7_Ulmarch_Forest>(level_); break;
        case 8: script = make_wave<wave_Level_8_Dravel>(level_); break;
        default: script = make_wave<wave_Level_9_Dravel>(level_); break;
      }
    }
    // The list of sent requests keeps growing over the rows of a level, so each row is judged by
    // what it adds, not by the total.
    const size_t before = http_->sent().size();
    // Leftover draws are not checked here, because the boss rows offer a shiny draw that must stay
    // unused.
    draws(c.draws);
    auto r = script->create_Zorv_Profile(c.kind);
    ASSERT_TRUE(r);
    // Tests whether a position is given, not its value: PLASPIS expects 0, which still counts as a
    // report.
    if (!c.pos) {
      EXPECT_EQ(http_->sent().size(), before);
      continue;
    }
    // Stops the test if nothing was sent, since back() below would then read the last request of
    // an earlier row or, on an empty list, be undefined.
    ASSERT_EQ(http_->sent().size(), before + 1);
    EXPECT_TRUE(r->shiny);
    const auto& fields = http_->sent().back().fields;
    auto pos = std::find_if(fields.begin(), fields.end(), [](const auto& f) { return f.first == "pos"; });
    ASSERT_NE(pos, fields.end());
    // The request carries its fields as text, so the expected number is turned into text before
    // the comparison.
    EXPECT_EQ(pos->second, std::to_string(*c.pos));
  }
}

// A catch keeps the level and the moves; the species values come back from the table, so the
// script's multipliers and reward are gone.
TEST_F(Chapter2Factory, ACaughtEnemyHasItsSpeciesValuesBack) {
  struct Catch {
    int level, kind;
    std::deque<double> draws;
  };
  // One catch from each level, mostly at a level above the row's lowest so that a reset level
  // would show. PLASPIS is drawn at 8 + 4 = 12, where its list has BITE instead of TACKLE, so
  // moves rebuilt for a lower level would show too.
  const Catch cases[] = {
      {6, 0, {band(50), lvl(1, 2), PLAIN}},                            // DOMBISH 7
      {7, 0, {band(995, 1005), lvl(2, 3), PLAIN}},                     // STERKUN 12
      {8, 0, {band(20), lvl(4, 5), PLAIN}},                            // PLASPIS 12
      {9, 0, {band(102, 104), PLAIN}},                                 // MONEKURK 12
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    // A fresh world for each catch, so that the last creature in the collection can only be this
    // one.
    renew_World();
    ASSERT_TRUE(open_Story(c.level));
    std::shared_ptr<waves::wave_Script> script;
    switch (c.level) {
      case 6: script = make_wave<wave_Level_6_Route_3>(level_); break;
      case 7: script = make_wave<wave_Level_7_Ulmarch_Forest>(level_); break;
      case 8: script = make_wave<wave_Level_8_Dravel>(level_); break;
      default: script = make_wave<wave_Level_9_Dravel>(level_); break;
    }
    draws(c.draws);
    auto r = script->get_Zorv_Profile(c.kind);
    ASSERT_TRUE(r);
    // Noted before the catch, because the enemy is spawned from this same record and the catch
    // changes it in place; read afterwards they would be compared with themselves.
    const int level = r->level;
    const auto moves = moves_Of(*r);
    auto enemy = script->spawn(r);
    ASSERT_TRUE(enemy);
    // Called directly, without a thrown ball or a weakened enemy, so only the effect of the catch
    // on the record is tested.
    level_->captured_Zorv(enemy);
    const profile_zorv plain = species(r->num);
    EXPECT_EQ(r->level, level);
    EXPECT_EQ(moves_Of(*r), moves);
    // The script's changes must be undone whichever way they went: level 6 had set the reward to
    // 1, level 9 had doubled it, and HP stood at five or three times the table's value.
    EXPECT_EQ(r->reward, plain.reward);
    EXPECT_EQ(r->base_HP, plain.base_HP);
    EXPECT_EQ(r->base_Defense, plain.base_Defense);
    EXPECT_EQ(r->base_Special_Defense, plain.base_Special_Defense);
    // The id was 0 from the factory; after the catch it is the newest number the profile has
    // handed out.
    EXPECT_EQ(r->id, profile_->latestID);
    ASSERT_FALSE(profile_->zorvList.empty());
    // Compares pointers: the very record the factory made joins the collection, not a copy of it.
    EXPECT_EQ(profile_->zorvList.back(), r);
  }
}

}  // namespace
}  // namespace chapter2_test
