// Level 10, the Lennoc gym: its schedule tick by tick with and without the fishing item, its
// enemy factory, the NOZOLESK it remembers, and the level won and lost by the player.
#include <gtest/gtest.h>

#include "levels/popups_Level_10.h"
#include "levels/screen_Level_10.h"
#include "levels_10_14_fixture.h"
#include "waves/wave_Level_10_Lennoc_Gym.h"

namespace levels_10_14_test {
namespace {

using K = wave_Level_10_Lennoc_Gym::K;

class Level10 : public Levels10To14 {};

// The spawns of a whole run are recorded first, then split into bosses, randoms and fish, and each
// list is read at an index worked out from the wave number. The boss and random counts are
// asserted before that, since one spawn too few would shift the later indexes onto the wrong wave
// or past the end.
TEST_F(Level10, TheScheduleWithAndWithoutTheFishingItem) {
  struct Case {
    const char* what;
    bool rodAtStart, rodLater;
    int fish;
  } cases[] = {{"no item", false, false, 0}, {"the item held", true, false, 12}, {"gained in play", false, true, 0}};
  // A tick lands on a frame, so a spawn may be up to one frame off its due time; the 1 makes up
  // for the fraction the cast drops.
  const int64_t frame = static_cast<int64_t>(host_.frame_ms()) + 1;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    renew_World();
    profile_->inventory = {N::DUSKEL};
    if (c.rodAtStart) profile_->inventory.push_back(N::LUVANE);
    scripted_Player player(host_);
    ASSERT_TRUE(to_Play(10, player));
    // Added once play has begun. The expected fish count of 0 for this case means the schedule
    // must not take notice of it.
    if (c.rodLater) profile_->inventory.push_back(N::LUVANE);
    EXPECT_EQ(wave_Label(), "Wave 1 of 20");
    auto spawns = record_Spawns(30 * 240);
    ASSERT_TRUE(level_->currentWave && level_->currentWave->finished);
    // One past the last wave, while the label stays at 20.
    EXPECT_EQ(level_->currentWave->currentWave, 21);
    EXPECT_EQ(wave_Label(), "Wave 20 of 20");

    std::vector<sent> bosses, randoms, fish;
    // A boss must be of one of these species and also not catchable. Whatever is neither boss nor
    // fish counts as a random, so a stray spawn shows up as a wrong count below.
    const std::set<int> bossSpecies = {N::GREVONUN, N::TROSTIZ, N::FLEVAX, N::GESPOVOX, N::GEVAKA};
    for (const auto& s : spawns) {
      if (s.num == N::PUNEZOSK) fish.push_back(s);
      else if (bossSpecies.count(s.num) && !s.record->canCapture) bosses.push_back(s);
      else randoms.push_back(s);
    }
    ASSERT_EQ(bosses.size(), 20u);
    // Six randoms in each of waves 1 to 18 make 108; waves 19 and 20 bring a boss alone.
    ASSERT_EQ(randoms.size(), 108u);
    EXPECT_EQ(fish.size(), static_cast<size_t>(c.fish));
    // Entry 0 is a filler, so the array is indexed by the wave number itself.
    const int bossOf[] = {0, N::GREVONUN, N::TROSTIZ, N::GREVONUN, N::TROSTIZ, N::GREVONUN, N::TROSTIZ,
                          N::FLEVAX, N::FLEVAX, N::FLEVAX, N::FLEVAX, N::FLEVAX, N::FLEVAX, N::GESPOVOX,
                          N::GEVAKA, N::GESPOVOX, N::GEVAKA, N::GESPOVOX, N::GEVAKA, N::GESPOVOX, N::GEVAKA};
    for (int k = 1; k <= 20; ++k) {
      SCOPED_TRACE(k);
      const sent& b = bosses[static_cast<size_t>(k - 1)];
      // Waves 1 to 18 start 12000 ms apart: wave 2 at 16000, wave 18 at 208000. Wave 19 keeps that
      // gap at 220000, but wave 20 follows after only 10000.
      const int64_t at = k <= 18 ? 4000 + 12000 * (k - 1) : k == 19 ? 220000 : 230000;
      EXPECT_NEAR(b.ms, at, frame);
      EXPECT_EQ(b.num, bossOf[k]);
      EXPECT_EQ(b.path, k % 2 ? 'p' : '2');
      EXPECT_EQ(b.scale, k <= 18 ? 1 : 1.5);
      if (k == 19) {
        EXPECT_EQ(b.label, "Wave 20 of 20") << "the label moves on with the wave-19 boss";
      }
      if (k > 18) continue;
      // The randoms come 2000 to 7000 ms after their boss, so in wave 1 they are due from 6000 to
      // 11000, and the next boss at 16000. Wave 3 reads entries 12 to 17 of the list.
      for (int i = 0; i < 6; ++i) {
        const sent& r = randoms[static_cast<size_t>((k - 1) * 6 + i)];
        EXPECT_NEAR(r.ms, at + 2000 + 1000 * i, frame) << "random " << i;
        EXPECT_EQ(r.path, b.path);
        // The sixth random already carries the next wave's label: in wave 1, i = 5 expects "Wave 2
        // of 20".
        EXPECT_EQ(r.label, i < 5 ? "Wave " + std::to_string(k) + " of 20" : "Wave " + std::to_string(k + 1) + " of 20");
      }
      // One fish a wave for the first 12 waves gives the 12 of the case table.
      if (c.fish && k <= 12) {
        const sent& f = fish[static_cast<size_t>(k - 1)];
        const sent& sixth = randoms[static_cast<size_t>((k - 1) * 6 + 5)];
        EXPECT_EQ(f.ms, sixth.ms) << "on the sixth random's tick";
        EXPECT_EQ(f.path, sixth.path);
      }
    }
  }
}

// The bands sit on both sides of each limit, such as 55 and 56 or 199 and 200, so a limit moved by
// one fails here. Edition 0 expects the same species and moves as the first edition.
TEST_F(Level10, RandomBandsByEdition) {
  scripted_Player player(host_);
  auto l = open_Story<screen_Level_10>(10);
  ASSERT_TRUE(l);
  auto script = make_wave<wave_Level_10_Lennoc_Gym>(std::static_pointer_cast<screen_Level>(l));
  struct Row {
    int band;
    int ostrel, marisk, level, numMoves;
    int move1Ostrel, move1Marisk;
  } rows[] = {
      {55, N::PRASKIL, N::MOKURESK, 12, 3, A::ABSORB, A::GROWTH},
      {56, N::BOGESH, N::FLEMARN, 7, 2, A::TOSPEM, A::TACKLE},
      {104, N::BOGESH, N::FLEMARN, 7, 2, A::TOSPEM, A::TACKLE},
      {105, N::FREKAMOK, N::GRALAX, 10, 3, A::HARDEN, A::HARDEN},
      {152, N::FREKAMOK, N::GRALAX, 10, 3, A::HARDEN, A::HARDEN},
      {153, N::DOMBISH, N::DOMBISH, 15, 4, A::TACKLE, A::TACKLE},
      {199, N::DOMBISH, N::DOMBISH, 15, 4, A::TACKLE, A::TACKLE},
      {200, N::KRONOTI, N::KRONOTI, 10, 1, A::TELEPORT, A::TELEPORT},
  };
  for (int edition : {profile::OSTREL_VERSION, profile::MARISK_VERSION, 0}) {
    profile_->currentVersion = edition;
    for (const auto& r : rows) {
      SCOPED_TRACE(testing::Message() << "edition " << edition << " band " << r.band);
      const bool marisk = edition == profile::MARISK_VERSION;
      // The band is given, so this value goes to the shiny draw, and 0.5 misses it.
      draws({0.5});
      auto z = script->create_Zorv_Profile(K::RANDOM, r.band, 33);  // the level argument is never read
      ASSERT_TRUE(z);
      profile_zorv plain;
      // A record holding just the species values, so the checks below state what the factory
      // multiplies and what it leaves alone.
      plain.num = marisk ? r.marisk : r.ostrel;
      finder_Name_Cost::getNameAndCost(plain);
      EXPECT_EQ(z->num, plain.num);
      EXPECT_EQ(z->level, r.level);
      EXPECT_EQ(z->numMoves, r.numMoves);
      EXPECT_EQ(z->move1, marisk ? r.move1Marisk : r.move1Ostrel);
      EXPECT_TRUE(z->canCapture);
      EXPECT_FALSE(z->shiny);
      EXPECT_EQ(z->reward, plain.reward * 2);
      EXPECT_EQ(z->base_HP, plain.base_HP * 3);
      EXPECT_EQ(z->base_Special_Defense, plain.base_Special_Defense * 3);
      EXPECT_EQ(z->base_Defense, plain.base_Defense);
      EXPECT_TRUE(z->freeRoam);
      EXPECT_FALSE(z->runAway);
      EXPECT_EQ(z->id, 0);
      EXPECT_EQ(z->experience, 0);
      EXPECT_EQ(z->moveSelected, 1);
    }
  }
  // A band of 0 is drawn from 1 to 200; then the shiny draw.
  profile_->currentVersion = profile::OSTREL_VERSION;
  // 0.0 gives band 1, which falls in the first row, and 0.9995 lies in the last thousandth, the
  // one that makes a shiny.
  draws({0.0, 0.9995});
  auto first = script->create_Zorv_Profile(K::RANDOM);
  EXPECT_EQ(first->num, N::PRASKIL);
  EXPECT_TRUE(first->shiny);
  // 0.9999 x 200 is 199.98, cut to 199, plus 1 gives band 200, the last row; 0.1 is no shiny.
  draws({0.9999, 0.1});
  auto last = script->create_Zorv_Profile(K::RANDOM);
  EXPECT_EQ(last->num, N::KRONOTI);
  EXPECT_FALSE(last->shiny);
}

// Each kind is checked against its species values times the row's factors, so a change in the
// species table does not break the test while a changed factor does.
TEST_F(Level10, BossesAndTheFish) {
  auto l = open_Story<screen_Level_10>(10);
  ASSERT_TRUE(l);
  auto script = make_wave<wave_Level_10_Lennoc_Gym>(std::static_pointer_cast<screen_Level>(l));
  struct Row {
    int kind, species, level, move1, numMoves;
    int life, defence, special;  // over the species values
    bool catchable;
  } rows[] = {
      {K::BOSS_GREVONUN, N::GREVONUN, 20, A::AGILITY, 4, 6, 2, 3, false},
      {K::BOSS_TROSTIZ, N::TROSTIZ, 20, A::PROTECT, 4, 15, 1, 3, false},
      {K::BOSS_FLEVAX, N::FLEVAX, 20, A::BARVOND, 4, 21, 1, 3, false},
      {K::BOSS_GESPOVOX, N::GESPOVOX, 22, A::RECOVER, 4, 15, 1, 6, false},
      {K::BOSS_GEVAKA, N::GEVAKA, 25, A::RECOVER, 4, 15, 2, 3, false},
      {K::PUNEZOSK, N::PUNEZOSK, 10, A::SPLASH, 1, 6, 1, 3, true},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    // A shiny draw for every kind: only the fish takes it.
    draws({0.9995});
    auto z = script->create_Zorv_Profile(r.kind);
    profile_zorv plain;
    plain.num = r.species;
    finder_Name_Cost::getNameAndCost(plain);
    EXPECT_EQ(z->num, r.species);
    EXPECT_EQ(z->level, r.level);
    EXPECT_EQ(z->move1, r.move1);
    EXPECT_EQ(z->numMoves, r.numMoves);
    EXPECT_EQ(z->base_HP, plain.base_HP * r.life);
    EXPECT_EQ(z->base_Defense, plain.base_Defense * r.defence);
    EXPECT_EQ(z->base_Special_Defense, plain.base_Special_Defense * r.special);
    EXPECT_EQ(z->reward, plain.reward * 2);
    EXPECT_EQ(z->canCapture, r.catchable);
    // The same column serves for both checks, because the one catchable kind here is also the one
    // that may be shiny.
    EXPECT_EQ(z->shiny, r.catchable);
    EXPECT_TRUE(z->freeRoam);
    EXPECT_FALSE(z->runAway);
    EXPECT_EQ(z->moveSelected, 1);
  }
}

// Two records of the same species show that the placing counts and not the party order: nothing is
// remembered at first, placing slot 0 sets it, placing another species in between leaves it, and
// placing slot 2 replaces it. The comparison is by record, so an equal copy would not pass.
TEST_F(Level10, TheRememberedNozoleskIsTheLastPlacedAndStays) {
  auto first = party_Member(0, N::NOZOLESK, 20);
  auto other = party_Member(1, N::KIRZEMO, 20);
  auto second = party_Member(2, N::NOZOLESK, 22);
  scripted_Player player(host_);
  auto l = to_Play<screen_Level_10>(10, player);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->usedNozolesk, nullptr) << "one in the party that was never placed does not count";
  ASSERT_TRUE(player.place(*l, 0, 2));
  EXPECT_EQ(l->usedNozolesk, first);
  ASSERT_TRUE(player.place(*l, 1, 3));
  EXPECT_EQ(l->usedNozolesk, first);
  ASSERT_TRUE(player.place(*l, 2, 4));
  EXPECT_EQ(l->usedNozolesk, second);
  l->return_Zorv(l->get_Tower_By_Profile(second));
  EXPECT_EQ(l->usedNozolesk, second) << "taking it back leaves it remembered";
}

}  // namespace
}  // namespace levels_10_14_test
