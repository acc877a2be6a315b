// Levels 2 to 5 played from start to finish by the scripted player on a fixed seed: each won
// by a strong party and lost by an empty one, and level 5's win replayed from its seed and
// inputs to the same slot.
#include <gtest/gtest.h>

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv.h"
#include "level_fixture.h"
#include "levels/level_scene.h"
#include "platform/store.h"
#include "scripted_player.h"
#include "waves/wave_Level_5_Graska_Gym.h"

namespace level_test {
namespace {

constexpr int kMaxFrames = 30 * 400;

class LevelRun : public LevelTest {
 protected:
  // Through the intro as a first visit must (no skip), then the countdown.
  void start(scripted_Player& player, int number) {
    ASSERT_TRUE(open_Story(number));
    auto intro = std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup);
    ASSERT_TRUE(intro);
    EXPECT_TRUE(intro->skip_Hidden());
    ASSERT_TRUE(player.play_Through(intro)) << "the intro of level " << number << " never closed";
    ASSERT_TRUE(player.wait_For(120, [&] { return level_->levelPlaying; })) << "the countdown never ended";
  }

  // The win scene played through to its end with butt_next; the frame the level ended on.
  uint64_t finish_Win(scripted_Player& player) {
    EXPECT_TRUE(player.wait_For(kMaxFrames, [&] {
      return std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup) || level_->levelEnded;
    })) << "the level was never won: " << describe();
    auto scene = std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup);
    EXPECT_TRUE(scene) << "no win scene";
    if (scene) {
      EXPECT_TRUE(player.play_Through(scene));
    }
    EXPECT_TRUE(player.wait_For(60, [&] { return level_->levelEnded; }));
    return host_.frames();
  }

  // What the field holds, for a run that did not end as it should.
  std::string describe() const {
    std::string d = "enemies " + std::to_string(level_->enemyList.size());
    if (level_->currentWave)
      d += ", wave " + std::to_string(level_->currentWave->currentWave) + " turn " +
           std::to_string(level_->currentWave->turn) + (level_->currentWave->finished ? " finished" : "");
    d += level_->levelPlaying ? ", playing" : ", paused";
    if (level_->currentPopup) d += std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup) ? ", lost" : ", a popup";
    for (const auto& e : level_->enemyList)
      d += " " + std::to_string(e->myProfile->num) + "@" + std::to_string(static_cast<int>(e->x)) + "," +
           std::to_string(static_cast<int>(e->y));
    return d;
  }

  // A strong party of six. The gym's rock and ground creatures harden their defence as they
  // walk, so the party there strikes with water, on their special defence.
  void party(bool gym = false) {
    const int species[] = {finder_Name_Cost::STEDELA, finder_Name_Cost::WENKAK, finder_Name_Cost::KARURK};
    for (int slot = 0; slot < 6; ++slot)
      if (gym) party_Member(slot, finder_Name_Cost::KARURK, 40 - slot, finder_Attacks::BUBBLE);
      else party_Member(slot, species[slot % 3], 40 - slot);
  }

  // Level 5 won: four creatures placed for the waves, two held back for the bosses and put
  // where two of the four stood.
  uint64_t win_Level_5(scripted_Player& player) {
    start(player, 5);
    for (int slot = 0; slot < 4; ++slot) EXPECT_TRUE(player.place(*level_, slot, slot + 1)) << "slot " << slot;
    auto script = std::dynamic_pointer_cast<wave_Level_5_Graska_Gym>(level_->currentWave);
    EXPECT_TRUE(script);
    if (!script) return host_.frames();
    EXPECT_TRUE(player.wait_For(kMaxFrames, [&] {
      return level_->currentPopup || (script->currentWave == wave_Level_5_Graska_Gym::FINALE && script->turn == 5);
    })) << "the bosses never came";
    EXPECT_TRUE(player.place(*level_, 4, 1));
    EXPECT_TRUE(player.place(*level_, 5, 3));
    return finish_Win(player);
  }

  // A field of slot 1's object as the store now holds it.
  int saved(std::string_view field) const {
    return static_cast<int>(store_->get("p1")[field].as_number().value_or(-1));
  }
};

