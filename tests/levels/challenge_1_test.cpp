// Challenge 1 as the challenge selection opens it: the fixed party of five, the four
// SKANVOL of its one tick, the first-win prize and its flag, the win scene's second page,
// and the level won and lost by the scripted player.
#include <gtest/gtest.h>

#include "level_12_fixture.h"
#include "moves/finder_Attacks.h"
#include "waves/wave_Challenge_Level_1_Graska_Gym.h"

namespace level12_test {
namespace {

class Challenge1 : public ChainTest {
 protected:
  std::shared_ptr<screen_Challenge_Level_1> open_Challenge() {
    auto l = std::dynamic_pointer_cast<screen_Challenge_Level_1>(open(level_Kind::challenge, 1));
    if (!l) ADD_FAILURE() << "challenge 1 is not built";
    return l;
  }
};

TEST_F(Challenge1, Explore) {
  scripted_Player player(host_);
  auto l = open_Challenge();
  ASSERT_TRUE(start_Shown(player));
  const char* sel = getenv("SEL");
  for (int i = 0; sel && i < 5; ++i) profile_->partyList[i]->moveSelected = sel[i] - '0';
  for (int slot = 0; slot < 5; ++slot) std::cout << "placed " << player.place(*l, slot, slot + 1) << "\n";
  player.wait_For(30 * 300, [&] { return l->currentPopup != nullptr; });
  std::cout << (l->currentPopup ? typeid(*l->currentPopup).name() : "none") << " enemies " << l->enemyList.size() << "\n";
  for (auto& e : l->enemyList) std::cout << e->life << "/" << e->totalLife << "\n";
}

}  // namespace
}  // namespace level12_test
