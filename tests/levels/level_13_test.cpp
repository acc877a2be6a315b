// Level 13, Route 5: the 45-wave schedule by wave class with its level raises, and the
// enemy factory's rows, editions, raise and tail.
#include <gtest/gtest.h>

#include "levels_10_14_fixture.h"
#include "waves/wave_Level_13_Route_5.h"

namespace levels_10_14_test {
namespace {

using K = wave_Level_13_Route_5::K;

// Checks the wave script from two sides: one test plays the whole level and compares the recorded
// spawns with a computed timetable, the others call the factory directly with scripted random
// draws. The draws are consumed in order, so each list must match what the factory asks for: a
// band when none is passed, then a level, then a shiny roll for random opponents. Expected stats
// are worked out from a plain record of the same species.
class Level13 : public Levels10To14 {};

// The raise of the waves, as the level's table gives it.
int raise_Of(int wave) {
  // Both ends of a class are inclusive: wave 19 gets 3 and wave 20 gets 6.
  struct Class {
    int from, to, raise;
  } classes[] = {{1, 9, 0}, {10, 19, 3}, {20, 29, 6}, {30, 39, 9}, {40, 45, 12}};
  for (const auto& c : classes)
    if (wave >= c.from && wave <= c.to) return c.raise;
  // Reached for a wave outside 1 to 45; no class has this value.
  return -1;
}

TEST_F(Level13, The45WavesTickByTick) {
  // The edition must be fixed before play, because the bosses of waves with k mod 5 equal to 4 or
  // 0 differ between editions.
  profile_->currentVersion = profile::OSTREL_VERSION;
  scripted_Player player(host_);
  ASSERT_TRUE(to_Play(13, player));
  EXPECT_EQ(wave_Label(), "Wave 1 of 45");
  // The last spawn is due at 325000 ms, so the recording has to run past that. 45 waves of six
  // random opponents and one boss make 315.
  auto spawns = record_Spawns(30 * 340);
  ASSERT_EQ(spawns.size(), 315u);
  EXPECT_TRUE(level_->currentWave->finished);
  EXPECT_EQ(level_->currentWave->currentWave, 46);
  const int bossOf[] = {N::PASKOM, N::RORIGAX, N::BLAVISK, N::KLELAMOS, N::GREZUDOS};  // by k mod 5
  // Spawns happen on frames, so a time may be off by up to one frame; the 1 covers the fraction
  // lost in the cast.
  const int64_t frame = static_cast<int64_t>(host_.frame_ms()) + 1;
  for (int k = 1; k <= 45; ++k) {
    SCOPED_TRACE(k);
    // A wave lasts 7200 ms: six opponents 700 ms apart, the boss 4200 ms after the first, then
    // 3000 ms until the next wave. Wave 2 therefore starts at 11200 ms and its boss comes at 15400
    // ms.
    const int64_t first = 4000 + 7200 * (k - 1);
    const int raise = raise_Of(k);
    for (int i = 0; i < 6; ++i) {
      const sent& r = spawns[static_cast<size_t>(7 * (k - 1) + i)];
      EXPECT_NEAR(r.ms, first + 700 * i, frame);
      EXPECT_TRUE(r.record->canCapture);
      // The level draw is not scripted here, so only its range can be checked: in wave 10, 18 to
      // 21.
      EXPECT_GE(r.record->level, 15 + raise);
      EXPECT_LE(r.record->level, 18 + raise);
      EXPECT_EQ(r.label, "Wave " + std::to_string(k) + " of 45");
      EXPECT_EQ(r.path, 'p');
    }
    const sent& b = spawns[static_cast<size_t>(7 * (k - 1) + 6)];
    EXPECT_NEAR(b.ms, first + 4200, frame);
    EXPECT_EQ(b.num, bossOf[k % 5]);
    EXPECT_FALSE(b.record->canCapture);
    EXPECT_EQ(b.record->level, 18 + raise) << "the boss belongs to the wave it closes";
    // The counter has already moved on when the boss is recorded, while its level still uses the
    // old raise: the boss of wave 9 appears under "Wave 10" at level 18, not 21. After wave 45 the
    // counter reads 46 but the label stays at 45.
    EXPECT_EQ(b.label, "Wave " + std::to_string(k < 45 ? k + 1 : 45) + " of 45");
    EXPECT_EQ(b.scale, 1);
  }
  EXPECT_NEAR(spawns.back().ms, 325000, frame);
  EXPECT_EQ(wave_Label(), "Wave 45 of 45");
}

// The bands sit on the edges where the species changes: 58 is still DOMBISH and 59 is already the
// next row, which runs to 68. Each row is tried in both editions, so the shared species are shown
// not to depend on it.
TEST_F(Level13, TheFactoryRowsEditionsAndTail) {
  ASSERT_TRUE(open_Story(13));
  auto script = make_wave<wave_Level_13_Route_5>(level_);
  struct Row {
    int kind, band;
    int ostrel, marisk;
    int numMoves;
  } rows[] = {
      {K::RANDOM, 58, N::DOMBISH, N::DOMBISH, 1},       {K::RANDOM, 59, N::PRASKIL, N::MOKURESK, 3},
      {K::RANDOM, 68, N::PRASKIL, N::MOKURESK, 3},      {K::RANDOM, 69, N::PLOSTAZ, N::THAZIZAX, 4},
      {K::RANDOM, 78, N::PLOSTAZ, N::THAZIZAX, 4},      {K::RANDOM, 88, N::MONEKURK, N::MONEKURK, 4},
      {K::RANDOM, 98, N::VOLDONEV, N::VOLDONEV, 2},     {K::RANDOM, 99, N::KRONOTI, N::KRONOTI, 1},
      {K::RANDOM, 100, N::TREVELOZ, N::TREVELOZ, 2},    {K::BOSS_RORIGAX, 0, N::RORIGAX, N::RORIGAX, 2},
      {K::BOSS_BLAVISK, 0, N::BLAVISK, N::BLAVISK, 1},  {K::BOSS_KLELAMOS, 0, N::KLELAMOS, N::KLELAMOS, 1},
      {K::BOSS_EXCLUSIVE_GRASS, 0, N::GREZUDOS, N::SEMBETH, 3},
      {K::BOSS_EXCLUSIVE_FIRE, 0, N::PASKOM, N::ZILDAS, 4},
  };
  for (int edition : {profile::OSTREL_VERSION, profile::MARISK_VERSION}) {
    profile_->currentVersion = edition;
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << "edition " << edition << " kind " << r.kind << " band " << r.band);
      const bool boss = r.kind != K::RANDOM;
      // The level draw, then a shiny draw that only a random takes.
      draws({0.0, 0.9995});
      auto z = script->create_Zorv_Profile(r.kind, r.band);
      profile_zorv plain;
      plain.num = edition == profile::MARISK_VERSION ? r.marisk : r.ostrel;
      finder_Name_Cost::getNameAndCost(plain);
      EXPECT_EQ(z->num, plain.num);
      // The draw of 0.0 gives a random opponent the bottom of its range, 15; a boss has 18
      // whatever is drawn.
      EXPECT_EQ(z->level, boss ? 18 : 15);
      EXPECT_EQ(z->numMoves, r.numMoves);
      EXPECT_EQ(z->canCapture, !boss);
      EXPECT_EQ(z->shiny, !boss);
      EXPECT_EQ(z->reward, plain.reward * 3);
      EXPECT_EQ(z->base_HP, plain.base_HP * 4);
      EXPECT_EQ(z->base_Experience, plain.base_Experience * 3 / 2);
      EXPECT_TRUE(z->freeRoam);
      EXPECT_FALSE(z->runAway);
      EXPECT_EQ(z->experience, 0);
      EXPECT_EQ(z->id, 0);
      EXPECT_EQ(z->moveSelected, 1);
    }
  }
  // The half that an odd base experience loses.
  draws({0.0});
  // The product is taken first and then halved in integers: 75 x 3 = 225, which gives 112. An even
  // base such as 50 comes out exact.
  EXPECT_EQ(script->create_Zorv_Profile(K::RANDOM, 99)->base_Experience, 112);  // 75
  draws({0.0});
  EXPECT_EQ(script->create_Zorv_Profile(K::RANDOM, 58)->base_Experience, 75);  // 50
}

