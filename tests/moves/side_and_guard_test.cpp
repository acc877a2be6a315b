// Side support, guards and repositioning: who a side is, the retries of a pass that reaches
// nobody, the decoy and the protect marker against real towers, and the moves between spots.
#include <gtest/gtest.h>

#include <vector>

#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "moves_fixture.h"
#include "platform/log.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

// Adds two ways of placing an enemy and a direct way of running a move to the shared field. The
// tests fire a move in two ways: use() runs the move body alone, while setting currentCoolDown to
// 0 and ticking the host lets the frame loop fire it. Cooldowns such as 180 or 720 are read after
// the second way, since the direct call leaves a running cooldown alone unless the move itself
// resets it.
class SideAndGuard : public MoveField {
 protected:
  // The target is null because the moves under test find their own receivers: a side, a spot or
  // the user.
  static void use(const std::shared_ptr<zorv>& user) { user->myAttack->do_Attack(nullptr); }
  // An enemy standing on the tower's spot: in its range.
  std::shared_ptr<zorv> enemy_at(const std::shared_ptr<zorv>& where, int moveId = F::TACKLE) {
    auto e = still_enemy(moveId);
    e->x = where->x;
    e->y = where->y;
    return e;
  }
  // A corner far from the towers, for showing that a move reaches beyond the range of its user.
  std::shared_ptr<zorv> enemy_far(int moveId = F::TACKLE) {
    auto e = still_enemy(moveId);
    e->x = 760;
    e->y = 460;
    return e;
  }
};

// A computer's tower supports the player's towers but stays out of the pass, and so does the
// second computer tower. The two zero counts matter as much as the two ones.
TEST_F(SideAndGuard, AComputerTowersReflectReachesThePlayersTowersOnly) {
  auto npc = npc_tower(F::REFLECT, 1);
  auto otherNpc = npc_tower(F::TACKLE, 2);
  auto a = tower(F::TACKLE, 2);
  auto b = tower(F::TACKLE, 3);
  use(npc);
  EXPECT_EQ(count<effects_Reflect>(*a), 1);
  EXPECT_EQ(count<effects_Reflect>(*b), 1);
  EXPECT_EQ(count<effects_Reflect>(*npc), 0);
  EXPECT_EQ(count<effects_Reflect>(*otherNpc), 0);
}

// Unlike the computer's tower above, an enemy is among the receivers of its own Reflect.
TEST_F(SideAndGuard, AnEnemysReflectReachesItsSideAndItself) {
  auto e = still_enemy(F::REFLECT);
  auto other = still_enemy();
  auto t = tower(F::TACKLE, 0);
  use(e);
  EXPECT_EQ(count<effects_Reflect>(*e), 1);
  EXPECT_EQ(count<effects_Reflect>(*other), 1);
  EXPECT_EQ(count<effects_Reflect>(*t), 0);
}

// Everyone starts with the marker, so both passes reach nobody. The two users then differ: the
// tower pays its 180 frames anyway, while the enemy is put back to 0 and fires again on the next
// tick.
TEST_F(SideAndGuard, ReflectOnAnAlreadyReflectedSide) {
  auto t = tower(F::REFLECT, 0);
  auto t2 = tower(F::TACKLE, 1);
  // The casts give the braced list one element type, which the loop needs to deduce it.
  for (const auto& z : {std::static_pointer_cast<zorv>(t), std::static_pointer_cast<zorv>(t2)})
    z->add_Effect(make_effect<effects_Reflect>(z, 1000));
  auto e = still_enemy(F::REFLECT);
  auto e2 = still_enemy();
  for (const auto& z : {e, e2}) z->add_Effect(make_effect<effects_Reflect>(z, 1000));
  t->currentCoolDown = 0;
  e->currentCoolDown = 0;
  host_.tick();
  EXPECT_EQ(t->currentCoolDown, 180) << "a tower's self move spends its cooldown";
  EXPECT_EQ(e->currentCoolDown, 0) << "an enemy tries again next frame";
  host_.tick();
  EXPECT_EQ(e->currentCoolDown, 0);
  for (const auto& z : {std::static_pointer_cast<zorv>(t), std::static_pointer_cast<zorv>(t2), e, e2})
    EXPECT_EQ(count<effects_Reflect>(*z), 1);
  // With one marker gone the next retry reaches e2, so the enemy's cooldown now stays at its full
  // 180.
  e2->check_Effects<effects_Reflect>()->remove_Me();
  host_.tick();
  EXPECT_EQ(count<effects_Reflect>(*e2), 1);
  EXPECT_EQ(e->currentCoolDown, 180);
}

