// Multi-hit, binding, area, lowering, status and displacing moves on the fixed pair
// (int(22 P / 50) + 2 at power P): what each row builds, and the rules a pass makes of them.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/effects/effects_markers.h"
#include "area_status_rows.h"
#include "damaging_fixture.h"
#include "effects/binds.h"
#include "effects/register_status_carriers.h"
#include "effects/volleys_streams.h"
#include "moves/move_names.h"
#include "moves/moves_area.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

// Integer division drops the fraction before 2 is added: power 15 gives 330 / 50 = 6, so 8, and
// power 30 gives 660 / 50 = 13, so 15.
int at_Power(int p) { return 22 * p / 50 + 2; }
// A draw that makes the percentage roll r.
double roll(int r) { return (r - 0.5) / 100; }

// Adds to the damage fixture the means to watch a blow that travels: a volley sits as an effect on
// its user and reaches the enemy only after being stepped. Tests call use for the attack frame,
// check that moment, then call land.
class AreaStatus : public DamagingField {
 protected:
  void SetUp() override {
    DamagingField::SetUp();
    fx::register_status_carriers();
  }
  // Reads damage as the gap below full life, so it fits only an enemy whose life was not set by
  // hand.
  static int lost(const std::shared_ptr<zorv>& e) { return e->totalLife - e->life; }
  // The returned pointers are borrowed from effect_List, so use them before the creature is
  // stepped again and may drop the effects.
  static std::vector<effects_shots*> volleys(const zorv& z) {
    std::vector<effects_shots*> out;
    for (const auto& e : z.effect_List)
      if (auto* s = dynamic_cast<effects_shots*>(e.get())) out.push_back(s);
    return out;
  }
  // Steps the creature's effects until no volley is left on it.
  static void land(const std::shared_ptr<zorv>& c) {
    // Steps only this creature, not the level, so the enemy's markers and the tower's wait do not
    // run down meanwhile. The cap of 200 keeps a volley that never ends from hanging the test.
    for (int frame = 0; frame < 200 && !volleys(*c).empty(); ++frame) c->run_Effects();
  }
};

// One tower serves all the rows: building a move writes its waits onto that tower, so a row must
// be checked before the next build overwrites them.
TEST_F(AreaStatus, EveryRowBuildsItsClassWithItsTargetsPassOverAndCooldowns) {
  const auto& rows = area_Status_Rows();
  auto t = tower(F::TACKLE, 0);
  for (const auto& r : rows) {
    SCOPED_TRACE(r.cls);
    auto move = finder_Attacks::get_Attack(r.id, t);
    ASSERT_TRUE(move);
    EXPECT_EQ(class_Of(*move), r.cls);
    EXPECT_EQ(move->myName, MOVE_NAMES[static_cast<std::size_t>(r.id)]);
    EXPECT_EQ(dynamic_cast<attack_physical*>(move.get()) != nullptr, r.physicalBase);
    EXPECT_EQ(move->single_Target(), r.single);
    EXPECT_TRUE(move->one_Per_Target() == r.passOver);
    EXPECT_EQ(t->coolDown, r.coolDown);
    EXPECT_EQ(t->currentCoolDown, r.initial);
  }
}

