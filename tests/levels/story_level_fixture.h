#pragma once
// A story level opened on a later visit and brought to play by the skip button, for the tests
// of schedules, finales and factories.
#include <memory>

#include "level_fixture.h"
#include "levels/level_scene.h"
#include "scripted_player.h"

namespace level_test {

class StoryLevelTest : public LevelTest {
 protected:
  // Level n with its intro skipped (the level was won before) and the countdown run.
  void play(scripted_Player& player, int number) {
    profile_->levelUnlocked = std::max(profile_->levelUnlocked, number);
    ASSERT_TRUE(open_Story(number));
    auto intro = std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup);
    ASSERT_TRUE(intro);
    ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), "butt_skip"));
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; })) << "the countdown never ended";
  }
  template <class S>
  std::shared_ptr<S> script() const {
    return std::dynamic_pointer_cast<S>(level_->currentWave);
  }
  // Takes every enemy off the field, as if knocked out.
  void clear_Field() {
    while (!level_->enemyList.empty()) level_->remove_Enemy(level_->enemyList.front());
  }
  // The tolerance of a gap measured in frames.
  int64_t frame_Slack() const { return static_cast<int64_t>(host_.frame_ms()) + 1; }
};

}  // namespace level_test
