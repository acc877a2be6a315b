// Leaving the level while a move is still under way: what its effects do as they are ended
// must not leave anything on a tower that has already been cleared.
#include <gtest/gtest.h>

#include "damaging_fixture.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

class LevelEnd : public DamagingField {};

TEST_F(LevelEnd, AStreamThatFellsItsTargetAsItEndsLeavesEveryTowerBare) {
  // The earlier tower is cleared first; the stream, ended after it, fells the enemy, whose
  // hitters are then paid and shown their experience.
  auto earlier = tower(F::TACKLE, 1);
  auto streamer = fixed_Tower(F::VISKEX);
  auto e = fixed_Enemy(streamer);
  e->life = 1;
  e->new_Hit_Me(earlier);
  use(streamer);
  ASSERT_FALSE(streamer->effect_List.empty()) << "the stream is under way";

  level_->end_Level();
  EXPECT_FALSE(listed(e)) << "the stream landed as it ended";
  EXPECT_GT(earlier->myProfile->experience, 0);
  for (const auto& t : {earlier, streamer}) EXPECT_TRUE(t->effect_List.empty());
}

}  // namespace
}  // namespace moves_test
