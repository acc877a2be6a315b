// Volleys on the field: when shots leave and land, what each hit carries, the rolled shot
// counts, the shared angle, and a target that faints while shots are in flight.
#include <cmath>

#include "shots_fixture.h"

namespace shots_test {
namespace {

using Ints = std::vector<int>;

// Fires volleys at targets at chosen offsets and checks, frame by frame, when shots leave, when
// hits sound, how much life is lost and when the effect leaves the tower. Most timings come from
// the fixture's frame recorder, while the tests that move or fell a target tick the host by hand.
// Distance matters twice: it sets the flight time, and below a threshold only one shot leaves.
class Volleys : public ShotField {};

TEST_F(Volleys, TimingAgainstAStandingTarget) {
  struct Case {
    const char* what;
    double dx, dy;
    int damage;
    std::function<std::shared_ptr<effects_shots>(Volleys&, const std::shared_ptr<zorv>&, int)> make;
    Ints fired, hits;
    // Frames count from 1, the first tick after the volley is fired. The damage taken can be less
    // than the damage given, since a ploziz shot carries a quarter: 40 gives 10 a shot, and 3
    // gives 0 in whole numbers.
    int end, damageTaken;
  };
  auto ploziz = [](Volleys& f, const std::shared_ptr<zorv>& t, int d) { return f.fire<effects_do_ploziz>(t, d); };
  auto pezumul = [](Volleys& f, const std::shared_ptr<zorv>& t, int d) { return f.fire<effects_do_pezumul>(t, d); };
  auto swift = [](Volleys& f, const std::shared_ptr<zorv>& t, int d) { return f.fire<effects_do_swift>(t, d); };
  const Case cases[] = {
      {"ploziz at 10 px: one shot with a quarter", 10, 10, 40, ploziz, {1}, {1}, 2, 10},
      {"ploziz at 45 px", 45, 45, 40, ploziz, {1, 4, 7, 10}, {3, 6, 9, 12}, 13, 40},
      {"pezumul at 45 px: the hit after the landing", 45, 45, 40, pezumul, {1}, {4}, 4, 40},
      {"period 3 fires its whole count from 40 px", 40, 0, 40, ploziz, {1, 4, 7, 10}, {3, 6, 9, 12}, 13, 40},
      {"period 3 closer than 40 px fires once", 39, 0, 40, ploziz, {1}, {2}, 3, 10},
      {"period 2 fires its whole count from 20 px", 0, -20, 9, swift, {1, 3, 5}, {7}, 7, 9},
      {"period 2 closer than 20 px fires once", 0, -19, 9, swift, {1}, {2}, 2, 9},
      {"a damage of 3 in quarters: four loud hits of 0", 45, 45, 3, ploziz, {1, 4, 7, 10}, {3, 6, 9, 12}, 13, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = enemy(c.dx, c.dy);
    sound_->clear_calls();
    auto v = c.make(*this, target, c.damage);
    trace t = run_Shots(v, target);
    EXPECT_EQ(t.fired, c.fired);
    EXPECT_EQ(t.hits, c.hits);
    EXPECT_EQ(t.endFrame, c.end);
    EXPECT_EQ(t.damage, c.damageTaken);
    // Looks for clips with the volley's own asset name, because the tower may have other children.
    for (const auto& child : tower_->children()) {
      auto* clip = dynamic_cast<plat::Clip*>(child.get());
      EXPECT_FALSE(clip && clip->asset_name() == v->row().clip) << "a shot is left on the tower";
    }
    level_->remove_Enemy(target);
  }
}

TEST_F(Volleys, SilentMembersAndTheParalysisClip) {
  auto target = enemy(10, 10);
  sound_->clear_calls();
  // Half of 9 in whole numbers is 4, and at 10 px a single shot leaves, so 4 is the whole damage.
  auto kumbil = fire<effects_do_kumbil>(target, 9);
  trace t = run_Shots(kumbil, target);
  EXPECT_EQ(t.damage, 4) << "a half per shot; only one leaves at 10 px";
  EXPECT_TRUE(t.hits.empty()) << "kumbil is silent";

  fire<effects_hit_Lerzosk>(target, 5);
  host_.tick();
  int paralysisClips = 0;
  // The hit animation is attached to the target, so the target's effect list is searched and not
  // the tower's.
  for (const auto& e : target->effect_List)
    if (auto ani = std::dynamic_pointer_cast<effects_simple_ani>(e))
      paralysisClips += ani->gfx && ani->gfx->asset_name() == "gfx_paralysis";
  EXPECT_EQ(paralysisClips, 1) << "the hit animation of Lerzosk";
  EXPECT_EQ(count_Sound("regularHitSound"), 1);
}

TEST_F(Volleys, RolledShotCounts) {
  struct Case {
    double r;
    int shots;
  };
  // Each bound belongs to the larger count: 12.5 still gives 5 shots and 12.6 gives 4, while 62.5
  // gives 3 and 62.6 gives 2.
  for (const Case& c : {Case{1, 5}, Case{12.5, 5}, Case{12.6, 4}, Case{25, 4}, Case{62.5, 3}, Case{62.6, 2},
                        Case{100.9, 2}})
    EXPECT_EQ(fx::rolled_Shots(c.r), c.shots) << "r = " << c.r;

  auto target = enemy(100, 0);
  // The lowest draw gives the largest count, 5, and 0.99 below gives the smallest, 2. Each volley
  // takes one draw when fired, so the total stays at 2 through the 20 frames of flight.
  queue_ = {0.0};
  int before = draws_;
  auto drokoz = fire<effects_do_Drokoz>(target, 1);
  EXPECT_EQ(draws_ - before, 1) << "one draw, in init";
  EXPECT_EQ(drokoz->maxParticles, 5);
  queue_ = {0.99};
  EXPECT_EQ(fire<effects_do_mimper>(target, 1)->maxParticles, 2);
  for (int f = 0; f < 20; ++f) host_.tick();
  EXPECT_EQ(drokoz->currentParticle, 5);
  EXPECT_EQ(draws_ - before, 2) << "a rolled volley draws nothing while it flies";
}

TEST_F(Volleys, EveryRotatedShotInFlightPointsAlongTheGoal) {
  auto target = enemy(200, 60);
  auto v = fire<effects_do_ploziz>(target, 40);
  for (int f = 1; f <= 8; ++f) {
    if (f == 5) target->x += 30;  // the goal moves; every shot turns with it
    host_.tick();
    ASSERT_FALSE(v->gfx_List.empty());
    // The goal is read again at the end of each frame. In frame 5 the shots were turned with the
    // old goal while this already holds the new one, so that frame only checks that the shots
    // agree with each other.
    double want = std::atan2(v->targetPoint.y, v->targetPoint.x) * 180 / M_PI;
    for (const auto& shot : v->gfx_List) {
      // Turned with the goal read before the move, which a standing target keeps.
      if (f != 5) {
        EXPECT_NEAR(shot->rotation, want, 1e-9) << "frame " << f;
      }
      EXPECT_EQ(shot->rotation, v->gfx_List.front()->rotation) << "frame " << f;
    }
  }
  EXPECT_GT(v->gfx_List.front()->x, v->gfx_List.front()->y) << "the shots fly diagonally first, yet point along the goal";
}

TEST_F(Volleys, TwoShotsLandingTogetherBothHitInFiringOrder) {
  // Shots leave in frames 1 and 4. Pulling the target in from 100 to 50 px makes both land in
  // frame 6, each with a quarter of 40, so life goes from 1000 to 980.
  auto target = enemy(100, 0);
  auto v = fire<effects_do_ploziz>(target, 40);
  host_.ticks(3);
  target->x = tower_->x + 50;  // read at the end of frame 4: both shots come within reach
  host_.tick();
  ASSERT_EQ(v->gfx_List.size(), 2u);
  // These copies keep both clips alive after the volley drops them, so their parent can be
  // checked.
  auto first = v->gfx_List[0], second = v->gfx_List[1];
  host_.tick();
  EXPECT_EQ(target->life, 1000);
  sound_->clear_calls();
  host_.tick();
  EXPECT_EQ(hit_Sounds(), 2) << "frame 6: both land";
  EXPECT_EQ(target->life, 980);
  EXPECT_TRUE(v->gfx_List.empty());
  EXPECT_EQ(first->parent(), nullptr);
  EXPECT_EQ(second->parent(), nullptr);
}

TEST_F(Volleys, ATargetFaintingFromTheSecondShotTakesNoFurtherHit) {
  // A life of 20 is two shots of 10. Shots leave in frames 1, 4 and 7 and the second lands in
  // frame 8, so the third is in the air when the target faints.
  auto target = enemy(85, 85, "target", 20);
  auto v = fire<effects_do_ploziz>(target, 40);
  host_.ticks(7);
  EXPECT_EQ(target->life, 10);
  host_.tick();
  EXPECT_FALSE(target->alive) << "the second shot lands in frame 8";
  ASSERT_EQ(v->gfx_List.size(), 1u) << "the third shot is still in flight";
  auto third = v->gfx_List.front();
  EXPECT_EQ(third->parent(), tower_.get());
  int sounds = hit_Sounds();
  host_.tick();
  EXPECT_FALSE(on_Tower(v.get())) << "taken off in the next frame";
  EXPECT_EQ(third->parent(), nullptr);
  // Ten more frames run past frame 10, when the fourth shot would have left, and past the time the
  // third would have needed to land.
  host_.ticks(10);
  EXPECT_EQ(hit_Sounds(), sounds);
  EXPECT_EQ(v->currentParticle, 3) << "the fourth shot never leaves";
}

TEST_F(Volleys, TheExplosionFollowsVespakursHit) {
  auto target = enemy(10, 10);
  auto v = fire<effects_do_vespakur>(target, 8);
  trace t = run_Shots(v, target);
  EXPECT_EQ(t.endFrame, 2);
  EXPECT_EQ(t.damage, 8);
  bool exploded = false;
  // The recorder stops in the frame the volley leaves the tower, so the explosion is still on the
  // target's list here.
  for (const auto& e : target->effect_List)
    if (auto ani = std::dynamic_pointer_cast<effects_simple_ani>(e))
      exploded = exploded || ani->gfx->asset_name() == "attack_component_explosion";
  EXPECT_TRUE(exploded);
}

}  // namespace
}  // namespace shots_test
