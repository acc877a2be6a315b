// Level 1 played from start to finish by the scripted player: won with a party, lost with
// none, and a won run replayed from its seed and inputs to the same slot.
#include <gtest/gtest.h>

#include "battle/popups/popups_Lost.h"
#include "level1_fixture.h"
#include "levels/popups_Level_1.h"
#include "platform/store.h"
#include "scripted_player.h"

namespace level1_test {
namespace {

constexpr int kMaxFrames = 30 * 240;

class ScriptedRun : public Level1Test {
 protected:
  // Through the how-to-play pages to play: every page turned, then the close button.
  void start(scripted_Player& player) {
    ASSERT_TRUE(open_Level());
    auto* pages = level_->currentPopup ? level_->currentPopup->gfx.get() : nullptr;
    ASSERT_NE(pages, nullptr);
    while (player.button(pages, "butt_next")) {
      ASSERT_TRUE(player.press_Button(pages, "butt_next"));
      player.wait(1);
    }
    ASSERT_TRUE(player.press_Button(pages, "butt_close"));
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; })) << "the countdown never ended";
  }

  // A whole won run: the party placed, the waves fought, the win scene played through to
  // its end with butt_next (a first win offers no skip). The frame the run ended on.
  uint64_t win(scripted_Player& player) {
    start(player);
    const int spots[] = {2, 3, 4, 5, 6, 7};
    for (int slot = 0; slot < 6; ++slot)
      EXPECT_TRUE(player.place(*level_, slot, spots[slot])) << "slot " << slot;
    EXPECT_TRUE(player.wait_For(kMaxFrames, [&] {
      return std::dynamic_pointer_cast<popups_Level_1_Win>(level_->currentPopup) != nullptr || level_->levelEnded;
    })) << "the level was never won";
    auto scene = std::dynamic_pointer_cast<popups_Level_1_Win>(level_->currentPopup);
    if (!scene) return host_.frames();
    EXPECT_TRUE(scene->skip_Hidden());
    for (int n = 0; n < 20 && !level_->levelEnded; ++n) {
      auto clip = scene->scene_Clip();
      // A page is read to its end before the next one is asked for.
      if (!player.wait_For(300, [&] { return !clip->is_playing() || level_->levelEnded; }) || level_->levelEnded) break;
      if (!player.press_Button(clip.get(), "butt_next", 200)) break;
      player.wait(1);
    }
    EXPECT_TRUE(player.wait_For(300, [&] { return level_->levelEnded; }));
    return host_.frames();
  }

  void party() {
    party_Member(0, finder_Name_Cost::DINORK, 30);
    party_Member(1, finder_Name_Cost::TIMPUV, 30);
    party_Member(2, finder_Name_Cost::KIRZEMO, 30);
    party_Member(3, finder_Name_Cost::DINORK, 28);
    party_Member(4, finder_Name_Cost::TIMPUV, 28);
    party_Member(5, finder_Name_Cost::KIRZEMO, 28);
  }
};

TEST_F(ScriptedRun, APartyWinsLevel1AndTheSelectionFollows) {
  party();
  scripted_Player player(host_);
  const int moneyBefore = profile_->money;
  win(player);
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
  EXPECT_EQ(profile_->levelUnlocked, 1);
  EXPECT_EQ(profile_->lastLevelVisited, 1);
  EXPECT_GT(profile_->money, moneyBefore);
  EXPECT_TRUE(profile_->fightList.empty());
  bool rival = false;
  for (const auto& p : plays()) rival = rival || p.name == "rival_song";
  EXPECT_TRUE(rival) << "the scene's music never started";
}

TEST_F(ScriptedRun, AnEmptyPartyLosesEveryCandyAndTheLostPopupLeaves) {
  scripted_Player player(host_);
  start(player);
  ASSERT_TRUE(player.wait_For(kMaxFrames, [&] {
    return std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup) != nullptr;
  })) << "the level was never lost";

  EXPECT_TRUE(level_->candyCaptured());
  EXPECT_EQ(profile_->levelUnlocked, 0);
  auto lost = level_->currentPopup->gfx;
  ASSERT_TRUE(player.wait_For(120, [&] { return lost->current_label() == "end"; }));
  ASSERT_TRUE(player.press_Button(lost.get(), "butt_close"));
  player.wait(1);
  EXPECT_TRUE(level_->levelEnded);
  EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
}

class Replay : public ScriptedRun {
 protected:
  std::string slot_String() const {
    const plat::Value v = store_->get("timePlayed1");
    const std::string* text = v.as_text();
    return text ? *text : std::string();
  }
};

TEST_F(Replay, TheSeedAndTheInputsGiveTheSameSlot) {
  party();
  scripted_Player player(host_);
  const uint64_t end = win(player);
  const std::vector<input> inputs = player.inputs();
  const std::string slot = slot_String();
  const int money = profile_->money;
  ASSERT_FALSE(slot.empty());

  // A fresh world on the same seed, fed the same inputs on the same frames.
  tear_Down_World();
  store_ = std::make_shared<plat::MemoryStore>();
  sound_ = std::make_shared<plat::RecordingSound>();
  same_Clock_Phase(0);
  const uint64_t startFrame = host_.frames();
  set_Up_World(19);
  party();
  ASSERT_TRUE(open_Level());
  std::vector<input> shifted = inputs;
  for (auto& in : shifted) in.frame += startFrame;
  scripted_Player::replay(host_, shifted, end + startFrame);
  EXPECT_TRUE(level_->levelEnded);
  EXPECT_EQ(profile_->money, money);
  EXPECT_EQ(slot_String(), slot);
}

}  // namespace
}  // namespace level1_test
