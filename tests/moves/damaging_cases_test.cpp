// The edge cases of single damaging moves on the fixed pair (int(22 P / 50) + 2 at power P),
// with the draws fed where a roll decides.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "battle/effects/effects_markers.h"
#include "damaging_fixture.h"
#include "effects/dashes.h"
#include "effects/fang_dashes.h"
#include "effects/glides.h"
#include "effects/hops.h"
#include "effects/overlay_dashes.h"
#include "effects/trails_beam.h"
#include "effects/volleys_streams.h"

namespace moves_test {
namespace {

using F = finder_Attacks;
using T = finder_Name_Cost;

// Integer division cuts the fraction before the 2 is added: power 65 gives 1430 / 50 = 28, then
// 30. Doubling the power therefore differs from doubling the damage: power 80 gives 37, while
// twice power 40 gives 38. The cases below use that gap to tell which of the two a move does.
int at_Power(int p) { return 22 * p / 50 + 2; }

// Reads the damage an effect will deal on arrival, whichever of the four carrier families it
// belongs to. A null pointer fails every cast, so a missing carrier gives -1000 and the comparison
// fails without a crash. That is why many cases pass check_Effects straight in, with no assertion
// first.
int carried(const std::shared_ptr<effects>& e) {
  if (auto d = std::dynamic_pointer_cast<effects_dash>(e)) return d->totalDamage;
  if (auto s = std::dynamic_pointer_cast<effects_shots>(e)) return s->damageDone;
  if (auto t = std::dynamic_pointer_cast<effects_trail>(e)) return t->damageDone;
  if (auto g = std::dynamic_pointer_cast<effects_glide>(e)) return g->totalDamage;
  return -1000;
}

// Cases share one shape: place a fixed tower and enemy, feed draws where a roll matters, call
// use() once per attack, then read the carrier, the life, the markers or the cues. Loops over
// several rows must clear the field after each one, since the next tower takes the same default
// spot.
class DamagingCases : public DamagingField {
 protected:
  // The given draws, then `rest` for every later one.
  void feed_Then(const std::vector<double>& first, double rest) {
    // draws_ and the source hold the same deque, so each value the source pops also leaves draws_.
    // Values of `rest` are not taken from the deque, so counting what is left sees only the fed
    // draws.
    draws_ = std::make_shared<std::deque<double>>(first.begin(), first.end());
    plat::random().set_source([q = draws_, rest] {
      if (q->empty()) return rest;
      double d = q->front();
      q->pop_front();
      return d;
    });
  }

  // Looks only at sounds from index `from` on, so a caller that notes the count before its use
  // ignores earlier ones. An empty result means that no hit sound has played yet.
  std::string first_Hit_Sound(std::size_t from) const {
    auto all = sounds();
    for (std::size_t i = from; i < all.size(); ++i)
      if (all[i] == "regularHitSound" || all[i] == "superEffectiveSound" || all[i] == "ineffectiveHitSound")
        return all[i];
    return "";
  }