// The user is left out of its own pass, so a lone tower has no receiver. No clip plays, yet the
// 792 frames are spent, as with a tower's Reflect.
TEST_F(SideAndGuard, TerzagoByTheOnlyTowerReachesNobody) {
  auto t = tower(F::TERZAGO, 0);
  still_enemy();
  t->currentCoolDown = 0;
  host_.tick();
  EXPECT_EQ(count<effects_Increase_Attack>(*t), 0);
  EXPECT_EQ(clips_named(*t, "do_terzago"), 0);
  EXPECT_EQ(t->currentCoolDown, 792);
}

// One receiver for each case: a lowered one loses its lowerings and gets no colour change, a
// raised one is left as it is, and a plain one gets both raises with one colour change.
TEST_F(SideAndGuard, TerzagoRaisesTheRestOfTheSide) {
  auto t = tower(F::TERZAGO, 0);
  auto lowered = tower(F::TACKLE, 1);
  auto raised = tower(F::TACKLE, 2);
  auto plain = tower(F::TACKLE, 3);
  lowered->add_Effect(make_effect<effects_Lower_Attack>(lowered, 500));
  lowered->add_Effect(make_effect<effects_Lower_Sp_Attack>(lowered, 500));
  raised->add_Effect(make_effect<effects_Increase_Attack>(raised, 500));
  raised->add_Effect(make_effect<effects_Increase_Sp_Attack>(raised, 500));
  // Counted after the markers are set up, so that just the cues of the move enter the difference.
  const int cues = raise_cues();
  use(t);
  EXPECT_EQ(count<effects_Increase_Attack>(*t), 0) << "the user is left out";
  EXPECT_EQ(count<effects_Lower_Attack>(*lowered) + count<effects_Lower_Sp_Attack>(*lowered), 0);
  EXPECT_EQ(count<effects_color_Change>(*lowered), 0);
  EXPECT_EQ(count<effects_color_Change>(*raised), 0);
  EXPECT_EQ(count<effects_Increase_Attack>(*plain), 1);
  EXPECT_EQ(count<effects_Increase_Sp_Attack>(*plain), 1);
  EXPECT_EQ(count<effects_color_Change>(*plain), 1);
  // The two lowerings share one cue when they are cancelled, while each raise has its own: 1 + 2 =
  // 3.
  EXPECT_EQ(raise_cues() - cues, 3) << "the lowered one's cue and the plain one's two raises";
  EXPECT_EQ(clips_named(*t, "do_terzago"), 1);
}

// Three uses in a row take the slowed user through every stage: the first cancels its lowering,
// the second raises it, and the third finds both creatures raised and reaches nobody.
TEST_F(SideAndGuard, TailwindOnASlowedAndAPlainCreature) {
  auto e = still_enemy(F::TAILWIND);
  auto plain = still_enemy();
  e->add_Effect(make_effect<effects_Lower_Speed>(e, 500));
  // Any value other than 0 would do: it shows that a pass with a receiver leaves the cooldown
  // alone, and that the last, empty one resets it.
  e->currentCoolDown = 40;
  const int cues = raise_cues();
  use(e);
  EXPECT_EQ(count<effects_Lower_Speed>(*e), 0);
  EXPECT_EQ(count<effects_Increase_Speed>(*e), 0);
  EXPECT_EQ(clips_named(*e, "do_tailwind"), 0);
  EXPECT_EQ(count<effects_Increase_Speed>(*plain), 1);
  EXPECT_EQ(clips_named(*plain, "do_tailwind"), 1);
  EXPECT_EQ(raise_cues() - cues, 2) << "the cancelled lowering and the new raise";
  EXPECT_EQ(e->currentCoolDown, 40);
  use(e);
  EXPECT_EQ(count<effects_Increase_Speed>(*e), 1);
  use(e);
  EXPECT_EQ(e->currentCoolDown, 0) << "everyone raised: nobody counts";
}

TEST_F(SideAndGuard, DisableReachesTheWholeOtherSide) {
  auto t = tower(F::DISABLE, 0);
  // One enemy in range and four out of it: all five must end up disabled, so range does not limit
  // the receivers.
  std::vector<std::shared_ptr<zorv>> enemies = {enemy_at(t)};
  for (int i = 0; i < 4; ++i) enemies.push_back(enemy_far());
  t->currentCoolDown = 0;
  host_.tick();
  for (const auto& e : enemies) {
    auto marker = e->check_Effects<effects_Disabled>();
    // Stops the test before a null marker is read on the next line.
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->stepEndTime, 72);
    EXPECT_TRUE(e->disabled);
  }
  EXPECT_EQ(clips_named(*t, "do_Disable"), 1);
  EXPECT_EQ(count<effects_Disabled>(*t), 0);
  EXPECT_EQ(t->currentCoolDown, 720);
}

