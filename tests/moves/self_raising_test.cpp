// The self-raising moves: the raise, the cancelled lowering, the retry while a raise is on, the
// several-stat form, Zogosh's life cost and Stockpile's levels.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "moves_fixture.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

// Exercises moves that act on their own user, mostly through one table: a raise_Case prepares a
// fresh enemy, use() calls its attack with no target, and the result is gathered into an
// after_State that is compared as a whole. The later tests follow what a table row cannot show:
// Zogosh's life bar, Stockpile's levels over several uses, and how an enemy and a tower differ
// when the raise is already on. In those last two the engine itself uses the move as the field
// ticks.
class SelfRaising : public MoveField {
 protected:
  // The move on its user once, as the engine calls a self move.
  static void use(const std::shared_ptr<zorv>& user) { user->myAttack->do_Attack(nullptr); }
};

struct after_State {
  int incAttack = 0, lowAttack = 0, incDefense = 0, lowDefense = 0, incSpAttack = 0, lowSpAttack = 0,
      incSpDefense = 0, lowSpDefense = 0, incSpeed = 0;
  int tints = 0;
  std::string clip = "";  // the clip that must show, or none may
  int clips = 0;
  int cues = 0;      // stat-raised cues played by the use, markers' own included
  bool retry = false;
  int life = -1;     // -1: not looked at
  // Lets one EXPECT_EQ cover every field, so an unexpected marker fails a case as surely as a
  // missing one.
  bool operator==(const after_State&) const = default;
};

// GoogleTest finds this by name and calls it on failure, which keeps a mismatch readable.
void PrintTo(const after_State& s, std::ostream* os) {
  *os << "inc A/D/SpA/SpD/Spe " << s.incAttack << '/' << s.incDefense << '/' << s.incSpAttack << '/'
      << s.incSpDefense << '/' << s.incSpeed << " low A/D/SpA/SpD " << s.lowAttack << '/' << s.lowDefense << '/'
      << s.lowSpAttack << '/' << s.lowSpDefense << " tints " << s.tints << " clip " << s.clip << " x" << s.clips
      << " cues " << s.cues << (s.retry ? " retry" : "") << " life " << s.life;
}

struct raise_Case {
  const char* what;
  int move;
  std::function<void(const std::shared_ptr<zorv>&)> before;
  after_State expected;
};

template <class T>
void lay(const std::shared_ptr<zorv>& z, int frames) {
  z->add_Effect(make_effect<T>(z, frames));
}
// Fixes the duration so that the function takes only the creature and fits raise_Case::before.
template <class T>
void lay_Long(const std::shared_ptr<zorv>& z) {
  lay<T>(z, 500);
}

