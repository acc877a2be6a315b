// The flame beam on the field: two strikes of half the damage on its target and on every
// enemy its clip touches, with a burn chance on each after its damage.
#include "battle/effects/effects_status.h"
#include "shots_fixture.h"

namespace shots_test {
namespace {

class FlameBeam : public ShotField {};

TEST_F(FlameBeam, ADamageOf7StrikesThreeTwiceLoudOnTheTargetSilentOnTheOthers) {
  auto target = enemy(60, 0, "target");
  auto other = enemy(120, 0, "other");
  auto aside = enemy(0, 150, "aside");
  sound_->clear_calls();
  auto beam = fire<effects_hit_flamethrower>(target, 7, 2);
  EXPECT_EQ(beam->attackGfx->rotation, 0);
  int draws = draws_;
  std::vector<int> strikes;
  for (int f = 1; f <= 15; ++f) {
    int life = target->life;
    host_.tick();
    if (target->life != life) strikes.push_back(f);
  }
  EXPECT_EQ(strikes, (std::vector<int>{5, 11}));
  EXPECT_FALSE(on_Tower(beam.get())) << "ends in its fifteenth frame";
  EXPECT_EQ(beam->attackGfx->parent(), nullptr);
  EXPECT_EQ(target->life, 994);
  EXPECT_EQ(other->life, 994);
  EXPECT_EQ(aside->life, 1000);
  EXPECT_EQ(count_Sound("regularHitSound"), 2) << "only the target's strikes sound";
  ASSERT_EQ(other->hit_Me_List.size(), 1u);
  EXPECT_EQ(other->hit_Me_List[0], tower_);
  EXPECT_TRUE(aside->hit_Me_List.empty());
  EXPECT_EQ(draws_ - draws, 4) << "one burn roll per struck creature and strike";
  EXPECT_FALSE(target->check_Effects<effects_Burn>());
}

TEST_F(FlameBeam, AStrikeThatFellsOneStillReachesTheOneBehindItAndBurnsFollowTheDamage) {
  auto target = enemy(60, 0, "target");
  auto felled = enemy(110, 0, "felled", 3);
  auto behind = enemy(150, 0, "behind");
  move_->attackType = 2;
  u_ = 0.0;
  auto beam = fire<effects_hit_flamethrower>(target, 7, 4);
  int draws = draws_;
  host_.ticks(5);
  EXPECT_FALSE(felled->alive);
  EXPECT_EQ(behind->life, 997) << "struck although the creature before it left the list";
  // Its damage came first and felled it; the burn still rolls and lies on it.
  for (const auto& burnt : {target, felled, behind}) {
    auto burn = burnt->check_Effects<effects_Burn>();
    ASSERT_TRUE(burn) << burnt->name;
    EXPECT_EQ(burn->attackType, 2) << "the effectiveness rolled against the move's own target";
    EXPECT_EQ(burn->damageDone, 4);
  }
  EXPECT_EQ(draws_ - draws, 3) << "the felled creature is rolled for too";
  host_.ticks(6);
  EXPECT_EQ(behind->life, 994);
  EXPECT_EQ(draws_ - draws, 3) << "a burnt creature gets no second roll, a felled one is struck no more";
  EXPECT_EQ(count_Sound("superEffectiveSound"), 2);
}

TEST_F(FlameBeam, AnEarlyEndStrikesNoMore) {
  auto target = enemy(60, 0);
  auto beam = fire<effects_hit_flamethrower>(target, 7, 2);
  host_.ticks(3);
  tower_->end_All_Effects();
  EXPECT_EQ(beam->attackGfx->parent(), nullptr);
  host_.ticks(12);
  EXPECT_EQ(target->life, 1000);
}

// The clips these effects make, all in the pack, with the labels and extent they rely on.
TEST(EffectClips, EveryShotTrailAndBeamClipIsInThePack) {
  host::Headless host{host::HostOptions{}};
  plat::assets().clear();
  ASSERT_TRUE(plat::assets().load_folder(ZV_SOURCE_ASSETS));
  for (const fx::shot_Row* r : fx::shot_Rows()) {
    EXPECT_TRUE(plat::assets().has(r->clip)) << r->name << ": " << r->clip;
    if (r->hitClip) {
      EXPECT_TRUE(plat::assets().has(r->hitClip)) << r->name << ": " << r->hitClip;
    }
  }
  EXPECT_EQ(fx::shot_Rows().size(), 32u);
  for (const fx::trail_Row* r : fx::trail_Rows()) EXPECT_TRUE(plat::assets().has(r->clip)) << r->name;
  // Played by effects_simple_ani until "end": they must get there and stay.
  for (const char* name : {"gfx_paralysis", "attack_component_explosion", "gfx_hit"}) {
    auto clip = plat::assets().make_clip(name);
    plat::stage().root().add_child(clip);
    host.ticks(60);
    clip->remove_from_parent();
    EXPECT_EQ(clip->current_label(), "end") << name;
    EXPECT_EQ(clip->current_frame(), clip->total_frames()) << name;
  }
  // From its origin along +x: its extent decides whom a strike reaches.
  auto beam = plat::assets().make_clip("do_flamethrower");
  plat::Rect b = beam->local_bounds();
  EXPECT_EQ(b.x, 0);
  EXPECT_GE(b.w, 100);
  EXPECT_LT(b.y, 0);
  EXPECT_GT(b.y + b.h, 0);
}

}  // namespace
}  // namespace shots_test