// A tower whose Disable finds no receiver keeps a cooldown of 0 and tries again, where a tower's
// Reflect or Terzago would have paid. The markers of 500 frames outlast the ticks, so nothing but
// remove_Me opens a receiver.
TEST_F(SideAndGuard, DisableWithEveryEnemyDisabledRetriesNextFrame) {
  auto t = tower(F::DISABLE, 0);
  auto near = enemy_at(t);
  auto far = enemy_far();
  for (const auto& e : {near, far}) e->add_Effect(make_effect<effects_Disabled>(e, 500));
  t->currentCoolDown = 0;
  host_.tick();
  EXPECT_EQ(t->currentCoolDown, 0);
  EXPECT_EQ(clips_named(*t, "do_Disable"), 0);
  host_.tick();
  EXPECT_EQ(t->currentCoolDown, 0);
  far->check_Effects<effects_Disabled>()->remove_Me();
  host_.tick();
  EXPECT_EQ(t->currentCoolDown, 720);
  EXPECT_EQ(count<effects_Disabled>(*far), 1);
}

// Both enemies stand on the tower's spot, so distance cannot decide between them, and the lowered
// one entered first. What is left to pick the target is the decoy marker against the lowered
// evasion.
TEST_F(SideAndGuard, TheDecoyIsAttackedBeforeALoweredEvasion) {
  auto t = tower(F::TACKLE, 0);
  auto lowered = enemy_at(t);
  lowered->add_Effect(make_effect<effects_Lower_Evasiveness>(lowered, 500));
  auto decoy = enemy_at(t, F::SERZAK);
  // Enough life for both to outlast the tower's hits.
  decoy->life = decoy->totalLife = 10000;
  lowered->life = lowered->totalLife = 10000;
  decoy->currentCoolDown = 0;
  // At 0 the tower would choose its target in the first frame, before the decoy had its marker.
  t->currentCoolDown = 2;  // the towers act before the enemies in a frame
  host_.tick();
  ASSERT_EQ(count<effects_serzak>(*decoy), 1);
  host_.tick();
  EXPECT_EQ(t->currentTarget.lock(), decoy);
  // A second use with the marker still on adds no other one and puts the cooldown back to 0.
  decoy->currentCoolDown = 0;
  host_.tick();
  EXPECT_EQ(decoy->currentCoolDown, 0) << "a decoy on: try again";
  EXPECT_EQ(count<effects_serzak>(*decoy), 1);
}

TEST_F(SideAndGuard, SkimasCountsAsTheDecoy) {
  auto e = still_enemy(F::SKIMAS);
  e->currentCoolDown = 5;
  use(e);
  EXPECT_EQ(count<effects_skimas>(*e), 1);
  EXPECT_EQ(e->currentCoolDown, 5);
  // The move is swapped on the same creature, so what Skimas left is still there. Taunt then acts
  // as on a decoy: the cooldown drops from 5 to 0 and effects_serzak counts 1, not 2.
  e->myAttack = finder_Attacks::get_Attack(F::TAUNT, e);
  use(e);
  EXPECT_EQ(count<effects_serzak>(*e), 1);
  EXPECT_EQ(e->currentCoolDown, 0);
}

TEST_F(SideAndGuard, ProtectHidesItsEnemyFromEveryTowerFor36Frames) {
  auto t1 = tower(F::TACKLE, 0);
  auto t2 = tower(F::TACKLE, 1);
  auto e = enemy_at(t1, F::PROTECT);
  auto other = enemy_far();  // keeps the field from being empty
  // Both towers stand on one spot, so the enemy is in range of each and the final count of two
  // hits is possible.
  t2->x = t1->x;
  t2->y = t1->y;
  e->life = e->totalLife = 10000;
  e->currentCoolDown = 0;
  // The enemy must have its marker before either tower is ready, hence the head start.
  t1->currentCoolDown = t2->currentCoolDown = 2;
  host_.tick();
  ASSERT_EQ(count<effects_protect>(*e), 1);
  for (int frame = 0; frame < 36; ++frame) {
    host_.tick();
    ASSERT_TRUE(e->hit_Me_List.empty()) << "attacked on frame " << frame;
  }
  // Both towers strike within 5 frames of the marker's end, which shows that they were ready and
  // held back by it alone.
  EXPECT_TRUE(host_.run_until(5, [&] { return e->hit_Me_List.size() == 2; }));
  EXPECT_EQ(count<effects_protect>(*e), 0);
  (void)other;
}

