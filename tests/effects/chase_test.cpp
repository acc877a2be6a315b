// The chase of the dashes: the copy's position and label after every step, and the step in
// which the hit lands.
#include <cmath>
#include <functional>

#include "battle/field_fixture.h"
#include "dash_fixture.h"
#include "effects/effect_conventions.h"

namespace effects_test {
namespace {

struct at {
  double x, y;
  const char* label;
};

// Positions are relative to the target, since the copy is its child. An empty step list means that
// the hit is expected in the very first frame.
struct chase_Case {
  const char* what;
  std::function<std::shared_ptr<effects_dash>(DashField&)> make;
  double dx, dy;  // the attacker relative to the target
  const char* dir;
  std::vector<at> steps;  // before the hit
};

class Chase : public DashField, public testing::WithParamInterface<chase_Case> {
 public:
  // The case lambdas get a DashField and cast it down to call this; the cast holds because the
  // test passes itself, a Chase.
  template <class E>
  std::shared_ptr<effects_dash> make() {
    return dash<E>();
  }
};

TEST_P(Chase, CopyRunsAndFacesStepByStepThenStrikes) {
  const chase_Case& c = GetParam();
  stage_Up(300 + c.dx, 200 + c.dy, c.dir);
  auto d = c.make(*this);
  ASSERT_NE(d->gfx, nullptr);
  EXPECT_EQ(d->gfx->parent(), target_.get());
  EXPECT_EQ(d->gfx->x, c.dx);
  EXPECT_EQ(d->gfx->y, c.dy);
  EXPECT_EQ(d->gfx->current_label(), c.dir) << "the copy starts at the attacker's facing";
  for (size_t i = 0; i < c.steps.size(); ++i) {
    frame();
    SCOPED_TRACE("step " + std::to_string(i + 1));
    EXPECT_EQ(damage_Taken(), 0);
    EXPECT_EQ(d->gfx->x, c.steps[i].x);
    EXPECT_EQ(d->gfx->y, c.steps[i].y);
    EXPECT_EQ(d->gfx->current_label(), c.steps[i].label);
  }
  frame();
  EXPECT_EQ(damage_Taken(), 1) << "the hit lands in step " << c.steps.size() + 1;
  EXPECT_EQ(hit_Sounds(), 1);
  EXPECT_EQ(d->gfx->parent(), nullptr);
  EXPECT_FALSE(listed(d.get()));
}

// Tackle covers up to 15 px per axis and step: 40 goes to 25, 10 and then 0, because a rest below
// 15 is snapped to zero. The label follows the longer axis of the offset left after the step, and
// a tie keeps the old one, so the diagonal case stays "right". That is also why 19 px at 20 px a
// step ends on "back", the starting label. The spin turns right, front, left, back whatever the
// offset, and the tail faces the opposite way.
INSTANTIATE_TEST_SUITE_P(
    Dashes, Chase,
    testing::Values(
        chase_Case{"right_and_below", [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_tackle>(); },
                   40, 30, "front", {{25, 15, "left"}, {10, 0, "left"}, {0, 0, "left"}}},
        chase_Case{"straight_above", [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_tackle>(); },
                   0, -40, "left", {{0, -25, "front"}, {0, -10, "front"}, {0, 0, "front"}}},
        chase_Case{"diagonal_keeps_facing",
                   [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_tackle>(); }, 30, 30, "right",
                   {{15, 15, "right"}, {0, 0, "right"}}},
        chase_Case{"nineteen_at_twenty",
                   [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_sputizov>(); }, 19, 0, "back",
                   {{0, 0, "back"}}},
        chase_Case{"on_the_spot", [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_tackle>(); }, 0,
                   0, "front", {}},
        chase_Case{"spin_from_right", [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_tisolk>(); },
                   -45, 0, "right", {{-35, 0, "front"}, {-25, 0, "left"}, {-15, 0, "back"}, {-5, 0, "right"},
                                     {0, 0, "front"}}},
        chase_Case{"tail_runs_up_facing_away",
                   [](DashField& f) { return static_cast<Chase&>(f).make<effects_hit_lelkur>(); }, 0, 20, "left",
                   {{0, 5, "front"}, {0, 0, "front"}}}),
    [](const testing::TestParamInfo<chase_Case>& i) { return std::string(i.param.what); });

TEST_F(DashField, TheTailTurnsWithTheCopy) {
  // The copy starts 30 px below the target. The plain facing rule would show "back", but this dash
  // uses the inverted one, so the first step turns both clips to "front".
  stage_Up(300, 230, "left");
  auto d = dash<effects_hit_lelkur>();
  ASSERT_NE(d->attack_gfx, nullptr);
  EXPECT_EQ(d->attack_gfx->parent(), d->gfx.get());
  EXPECT_EQ(d->attack_gfx->current_label(), "left");
  frame();
  EXPECT_EQ(d->gfx->current_label(), "front");
  EXPECT_EQ(d->attack_gfx->current_label(), "front");
}

// The level steps its towers before its walkers: a dash put on a walker in the towers' turn
// takes its first step in that frame, and the copy, a child of the walker, moves with it.
class WalkingTarget : public field_test::FieldTest {};

TEST_F(WalkingTarget, TheCopyRidesOnItAndArrivesAfterItsStartingOffset) {
  auto tower = place(1, record(10, 0));  // (100, 200), with no move of its own
  auto enemy = send();    // from (0, 100), walking right
  enemy->life = enemy->totalLife = 1000;
  std::shared_ptr<effects_hit_tackle> d;
  int frames = 0;
  // The handler runs the level itself, so the dash can be added in the same frame just before the
  // level's turn, as one made by a tower would be.
  plat::stage().on_frame = [&] {
    if (frames == 0) {
      d = make_effect<effects_hit_tackle>(enemy, std::static_pointer_cast<zorv>(tower), 7);
      d->attackType = 1;
      enemy->add_Effect(d);
    }
    ++frames;
    level_->run();
  };
  host_.tick();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->gfx->x, 100 - 15) << "stepped in the frame the dash was made";
  EXPECT_EQ(d->gfx->y, 100 - 15);
  // From (100, 100) at 15 px: seven chase steps, the hit in the eighth frame.
  for (int i = 0; i < 6; ++i) host_.tick();
  EXPECT_EQ(enemy->life, 1000);
  EXPECT_EQ(d->gfx->parent(), enemy.get());
  // The offset is counted from the target, so its walking does not lengthen the chase: six steps
  // of 15 bring 100 down to 10, and the seventh snaps it to 0.
  EXPECT_EQ(d->gfx->x, 0);
  EXPECT_EQ(d->gfx->y, 0);
  host_.tick();
  EXPECT_EQ(enemy->life, 993);
  EXPECT_GT(enemy->x, 60) << "the target walked meanwhile";
}

// The longer axis picks the facing and its sign the side; equal lengths give an empty string,
// which names no new facing. The step count is the longer axis divided by the speed, rounded up:
// 45 at 15 gives 3, 46 gives 4.
TEST(ChaseTerms, FacingAndStepsFollowTheOffset) {
  EXPECT_EQ(fx::facing_For(3, 5), "back");
  EXPECT_EQ(fx::facing_For(3, -5), "front");
  EXPECT_EQ(fx::facing_For(5, 3), "left");
  EXPECT_EQ(fx::facing_For(-5, 3), "right");
  EXPECT_EQ(fx::facing_For(-4, 4), "");
  EXPECT_EQ(fx::inverted_Facing_For(3, 5), "front");
  EXPECT_EQ(fx::inverted_Facing_For(-5, 3), "left");
  EXPECT_EQ(fx::chase_Steps(40, 30, 15), 3);
  EXPECT_EQ(fx::chase_Steps(-45, 0, 15), 3);
  EXPECT_EQ(fx::chase_Steps(46, 0, 15), 4);
  EXPECT_EQ(fx::chase_Speed(15, 15), -15) << "exactly s is a move, not a snap";
}

// The first bound that r does not exceed gives the count, so 12.5 still gives 5 and 12.5001 gives
// 4. Above the last bound the fallback of 2 applies.
TEST(CountRoll, ThresholdsIncludeTheirBound) {
  const fx::count_Step steps[] = {{12.5, 5}, {25, 4}, {62.5, 3}};
  struct {
    double r;
    int n;
  } cases[] = {{1, 5}, {12.5, 5}, {12.5001, 4}, {25, 4}, {25.0001, 3}, {62.5, 3}, {62.5001, 2}, {100.99, 2}};
  for (auto c : cases) EXPECT_EQ(fx::count_For(c.r, steps, 2), c.n) << "r = " << c.r;
}

}  // namespace
}  // namespace effects_test