TEST_F(LevelRun, EachLevelIsWonByAStrongParty) {
  for (int number = 2; number <= 5; ++number) {
    SCOPED_TRACE(number);
    renew_World(19);
    profile_->levelUnlocked = number - 1;
    profile_->lastLevelVisited = number - 1;
    party(number == 5);
    scripted_Player player(host_);
    if (number == 5) {
      win_Level_5(player);
      // The four placed creatures left the party in the finale; the collection keeps them.
      for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(profile_->partyList[slot] == nullptr, slot < 4) << slot;
      EXPECT_EQ(profile_->zorvList.size(), 6u);
    } else {
      start(player, number);
      // Level 3's computer towers hold spots 2 and 5.
      const std::vector<int> spots = number == 3 ? std::vector<int>{1, 3, 4, 6, 7, 8} : std::vector<int>{1, 2, 3, 4, 5, 6};
      for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(player.place(*level_, slot, spots[slot])) << "slot " << slot;
      finish_Win(player);
    }
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
    EXPECT_EQ(profile_->levelUnlocked, number);
    EXPECT_EQ(profile_->lastLevelVisited, number);
    EXPECT_EQ(saved("unlocked"), number) << "the unlock was saved";
    EXPECT_TRUE(profile_->fightList.empty());
  }
}

TEST_F(LevelRun, EachLevelIsLostByAnEmptyParty) {
  for (int number = 2; number <= 5; ++number) {
    SCOPED_TRACE(number);
    renew_World(19);
    profile_->levelUnlocked = number - 1;
    scripted_Player player(host_);
    start(player, number);
    ASSERT_TRUE(player.wait_For(kMaxFrames, [&] {
      return std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup) != nullptr;
    })) << "the level was never lost";
    EXPECT_TRUE(level_->candyCaptured());
    auto lost = level_->currentPopup->gfx;
    ASSERT_TRUE(player.wait_For(120, [&] { return lost->current_label() == "end"; }));
    ASSERT_TRUE(player.press_Button(lost.get(), "butt_close"));
    player.wait(1);
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), "screen_Level_Select_Chapter_1");
    EXPECT_EQ(profile_->levelUnlocked, number - 1);
    EXPECT_EQ(saved("unlocked"), number - 1);
    EXPECT_EQ(saved("levelAttempted"), number) << "the visit was saved";
  }
}

TEST_F(LevelRun, Level5sWinReplayedFromItsSeedAndInputsGivesTheSameSlot) {
  auto slot_String = [this] {
    const plat::Value v = store_->get("timePlayed1");
    const std::string* text = v.as_text();
    return text ? *text : std::string();
  };
  profile_->levelUnlocked = 4;
  profile_->lastLevelVisited = 4;
  party(true);
  scripted_Player player(host_);
  const uint64_t end = win_Level_5(player);
  const std::vector<input> inputs = player.inputs();
  const std::string slot = slot_String();
  ASSERT_FALSE(slot.empty());
  ASSERT_EQ(profile_->levelUnlocked, 5);

  same_Clock_Phase(0);
  const uint64_t startFrame = host_.frames();
  renew_World(19);
  profile_->levelUnlocked = 4;
  profile_->lastLevelVisited = 4;
  party(true);
  ASSERT_TRUE(open_Story(5));
  std::vector<input> shifted = inputs;
  for (auto& in : shifted) in.frame += startFrame;
  scripted_Player::replay(host_, shifted, end + startFrame);
  EXPECT_TRUE(level_->levelEnded);
  EXPECT_EQ(profile_->levelUnlocked, 5);
  EXPECT_EQ(slot_String(), slot);
}

}  // namespace
}  // namespace level_test
