// Copying and field moves on real towers: what Metronome and Zintiza build and the wait they
// leave, the bounded nesting, Transform and Flontok with their markers, and the four path
// effects laid by their moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_transform.h"
#include "battle/effects/path_effects.h"
#include "damaging_fixture.h"
#include "data/finder_Name_Cost.h"
#include "effects/dashes.h"
#include "moves/move_conventions.h"
#include "moves/moves_copying.h"
#include "platform/log.h"

namespace moves_test {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;
using V = std::vector<int>;

// The draw that makes Metronome pick the id.
double pick(int id) { return (id - 0.5) / F::TOTAL_MOVES; }

// Adds species and whole frames to the damage fixture: a copy needs a target with its own types,
// looks and first move, and markers and waits run out as the game is ticked.
class CopyingField : public DamagingField {
 protected:
  // A tower of a species with the move on the first spot.
  std::shared_ptr<zorv_Tower> tower_of(int num, int moveId, std::size_t spot = 0) {
    auto r = with_move(moveId);
    r->num = num;
    finder_Name_Cost::getNameAndCost(*r);
    return place(level_->spotList.at(spot), r);
  }
  // A still enemy of a species standing on the creature, with a deep life.
  std::shared_ptr<zorv> enemy_of(int num, int firstMove, const std::shared_ptr<zorv>& at) {
    auto r = with_move(firstMove, 50);
    r->num = num;
    finder_Name_Cost::getNameAndCost(*r);
    // Set after getNameAndCost, so that nothing filled in there can make the enemy walk away from
    // the tower.
    r->speed = 0;
    auto e = send(r);
    // Both values are raised together, so damage can still be read as their difference and the
    // enemy outlives hundreds of frames of attacks.
    e->life = e->totalLife = 100000;
    e->x = at->x;
    e->y = at->y;
    return e;
  }
  // Fed draws first, then none that makes a critical hit.
  std::size_t fed_left() const { return draws_left() > 200 ? draws_left() - 200 : 0; }
  // Ticks the whole game, so waits, attacks and effects advance together, where run_Effects would
  // step a single creature.
  void frames(int n) {
    for (int i = 0; i < n; ++i) host_.tick();
  }
  static std::string move_of(const zorv& z) { return z.myAttack ? z.myAttack->myName : ""; }
};

// --- Metronome

TEST_F(CopyingField, MetronomeLeavesTheWaitOfTheMoveItBuilt) {
  // current is the wait the first use leaves, coolDown the full wait the tower then carries.
  // Harden finds the defence already raised and leaves 0, though the tower now carries its 324;
  // Recover leaves 180 in both; Metronome drawing itself leaves 36.
  struct row {
    int drawn;
    bool raisedDefense;
    int current, coolDown;
  };
  for (auto r : {row{F::HARDEN, true, 0, 324}, row{F::RECOVER, false, 180, 180}, row{F::METRONOME, false, 36, 36}}) {
    SCOPED_TRACE(r.drawn);
    build_Level();
    auto t = tower(F::METRONOME, 0);
    auto e = fixed_Enemy(t);
    if (r.raisedDefense) t->add_Effect(moves::pair_Of(moves::stat::defense).make_Raising(t, 5000));
    // One draw is fed for each use, so a single draw left after the first use shows that Metronome
    // drew once, even when it drew itself.
    no_Crits({pick(r.drawn), pick(F::METRONOME)});
    use(t);
    EXPECT_EQ(fed_left(), 1u);
    EXPECT_EQ(t->currentCoolDown, r.current);
    EXPECT_EQ(t->coolDown, r.coolDown);
    EXPECT_EQ(move_of(*t), "Metronome") << "the tower keeps its own move";
    EXPECT_EQ(t->life, 0) << "a tower has no life to heal";
    if (r.drawn == F::METRONOME) continue;
    // The next use comes as soon as the wait is over; its own id leaves the built move's wait.
    frames(r.current == 0 ? 1 : r.current - 1);
    EXPECT_EQ(fed_left(), r.current <= 1 ? 0u : 1u);
    if (r.current > 1) frames(1);
    EXPECT_EQ(fed_left(), 0u);
    // The second draw was Metronome's own id, so the tower waits the full cooldown of the move
    // built before it, 324 or 180.
    EXPECT_EQ(t->currentCoolDown, r.coolDown);
  }
}

TEST_F(CopyingField, ADrawnDamagingMoveStrikesWithItsOwnTypeAndAFreshObject) {
  auto t = fixed_Tower(F::METRONOME);
  auto e = fixed_Enemy(t, {T::GRASS});
  // Reversal keeps its count in its own object: built anew, it starts at 20 each time.
  for (int use_ = 0; use_ < 2; ++use_) {
    no_Crits({pick(F::REVERSAL)});
    use(t);
    auto dash = e->check_Effects<effects_hit_reversal>();
    ASSERT_TRUE(dash);
    EXPECT_EQ(std::static_pointer_cast<effects_dash>(dash)->totalDamage, 22 * 20 / 50 + 2);
    // Clears this dash, so that the next round finds a newly made one and not the old.
    e->end_All_Effects();
  }
  // Thunderbolt at once: ELECTRIC against GRASS, its own power 70, special.
  const int life = e->life;
  no_Crits({pick(F::THUNDERBOLT)});
  use(t);
  // 1540 / 50 is 30, plus 2 makes 32, and GRASS halves it to 16.
  EXPECT_EQ(e->life, life - (22 * 70 / 50 + 2) / 2);
}

TEST_F(CopyingField, ADrawnEarthquakeStrikesEveryEnemyOnTheFieldWithItsOwnPowerAndType) {
  auto t = fixed_Tower(F::METRONOME);
  auto plain = fixed_Enemy(t);
  auto grass = fixed_Enemy(t, {T::GRASS});
  auto fire = fixed_Enemy(t, {T::FIRE});
  fire->x = t->x + 5000;  // far out of range: the quake reaches the whole field
  no_Crits({pick(F::EARTHQUAKE)});
  use(t);
  // GROUND of power 20, not Metronome's 50 NORMAL: 10, halved on GRASS, doubled on FIRE.
  const int base = 22 * 20 / 50 + 2;
  struct row {
    std::shared_ptr<zorv> e;
    int lost;
  };
  for (const auto& r : {row{plain, base}, row{grass, base / 2}, row{fire, base * 2}}) {
    EXPECT_EQ(r.e->totalLife - r.e->life, r.lost);
    EXPECT_EQ(std::count(r.e->hit_Me_List.begin(), r.e->hit_Me_List.end(), t), 1);
  }
  EXPECT_EQ(t->currentCoolDown, 18);
  EXPECT_EQ(t->coolDown, 18);
  EXPECT_TRUE(t->effect_List.empty()) << "Metronome's user animation, none; not the quake's";
}

// The tower's pass-over asks Metronome and Zintiza, which name none: the copied move lays its
// marker on a target that already carries one, and the record comes back whole once all end.
TEST_F(CopyingField, ACopiedMoveSkipsThePassOverAndTheStackedMarkersGiveTheRecordBack) {
  // markers counts the lowered-speed or lowered-chance markers after the copied use, the earlier
  // one included; paralysed counts the paralysis, which only the Glare row adds.
  struct row {
    const char* what;
    int copier;
    int copied;
    bool speed;  // the earlier marker: a lowered speed, else a lowered critical chance
    int markers, paralysed;
  };
  const row rows[] = {
      {"Metronome draws Glare on a slowed target", F::METRONOME, F::GLARE, true, 2, 1},
      {"Metronome draws Frarkeka on a lowered chance", F::METRONOME, F::FRARKEKA, false, 2, 0},
      {"Zintiza copies Frarkeka on a lowered chance", F::ZINTIZA, F::FRARKEKA, false, 2, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.what);
    build_Level();
    auto t = tower(r.copier, 0);
    // Zintiza takes its move from the target, so the enemy must hold the copied move in its first
    // slot. Metronome gets it from the draw, so Tackle will do there.
    auto e = enemy_of(T::DUSKEL, r.copier == F::ZINTIZA ? r.copied : int(F::TACKLE), t);
    auto& rec = *e->myProfile;
    rec.speed = 2;  // creeping, so the walking speed shows the markers
    e->set_Speed();
    const double speed = e->speed;
    if (r.speed) e->add_Effect(make_effect<effects_Lower_Speed>(e, 100));
    else e->add_Effect(make_effect<effects_Lower_Crit>(e, 100));
    no_Crits({pick(r.copied)});
    use(t);
    EXPECT_EQ(r.speed ? count<effects_Lower_Speed>(*e) : count<effects_Lower_Crit>(*e), r.markers);
    EXPECT_EQ(count<effects_Paralysis>(*e), r.paralysed);
    // Keeps the tower from laying new markers while the existing ones run out.
    t->disabled = true;
    for (int i = 0; i < 800 && (count<effects_Lower_Speed>(*e) || count<effects_Lower_Crit>(*e)); ++i) frames(1);
    ASSERT_EQ(count<effects_Lower_Speed>(*e) + count<effects_Lower_Crit>(*e), 0);
    // The later marker started while the value was already lowered. If it gave back what it had
    // found, the critical chance would end at 0 instead of 6.
    EXPECT_DOUBLE_EQ(rec.mod_Speed, 1);
    EXPECT_EQ(e->speed, speed);
    EXPECT_EQ(rec.crit_Chance, 6) << "the last to end gives back the real chance, not 0";
  }
}

// --- Zintiza

TEST_F(CopyingField, ZintizaUsesTheTargetsFirstSlot) {
  {
    auto t = tower(F::ZINTIZA, 0);
    auto e = enemy_of(T::DUSKEL, F::TELEPORT, t);
    // The second slot holds Tackle and is the selected one, so a changed spot shows that Teleport
    // came from the first slot.
    e->myProfile->move2 = F::TACKLE;
    e->myProfile->moveSelected = 2;
    const auto from = t->currentSpot;
    no_Crits({0.0});
    use(t);
    EXPECT_NE(t->currentSpot, from) << "teleported to a free spot";
    EXPECT_EQ(t->currentCoolDown, 180);
  }
  // Neither case yields a move: 0 is an empty slot, and Zintiza would copy itself. The tower keeps
  // its own wait of 18, and only the self-copy is logged.
  for (int first : {0, int(F::ZINTIZA)}) {
    SCOPED_TRACE(first);
    build_Level();
    auto t = tower(F::ZINTIZA, 0);
    auto e = enemy_of(T::DUSKEL, first, t);
    plat::LogCapture log;
    no_Crits();
    use(t);
    EXPECT_EQ(t->currentCoolDown, 18) << "its own cooldown stands";
    EXPECT_EQ(t->coolDown, 18);
    EXPECT_EQ(fed_left(), 0u);
    EXPECT_EQ(log.contains("would never end"), first == F::ZINTIZA);
  }
}

TEST_F(CopyingField, MetronomeAndZintizaNestNoDeeperThanFour) {
  // Zintiza copies the target's Metronome, which draws Zintiza, which copies Metronome ...
  auto t = tower(F::ZINTIZA, 0);
  // Zintiza uses Metronome, Metronome draws Zintiza, and both happen once more, which makes four
  // nested moves. The fifth is refused, so two of the three draws are used and one remains.
  auto e = enemy_of(T::DUSKEL, F::METRONOME, t);
  plat::LogCapture log;
  no_Crits({pick(F::ZINTIZA), pick(F::ZINTIZA), pick(F::ZINTIZA)});
  use(t);
  EXPECT_EQ(log.count("Zintiza uses Metronome"), 2u);
  EXPECT_EQ(log.count("Metronome uses Zintiza"), 2u);
  EXPECT_EQ(log.count("nest 4 deep"), 1u);
  EXPECT_EQ(fed_left(), 1u) << "the fifth move is never built";
  // The nesting count must return to 0 after the refusal, or a later use would start part of the
  // way to the limit.
  EXPECT_EQ(attack_copying::nesting(), 0);
  EXPECT_EQ(move_of(*t), "Zintiza");
}

// --- Transform

TEST_F(CopyingField, TransformBecomesTheTargetForItsTimeAndThenItself) {
  auto t = tower_of(T::WENKAK, F::TRANSFORM);
  auto e = enemy_of(T::DUSKEL, F::TACKLE, t);
  e->disabled = true;
  // This raise is made to last far beyond the change, so its absence afterwards shows that
  // Transform ended it.
  t->add_Effect(moves::pair_Of(moves::stat::attack).make_Raising(t, 5000));
  const std::string ownSprite(t->gfx->asset_name());
  ASSERT_EQ(t->currentCoolDown, 18);
  frames(18);
  // The record is changed in place, so this reference serves for the borrowed state and for the
  // restored one.
  const auto& r = *t->myProfile;
  ASSERT_TRUE(r.transformed);
  EXPECT_EQ(r.tnum, T::DUSKEL);
  EXPECT_EQ(r.types, (V{T::GRASS, T::POISON}));
  EXPECT_EQ(t->gfx->asset_name(), e->gfx->asset_name());
  EXPECT_NE(t->gfx->asset_name(), ownSprite);
  EXPECT_EQ(count<effects_Increase_Attack>(*t), 0) << "every marker on the tower ended";
  EXPECT_EQ(count<effects_transform>(*t), 1);
  EXPECT_EQ(move_of(*t), "Tackle");
  EXPECT_EQ(t->coolDown, 18);
  EXPECT_EQ(t->currentCoolDown, 18) << "the copied move's wait, not 756";
  // Tackle every 18 frames.
  const int life = e->life;
  frames(18);
  e->end_All_Effects();
  EXPECT_LT(e->life, life);
  // The marker, first stepped the frame after it was laid, lasts 720 frames.
  frames(720 - 18);
  EXPECT_TRUE(r.transformed);
  // After 720 frames the change still holds, and this next frame gives back the types and the
  // move. The restored Transform starts with the initial wait of 18, not its full 756.
  frames(1);
  EXPECT_FALSE(r.transformed);
  EXPECT_EQ(r.types, (V{T::FIRE, T::FLYING}));
  EXPECT_EQ(move_of(*t), "Transform");
  EXPECT_EQ(t->coolDown, 756);
  EXPECT_EQ(t->currentCoolDown, 18);
}

TEST_F(CopyingField, TransformIntoATargetWithoutAFirstMoveLeavesTheTowerIdle) {
  auto t = tower_of(T::WENKAK, F::TRANSFORM);
  // A first move of 0 leaves nothing to copy, so the tower holds a null myAttack. Its marker must
  // still be stepped without a move, or the tower would never turn back.
  auto e = enemy_of(T::DUSKEL, 0, t);
  use(t);
  ASSERT_TRUE(t->myProfile->transformed);
  EXPECT_EQ(t->myAttack, nullptr);
  EXPECT_EQ(t->effect_List.size(), 1u) << "the marker alone: no user animation";
  frames(720);
  EXPECT_EQ(t->myAttack, nullptr);
  frames(1);
  EXPECT_FALSE(t->myProfile->transformed);
  EXPECT_EQ(move_of(*t), "Transform");
}

TEST_F(CopyingField, ACopiedTransformEndsTheFirstBeforeTheSecondStarts) {
  // The second Transform is used by a tower that already looks like its target. Were the first not
  // ended beforehand, the second would store the borrowed sprite and types as the tower's own and
  // give those back at the end.
  auto t = tower_of(T::WENKAK, F::TRANSFORM);
  auto e = enemy_of(T::DUSKEL, F::TRANSFORM, t);
  const std::string ownSprite(t->gfx->asset_name());
  use(t);
  ASSERT_EQ(move_of(*t), "Transform");
  ASSERT_TRUE(t->myProfile->transformed);
  frames(18);  // the copied Transform on the same target
  const auto& r = *t->myProfile;
  EXPECT_TRUE(r.transformed);
  EXPECT_EQ(count<effects_transform>(*t), 1);
  EXPECT_EQ(r.tnum, T::DUSKEL);
  EXPECT_EQ(t->gfx->asset_name(), e->gfx->asset_name());
  // Without a target no third Transform can start, so the 721 frames need to outlast only the
  // second marker.
  level_->remove_Enemy(e);
  frames(721);
  EXPECT_FALSE(r.transformed);
  EXPECT_EQ(count<effects_transform>(*t), 0);
  EXPECT_EQ(r.types, (V{T::FIRE, T::FLYING}));
  EXPECT_EQ(r.num, T::WENKAK);
  ASSERT_TRUE(t->gfx);
  EXPECT_EQ(t->gfx->asset_name(), ownSprite);
  EXPECT_EQ(move_of(*t), "Transform");
}

// --- Flontok

TEST_F(CopyingField, FlontokLendsTheTargetsTypesForItsTime) {
  auto t = tower_of(T::WENKAK, F::FLONTOK);
  auto e = enemy_of(T::DUSKEL, F::TACKLE, t);
  use(t);
  EXPECT_EQ(clips_named(*e, "do_Flontok"), 1);
  // check_Stab is called through attack_physical. Its result shows which types are in force: 1.5
  // for a type the user has at the moment, 1 for another.
  auto* move = dynamic_cast<attack_physical*>(t->myAttack.get());
  ASSERT_TRUE(move);
  EXPECT_EQ(move->check_Stab(T::GRASS), 1.5);
  EXPECT_EQ(move->check_Stab(T::POISON), 1.5);
  EXPECT_EQ(move->check_Stab(T::FIRE), 1);
  frames(720);
  EXPECT_EQ(move->check_Stab(T::GRASS), 1.5);
  frames(1);
  EXPECT_EQ(move->check_Stab(T::FIRE), 1.5);
  EXPECT_EQ(move->check_Stab(T::GRASS), 1);
}

TEST_F(CopyingField, ZintizaCopyingFlontokOverAndOverGivesTheOwnTypesBack) {
  auto t = tower_of(T::WENKAK, F::ZINTIZA);
  auto e = enemy_of(T::DUSKEL, F::FLONTOK, t);
  // 216 frames leave room for about 12 uses at 18 frames each. A marker lasts 720 frames, so none
  // has ended yet and they all overlap.
  frames(18 * 12);
  EXPECT_GE(count<effects_do_flontok>(*t), 10) << "a new marker every 18 frames";
  EXPECT_EQ(t->myProfile->types, (V{T::GRASS, T::POISON}));
  level_->remove_Enemy(e);
  // Longer than 720 frames, so the newest marker ends too. The last to end must leave the tower's
  // own types, not the lent ones that a later marker found.
  frames(740);
  EXPECT_EQ(count<effects_do_flontok>(*t), 0);
  EXPECT_EQ(t->myProfile->types, (V{T::FIRE, T::FLYING}));
}

// --- field moves

TEST_F(CopyingField, KanvuxLaysOneRainAndSpendsItsCooldownEitherWay) {
  auto t = tower(F::KANVUX, 0);
  fixed_Enemy(t);
  use(t);
  ASSERT_EQ(level_->pathEffectList.size(), 1u);
  auto rain = level_->check_Path_Effects<path_effect_kanvux>();
  ASSERT_TRUE(rain);
  EXPECT_EQ(t->currentCoolDown, 1818);
  // Counted after the first rain is laid, so an equal count later means that the second was not
  // added to the level.
  const auto shown = level_->num_children();
  use(t);
  EXPECT_EQ(level_->pathEffectList.size(), 1u);
  EXPECT_EQ(level_->check_Path_Effects<path_effect_kanvux>(), rain);
  EXPECT_EQ(level_->num_children(), shown) << "the refused rain is never shown";
  EXPECT_EQ(t->currentCoolDown, 1818);
}

TEST_F(CopyingField, SandstormPulsesFromTheNextFrameAndASecondOnlySpins) {
  auto t = fixed_Tower(F::SANDSTORM);
  auto e = fixed_Enemy(t, {T::GRASS});
  // Lets the tower attack in the very next frame, so the storm's steps can be counted from there.
  t->currentCoolDown = 0;
  const int life = e->life;
  frames(1);
  auto storm = level_->check_Path_Effects<path_effect_sandstorm>();
  ASSERT_TRUE(storm);
  const int damage = storm->totalDamage;
  EXPECT_EQ(damage, 22 * 20 / 50 + 2);
  EXPECT_EQ(storm->attackType, 1);
  EXPECT_EQ(count<effects_simple_ani_wSpin>(*t), 1);
  EXPECT_EQ(e->life, life) << "tested at step 0 in the frame it was laid";
  frames(1);
  EXPECT_EQ(e->life, life - damage) << "the first pulse at step 1";

  // The target's type changes between the uses. The standing storm must keep the damage of 10 it
  // was made with, while the second use only adds another spin to the tower.
  e->myProfile->types = {T::FIRE};
  use(t);
  EXPECT_EQ(level_->pathEffectList.size(), 1u);
  EXPECT_EQ(level_->check_Path_Effects<path_effect_sandstorm>(), storm);
  EXPECT_EQ(storm->totalDamage, damage);
  EXPECT_EQ(count<effects_simple_ani_wSpin>(*t), 2);
}

TEST_F(CopyingField, TwoRockPatchesUnderOneEnemyHitOncePerStamp) {
  auto t = fixed_Tower(F::VORNONIK);
  auto e = fixed_Enemy(t);
  use(t);
  use(t);
  for (int i = 0; i < 60 && level_->pathEffectList.size() < 2; ++i) frames(1);
  ASSERT_EQ(level_->pathEffectList.size(), 2u);
  const int damage = std::static_pointer_cast<path_effect_vornonik>(level_->pathEffectList[0])->totalDamage;
  EXPECT_EQ(damage, 22 * 40 / 50 + 2);
  for (int i = 0; i < 40 && !e->check_Effects<effects_vornonik_stamp>(); ++i) frames(1);
  ASSERT_TRUE(e->check_Effects<effects_vornonik_stamp>());
  EXPECT_EQ(e->life, e->totalLife - damage) << "the first patch hit, the second passed it by";
  // Standing on both, it is struck again only once the stamp has gone, by one patch.
  const int life = e->life;
  int waited = 0;
  // One stamp holds off both patches. More than 18 frames must pass before the next hit, and the
  // loss is then 19 once, not 38.
  while (e->life == life && waited < 60) {
    frames(1);
    ++waited;
  }
  EXPECT_GT(waited, 18);
  EXPECT_EQ(e->life, life - damage);
  EXPECT_EQ(count<effects_vornonik_stamp>(*e), 1);
}

TEST_F(CopyingField, ASpikePatchPoisonsTheUnpoisonedOnly) {
  auto t = fixed_Tower(F::WONVELK);
  auto fresh = fixed_Enemy(t);
  auto poisoned = fixed_Enemy(t);
  // Kept by pointer, so that the last check can tell this poison from a new one laid in its place.
  auto earlier = make_effect<effects_Poison>(poisoned, 3);
  poisoned->add_Effect(earlier);
  use(t);
  for (int i = 0; i < 60 && level_->pathEffectList.empty(); ++i) frames(1);
  ASSERT_EQ(level_->pathEffectList.size(), 1u);
  frames(2);
  auto poison = fresh->check_Effects<effects_Poison>();
  ASSERT_TRUE(poison);
  EXPECT_EQ(std::static_pointer_cast<effects_Poison>(poison)->damageDone, 22 * 40 / 50 + 2);
  EXPECT_EQ(count<effects_Poison>(*poisoned), 1);
  EXPECT_EQ(poisoned->check_Effects<effects_Poison>(), earlier);
}

}  // namespace
}  // namespace moves_test