TEST_F(Level13, TheRaiseFollowsTheWaveTheRecordIsMadeIn) {
  ASSERT_TRUE(open_Story(13));
  auto script = make_wave<wave_Level_13_Route_5>(level_);
  struct Case {
    int wave;
    double levelDraw;
    int random, boss;
  } cases[] = {
      {1, 0.0, 15, 18},     {9, 0.9999, 18, 18},  {10, 0.0, 18, 21},    {19, 0.9999, 21, 21},
      {20, 0.0, 21, 24},    {29, 0.9999, 24, 24}, {30, 0.0, 24, 27},    {39, 0.9999, 27, 27},
      {40, 0.0, 27, 30},    {45, 0.9999, 30, 30},
  };
  // Setting the counter directly stands in for playing up to that wave. The waves chosen are the
  // first and last of each raise class, with the lowest level draw at the first and the highest at
  // the last: wave 10 gives 15 + 3 = 18, wave 19 gives 18 + 3 = 21.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wave);
    script->currentWave = c.wave;
    // With no band passed, the first draw picks the band and the second the level. The boss below
    // takes no band, so its list starts with the level draw, which must not matter.
    draws({0.2, c.levelDraw});
    EXPECT_EQ(script->create_Zorv_Profile(K::RANDOM)->level, c.random);
    draws({c.levelDraw});
    EXPECT_EQ(script->create_Zorv_Profile(K::BOSS_RORIGAX, 0, 5)->level, c.boss) << "the level argument is ignored";
  }
  // A level argument is used as it stands, without the raise.
  script->currentWave = 40;
  draws({0.2});
  // With the raise of wave 40 added, this would be 19.
  EXPECT_EQ(script->create_Zorv_Profile(K::RANDOM, 0, 7)->level, 7);
}

}  // namespace
}  // namespace levels_10_14_test