  void done_With(const std::shared_ptr<zorv_Tower>& t) {
    clear_Enemies();
    level_->return_Zorv(t);
  }
};

TEST_F(DamagingCases, TackleOnAGhostCarriesNothingAndStillSoundsWeak) {
  auto t = fixed_Tower(F::TACKLE);
  auto e = fixed_Enemy(t, {T::GHOST});
  // Taken before the use, so that only sounds this attack causes are searched.
  const std::size_t from = sounds().size();
  use(t);
  auto dash = e->check_Effects<effects_hit_tackle>();
  ASSERT_TRUE(dash);
  EXPECT_EQ(carried(dash), 0);
  EXPECT_EQ(dash->attackType, 0);
  // Damage and sound come when the dash arrives, not at the use. The loop stops at the first hit
  // sound, and the limit of 200 frames turns a dash that never lands into a failed check instead
  // of a hang.
  for (int frame = 0; frame < 200 && first_Hit_Sound(from).empty(); ++frame) host_.tick();
  EXPECT_EQ(first_Hit_Sound(from), "ineffectiveHitSound");
  EXPECT_EQ(e->life, e->totalLife);
}

TEST_F(DamagingCases, LelkurTakesNoRainAdjustment) {
  for (bool rain : {false, true}) {
    SCOPED_TRACE(rain ? "rain" : "dry");
    auto t = fixed_Tower(F::LELKUR);
    if (rain) t->add_Effect(make_effect<effects_kanvux>(t, 500));
    auto e = fixed_Enemy(t);
    use(t);
    // Both passes expect 1540 / 50 + 2 = 32, so the rain marker on the user must leave the number
    // alone.
    EXPECT_EQ(carried(e->check_Effects<effects_hit_lelkur>()), at_Power(70));
    done_With(t);
  }
}

TEST_F(DamagingCases, RoundLeavesItsSongAndTheHitOnTheTargetEachEndingByItself) {
  auto t = fixed_Tower(F::ROUND);
  auto e = fixed_Enemy(t);
  use(t);
  // The damage is already off the life when use() returns; there is no carrier to wait for.
  EXPECT_EQ(e->totalLife - e->life, at_Power(60));
  EXPECT_EQ(clips_named(*e, "do_Sing"), 1);
  EXPECT_EQ(clips_named(*e, "gfx_hit"), 1);
  // Each goes in the frame its own clip reaches "end" (it shows frame 1 on the frame of the hit).
  int goneAt[2] = {-1, -1};
  const char* names[2] = {"do_Sing", "gfx_hit"};
  // -1 marks a clip that is still on the target. The loop ends once both have gone, or after 400
  // frames, when a -1 left over fails the check below.
  for (int frame = 1; frame <= 400 && (goneAt[0] < 0 || goneAt[1] < 0); ++frame) {
    host_.tick();
    for (int i = 0; i < 2; ++i)
      if (goneAt[i] < 0 && !clips_named(*e, names[i])) goneAt[i] = frame;
  }
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(names[i]);
    // The clip shows frame 1 before the first tick, so after n ticks it shows frame n + 1. An
    // "end" label on frame 20 would be reached at tick 19.
    EXPECT_EQ(goneAt[i], plat::assets().make_clip(names[i])->frame_of_label("end") - 1);
  }
  EXPECT_TRUE(e->alive);
}

TEST_F(DamagingCases, AbsorbFrolkiskAndSpolmoHealNobody) {
  for (auto [id, power] : {std::pair{F::ABSORB, 40}, std::pair{F::FROLKISK, 55}, std::pair{F::SPOLMO, 70}}) {
    SCOPED_TRACE(id);
    auto t = fixed_Tower(id);
    // Starting at half life leaves room for a heal to show.
    t->totalLife = 100;
    t->life = 50;
    auto e = fixed_Enemy(t);
    use(t);
    // The tower is held still after its one use, so the 60 frames cannot add a second hit to the
    // exact damage checked below.
    t->disabled = true;
    host_.ticks(60);
    EXPECT_EQ(e->totalLife - e->life, at_Power(power));
    EXPECT_EQ(t->life, 50);
    done_With(t);
  }
}

// One use (or several) with fed draws; the row checks what the move changed beside its damage.
struct side_Case {
  const char* name;
  int id;
  std::vector<double> draws;  // then every draw misses
  // May be left empty; the loop tests it before calling.
  std::function<void(zorv_Tower&, zorv&)> before;
  int uses;
  // Frames to run after the last use, with the tower held still (0: look at once).
  int frames;
  // Both cue counts are differences over the uses and the frames after them, while drawsUsed
  // covers the uses alone. An ASSERT inside a check leaves only that lambda, so the row's cleanup
  // still runs.
  std::function<void(zorv_Tower&, zorv&, int lowerCues, int raiseCues, std::size_t drawsUsed)> check;
};

TEST_F(DamagingCases, SideChangesWithFedDraws) {
  // A draw d becomes r = int(d x 100 + 1). The critical chance is 6, so r = 8 misses a critical
  // hit but still passes a side effect whose chance is 8 or more.
  constexpr double MISS = 0.995, PASS = 0.0, NO_CRIT_PASS = 0.07;  // r = 100, 1, 8
  const std::vector<side_Case> rows = {
      {"Thaduk on a paralysed target: the dash only", F::THADUK, {MISS, PASS},
       [](zorv_Tower&, zorv& e) {
         e.add_Effect(make_effect<effects_Paralysis>(e.self_Zorv()));
         e.add_Effect(make_effect<effects_Increase_Speed>(e.self_Zorv(), 500));
       },
       1, 0,
       [](zorv_Tower&, zorv& e, int lower, int, std::size_t) {
         EXPECT_EQ(carried(e.check_Effects<effects_hit_tackle>()), at_Power(65));
         EXPECT_EQ(count<effects_Paralysis>(e), 1);
         EXPECT_TRUE(e.check_Effects<effects_Increase_Speed>());
         // The second fed draw would pass, so the raise surviving with no cue shows that a target
         // already paralysed is left alone.
         EXPECT_EQ(lower, 0);
       }},
      {"Thaduk on a raised speed, roll passing: the raise ends instead", F::THADUK, {MISS, PASS},
       [](zorv_Tower&, zorv& e) { e.add_Effect(make_effect<effects_Increase_Speed>(e.self_Zorv(), 500)); }, 1, 0,
       [](zorv_Tower&, zorv& e, int lower, int, std::size_t) {
         // The passing roll is spent on ending the raise: no paralysis follows, and the lower cue
         // plays once.
         EXPECT_FALSE(e.check_Effects<effects_Increase_Speed>());
         EXPECT_FALSE(e.check_Effects<effects_Paralysis>());
         EXPECT_EQ(lower, 1);
       }},
      {"Thaduk on a raised speed, roll failing: the raise stays", F::THADUK, {MISS, MISS},
       [](zorv_Tower&, zorv& e) { e.add_Effect(make_effect<effects_Increase_Speed>(e.self_Zorv(), 500)); }, 1, 0,
       [](zorv_Tower&, zorv& e, int lower, int, std::size_t) {
         EXPECT_TRUE(e.check_Effects<effects_Increase_Speed>());
         EXPECT_FALSE(e.check_Effects<effects_Paralysis>());
         EXPECT_EQ(lower, 0);
       }},
      {"Confusion on a confused target: damage, clip and tint only", F::CONFUSION, {MISS, PASS, PASS},
       [](zorv_Tower&, zorv& e) { e.add_Effect(make_effect<effects_Confusion>(e.self_Zorv(), 1)); }, 1, 0,
       [](zorv_Tower&, zorv& e, int, int, std::size_t used) {
         EXPECT_EQ(e.totalLife - e.life, at_Power(50));
         EXPECT_EQ(clips_named(e, "do_Confusion"), 1);
         EXPECT_EQ(count<effects_color_Change>(e), 1);
         EXPECT_EQ(count<effects_Confusion>(e), 1);
         // Three draws were fed. Had the move rolled for confusion or drawn a tick value for it,
         // more than one would be gone.
         EXPECT_EQ(used, 1u) << "no tick value and no roll";
       }},
      {"Flordosk with all four raises on: no change, the final cue still plays", F::FLORDOSK, {PASS, MISS},
       [](zorv_Tower& t, zorv&) {
         auto me = t.self_Zorv();
         t.add_Effect(make_effect<effects_Increase_Sp_Attack>(me, 500));
         t.add_Effect(make_effect<effects_Increase_Attack>(me, 500));
         t.add_Effect(make_effect<effects_Increase_Defense>(me, 500));
         t.add_Effect(make_effect<effects_Increase_Sp_Defense>(me, 500));
       },
       1, 0,
       [](zorv_Tower& t, zorv&, int, int raise, std::size_t) {
         EXPECT_EQ(count<effects_Increase_Sp_Attack>(t), 1);
         EXPECT_EQ(count<effects_Increase_Attack>(t), 1);
         EXPECT_EQ(count<effects_Increase_Defense>(t), 1);
         EXPECT_EQ(count<effects_Increase_Sp_Defense>(t), 1);
         // Setup ran before the cue count was taken, so this single cue belongs to the move,
         // though no raise was added.
         EXPECT_EQ(raise, 1);
         EXPECT_TRUE(t.check_Effects<effects_do_flordosk>());
       }},
      {"Fampem five times by a level-25 user: +60 reward", F::FAMPEM, {},
       [](zorv_Tower& t, zorv& e) {
         t.myProfile->level = 25;
         // Starting from 7 shows that the move adds to the reward and does not overwrite it: five
         // uses bring 60, or 12 a use, and 7 + 60 = 67.
         e.myProfile->reward = 7;
       },
       5, 0, [](zorv_Tower&, zorv& e, int, int, std::size_t) { EXPECT_EQ(e.myProfile->reward, 67); }},
      {"Dirzer lays a flinch and a freeze on one arrival", F::DIRZER, {MISS}, {}, 1, -1,
       [](zorv_Tower&, zorv& e, int, int, std::size_t) {
         // The first draw misses the critical hit and every later one is r = 8, so both effects
         // can pass on the same arrival.
         EXPECT_TRUE(e.check_Effects<effects_Flinch>());
         EXPECT_TRUE(e.check_Effects<effects_Frozen>());
       }},
      {"Thaduk's paralysis slows the target while its dash still runs", F::THADUK, {MISS, PASS}, {}, 1, 0,
       [](zorv_Tower&, zorv& e, int, int, std::size_t) {
         EXPECT_TRUE(e.check_Effects<effects_hit_tackle>());
         EXPECT_TRUE(e.check_Effects<effects_Paralysis>());
         EXPECT_TRUE(e.check_Effects<effects_Lower_Speed>());
         // Full life proves that the paralysis came with the use and did not wait for the hit.
         EXPECT_EQ(e.life, e.totalLife);
       }},
      {"Tospem's poison is on while its dash still runs", F::TOSPEM, {MISS, PASS, MISS}, {}, 1, 0,
       [](zorv_Tower&, zorv& e, int, int, std::size_t) {
         EXPECT_TRUE(e.check_Effects<effects_hit_Tospem>());
         auto poison = e.check_Effects<effects_Poison>();
         ASSERT_TRUE(poison);
         EXPECT_EQ(poison->attackType, 1);
         EXPECT_EQ(e.life, e.totalLife);
       }},
      {"Trazav's confusion is on while its stream still runs", F::TRAZAV, {MISS, MISS, PASS}, {}, 1, 0,
       [](zorv_Tower& t, zorv& e, int, int, std::size_t) {
         // The stream sits on the user and the confusion on the target, so the two are looked up
         // on different objects.
         EXPECT_TRUE(t.check_Effects<effects_do_trazav>());
         EXPECT_TRUE(e.check_Effects<effects_Confusion>());
         EXPECT_EQ(e.life, e.totalLife);
       }},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    auto t = fixed_Tower(r.id);
    auto e = fixed_Enemy(t);
    if (r.before) r.before(*t, *e);
    // Fed after the setup, so that effects made there cannot use up the row's draws. Rows that
    // wait for arrival get r = 8 for the later draws, because their side effects roll when the
    // dash lands.
    feed_Then(r.draws, r.frames < 0 ? NO_CRIT_PASS : MISS);
    const std::size_t fed = draws_left();
    const int lower = lower_cues(), raise = raise_cues();
    for (int i = 0; i < r.uses; ++i) use(t);
    // Counted before any frame runs, so draws made during later ticks are not included.
    const std::size_t used = fed - draws_left();
    t->disabled = true;
    // A negative frame count means to run until the dash has left the target, for at most 200
    // frames.
    if (r.frames < 0) {
      // Until the carrier arrives.
      for (int frame = 0; frame < 200 && e->check_Effects<effects_dash>(); ++frame) host_.tick();
      // This ASSERT sits in the test body, so a dash that never lands ends the whole test and the
      // remaining rows do not run.
      ASSERT_FALSE(e->check_Effects<effects_dash>());
    } else {
      host_.ticks(r.frames);
    }
    r.check(*t, *e, lower_cues() - lower, raise_cues() - raise, used);
    done_With(t);
  }
}

TEST_F(DamagingCases, AssuranceDoublesOnlyOnAHurtTargetThatAnotherTowerAttacked) {
  struct row { bool otherAttacked, hurt; int factor; };
  for (auto r : {row{true, false, 1}, row{false, true, 1}, row{true, true, 2}}) {
    SCOPED_TRACE(std::to_string(r.otherAttacked) + std::to_string(r.hurt));
    auto t = fixed_Tower(F::ASSURANCE);
    auto other = fixed_Tower(F::TACKLE, 1);
    // The second tower is held still; it serves only as the other attacker recorded on the target.
    other->disabled = true;
    auto e = fixed_Enemy(t);
    if (r.otherAttacked) e->new_Hit_Me(other);
    if (r.hurt) e->life -= 10;
    use(t);
    // The finished damage is doubled, not the power: 2 x 19 = 38, where power 80 would give 37.
    EXPECT_EQ(carried(e->check_Effects<effects_hit_assurance>()), r.factor * at_Power(40));
    clear_Enemies();
    level_->return_Zorv(t);
    level_->return_Zorv(other);
  }
}

TEST_F(DamagingCases, DinkarnRaisesItsUsersDefenseAfterTheHitAndHitsHarderWhileItLasts) {
  auto t = fixed_Tower(F::DINKARN);
  auto e = fixed_Enemy(t);
  int cues = raise_cues();
  use(t);
  EXPECT_EQ(carried(e->check_Effects<effects_hit_dinkarn>()), at_Power(40));
  EXPECT_EQ(count<effects_Increase_Defense>(*t), 1);
  EXPECT_EQ(raise_cues() - cues, 1) << "the marker's own cue";
  // Removes the first dash, so the next lookup can find only the second one.
  e->end_All_Effects();
  cues = raise_cues();
  use(t);
  // Here the power is doubled: power 80 gives 37, not 2 x 19 = 38. The first use hit at 40 because
  // its raise was laid after the damage was worked out.
  EXPECT_EQ(carried(e->check_Effects<effects_hit_dinkarn>()), at_Power(80));
  EXPECT_EQ(count<effects_Increase_Defense>(*t), 1);
  EXPECT_EQ(raise_cues(), cues);
  EXPECT_EQ(t->currentCoolDown, 18) << "no retry";
  done_With(t);

  auto lowered = fixed_Tower(F::DINKARN);
  lowered->add_Effect(make_effect<effects_Lower_Defense>(lowered, 500));
  auto e2 = fixed_Enemy(lowered);
  cues = raise_cues();
  use(lowered);
  EXPECT_EQ(carried(e2->check_Effects<effects_hit_dinkarn>()), at_Power(40));
  // On a lowered defense the raise only cancels the drop: neither marker remains, yet the raise
  // cue plays once.
  EXPECT_FALSE(lowered->check_Effects<effects_Lower_Defense>());
  EXPECT_FALSE(lowered->check_Effects<effects_Increase_Defense>());
  EXPECT_EQ(raise_cues() - cues, 1);
}

TEST_F(DamagingCases, ZivistWakesASleepingTargetAndHitsTwiceAsHard) {
  auto t = fixed_Tower(F::ZIVIST);
  auto e = fixed_Enemy(t);
  e->add_Effect(make_effect<effects_Sleep>(e, 500));
  // The first use finds the target asleep and hits at power 120, for 54; twice the damage of power
  // 60 would be 56. It also ends the sleep, so the second use falls back to 60, for 28.
  for (int power : {120, 60}) {
    use(t);
    EXPECT_FALSE(e->check_Effects<effects_Sleep>());
    auto dash = e->check_Effects<effects_hit_zivist>();
    EXPECT_EQ(carried(dash), at_Power(power));
    // Without this the second lookup could return the first use's dash.
    if (dash) dash->remove_Me();
  }
}

TEST_F(DamagingCases, RainAndTheFireWardAdjustADamageOf7Once) {
  struct row { int id; bool rain, ward; int damage; };
  // Halving 7 gives 3.5, cut to 3. Rain and ward together still give 3, where halving twice would
  // give 1. Bubble in rain takes 7 x 1.5 = 10.5, cut to 10.
  for (auto r : {row{F::EMBER, false, false, 7}, row{F::EMBER, true, true, 3}, row{F::EMBER, false, true, 3},
                 row{F::BUBBLE, false, false, 7}, row{F::BUBBLE, true, false, 10}}) {
    SCOPED_TRACE(std::to_string(r.id) + (r.rain ? " rain" : "") + (r.ward ? " ward" : ""));
    auto t = fixed_Tower(r.id);
    t->myProfile->base_Special_Attack = 25;  // A = 30: int(22 x 30 x 40 / 105) / 50 + 2 = 7
    if (r.rain) t->add_Effect(make_effect<effects_kanvux>(t, 500));
    auto e = fixed_Enemy(t);
    if (r.ward) e->add_Effect(make_effect<effects_barvond>(e, 500));
    use(t);
    // Both carriers sit on the user, not on the target.
    std::shared_ptr<effects> carrier = t->check_Effects<effects_hit_Ember>();
    if (r.id == F::BUBBLE) carrier = t->check_Effects<effects_do_Bubble>();
    EXPECT_EQ(carried(carrier), r.damage);
    done_With(t);
  }
}

TEST_F(DamagingCases, ThunderboltLeavesASlowedTargetUnrolledAndCancelsARaisedSpeed) {
  struct row { const char* name; bool slowed; double roll; std::size_t draws; bool raiseAfter; int lowerCues; };
  // The slowed target uses one draw, so no side effect is rolled although the next value would
  // pass. The other rows use two, and only a passing roll ends the raise.
  for (auto r : {row{"slowed", true, 0.0, 1, true, 0}, row{"raised, passing", false, 0.0, 2, false, 1},
                 row{"raised, failing", false, 0.995, 2, true, 0}}) {
    SCOPED_TRACE(r.name);
    auto t = fixed_Tower(F::THUNDERBOLT);
    auto e = fixed_Enemy(t);
    e->add_Effect(make_effect<effects_Increase_Speed>(e, 500));
    if (r.slowed) e->add_Effect(make_effect<effects_Lower_Speed>(e, 500));
    feed_Then({0.995, r.roll}, 0.995);
    const std::size_t fed = draws_left();
    const int cues = lower_cues();
    use(t);
    EXPECT_EQ(e->totalLife - e->life, at_Power(70));
    EXPECT_EQ(fed - draws_left(), r.draws);
    EXPECT_EQ(e->check_Effects<effects_Increase_Speed>() != nullptr, r.raiseAfter);
    EXPECT_FALSE(e->check_Effects<effects_Paralysis>());
    EXPECT_EQ(lower_cues() - cues, r.lowerCues);
    done_With(t);
  }
}

TEST_F(DamagingCases, PralmirOnALoweredAttackRetriesWhenItsRollPassesAndHitsWhenItFails) {
  for (auto [roll, hits] : {std::pair{0.0, false}, std::pair{0.995, true}}) {
    SCOPED_TRACE(hits ? "failing" : "passing");
    auto t = fixed_Tower(F::PRALMIR);
    auto e = fixed_Enemy(t);
    e->add_Effect(make_effect<effects_Lower_Attack>(e, 500));
    // The first draw decides between a retry and a hit; everything after it misses, so a hit is
    // not critical.
    feed_Then({roll}, 0.995);
    use(t);
    auto hop = e->check_Effects<effects_hit_pralmir>();
    EXPECT_EQ(hop != nullptr, hits);
    if (hits) {
      EXPECT_EQ(carried(hop), at_Power(65));
    }
    // use() sets the cooldown to 0 first, so 0 afterwards means the turn was not spent and the
    // tower may try again at once.
    EXPECT_EQ(t->currentCoolDown, hits ? 18 : 0);
    EXPECT_EQ(count<effects_Lower_Attack>(*e), 1);
    done_With(t);
  }
}

TEST_F(DamagingCases, GlortanWithoutAStockpileSpendsItsTurnAndWithLevel2Hits200Each) {
  auto t = fixed_Tower(F::GLORTAN);
  auto e = fixed_Enemy(t);
  const std::size_t fed = draws_left();
  use(t);
  EXPECT_FALSE(t->check_Effects<effects_do_glortan>());
  EXPECT_EQ(t->currentCoolDown, 18);
  EXPECT_EQ(count<effects>(*t), 1) << "the nudge";
  EXPECT_EQ(draws_left(), fed);
  // Clears the nudge left by the empty use before the stockpile goes on.
  t->end_All_Effects();
  t->add_Effect(make_effect<effects_stockpile_2>(t, 0xFFFFFF, 0.5, 500));
  for (int i = 0; i < 2; ++i) {
    use(t);
    auto beam = t->check_Effects<effects_do_glortan>();
    EXPECT_EQ(carried(beam), at_Power(200));
    if (beam) beam->remove_Me();
  }
  // Two uses at power 200 (90 damage each) leave the stockpile in place.
  EXPECT_TRUE(t->check_Effects<effects_stockpile_2>());
}

TEST_F(DamagingCases, FeintLooksOnlyAtItsFirstTarget) {
  auto t = fixed_Tower(F::FEINT);
  auto first = fixed_Enemy(t);
  // Added second, so the protected enemy comes after an unprotected one. The move neither hits nor
  // goes on to it, but the turn is still spent.
  auto guarded = fixed_Enemy(t);
  guarded->add_Effect(make_effect<effects_protect>(guarded, 500));
  use(t);
  EXPECT_FALSE(first->check_Effects<effects_hit_sputizov>());
  EXPECT_FALSE(guarded->check_Effects<effects_hit_sputizov>());
  EXPECT_TRUE(guarded->check_Effects<effects_protect>());
  EXPECT_EQ(t->currentCoolDown, 18);
}

}  // namespace
}  // namespace moves_test
