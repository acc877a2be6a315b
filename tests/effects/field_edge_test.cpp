// Effects from a tower when the target or the tower leaves the field, and when the level
// ends with shots in flight.
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/path_effects.h"
#include "shots_fixture.h"

namespace shots_test {
namespace {

class FieldEdge : public ShotField {};

TEST_F(FieldEdge, ATargetThatEscapesTakesNoHitAndNoMarkerButARockPatchIsStillLaid) {
  auto target = enemy(85, 85);
  auto ploziz = fire<effects_do_ploziz>(target, 40);
  auto trigulus = fire<effects_do_trigulus>(target, 0);
  auto rock = fire<effects_do_vornonik>(target, 12);
  auto ember = fire<effects_hit_Ember>(target, 10, 3);
  u_ = 0.0;  // every roll would pass
  host_.ticks(2);
  double x = target->x, y = target->y;
  escape(target);
  host_.tick();
  EXPECT_FALSE(on_Tower(ploziz.get())) << "ends in its next frame";
  EXPECT_FALSE(on_Tower(rock.get()));
  // One that moves into the place of one that ended waits a frame; they end one by one.
  host_.ticks(2);
  EXPECT_FALSE(on_Tower(trigulus.get()));
  EXPECT_FALSE(on_Tower(ember.get()));
  host_.ticks(10);
  EXPECT_EQ(target->life, 1000);
  EXPECT_EQ(hit_Sounds(), 0);
  EXPECT_TRUE(target->effect_List.empty()) << "no marker and no burn goes with it";
  EXPECT_EQ(target->myProfile->mod_Attack, 1);
  ASSERT_EQ(level_->pathEffectList.size(), 1u);
  auto patch = std::dynamic_pointer_cast<path_effect_vornonik>(level_->pathEffectList[0]);
  ASSERT_TRUE(patch);
  EXPECT_EQ(patch->x, x);
  EXPECT_EQ(patch->y, y);
}

// A target that fainted before the change is made still gets its roll and, when the roll
// passes, the change itself; only one that left the field alive gets nothing.
TEST_F(FieldEdge, AFaintedTargetStillTakesTheChange) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<effects>(FieldEdge&, const std::shared_ptr<zorv>&)> fire;
    effect_Kind change;
    int cues;  // lowered-stat cues played
  } cases[] = {
      {"a stream's attack drop",
       [](FieldEdge& f, const std::shared_ptr<zorv>& t) { return f.fire<effects_do_wembegiv>(t, 10); },
       kind_of<effects_Lower_Attack>(), 0},
      {"a stream's speed drop, whose marker cues",
       [](FieldEdge& f, const std::shared_ptr<zorv>& t) { return f.fire<effects_do_Bubble>(t, 10); },
       kind_of<effects_Lower_Speed>(), 1},
      {"a trail's burn",
       [](FieldEdge& f, const std::shared_ptr<zorv>& t) { return f.fire<effects_hit_Ember>(t, 10, 3); },
       kind_of<effects_Burn>(), 0},
      {"the confusion of the reltak volley",
       [](FieldEdge& f, const std::shared_ptr<zorv>& t) { return f.fire<effects_do_reltak>(t, 10, 3); },
       kind_of<effects_Confusion>(), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = enemy(45, 45);
    u_ = 0.0;  // every roll passes
    auto e = c.fire(*this, target);
    host_.tick();
    target->take_Damage(target->life, nullptr);
    ASSERT_FALSE(target->alive);
    const int draws = draws_, cues = count_Sound("lower_Stat_Sound");
    run_Out(e.get(), target);
    EXPECT_EQ(count_Sound("lower_Stat_Sound") - cues, c.cues);
    EXPECT_FALSE(on_Tower(e.get()));
    EXPECT_GT(draws_, draws) << "the roll is made";
    EXPECT_TRUE(target->check_Effects(c.change)) << "the change lies on the fallen creature";
  }
}

TEST_F(FieldEdge, ACaughtTargetsRecordCarriesNoMultiplierAway) {
  auto target = enemy(45, 45);
  auto rec = target->myProfile;
  auto wembegiv = fire<effects_do_wembegiv>(target, 10);
  auto bubble = fire<effects_do_Bubble>(target, 10);
  u_ = 0.0;
  host_.ticks(2);
  // Catching: off the field first, then its effects end, then it leaves the level.
  level_->remove_Enemy(target);
  target->end_All_Effects();
  host_.ticks(12);
  EXPECT_FALSE(on_Tower(wembegiv.get()));
  EXPECT_FALSE(on_Tower(bubble.get()));
  EXPECT_EQ(rec->mod_Attack, 1);
  EXPECT_EQ(rec->mod_Speed, 1);
  EXPECT_TRUE(target->effect_List.empty());
  EXPECT_EQ(hit_Sounds(), 0);
}

TEST_F(FieldEdge, AGoneTargetCountsAsGone) {
  auto ploziz = fire<effects_do_ploziz>(enemy(85, 85), 40);
  auto frembes = fire<effects_hit_Frembes>(enemy(85, 85), 40);
  host_.tick();
  // Nothing holds them any more.
  for (auto& z : level_->enemyList) z->remove_from_parent();
  level_->enemyList.clear();
  host_.tick();
  EXPECT_FALSE(on_Tower(ploziz.get()));
  host_.tick();  // it took the ended volley's place, so waited a frame
  EXPECT_FALSE(on_Tower(frembes.get()));
}

TEST_F(FieldEdge, ATowerPickedUpWithAStreamInFlightLandsNothing) {
  auto target = enemy(45, 45);
  auto wembegiv = fire<effects_do_wembegiv>(target, 10);
  auto frembes = fire<effects_hit_Frembes>(target, 40);
  u_ = 0.0;
  host_.tick();
  // The pick-up: off the field, its effects ended before it is dragged.
  level_->return_Zorv(tower_);
  tower_->end_All_Effects();
  EXPECT_TRUE(tower_->effect_List.empty());
  host_.ticks(5);
  EXPECT_EQ(target->life, 1000);
  EXPECT_FALSE(target->check_Effects<effects_Lower_Attack>());
  EXPECT_EQ(wembegiv->gfx_List.size(), 0u);
  for (const auto& child : tower_->children()) {
    auto* clip = dynamic_cast<plat::Clip*>(child.get());
    EXPECT_FALSE(clip && (clip->asset_name() == "hit_wembegiv" || clip->asset_name() == "hit_Frembes"));
  }
}

TEST_F(FieldEdge, AtTheLevelsEndAStreamLandsItsEndActionAndHitAtOnce) {
  auto target = enemy(100, 100);
  auto wembegiv = fire<effects_do_wembegiv>(target, 10);
  auto rock = fire<effects_do_vornonik>(target, 10);
  u_ = 0.0;
  host_.tick();
  ASSERT_EQ(wembegiv->gfx_List.size(), 1u);
  level_->levelPlaying = false;
  level_->each_Tower([](const std::shared_ptr<zorv_Tower>& t) { t->end_All_Effects(); });
  EXPECT_FALSE(on_Tower(wembegiv.get()));
  EXPECT_TRUE(target->check_Effects<effects_Lower_Attack>());
  EXPECT_EQ(target->life, 990);
  EXPECT_EQ(count_Sound("regularHitSound"), 1);
  EXPECT_FALSE(on_Tower(rock.get()));
  EXPECT_EQ(level_->pathEffectList.size(), 1u) << "a patch sent as the level is left is still taken";
}

}  // namespace
}  // namespace shots_test