TEST_F(AreaStatus, VolleyMovesHandTheirValueToAVolleyOnTheirUser) {
  struct volley_Case {
    int id;
    std::string_view cls;
    int value;
  };
  // By at_Power, 20 gives 10, 30 gives 15, 15 gives 8 and 40 gives 19. Renvork shares Drokoz's
  // volley class with a smaller value, and Trigulus carries 0 because its feather brings a drop,
  // not damage.
  const volley_Case cases[] = {
      {F::DROKOZ, "effects_do_Drokoz", at_Power(20)}, {F::BERNURE, "effects_do_Bernure", at_Power(30)},
      {F::MIMPER, "effects_do_mimper", at_Power(15)}, {F::RENVORK, "effects_do_Drokoz", at_Power(15)},
      {F::DELKOX, "effects_do_delkox", at_Power(40)}, {F::TRIGULUS, "effects_do_trigulus", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    auto e = fixed_Enemy(t);
    // Counted before the attack, so the later check shows what the attack frame itself adds to the
    // enemy.
    const auto onTarget = e->effect_List.size();
    use(t);
    auto shots = volleys(*t);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(class_Of(*shots[0]), c.cls);
    EXPECT_EQ(shots[0]->damageDone, c.value);
    EXPECT_EQ(shots[0]->target(), e);
    if (c.id != F::TRIGULUS) {
      EXPECT_EQ(shots[0]->attackType, 1.0);
    }
    EXPECT_EQ(lost(e), 0) << "nothing lands in the frame of the attack";
    EXPECT_EQ(e->effect_List.size(), onTarget);
    level_->return_Zorv(t);
  }
}

TEST_F(AreaStatus, BernurePoisonsOnItsRollFromTheFrameOfTheAttackAndNeverTwice) {
  auto t = fixed_Tower(F::BERNURE);
  auto e = fixed_Enemy(t);
  // The first draw is a critical roll that fails, the second the poison roll. roll(21) is 0.205
  // and fails, roll(20) is 0.195 and succeeds, which puts the chance at 20 percent.
  no_Crits({0.995, roll(21)});
  use(t);
  EXPECT_EQ(count<effects_Poison>(*e), 0) << "a failed roll";
  no_Crits({0.995, roll(20)});
  use(t);
  ASSERT_EQ(count<effects_Poison>(*e), 1) << "before any needle lands";
  auto poison = e->check_Effects<effects_Poison>();
  EXPECT_EQ(poison->damageDone, at_Power(20));
  EXPECT_EQ(poison->attackType, 1.0);
  // A draw of 0.005 would pass the roll, so the count stays at 1 only because the enemy is already
  // poisoned.
  no_Crits({0.995, roll(1)});
  use(t);
  EXPECT_EQ(count<effects_Poison>(*e), 1);
}

// The pass-over is asked when a target is chosen, not when a feather lands, so two feathers
// launched before either arrives leave two drops.
TEST_F(AreaStatus, TwoTrigulusFeathersInFlightBothLayADropOnArrival) {
  auto a = fixed_Tower(F::TRIGULUS, 0);
  auto b = fixed_Tower(F::TRIGULUS, 1);
  auto e = fixed_Enemy(a);
  use(a);
  EXPECT_EQ(count<effects_Lower_Attack>(*e), 0) << "nothing laid at once";
  // The second tower stands elsewhere: its move on the same enemy, whose feather is in flight.
  b->myAttack->do_Attack(e);
  land(a);
  land(b);
  EXPECT_EQ(count<effects_Lower_Attack>(*e), 2);
  EXPECT_EQ(a->currentCoolDown, 54);
  // With the wait cleared the tower is free to attack, so an empty volley list shows that the drop
  // on the enemy held it back.
  a->currentCoolDown = 0;
  a->checkEnemy(level_->enemyList);
  EXPECT_TRUE(volleys(*a).empty()) << "a dropped enemy is passed over";
}

TEST_F(AreaStatus, DelkoxConfusesOnArrivalWithItsValueEvenAnEnemyConfusedMeanwhile) {
  auto t = fixed_Tower(F::DELKOX);
  auto e = fixed_Enemy(t);
  use(t);
  EXPECT_EQ(count<effects_Confusion>(*e), 0);
  // Its value of 1 tells this confusion from the one the volley brings, which is worth 19.
  e->add_Effect(make_effect<effects_Confusion>(e, 1));
  land(t);
  ASSERT_EQ(count<effects_Confusion>(*e), 2) << "the volley tests nothing";
  auto* laid = dynamic_cast<effects_Confusion*>(e->effect_List.back().get());
  ASSERT_TRUE(laid);
  EXPECT_EQ(laid->damageDone, at_Power(40));
  EXPECT_EQ(laid->attackType, 1.0);
}

TEST_F(AreaStatus, MagnitudeRollsEachTargetsPowerAtTheEdgesOfItsBands) {
  // Pairs a roll with the power it must give, on both sides of each limit: 5 still gives power 10
  // but 6 gives 30, and 95 gives 80 but 96 gives 100. In damage those are 6, 15, 37 and 46.
  const std::vector<std::pair<int, int>> edges = {{5, 10},  {6, 30},  {15, 30}, {16, 40}, {35, 40}, {36, 60},
                                                  {65, 60}, {66, 70}, {85, 70}, {86, 80}, {95, 80}, {96, 100}};
  auto t = fixed_Tower(F::MAGNITUDE);
  // Twelve edges in groups of three make four attacks. Each target uses up its power roll and then
  // its critical roll, so the draws are queued in the order the enemies were sent.
  for (std::size_t at = 0; at < edges.size(); at += 3) {
    clear_Enemies();
    std::vector<std::shared_ptr<zorv>> es;
    std::vector<double> draws;
    for (std::size_t i = at; i < at + 3 && i < edges.size(); ++i) {
      es.push_back(fixed_Enemy(t));
      draws.push_back(roll(edges[i].first));
      draws.push_back(0.995);  // its critical roll
    }
    no_Crits(std::initializer_list<double>{});
    // These draws are known only at run time and cannot form an initializer list, so they are put
    // in front of the non-critical ones already queued.
    draws_->insert(draws_->begin(), draws.begin(), draws.end());
    use(t);
    for (std::size_t i = 0; i < es.size(); ++i)
      EXPECT_EQ(lost(es[i]), at_Power(edges[at + i].second)) << "roll " << edges[at + i].first;
  }
}

TEST_F(AreaStatus, EarthquakeStrikesEveryEnemyOnTheFieldOnceAndNotWhenOnlyProtectedOnesAreInRange) {
  auto t = fixed_Tower(F::EARTHQUAKE);
  auto first = fixed_Enemy(t);
  // With 1 life it falls in the middle of the quake, and the enemies after it must still be
  // struck, each once.
  first->life = 1;
  auto protectedOne = fixed_Enemy(t);
  protectedOne->add_Effect(make_effect<effects_protect>(protectedOne, 300));
  auto third = fixed_Enemy(t);
  auto far = fixed_Enemy(t);
  far->x = t->x + 5000;
  use(t);
  EXPECT_FALSE(listed(first)) << "felled by the blow";
  for (const auto& e : {protectedOne, third, far}) EXPECT_EQ(lost(e), at_Power(20));
  for (const auto& e : {protectedOne, third, far})
    EXPECT_EQ(std::count(e->hit_Me_List.begin(), e->hit_Me_List.end(), t), 1);

  clear_Enemies();
  auto alone = fixed_Enemy(t);
  alone->add_Effect(make_effect<effects_protect>(alone, 300));
  auto out = fixed_Enemy(t);
  out->x = t->x + 5000;
  // The first quake's animation may still be on the tower, so the list is compared with its size
  // before this use, not with empty.
  const auto effectsBefore = t->effect_List.size();
  use(t);
  EXPECT_EQ(lost(alone), 0);
  EXPECT_EQ(lost(out), 0);
  EXPECT_EQ(t->currentCoolDown, 0) << "no act, no cooldown";
  EXPECT_EQ(t->effect_List.size(), effectsBefore) << "no animation";
}

TEST_F(AreaStatus, WrapPassesOverATargetBoundByBindAndBindsTheNext) {
  auto t = fixed_Tower(F::WRAP);
  auto bound = fixed_Enemy(t);
  bound->add_Effect(make_effect<effects_hit_wrap>(bound, 5));
  auto next = fixed_Enemy(t);
  use(t);
  EXPECT_EQ(count<effects_hit_wrap>(*bound), 1);
  ASSERT_EQ(count<effects_hit_wrap>(*next), 1);
  EXPECT_EQ(next->check_Effects<effects_hit_wrap>()->attackType, 1.0);
}

// The raise stops only the lowering part of the move; the blow of power 30, worth 15, still lands.
TEST_F(AreaStatus, VompuxEndsASpeedRaiseWithTheCueInsteadOfADropAndStillStrikes) {
  auto t = fixed_Tower(F::VOMPUX);
  auto e = fixed_Enemy(t);
  e->add_Effect(make_effect<effects_Increase_Speed>(e, 300));
  const int cues = lower_cues();
  use(t);
  EXPECT_EQ(count<effects_Increase_Speed>(*e), 0);
  EXPECT_EQ(count<effects_Lower_Speed>(*e), 0);
  EXPECT_EQ(lower_cues(), cues + 1);
  EXPECT_EQ(lost(e), at_Power(30));
}

// The first use only removes the raise, the second lays the drop, and the third finds the drop and
// skips the enemy, so it costs no wait and shows no animation.
TEST_F(AreaStatus, LeerEndsARaiseFirstAndLowersOnItsNextUse) {
  auto t = fixed_Tower(F::LEER);
  auto e = fixed_Enemy(t);
  e->add_Effect(make_effect<effects_Increase_Defense>(e, 300));
  use(t);
  EXPECT_EQ(count<effects_Increase_Defense>(*e), 0);
  EXPECT_EQ(count<effects_Lower_Defense>(*e), 0);
  use(t);
  EXPECT_EQ(count<effects_Lower_Defense>(*e), 1);
  const auto effectsBefore = t->effect_List.size();
  use(t);
  EXPECT_EQ(count<effects_Lower_Defense>(*e), 1) << "passed over while lowered";
  EXPECT_EQ(t->currentCoolDown, 0);
  EXPECT_EQ(t->effect_List.size(), effectsBefore);
}

// The drop, the effects_prarin marker and the colour change go together: a use that ends a raise
// lays none of them, and the next lays one of each.
TEST_F(AreaStatus, PrarinOnARaisedEvasionLaysNoneOfItsThree) {
  auto t = fixed_Tower(F::PRARIN);
  auto e = fixed_Enemy(t);
  e->add_Effect(make_effect<effects_Increase_Evasiveness>(e, 300));
  use(t);
  EXPECT_EQ(count<effects_Lower_Evasiveness>(*e), 0);
  EXPECT_EQ(count<effects_prarin>(*e), 0);
  EXPECT_EQ(count<effects_color_Change>(*e), 0);
  use(t);
  EXPECT_EQ(count<effects_Lower_Evasiveness>(*e), 1);
  EXPECT_EQ(count<effects_prarin>(*e), 1);
  EXPECT_EQ(count<effects_color_Change>(*e), 1);
}

// Smokescreen's row names no pass-over kind, so an enemy already lowered can be attacked again and
// the drops add up.
TEST_F(AreaStatus, SmokescreenStacksADropFromEveryUseSilently) {
  auto a = fixed_Tower(F::SMOKESCREEN, 0);
  auto b = fixed_Tower(F::SMOKESCREEN, 1);
  auto e = fixed_Enemy(a);
  const auto cues = sounds().size();
  use(a);
  // The second tower stands elsewhere: its move on the same enemy.
  b->myAttack->do_Attack(e);
  EXPECT_EQ(count<effects_Lower_Attack>(*e), 2);
  EXPECT_EQ(clips_named(*e, "do_smokescreen"), 2);
  EXPECT_EQ(sounds().size(), cues);
}

TEST_F(AreaStatus, ASecondSleepMoveNeitherAddsNorLengthensASleep) {
  auto sing = fixed_Tower(F::SING, 0);
  auto spore = fixed_Tower(F::SPORE, 1);
  auto e = fixed_Enemy(sing);
  auto awake = fixed_Enemy(sing);
  // The enemies roll in the order they were sent: 30 puts the first to sleep and 31 leaves the
  // second awake.
  no_Crits({roll(30), roll(31)});
  use(sing);
  ASSERT_EQ(count<effects_Sleep>(*e), 1);
  EXPECT_EQ(count<effects_Sleep>(*awake), 0);
  auto first = e->check_Effects<effects_Sleep>();
  // Spore's tower stands elsewhere: its pass over both, in their order.
  for (const auto& target : {e, awake}) spore->myAttack->do_Attack(target);
  EXPECT_EQ(count<effects_Sleep>(*e), 1);
  EXPECT_EQ(e->check_Effects<effects_Sleep>(), first);
  EXPECT_EQ(count<effects_Sleep>(*awake), 1) << "Spore draws no roll";
}

TEST_F(AreaStatus, GlareEndsASpeedRaiseThenParalysesAndEncoreSpendsItsCooldownOnAnEncoredEnemy) {
  auto t = fixed_Tower(F::GLARE);
  auto e = fixed_Enemy(t);
  e->add_Effect(make_effect<effects_Increase_Speed>(e, 300));
  use(t);
  EXPECT_EQ(count<effects_Increase_Speed>(*e), 0);
  EXPECT_EQ(count<effects_Paralysis>(*e), 0);
  use(t);
  EXPECT_EQ(count<effects_Paralysis>(*e), 1);

  auto encore = fixed_Tower(F::ENCORE, 1);
  auto marked = fixed_Enemy(encore);
  clear_Enemies();
  marked = fixed_Enemy(encore);
  // Encore names no pass-over kind, so the tower attacks the marked enemy, adds no second marker
  // and still pays the full wait of 54, not the initial 18.
  marked->add_Effect(make_effect<effect_hit_encore>(marked, 792));
  use(encore);
  EXPECT_EQ(count<effect_hit_encore>(*marked), 1);
  EXPECT_EQ(encore->currentCoolDown, 54);
}

// The list of hitters is kept apart from damage and markers, so a move without either still enters
// its user there and pays its whole wait.
TEST_F(AreaStatus, SplashLaysNothingYetEntersItsUserAmongTheHitters) {
  auto t = fixed_Tower(F::SPLASH);
  auto e = fixed_Enemy(t);
  const auto before = e->effect_List.size();
  use(t);
  EXPECT_EQ(e->effect_List.size(), before);
  EXPECT_EQ(std::count(e->hit_Me_List.begin(), e->hit_Me_List.end(), t), 1);
  EXPECT_EQ(t->currentCoolDown, 234);
}

// Each use flips turnedAround and no marker makes the tower skip the enemy, so two uses cancel out
// while both clips stay on it.
TEST_F(AreaStatus, RoarTwiceLeavesTheEnemyWalkingItsFirstWay) {
  auto t = fixed_Tower(F::ROAR);
  auto e = fixed_Enemy(t);
  const auto way = e->turnedAround;
  use(t);
  EXPECT_NE(e->turnedAround, way);
  use(t);
  EXPECT_EQ(e->turnedAround, way);
  EXPECT_EQ(clips_named(*e, "do_Roar"), 2);
}

}  // namespace
}  // namespace moves_test
