// The beam: two pulses of half the damage on its target and on every enemy its clip touches.
#include <cmath>

#include "battle/effects/effects_animations.h"
#include "battle_fixture.h"
#include "platform/assets.h"

namespace battle_test {
namespace {

// Counts the hook and remembers whom it struck.
class counting_Beam : public effects_beam {
 public:
  using effects_beam::effects_beam;
  // Records the name on each call, duplicates included, so a test can check both the order of the
  // strikes and how many pulses reached a creature.
  void do_On_Hit(zorv& creature) override { struck.push_back(creature.name); }
  std::vector<std::string> struck;
};

class Beam : public Field {
 protected:
  // Life and totalLife are set together, so the creature starts with a full bar and the expected
  // values can be read as 100 minus the damage.
  std::shared_ptr<zorv> enemy(double x, double y, std::string name, int life = 100) {
    auto z = creature(x, y, true, std::move(name));
    z->life = z->totalLife = life;
    return z;
  }
  // Makes the beam and enters it on the tower; nothing moves until frames() runs the tower's
  // effects.
  std::shared_ptr<counting_Beam> beam(const std::shared_ptr<zorv>& target, int damage) {
    auto b = make_effect<counting_Beam>(tower_, target, damage, plat::assets().make_clip("do_flamethrower"));
    b->attackType = 1;
    tower_->add_Effect(b);
    return b;
  }
  // Each call of run_Effects is one step of the beam, so the step numbers in the tests are running
  // totals of these counts.
  void frames(int n) {
    for (int i = 0; i < n; ++i) tower_->run_Effects(false);
  }
  // Built with enemy = false, so the tower stays out of enemyList. The initializer can call
  // creature() because level_, a member of the base class, is constructed first.
  std::shared_ptr<zorv> tower_ = creature(0.0, 0.0, false, "tower");
};

// The counts add up as 4, 5, 10, 11, 14 and 15 steps, which pins each pulse and the end from both
// sides. Half of 9 is 4.5 and a pulse takes 4, so life goes 100, 96, 92.
TEST_F(Beam, StrikesItsTargetForHalfAtSteps5And11AndEndsOnStep15) {
  auto target = enemy(120, 0, "target");
  auto b = beam(target, 9);
  EXPECT_EQ(b->attackGfx->parent(), tower_.get());
  EXPECT_EQ(b->attackGfx->rotation, 0);
  frames(4);
  EXPECT_EQ(target->life, 100);
  frames(1);
  EXPECT_EQ(target->life, 96);
  frames(5);
  EXPECT_EQ(target->life, 96);
  frames(1);
  EXPECT_EQ(target->life, 92) << "an odd damage loses a point over the two pulses";
  EXPECT_EQ(b->struck, (std::vector<std::string>{"target", "target"}));
  frames(3);
  // Step 14: both pulses are done, yet the effect is still listed; step 15 removes it and its
  // clip.
  EXPECT_EQ(tower_->effect_List.size(), 1u);
  frames(1);
  EXPECT_TRUE(tower_->effect_List.empty());
  EXPECT_EQ(b->attackGfx->parent(), nullptr);
  EXPECT_TRUE(target->hit_Me_List.empty()) << "the target is entered by the tower's targeting, not by the beam";
}

TEST_F(Beam, ADiagonalBeamStrikesWhatTouchesItsBoundingRectangle) {
  auto target = enemy(100, 100, "target");
  // Far off the drawn diagonal, inside its rectangle; and one outside it.
  auto beside = enemy(100, 10, "beside");
  // The rectangle of the beam from (0, 0) to (100, 100) holds (100, 10) but not (300, 300).
  auto away = enemy(300, 300, "away");
  auto b = beam(target, 10);
  EXPECT_DOUBLE_EQ(b->attackGfx->rotation, 45);
  frames(5);
  EXPECT_EQ(target->life, 95);
  EXPECT_EQ(beside->life, 95);
  EXPECT_EQ(away->life, 100);
  // Unlike the aimed target, a creature struck in passing gets the tower entered in its
  // hit_Me_List by the beam.
  EXPECT_EQ(beside->hit_Me_List, (std::vector<std::shared_ptr<zorv>>{tower_}));
  EXPECT_EQ(b->struck, (std::vector<std::string>{"target", "beside"}));
  ASSERT_NE(beside->check_Effects<effects_simple_ani>(), nullptr);
  EXPECT_EQ(beside->check_Effects<effects_simple_ani>()->gfx->asset_name(), "gfx_hit");
}

// The fixture's level erases a fainted creature from enemyList during the pulse itself. When
// "weak" (life 3, damage 5) goes, "behind" moves into its index, so a plain walk by index would
// step over it.
TEST_F(Beam, AnEnemyThatFaintsFromAPulseDoesNotHideTheOneBehindIt) {
  auto target = enemy(150, 0, "target");
  auto weak = enemy(60, 0, "weak", 3);
  auto behind = enemy(100, 0, "behind");
  auto b = beam(target, 10);
  frames(5);
  EXPECT_FALSE(weak->alive);
  EXPECT_EQ(level_->enemyList.size(), 2u);
  EXPECT_EQ(behind->life, 95);
  EXPECT_EQ(b->struck, (std::vector<std::string>{"target", "weak", "behind"}));
}

// The first pulse takes 5 from a life of 4 and leaves -1. The second, at step 11, must leave that
// -1 alone while "other" goes from 95 to 90.
TEST_F(Beam, ATargetFaintedAtTheFirstPulseTakesNothingMoreButOthersAreStillStruck) {
  auto target = enemy(150, 0, "target", 4);
  auto other = enemy(100, 0, "other");
  auto b = beam(target, 10);
  frames(5);
  EXPECT_FALSE(target->alive);
  EXPECT_EQ(level_->fainted, (std::vector<std::string>{"target"}));
  EXPECT_EQ(other->life, 95);
  frames(6);
  EXPECT_EQ(target->life, -1) << "no damage on a fainted creature";
  EXPECT_EQ(other->life, 90);
  EXPECT_EQ(b->struck, (std::vector<std::string>{"target", "other", "target", "other"}))
      << "the hook runs on the fainted target too";
}

// The last argument, true, makes the beam follow. The target moves from straight right of the
// tower to straight below it, and one step is enough to turn the clip from 0 to 90 degrees.
TEST_F(Beam, AFollowingBeamTurnsWithItsTarget) {
  auto target = enemy(100, 0, "target");
  auto b = make_effect<effects_beam>(tower_, target, 10, plat::assets().make_clip("do_flamethrower"), true);
  tower_->add_Effect(b);
  target->x = 0;
  target->y = 100;
  frames(1);
  EXPECT_DOUBLE_EQ(b->attackGfx->rotation, 90);
}

// Two steps are short of the first pulse at step 5, so an untouched life shows that ending the
// effect does not deal the outstanding damage.
TEST_F(Beam, EndedEarlyItOnlyTakesItsClipOff) {
  auto target = enemy(100, 0, "target");
  auto b = beam(target, 10);
  frames(2);
  tower_->end_All_Effects();
  EXPECT_EQ(b->attackGfx->parent(), nullptr);
  EXPECT_EQ(b->host(), nullptr);
  EXPECT_EQ(target->life, 100);
}

}  // namespace
}  // namespace battle_test
