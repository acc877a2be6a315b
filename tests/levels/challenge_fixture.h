#pragma once
// Challenges 3 and 4 on the level fixture: a challenge opened as its card builds it and
// started through its intro's skip button and the countdown, and a note of every enemy that
// enters the field, with its time since play began, its species, path and scale.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "battle/field/zorv.h"
#include "level_fixture.h"
#include "levels/level_scene.h"
#include "scripted_player.h"

namespace level_test {

struct spawn_Note {
  int64_t at;
  int species;
  char path;
  double scale;
  std::shared_ptr<zorv> who;
};

class ChallengeTest : public LevelTest {
 protected:
  // The challenge through its intro (butt_skip) and the countdown; play begins at start_.
  std::shared_ptr<screen_Level> play(int number, scripted_Player& player) {
    auto l = open(levels::level_Kind::challenge, number);
    if (!l) return nullptr;
    auto scene = std::dynamic_pointer_cast<levels::level_Scene>(l->currentPopup);
    if (!scene || !player.press_Button(scene->scene_Clip().get(), "butt_skip")) {
      ADD_FAILURE() << "the intro of challenge " << number << " did not close on butt_skip";
      return nullptr;
    }
    if (!player.wait_For(200, [&] { return l->levelPlaying; })) {
      ADD_FAILURE() << "the countdown never ended";
      return nullptr;
    }
    start_ = now();
    return l;
  }

  // The enemies that are new on the field since the last call.
  void note_Spawns() {
    if (!level_) return;
    for (const auto& e : level_->enemyList) {
      if (!seen_.insert(e.get()).second) continue;
      const char path = e->walkList.empty() || e->walkList[0]->name.size() < 2 ? '?' : e->walkList[0]->name[1];
      spawns_.push_back({now() - start_, e->myProfile ? e->myProfile->num : 0, path, e->gfx ? e->gfx->scale_x : 0.0, e});
    }
  }
  // Ticks until `ms` after the start of play, noting the spawns after every tick; with
  // `clear`, every enemy is taken off the field as it comes, so no candy is ever lost.
  void run_To(int64_t ms, bool clear = true) {
    while (now() - start_ < ms) {
      host_.tick();
      note_Spawns();
      if (!clear || !level_ || level_->levelEnded) continue;
      const auto on = level_->enemyList;
      for (const auto& e : on) level_->remove_Enemy(e);
    }
  }
  std::vector<spawn_Note> on_Path(char path) const {
    std::vector<spawn_Note> out;
    for (const auto& s : spawns_)
      if (s.path == path) out.push_back(s);
    return out;
  }

  int64_t start_ = 0;
  std::vector<spawn_Note> spawns_;
  // Held by the notes, so that no address is reused by a later enemy.
  std::set<const zorv*> seen_;
};

}  // namespace level_test