TEST_F(SideAndGuard, ProtectAndSafeguardMarkersRunSideBySide) {
  for (int move : {F::PROTECT, F::SAFEGUARD}) {
    SCOPED_TRACE(move);
    auto e = still_enemy(move);
    // Keeps the enemy from acting by itself during the ticks, so the markers counted come from the
    // two direct calls.
    e->disabled = true;
    use(e);
    host_.ticks(10);
    use(e);
    auto markers = [&] {
      return move == F::PROTECT ? count<effects_protect>(*e) : count<effects_safeguard>(*e);
    };
    EXPECT_EQ(markers(), 2);
    ASSERT_TRUE(host_.run_until(200, [&] { return markers() == 1; }));
    // The uses lie 10 frames apart, so 5 frames after the first marker ends the second still has
    // some left, and 10 more are enough to end it.
    host_.ticks(5);
    EXPECT_EQ(markers(), 1) << "the second keeps its own frames";
    EXPECT_TRUE(host_.run_until(10, [&] { return markers() == 0; }));
    // The next round starts without this enemy on the field.
    level_->remove_Enemy(e);
  }
}

// The draw picks among the other occupied spots in spot order. With three of them, 0.1 gives the
// first, 0.5 the second and 0.9 the third. A computer's tower can be picked, but then the draw is
// used up, a line is logged and nobody moves.
TEST_F(SideAndGuard, DospamelSwapsWithAPlayersTowerOrLogsAComputerOne) {
  auto user = tower(F::DOSPAMEL, 0);
  auto npc = npc_tower(F::TACKLE, 2);
  auto a = tower(F::TACKLE, 2);
  auto b = tower(F::TACKLE, 3);
  const auto spots = level_->spotList;
  plat::LogCapture log;

  feed({0.1});  // the first of spot_2 (computer), spot_3_rock, spot_9_moss
  use(user);
  EXPECT_EQ(user->currentSpot, spots[0]);
  EXPECT_EQ(npc->currentSpot, spots[1]);
  EXPECT_TRUE(log.contains("attack_dospamel"));
  EXPECT_EQ(draws_left(), 0u);

  feed({0.5});  // spot_3_rock
  use(user);
  EXPECT_EQ(user->currentSpot, spots[2]);
  EXPECT_EQ(a->currentSpot, spots[0]);
  EXPECT_EQ(user->x, spots[2]->gfx->x);
  EXPECT_EQ(user->y, spots[2]->gfx->y);
  EXPECT_EQ(a->x, spots[0]->gfx->x);
  EXPECT_EQ(a->y, spots[0]->gfx->y);
  // A swap empties no spot, so all four flags must still be set.
  for (const auto& s : spots) EXPECT_TRUE(s->full);

  feed({0.9});  // now spot_1 (a), spot_2 (computer), spot_9_moss (b)
  use(user);
  EXPECT_EQ(user->currentSpot, spots[3]);
  EXPECT_EQ(b->currentSpot, spots[2]);
  EXPECT_EQ(npc->currentSpot, spots[1]);
  EXPECT_EQ(level_->towerList[0], user) << "the order of the towers stays";
}

// Two spots are free, so a draw of 0.2 takes the first of them. The spot left behind has to be
// freed and the new one marked full, or later moves would choose from a wrong list.
TEST_F(SideAndGuard, TeleportLandsOnAnyFreeSpotARockOneToo) {
  auto user = tower(F::TELEPORT, 0);
  tower(F::TACKLE, 1);
  const auto spots = level_->spotList;
  feed({0.2});  // free: spot_3_rock, spot_9_moss
  use(user);
  EXPECT_EQ(user->currentSpot, spots[2]);
  EXPECT_TRUE(spots[2]->full);
  EXPECT_FALSE(spots[0]->full);
  EXPECT_EQ(user->x, spots[2]->gfx->x);
  EXPECT_EQ(user->y, spots[2]->gfx->y);
}

TEST_F(SideAndGuard, WithNowhereToGoNothingMovesAndTheCooldownIsSpent) {
  for (int move : {F::TELEPORT, F::DOSPAMEL}) {
    SCOPED_TRACE(move);
    // Each move needs its own field: Teleport has nowhere to go when all four spots are taken,
    // Dospamel when its user stands alone.
    build_Level();
    auto user = tower(move, 0);
    if (move == F::TELEPORT)
      for (std::size_t i = 1; i < 4; ++i) tower(F::TACKLE, i);
    enemy_at(user);
    const double x = user->x, y = user->y;
    user->currentCoolDown = 0;
    feed({0.5});
    host_.tick();
    EXPECT_EQ(user->currentSpot, level_->spotList[0]);
    EXPECT_EQ(user->x, x);
    EXPECT_EQ(user->y, y);
    // No retry here: a tower that cannot move still pays the full cooldown.
    EXPECT_EQ(user->currentCoolDown, 180);
  }
}

}  // namespace
}  // namespace moves_test