TEST_F(SelfRaising, RaisesAsOneTable) {
  auto none = [](const std::shared_ptr<zorv>&) {};
  const std::vector<raise_Case> cases = {
      {"Harden plain", F::HARDEN, none, {.incDefense = 1, .tints = 1, .cues = 1}},
      {"Harden raised", F::HARDEN, lay_Long<effects_Increase_Defense>, {.incDefense = 1, .retry = true}},
      {"Harden lowered", F::HARDEN, lay_Long<effects_Lower_Defense>, {.cues = 1}},
      {"Withdraw lowered", F::WITHDRAW, lay_Long<effects_Lower_Defense>, {.clip = "do_withdraw", .clips = 1, .cues = 1}},
      {"Flalzos lowered", F::FLALZOS, lay_Long<effects_Lower_Attack>, {.clip = "do_flalzos", .clips = 1, .cues = 1}},
      {"Flalzos plain", F::FLALZOS, none, {.incAttack = 1, .clip = "do_flalzos", .clips = 1, .cues = 1}},
      {"Betirn lowered", F::BETIRN, lay_Long<effects_Lower_Sp_Attack>, {.clip = "do_betirn", .clips = 0, .cues = 1}},
      {"Ginkox plain", F::GINKOX, none, {.incSpeed = 1, .tints = 1, .cues = 1}},
      // the raise of special attack plays its own cue; step 5 plays none
      {"Growth, attack lowered", F::GROWTH, lay_Long<effects_Lower_Attack>, {.incSpAttack = 1, .tints = 1, .cues = 1}},
      {"Growth, both lowered", F::GROWTH,
       [](const std::shared_ptr<zorv>& z) {
         // Two lowerings end but one cue is expected, and with nothing raised there is no tint.
         lay_Long<effects_Lower_Attack>(z);
         lay_Long<effects_Lower_Sp_Attack>(z);
       },
       {.cues = 1}},
      {"Growth, both raised", F::GROWTH,
       [](const std::shared_ptr<zorv>& z) {
         lay_Long<effects_Increase_Attack>(z);
         lay_Long<effects_Increase_Sp_Attack>(z);
       },
       {.incAttack = 1, .incSpAttack = 1, .retry = true}},
      {"Zarzirex plain", F::ZARZIREX, none,
       {.incDefense = 1, .incSpDefense = 1, .clip = "do_zarzirex", .clips = 1, .cues = 2}},
      {"Stockpile, both raised", F::STOCKPILE,
       [](const std::shared_ptr<zorv>& z) {
         // Unlike Growth, Stockpile with both stats raised does not ask for a retry: the cooldown
         // stays at 55.
         lay_Long<effects_Increase_Defense>(z);
         lay_Long<effects_Increase_Sp_Defense>(z);
       },
       {.incDefense = 1, .incSpDefense = 1}},
      {"Zogosh at 10 of 10", F::ZOGOSH,
       [](const std::shared_ptr<zorv>& z) { z->life = z->totalLife = 10; },
       {.incDefense = 1, .incSpDefense = 1, .incSpeed = 1, .clip = "do_zogosh", .clips = 1, .cues = 3, .life = 7}},
      {"Zogosh at 2 of 8", F::ZOGOSH,
       [](const std::shared_ptr<zorv>& z) {
         // The cost at a total of 8 is 2, as the next case shows with 3 becoming 1. Paying it here
         // would leave 0, so the move keeps the life at 2 and raises nothing.
         z->totalLife = 8;
         z->life = 2;
       },
       {.clip = "do_zogosh", .life = 2}},
      {"Zogosh at 3 of 8", F::ZOGOSH,
       [](const std::shared_ptr<zorv>& z) {
         z->totalLife = 8;
         z->life = 3;
       },
       {.incDefense = 1, .incSpDefense = 1, .incSpeed = 1, .clip = "do_zogosh", .clips = 1, .cues = 3, .life = 1}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto e = still_enemy(c.move);
    c.before(e);
    // Set after the preparation and to a value other than 0, so a 0 afterwards can only come from
    // the use.
    e->currentCoolDown = 55;
    const int cuesBefore = raise_cues();
    use(e);
    // Filled by position, so the order must follow the fields of after_State. Stockpile's marker
    // also counts as a color change, because count matches derived classes, and is subtracted to
    // leave only the tints. The clip name is copied from the expectation; the count after it does
    // the checking.
    after_State got{count<effects_Increase_Attack>(*e),
                    count<effects_Lower_Attack>(*e),
                    count<effects_Increase_Defense>(*e),
                    count<effects_Lower_Defense>(*e),
                    count<effects_Increase_Sp_Attack>(*e),
                    count<effects_Lower_Sp_Attack>(*e),
                    count<effects_Increase_Sp_Defense>(*e),
                    count<effects_Lower_Sp_Defense>(*e),
                    count<effects_Increase_Speed>(*e),
                    count<effects_color_Change>(*e) - count<effects_stockpile_1>(*e),
                    c.expected.clip,
                    c.expected.clip.empty() ? 0 : clips_named(*e, c.expected.clip),
                    raise_cues() - cuesBefore,
                    e->currentCoolDown == 0,
                    c.expected.life < 0 ? -1 : e->life};
    EXPECT_EQ(got, c.expected);
    // The retry field only tells whether the cooldown is 0; without a retry it must also be
    // untouched.
    if (!c.expected.retry) {
      EXPECT_EQ(e->currentCoolDown, 55);
    }
    level_->remove_Enemy(e);
  }
}

TEST_F(SelfRaising, ZogoshPaysItsLifeOnTheBar) {
  auto e = still_enemy(F::ZOGOSH);
  e->life = e->totalLife = 10;
  use(e);
  EXPECT_EQ(e->life, 7);
  EXPECT_DOUBLE_EQ(e->lifeBar->scale_x, 0.7);
}

TEST_F(SelfRaising, ZogoshOnATowerDoesNothing) {
  auto t = tower(F::ZOGOSH, 0);
  use(t);
  // This tower has no life to pay with, so the move raises and shows nothing.
  EXPECT_EQ(t->life, 0);
  EXPECT_EQ(t->totalLife, 0);
  EXPECT_EQ(count<effects_Increase_Defense>(*t), 0);
  EXPECT_EQ(clips_named(*t, "do_zogosh"), 0);
}

TEST_F(SelfRaising, StockpileLevelsAdvanceToTheThirdAndHoldIt) {
  auto e = still_enemy(F::STOCKPILE);
  e->disabled = true;  // only the test uses the move
  use(e);
  EXPECT_EQ(count<effects_stockpile_1>(*e), 1);
  host_.ticks(10);
  use(e);
  EXPECT_EQ(count<effects_stockpile_1>(*e), 0);
  EXPECT_EQ(count<effects_stockpile_2>(*e), 1);
  host_.ticks(10);
  use(e);
  EXPECT_EQ(count<effects_stockpile_2>(*e), 0);
  auto third = e->check_Effects<effects_stockpile_3>();
  ASSERT_TRUE(third);
  host_.ticks(10);
  // The third level must stay the same object at the same step; a replacement or a restart would
  // make it last longer.
  const int stepsSoFar = third->step;
  use(e);
  EXPECT_EQ(e->check_Effects<effects_stockpile_3>(), third);
  EXPECT_EQ(count<effects_stockpile_3>(*e), 1);
  EXPECT_EQ(third->step, stepsSoFar) << "the third level keeps the frames it has left";
  EXPECT_EQ(third->endStepTime, 720);
  EXPECT_EQ(count<effects_stockpile_1>(*e) + count<effects_stockpile_2>(*e), 0);
}

TEST_F(SelfRaising, AnEnemyRetriesEveryFrameWhileItsRaiseIsOn) {
  auto e = still_enemy(F::HARDEN);
  lay<effects_Increase_Defense>(e, 30);
  // Ready at once, so the move is tried as the field ticks. A cooldown still at 0 and no tint show
  // that the raise was refused and stays due.
  e->currentCoolDown = 0;
  for (int frame = 0; frame < 5; ++frame) {
    host_.tick();
    EXPECT_EQ(e->currentCoolDown, 0) << frame;
    EXPECT_EQ(count<effects_color_Change>(*e), 0) << frame;
  }
  // The limit of 40 leaves room past the 30 frames laid above. The marker laid by hand brings no
  // tint, so the tint tells the new raise from the old one.
  ASSERT_TRUE(host_.run_until(40, [&] { return count<effects_color_Change>(*e) == 1; }));
  EXPECT_EQ(count<effects_Increase_Defense>(*e), 1) << "the new raise, laid on the frame the old one ended";
  EXPECT_EQ(e->currentCoolDown, 324);
}

TEST_F(SelfRaising, ATowerSpendsItsCooldownWhenItsRaiseIsOn) {
  auto t = tower(F::HARDEN, 0);
  still_enemy();
  lay<effects_Increase_Defense>(t, 1000);
  t->currentCoolDown = 0;
  host_.tick();
  // The tower pays the full 324 although nothing was raised, where the enemy above stayed at 0 to
  // try again.
  EXPECT_EQ(t->currentCoolDown, 324);
  EXPECT_EQ(count<effects_Increase_Defense>(*t), 1);
  EXPECT_EQ(count<effects_color_Change>(*t), 0);
}

}  // namespace
}  // namespace moves_test
