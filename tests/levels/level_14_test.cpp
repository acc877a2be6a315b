// Level 14, Quarrit City: fifteen bosses tick by tick, their records, and the two computer
// towers the level places when its intro closes.
#include <gtest/gtest.h>

#include "battle/popups/popups_Ready_Go.h"
#include "battle/field/spot.h"
#include "battle/field/zorv_Tower.h"
#include "levels/screen_Level_14.h"
#include "levels_10_14_fixture.h"
#include "waves/wave_Level_14_Quarrit_City.h"

namespace levels_10_14_test {
namespace {

using K = wave_Level_14_Quarrit_City::K;

// Plays the boss script against one table that serves both as the order of arrival and as the
// expected records, then follows the level's own towers from the intro to the win. Those towers
// are placed when the intro closes, before the countdown, and are kept apart from the player's
// tower and fight lists. Their spots count as full and they hang under the map, so hiding the map
// hides them too.
class Level14 : public Levels10To14 {};

// A move2 of 0 means the boss has a single move; of the fifteen, SKOMBOR alone has two.
struct Boss {
  int kind, species, move1, move2;
};
// In the order they come.
const Boss kBosses[] = {
    {K::BOSS_ZIGARK, N::ZIGARK, A::SING, 0},         {K::BOSS_DRELDAL, N::DRELDAL, A::PECK, 0},
    {K::BOSS_PLURMIR, N::PLURMIR, A::DAVERK, 0},     {K::BOSS_BUNDASUL, N::BUNDASUL, A::LERZOSK, 0},
    {K::BOSS_FLAVAST, N::FLAVAST, A::ZOLAZUS, 0},    {K::BOSS_BLERTOSK, N::BLERTOSK, A::TRAZAV, 0},
    {K::BOSS_LAZEVE, N::LAZEVE, A::GRELZEND, 0},     {K::BOSS_SKOMBOR, N::SKOMBOR, A::RELTAK, A::TOSPEM},
    {K::BOSS_FLERTUS, N::FLERTUS, A::SHEDAVIN, 0},   {K::BOSS_GINVIVA, N::GINVIVA, A::SCRATCH, 0},
    {K::BOSS_KADOMEL, N::KADOMEL, A::VEZOLEV, 0},    {K::BOSS_SHORAZ, N::SHORAZ, A::EMBER, 0},
    {K::BOSS_STEDELA, N::STEDELA, A::MIRZES, 0},     {K::BOSS_WENKAK, N::WENKAK, A::MEGERN, 0},
    {K::BOSS_KARURK, N::KARURK, A::WITHDRAW, 0},
};

TEST_F(Level14, FifteenBossesTickByTickInOrder) {
  scripted_Player player(host_);
  ASSERT_TRUE(to_Play(14, player));
  EXPECT_EQ(wave_Label(), "Wave 1 of 15");
  // The last boss is due at 4000 + 18000 x 14 = 256000 ms, and the recording has to outlast it.
  auto spawns = record_Spawns(30 * 270);
  ASSERT_EQ(spawns.size(), 15u);
  for (int k = 1; k <= 15; ++k) {
    SCOPED_TRACE(k);
    const sent& s = spawns[static_cast<size_t>(k - 1)];
    EXPECT_NEAR(s.ms, 4000 + 18000 * (k - 1), host_.frame_ms() + 1);
    EXPECT_EQ(s.num, kBosses[k - 1].species);
    EXPECT_EQ(s.path, 'p');
    EXPECT_EQ(s.scale, 1);
    // Each wave is one boss, so the counter has moved on by the time it is recorded: the first
    // appears under "Wave 2 of 15". The last leaves the counter at 16 and the label at 15.
    EXPECT_EQ(s.label, "Wave " + std::to_string(k < 15 ? k + 1 : 15) + " of 15");
  }
  EXPECT_EQ(level_->currentWave->currentWave, 16);
  EXPECT_TRUE(level_->currentWave->finished);
}

TEST_F(Level14, TheBossesRecords) {
  ASSERT_TRUE(open_Story(14));
  auto script = make_wave<wave_Level_14_Quarrit_City>(level_);
  for (const auto& b : kBosses) {
    SCOPED_TRACE(b.kind);
    draws({0.9995});  // offered to a shiny draw that never comes
    // The band 40 and level 7 are passed to show that they are ignored: the level is 33 for each
    // boss.
    auto z = script->create_Zorv_Profile(b.kind, 40, 7);
    profile_zorv plain;
    plain.num = b.species;
    finder_Name_Cost::getNameAndCost(plain);
    EXPECT_EQ(z->num, b.species);
    EXPECT_EQ(z->level, 33);
    EXPECT_EQ(z->move1, b.move1);
    EXPECT_EQ(z->move2, b.move2);
    EXPECT_EQ(z->numMoves, b.move2 ? 2 : 1);
    EXPECT_FALSE(z->canCapture);
    EXPECT_EQ(z->base_Special_Defense, plain.base_Special_Defense * 2);
    EXPECT_EQ(z->base_Defense, plain.base_Defense * 2);
    // Multiplying before the integer division keeps the factor at 2.5; 5 / 2 on its own would be
    // 2.
    EXPECT_EQ(z->base_Experience, plain.base_Experience * 5 / 2);
    EXPECT_EQ(z->base_HP, plain.base_HP * 5);
    EXPECT_EQ(z->base_Attack, plain.base_Attack);
    EXPECT_EQ(z->reward, plain.reward);
    EXPECT_FALSE(z->runAway);
    EXPECT_FALSE(z->freeRoam);
    EXPECT_FALSE(z->shiny);
    EXPECT_EQ(z->experience, 0);
    EXPECT_EQ(z->id, 0);
    EXPECT_EQ(z->moveSelected, 1);
  }
  EXPECT_EQ(script->create_Zorv_Profile(K::BOSS_ZIGARK)->base_Experience, 272) << "109 x 2.5 loses its half";
}

TEST_F(Level14, TwoComputerTowersFightAlongAndHideWithTheMap) {
  party_Member(0, N::KIRZEMO, 20, A::BUBBLE);
  scripted_Player player(host_);
  auto l = open_Story<screen_Level_14>(14);
  ASSERT_TRUE(l);
  EXPECT_TRUE(l->computer_Towers().empty()) << "not before the intro closes";
  ASSERT_TRUE(player.play_Through(scene()));
  // The countdown popup is still up here, which shows that the towers do not wait for play to
  // start.
  ASSERT_TRUE(std::dynamic_pointer_cast<popups_Ready_Go>(l->currentPopup));
  // Listed in the order of placement, which is not the order of the spots: spot 2 is filled before
  // spot 1.
  struct Tower {
    int species, move, spot;
  } towers[] = {{N::NOZOLESK, A::HYPNOSIS, 2}, {N::VIRNELIS, A::RASTUVON, 1}};
  ASSERT_EQ(l->computer_Towers().size(), 2u);
  for (size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const auto& t = l->computer_Towers()[i];
    const auto& r = *t->myProfile;
    EXPECT_EQ(r.num, towers[i].species);
    EXPECT_EQ(r.level, 30);
    EXPECT_EQ(r.move1, towers[i].move);
    EXPECT_EQ(r.numMoves, 1);
    EXPECT_EQ(r.moveSelected, 1);
    EXPECT_EQ(r.id, -1);
    EXPECT_EQ(r.experience, 0);
    EXPECT_EQ(t->currentSpot, l->get_Spot(towers[i].spot));
    EXPECT_TRUE(l->get_Spot(towers[i].spot)->full);
    EXPECT_EQ(t->parent(), l->gfx_BG.get());
  }
  // Being outside both lists keeps the computer's towers from counting as the player's, so these
  // checks hold although two towers stand on the map.
  EXPECT_TRUE(l->towerList.empty());
  EXPECT_TRUE(profile_->fightList.empty());
  ASSERT_TRUE(player.wait_For(200, [&] { return l->levelPlaying; }));
  EXPECT_EQ(l->computer_Towers().size(), 2u) << "the countdown's end places none";

  // Their moves put the bosses to sleep and slow them; they are never credited.
  std::shared_ptr<zorv> first;
  // The list is read afresh on each frame, so a boss that leaves is replaced by the next one. When
  // the wait succeeds, first holds the boss whose speed was lowered, and the shared pointer keeps
  // it alive after the knockout below.
  ASSERT_TRUE(player.wait_For(30 * 40, [&] {
    if (l->enemyList.empty()) return false;
    first = l->enemyList[0];
    return first->myProfile->mod_Speed < 1;
  })) << "the computer towers never struck";
  // The boss has been slowed, yet no computer tower is entered in its list of hitters.
  EXPECT_TRUE(first->hit_Me_List.empty());
  // One point more than its remaining life knocks the boss out, with no attacker named.
  first->take_Damage(first->life + 1, nullptr);
  for (const auto& t : l->computer_Towers()) EXPECT_EQ(t->myProfile->experience, 0);
  // Spot 2 belongs to the first computer tower, so the player's creature is turned away and the
  // list stays empty.
  player.place(*l, 0, 2);
  EXPECT_TRUE(l->towerList.empty()) << "their spots are taken";

  // Won: the scene hides them with the map.
  for (const auto& e : std::vector<std::shared_ptr<zorv>>(l->enemyList)) l->remove_Enemy(e);
  // The field must be empty and the script finished for the win to come on the next tick. The loop
  // above walks a copy because removing an enemy changes the list itself.
  l->currentWave->wave_Finished();
  host_.tick();
  ASSERT_TRUE(scene());
  EXPECT_FALSE(l->gfx_BG->visible);
  // Hiding is done through the parent: the towers remain children of the map, but with the map
  // invisible they have no centre on screen.
  for (const auto& t : l->computer_Towers()) {
    EXPECT_EQ(t->parent(), l->gfx_BG.get()) << "they stay until the level ends";
    EXPECT_FALSE(scripted_Player::centre(t.get())) << "not drawn";
  }
}

}  // namespace
}  // namespace levels_10_14_test
