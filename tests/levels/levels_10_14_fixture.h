#pragma once
// Levels 10, 11, 13 and 14 on the general level fixture: the way from the intro to play,
// a log of every enemy the script sends, and the win scenes' trade offer as a player meets it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/popups/popups_Lost.h"
#include "battle/level/wave.h"
#include "battle/field/zorv.h"
#include "level_fixture.h"
#include "levels/level_scene.h"
#include "levels/scene_Trade_Win.h"
#include "scripted_player.h"

namespace levels_10_14_test {

using namespace level_test;
using N = finder_Name_Cost;
using A = finder_Attacks;

// One enemy as the script sent it.
struct sent {
  int64_t ms;  // after the script started
  int num;
  char path;
  double scale;
  std::string label;  // the HUD's wave label just after
  std::shared_ptr<profile_zorv> record;
};

class Levels10To14 : public LevelTest {
 protected:
  std::shared_ptr<levels::level_Scene> scene() const {
    return level_ ? std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup) : nullptr;
  }

  // Opens the story level and plays its intro through with butt_next, then the countdown.
  template <class L = screen_Level>
  std::shared_ptr<L> to_Play(int number, scripted_Player& player) {
    auto l = open_Story<L>(number);
    if (!l) return nullptr;
    EXPECT_TRUE(player.play_Through(scene())) << "the intro of level " << number << " never closed";
    EXPECT_TRUE(player.wait_For(200, [&] { return level_->levelPlaying && level_->currentWave; }))
        << "the countdown never ended";
    scriptStart_ = now();
    return l;
  }

  // Runs until the script has finished (or the frames run out), noting every enemy sent;
  // with `clear` each is taken off the field as soon as it is noted.
  std::vector<sent> record_Spawns(int maxFrames, bool clear = true) {
    std::vector<sent> out;
    std::vector<std::shared_ptr<zorv>> seen;
    auto note = [&] {
      for (const auto& e : std::vector<std::shared_ptr<zorv>>(level_->enemyList)) {
        if (std::find(seen.begin(), seen.end(), e) != seen.end()) continue;
        seen.push_back(e);
        const char path = !e->walkList.empty() && e->walkList[0]->name.size() > 1 ? e->walkList[0]->name[1] : '?';
        out.push_back({now() - scriptStart_, e->myProfile->num, path, e->gfx ? e->gfx->scale_x : 0.0, wave_Label(),
                       e->myProfile});
        if (clear) level_->remove_Enemy(e);
      }
    };
    for (int f = 0; f < maxFrames && level_->currentWave && !level_->currentWave->finished; ++f) {
      host_.tick();
      note();
    }
    note();
    return out;
  }

  // The trade win's clip stands on a page: the label it stands on, once it has stopped.
  std::string stand(scripted_Player& player, const std::shared_ptr<levels::level_Scene>& s) {
    auto clip = s->scene_Clip();
    EXPECT_TRUE(player.wait_For(300, [&] { return s->closed() || !clip->is_playing(); }));
    return s->closed() ? "" : clip->current_label();
  }

  // A first win's trade scene played by a player who presses butt_next, answers an offer
  // with yes or no, and closes on the last page. The labels of the pages it stood on.
  std::vector<std::string> play_Trade_Win(scripted_Player& player, bool yes) {
    std::vector<std::string> pages;
    auto s = scene();
    if (!s) {
      ADD_FAILURE() << "no win scene";
      return pages;
    }
    auto clip = s->scene_Clip();
    for (int n = 0; n < 20 && !s->closed(); ++n) {
      const std::string at = stand(player, s);
      if (s->closed()) break;
      pages.push_back(at);
      const char* b = player.button(clip.get(), "butt_yes") ? (yes ? "butt_yes" : "butt_no")
                      : player.button(clip.get(), "butt_next") ? "butt_next"
                                                                : "butt_close";
      if (!player.press_Button(clip.get(), b, 5)) {
        ADD_FAILURE() << "no button to go on at " << at;
        break;
      }
      player.wait(1);
    }
    EXPECT_TRUE(s->closed());
    return pages;
  }

  // A strong party of damaging moves, each in the collection and a party slot.
  void strong_Party(int level = 40) {
    party_Member(0, N::KIRZEMO, level, A::BUBBLE);
    party_Member(1, N::TIMPUV, level, A::EMBER);
    party_Member(2, N::DINORK, level, A::TACKLE);
    party_Member(3, N::KIRZEMO, level, A::BUBBLE);
    party_Member(4, N::TIMPUV, level, A::EMBER);
    party_Member(5, N::DINORK, level, A::TACKLE);
  }

  int64_t scriptStart_ = 0;
};

}  // namespace levels_10_14_test
