// Challenge 4's script: level 8's schedule tick by tick, its factory as a table of scripted
// draws, and its enemies on the field: never caught, gone at the end of their path.
#include <gtest/gtest.h>

#include <string>

#include "battle/field/candy.h"
#include "battle/popups/popups_Lost.h"
#include "challenge_fixture.h"
#include "waves/wave_Challenge_Level_4_Dravel.h"

namespace level_test {
namespace {

using S = finder_Name_Cost;
using A = finder_Attacks;
using W = wave_Challenge_Level_4_Dravel;

// Adds nothing to ChallengeTest; it only gives the cases below a suite of their own.
class Challenge4 : public ChallengeTest {};

TEST_F(Challenge4, TheScheduleTickByTick) {
  // A draw of 0.5 lands in band int(0.5 x 100 + 1) = 51, inside DRALVIL's 36 to 70 and TIRILOK's 1
  // to 69, so each group is one species and the table below can name it.
  draws({});  // every draw 0.5: the groups are DRALVILs on "2" and TIRILOKs on "p"
  scripted_Player player(host_);
  ASSERT_TRUE(play(4, player));
  EXPECT_EQ(wave_Label(), "Wave 1 of 9");
  // Each wave: its spawns (species, path, scale) and the gap after its last one.
  struct Wave {
    int count, species;
    char path;
    double scale;
    int64_t gap;
  };
  // Eight rows for nine waves: the ninth puts two enemies down in one tick, which a count with a
  // 700 ms spacing can't express, so it is added by hand after the loop.
  const Wave waves[] = {
      {1, S::DERZOV, 'p', 1.5, 5000}, {7, S::DRALVIL, '2', 1, 2000}, {1, S::DERZOV, '2', 1.5, 5000},
      {7, S::TIRILOK, 'p', 1, 5000},  {1, S::DERZOV, 'p', 1.5, 5000}, {7, S::DRALVIL, '2', 1, 5000},
      {1, S::DERZOV, '2', 1.5, 5000}, {7, S::TIRILOK, 'p', 1, 5000},
  };
  struct Expected {
    int64_t at;
    int species;
    char path;
    double scale;
    int wave;
  };
  std::vector<Expected> expected;
  // Milliseconds since start_, kept as the time of the next spawn: wave 1 at 4000, wave 2 from
  // 9000 to 13200 in steps of 700, wave 3 at 15200, and so on to both bosses at 57800.
  int64_t t = 4000;
  for (int w = 0; w < 8; ++w)
    for (int k = 0; k < waves[w].count; ++k) {
      expected.push_back({t, waves[w].species, waves[w].path, waves[w].scale, w + 1});
      t += k + 1 == waves[w].count ? waves[w].gap : 700;
    }
  // Wave 9: both bosses in one tick, "p" first.
  expected.push_back({t, S::DERZOV, 'p', 1.5, 9});
  expected.push_back({t, S::DERZOV, '2', 1.5, 9});

  // Weak, so that the test doesn't keep the script alive; once it has ended it may be gone or
  // merely marked finished, and the last check accepts both.
  std::weak_ptr<wave> script = level_->currentWave;
  std::vector<std::string> labelAfter;
  size_t seen = 0;
  // Runs up to 8 s past the last expected spawn, so that a surplus spawn would show in the count,
  // but stops early if a popup opens.
  while (now() - start_ < t + 8000 && !level_->currentPopup) {
    // The smallest step forward, so the label is read right after the spawn that may have changed
    // it. Spawns that arrive in the same step, such as the two bosses, record the same label.
    run_To(now() - start_ + 1);
    for (; seen < spawns_.size(); ++seen) labelAfter.push_back(wave_Label());
  }
  // Must stop the test on a mismatch, since the loop below indexes spawns_ and labelAfter by the
  // same k. The total is 4 single bosses, 4 groups of 7 and the final pair: 34.
  ASSERT_EQ(spawns_.size(), expected.size());
  const double frame = host_.frame_ms();
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(spawns_[k].species, expected[k].species) << "wave " << expected[k].wave;
    EXPECT_EQ(spawns_[k].path, expected[k].path);
    EXPECT_EQ(spawns_[k].scale, expected[k].scale);
    // A spawn may come less than one frame late, as time moves in frames, but not early.
    EXPECT_GE(spawns_[k].at, expected[k].at);
    EXPECT_LT(spawns_[k].at, expected[k].at + frame);
    // A wave's last spawn announces the next one; the last wave's label stays.
    const bool last = k + 1 == expected.size() || expected[k + 1].wave != expected[k].wave;
    // Wave 1's only spawn is also its last, so it already shows "Wave 2 of 9"; wave 2 shows its
    // own number for six spawns and "Wave 3 of 9" at the seventh.
    const int shown = last && expected[k].wave < 9 ? expected[k].wave + 1 : expected[k].wave;
    EXPECT_EQ(labelAfter[k], "Wave " + std::to_string(shown) + " of 9");
  }
  EXPECT_TRUE(script.expired() || script.lock()->finished);
}

TEST_F(Challenge4, TheFactoryRowByRow) {
  ASSERT_TRUE(open(levels::level_Kind::challenge, 4));
  auto script = make_wave<W>(level_);
  // A draw that gives band b: int(r x 100 + 1) == b.
  auto band = [](int b) { return (b - 0.5) / 100; };
  // The two ends of a level draw, with HIGH just under 1: PLASPIS comes out at 26 with LOW and at
  // 30 with HIGH.
  const double LOW = 0, HIGH = 0.9999;
  const struct Case {
    int kind;
    double bandDraw, levelDraw;
    int edition, species, level;
    std::vector<int> moves;
  } cases[] = {
      {W::RANDOM, band(1), LOW, 1, S::PLASPIS, 26, {A::STIRIK, A::SELMIS, A::BITE, A::BROMPOSH}},
      {W::RANDOM, band(35), HIGH, 1, S::PLASPIS, 30, {A::STIRIK, A::SELMIS, A::BITE, A::BROMPOSH}},
      {W::RANDOM, band(36), LOW, 1, S::DRALVIL, 26, {A::PECK, A::GROWL, A::LEER, A::DROKOZ}},
      {W::RANDOM, band(70), HIGH, 2, S::DRALVIL, 30, {A::PECK, A::GROWL, A::LEER, A::DROKOZ}},
      {W::RANDOM, band(71), LOW, 1, S::FOLZERK, 28, {A::STIRIK, A::TERVETH, A::LEER, A::ZOLAZUS}},
      {W::RANDOM, band(95), HIGH, 1, S::FOLZERK, 30, {A::STIRIK, A::TERVETH, A::LEER, A::ZOLAZUS}},
      {W::RANDOM, band(96), LOW, 1, S::WOSALIX, 24, {A::WRAP, A::LEER, A::TOSPEM, A::BITE}},
      {W::RANDOM, band(100), HIGH, 1, S::WOSALIX, 30, {A::WRAP, A::LEER, A::TOSPEM, A::BITE}},
      {W::RANDOM, band(96), LOW, 2, S::KORMIRK, 24, {A::PLULEST, A::SCRATCH, A::THONKAN, A::TOSPEM}},
      {W::RANDOM, band(100), HIGH, 2, S::KORMIRK, 30, {A::PLULEST, A::SCRATCH, A::THONKAN, A::TOSPEM}},
      // A slot that never chose an edition meets the first edition's row.
      {W::RANDOM, band(98), LOW, 0, S::WOSALIX, 24, {A::WRAP, A::LEER, A::TOSPEM, A::BITE}},
      {W::RANDOM_2, band(1), LOW, 1, S::TIRILOK, 25, {A::SORNEL, A::SUPERSONIC, A::ASTONISH}},
      {W::RANDOM_2, band(69), HIGH, 2, S::TIRILOK, 28, {A::SORNEL, A::SUPERSONIC, A::ASTONISH}},
      {W::RANDOM_2, band(70), LOW, 1, S::DERZOV, 25, {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH}},
      {W::RANDOM_2, band(99), HIGH, 1, S::DERZOV, 27, {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH}},
      {W::RANDOM_2, band(100), LOW, 1, S::GLAMBUTH, 26, {A::POUND, A::GROWL, A::SING, A::ENCORE}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << k.kind << " draw " << k.bandDraw << " edition " << k.edition);
    // Set before the profile is made, because bands 96 to 100 of RANDOM depend on it: WOSALIX in
    // edition 1, KORMIRK in edition 2.
    profile_->currentVersion = k.edition;
    // The band first, then the level; a draw left over shows a row that draws no level.
    draws({k.bandDraw, k.levelDraw, 0.77});
    auto r = script->create_Zorv_Profile(k.kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, k.species);
    EXPECT_EQ(r->level, k.level);
    EXPECT_EQ(r->move1, k.moves[0]);
    EXPECT_EQ(r->move2, k.moves[1]);
    EXPECT_EQ(r->move3, k.moves[2]);
    EXPECT_EQ(r->move4, k.moves.size() > 3 ? k.moves[3] : 0);
    EXPECT_EQ(r->numMoves, static_cast<int>(k.moves.size()));
    // Reads the first draw the factory left over. Rows that draw a band and a level leave 0.77;
    // GLAMBUTH has a fixed level, so its unused level draw comes next.
    EXPECT_EQ(plat::random().next(), k.species == S::GLAMBUTH ? k.levelDraw : 0.77);
  }
}

TEST_F(Challenge4, TheCommonTailAndTheBosses) {
  ASSERT_TRUE(open(levels::level_Kind::challenge, 4));
  auto script = make_wave<W>(level_);
  // The factors are totals against the species' own values: BOSS_DERZOV's 25 for HP is five times
  // the 5 of an ordinary enemy.
  const struct Case {
    int kind;
    double bandDraw;
    int species, level;
    int hpTimes, defTimes, spDefTimes;
    int move1;
  } cases[] = {
      {W::RANDOM, 0.2, S::PLASPIS, 0, 5, 2, 2, A::STIRIK},
      {W::RANDOM_2, 0.999, S::GLAMBUTH, 26, 5, 2, 2, A::POUND},
      {W::BOSS_DERZOV, 0, S::DERZOV, 36, 25, 6, 8, A::PLULEST},
      {W::BOSS_DERZOV_FAST, 0, S::DERZOV, 36, 50, 2, 2, A::GINKOX},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    profile_zorv plain;
    plain.num = k.species;
    finder_Name_Cost::getNameAndCost(plain);
    // 0.2 gives band 21, a PLASPIS, and 0.999 gives band 100, a GLAMBUTH.
    draws({k.bandDraw, 0.5});
    auto r = script->create_Zorv_Profile(k.kind);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->num, k.species);
    // Level 0 in the table means unchecked: PLASPIS draws its level from a range, while the other
    // three rows have a fixed one.
    if (k.level) {
      EXPECT_EQ(r->level, k.level);
    }
    EXPECT_EQ(r->move1, k.move1);
    EXPECT_EQ(r->base_HP, plain.base_HP * k.hpTimes);
    EXPECT_EQ(r->base_Defense, plain.base_Defense * k.defTimes);
    EXPECT_EQ(r->base_Special_Defense, plain.base_Special_Defense * k.spDefTimes);
    EXPECT_EQ(r->base_Attack, plain.base_Attack);
    EXPECT_EQ(r->base_Experience, plain.base_Experience * 2);
    EXPECT_EQ(r->reward, plain.reward * 2);
    EXPECT_EQ(r->speed, plain.speed);
    EXPECT_FALSE(r->canCapture);
    EXPECT_FALSE(r->shiny);
    EXPECT_TRUE(r->freeRoam);
    EXPECT_FALSE(r->runAway);
    EXPECT_EQ(r->experience, 0);
    EXPECT_EQ(r->id, 0);
    EXPECT_EQ(r->moveSelected, 1);
  }
  EXPECT_EQ(script->get_Zorv_Profile(4), nullptr);
}

