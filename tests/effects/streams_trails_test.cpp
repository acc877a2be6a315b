// Streams and trails on the field: when their clips leave and land, where the trail's ring
// shows the head, and when each ends.
#include "shots_fixture.h"

namespace shots_test {
namespace {

// Runs stream and trail effects against a target that does not move, one host tick per frame, and
// checks where their clips are, when the hit arrives and when the effect leaves the tower. The
// fixture supplies the tower, the scripted draws and the sound record. Damage is expected only in
// the frame that ends the effect, so several tests check that life is untouched one frame earlier.
class Streams : public ShotField {};

TEST_F(Streams, BubbleAt10PixelsLandsEachBubbleInItsOwnFrameAndEndsInFrame8) {
  auto target = enemy(10, 10);
  auto b = fire<effects_do_Bubble>(target, 12);
  for (int f = 1; f <= 7; ++f) {
    int before = draws_;
    host_.tick();
    EXPECT_EQ(b->currentParticle, f);
    EXPECT_TRUE(b->gfx_List.empty()) << "bubble " << f << " lands as it leaves";
    EXPECT_EQ(draws_ - before, 3) << "scale, x and y of each bubble";
  }
  EXPECT_TRUE(on_Tower(b.get()));
  EXPECT_EQ(target->life, 1000);
  host_.tick();
  EXPECT_FALSE(on_Tower(b.get()));
  EXPECT_EQ(target->life, 988);
  EXPECT_EQ(count_Sound("regularHitSound"), 1);
}

TEST_F(Streams, ABubbleIsScaledAndPlacedByItsDraws) {
  auto target = enemy(100, 100);
  // The queue is read from the front, in the order scale, x, y. The draws 0.25 and 0.75 give 1.75
  // and 5.25, seven times each, and the first frame adds 20 on both axes.
  queue_ = {0.5, 0.25, 0.75};
  auto b = fire<effects_do_Bubble>(target, 1);
  host_.tick();
  ASSERT_EQ(b->gfx_List.size(), 1u);
  const auto& bubble = *b->gfx_List.front();
  EXPECT_DOUBLE_EQ(bubble.scale_x, 0.7);
  EXPECT_DOUBLE_EQ(bubble.scale_y, 0.7);
  EXPECT_DOUBLE_EQ(bubble.x, 1.75 + 20);
  EXPECT_DOUBLE_EQ(bubble.y, 5.25 + 20);
}

TEST_F(Streams, TimingAgainstAStandingTarget) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<effects_shots>(Streams&, const std::shared_ptr<zorv>&)> make;
    int end;
  };
  const Case cases[] = {
      {"Spibas at 45 px", [](Streams& f, const auto& t) { return f.fire<effects_do_Spibas>(t, 10); }, 13},
      {"Wembegiv at 45 px", [](Streams& f, const auto& t) { return f.fire<effects_do_wembegiv>(t, 10); }, 4},
      {"Glortan at 45 px", [](Streams& f, const auto& t) { return f.fire<effects_do_glortan>(t, 10); }, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto target = enemy(45, 45);
    sound_->clear_calls();
    auto s = c.make(*this, target);
    trace t = run_Shots(s, target);
    EXPECT_EQ(t.endFrame, c.end);
    EXPECT_EQ(t.hits, std::vector<int>{c.end}) << "one loud hit, at the end";
    EXPECT_EQ(t.damage, 10);
    // Taken out of the level so that the next case has only its own target there.
    level_->remove_Enemy(target);
  }
}

TEST_F(Streams, TrazavsClipsAllPointAlongTheGoal) {
  auto target = enemy(100, 30);
  auto s = fire<effects_do_trazav>(target, 1);
  host_.ticks(3);
  ASSERT_EQ(s->gfx_List.size(), 3u);
  for (const auto& clip : s->gfx_List) EXPECT_NEAR(clip->rotation, std::atan2(30, 100) * 180 / M_PI, 1e-9);
}

// The head moves 15 px on each axis per frame, so 45 px take three frames and the hit comes in the
// fourth. Frame f shows ring clip f, and clip 4 was already used by the set-up.
TEST_F(Streams, ATrailShowsItsHeadOnTheRingAndEndsTheFrameAfterItArrives) {
  auto target = enemy(45, 45);
  auto t = fire<effects_hit_Frembes>(target, 40);
  ASSERT_EQ(t->gfx_List.size(), 5u);
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(t->gfx_List[i]->visible);
  EXPECT_TRUE(t->gfx_List[4]->visible) << "the last clip made shows the head at the set-up";
  for (int f = 1; f <= 3; ++f) {
    host_.tick();
    const auto& clip = *t->gfx_List[f];
    EXPECT_TRUE(clip.visible);
    EXPECT_EQ(clip.x, 15.0 * f);
    EXPECT_EQ(clip.y, 15.0 * f);
    EXPECT_EQ(tower_->children().back().get(), &clip) << "the newest on top";
    EXPECT_EQ(clip.current_frame(), 1) << "restarted";
  }
  EXPECT_EQ(t->gfx_List[4]->x, 0);
  EXPECT_EQ(t->gfx_List[4]->y, 0) << "position 4 is left at the origin since the set-up";
  EXPECT_FALSE(t->gfx_List[0]->visible);
  EXPECT_EQ(target->life, 1000);
  // A copy of the list keeps the clips alive after the effect is gone, so their parent can still
  // be checked.
  auto ring = t->gfx_List;
  host_.tick();
  EXPECT_FALSE(on_Tower(t.get())) << "ends in frame 4";
  EXPECT_EQ(target->life, 960);
  EXPECT_EQ(count_Sound("regularHitSound"), 1);
  for (const auto& clip : ring) EXPECT_EQ(clip->parent(), nullptr);
}

TEST_F(Streams, ATargetOnTheUsersOwnPlaceEndsATrailInItsFirstFrame) {
  auto target = enemy(0, 0);
  auto t = fire<effects_hit_Frembes>(target, 40);
  host_.tick();
  EXPECT_FALSE(on_Tower(t.get()));
  EXPECT_EQ(target->life, 960);
}

TEST_F(Streams, ATrailFliesOnToAFaintedTargetsLastPlace) {
  auto target = enemy(90, 0, "target", 5);
  auto t = fire<effects_hit_Ember>(target, 40, 3);
  // Two frames cover 30 of the 90 px. The target then faints, four more frames bring the head to
  // 90, and the seventh frame ends the trail.
  host_.ticks(2);
  target->take_Damage(5, nullptr, 1);
  ASSERT_FALSE(target->alive);
  host_.ticks(4);
  EXPECT_TRUE(on_Tower(t.get())) << "the head is still on its way";
  EXPECT_EQ(t->currentPoint.x, 90);
  host_.tick();
  EXPECT_FALSE(on_Tower(t.get()));
}

}  // namespace
}  // namespace shots_test
