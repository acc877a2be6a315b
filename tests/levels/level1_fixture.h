#pragma once
// Level 1 on the general level fixture: the tests of level 1 and of the scene shapes open it
// as the party selection does.
#include "level_fixture.h"
#include "levels/screen_Level_1.h"

namespace level1_test {

using namespace level_test;

class Level1Test : public LevelTest {
 protected:
  explicit Level1Test(uint64_t seed = 19) : LevelTest(seed) {}

  // Level 1 built as the party selection builds it, and shown.
  std::shared_ptr<screen_Level_1> open_Level() { return open_Story<screen_Level_1>(1); }
};

}  // namespace level1_test