TEST_F(Challenge4, NothingIsCaughtAndEveryWalkerLeavesAtTheEndWithItsCandy) {
  scripted_Player player(host_);
  ASSERT_TRUE(play(4, player));
  // Stops the level's own schedule, so that only enemies added here are on the field; the new
  // script serves just as their factory.
  level_->currentWave->destroy_Wave();
  auto script = make_wave<W>(level_);
  // One of each kind, weakened as far as damage can: none can be caught.
  for (int kind : {W::RANDOM, W::RANDOM_2, W::BOSS_DERZOV, W::BOSS_DERZOV_FAST}) {
    SCOPED_TRACE(kind);
    auto e = level_->add_Enemy_Zorv(script->create_Zorv_Profile(kind), 1, "p");
    ASSERT_TRUE(e);
    // Leaves a fifth of the total life: with 100 of 100, the hit is 80 and 20 remain. The same hit
    // weakens a catchable SOTEGOZ in Challenge 3.
    e->take_Damage(e->life - e->totalLife / 5, nullptr, 1, false);
    EXPECT_TRUE(e->alive);
    EXPECT_FALSE(e->weakened);
    EXPECT_FALSE(player.throw_Ball(*level_, e));
    EXPECT_TRUE(level_->is_On_Field(*e));
    EXPECT_TRUE(level_->levelPlaying);
  }
  // Walks a copy, since removing an enemy changes enemyList. The field has to be empty before the
  // walkers start, because the wait below ends when the list is empty.
  for (auto e : std::vector(level_->enemyList)) level_->remove_Enemy(e);
  // Three walkers in turn along "p", over the three candies and on to the end.
  std::vector<std::shared_ptr<zorv>> walkers;
  for (int k = 0; k < 3; ++k) {
    walkers.push_back(level_->add_Enemy_Zorv(script->create_Zorv_Profile(W::RANDOM_2), 1, "p"));
    player.wait(45);
  }
  EXPECT_TRUE(player.wait_For(3000, [&] { return level_->enemyList.empty(); }));
  // The walkers vector still owns them, so their state can be read after the level has let them
  // go.
  for (const auto& w : walkers) {
    EXPECT_FALSE(level_->is_On_Field(*w));
    EXPECT_TRUE(w->alive) << "it left, it did not faint";
    EXPECT_EQ(w->myCandy, nullptr);
  }
  EXPECT_TRUE(level_->candyCaptured()) << "each candy taken to the end is lost";
  // Gives the level a step to open the popup after the last candy is lost.
  player.wait(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup));
}

}  // namespace
}  // namespace level_test
