// The level-12 chain as a player plays it: all ten stages in one go, the ways out of it,
// the frame on which a stage is won, and the stage left behind.
#include <gtest/gtest.h>

#include <array>

#include "battle/effects/effects_stat_markers.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/popups/popups_Menu.h"
#include "level_12_fixture.h"

namespace level12_test {
namespace {

// What a party record carries from stage to stage.
struct carried {
  int num, level, experience, move1, move2, move3, move4, numMoves;
  bool operator==(const carried&) const = default;
};
carried carried_Of(const profile_zorv& r) {
  return {r.num, r.level, r.experience, r.move1, r.move2, r.move3, r.move4, r.numMoves};
}

class Chain : public ChainTest {
 protected:
  // The profile as the store holds it now.
  std::shared_ptr<profile> stored() { return make_obj<profile>(root_, 1); }

  // The whole chain from stage 1, with every check made at each change of stage. The
  // victory is left open.
  void play_Chain(scripted_Player& player, int unlockedBefore) {
    const auto party = profile_->partyList;
    const auto inventory = profile_->inventory;
    const int challenges = profile_->clevelCompleted;
    open_Stage(1);
    level_.reset();
    for (int stage = 1; stage <= 10; ++stage) {
      SCOPED_TRACE("stage " + std::to_string(stage));
      auto l = shown();
      ASSERT_TRUE(l);
      EXPECT_EQ(stage_Number(l.get()), stage);
      ASSERT_TRUE(start_Shown(player));
      EXPECT_EQ(profile_->lastLevelVisited, 12);
      const bool attackStage = std::dynamic_pointer_cast<screen_Level_attack>(l) != nullptr;
      EXPECT_EQ(attackStage, stage % 2 == 0);
      const int songs = count_Plays(chain_Stage_Intro::SONG);
      ASSERT_TRUE(attackStage ? attack(player) : defend(player));
      if (stage == 10) {
        EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_12_Win>(l->currentPopup));
        break;
      }
      ASSERT_TRUE(l->levelEnded) << "the stage was not won";
      const int money = profile_->money;
      std::weak_ptr<screen_Level> left = l;
      l.reset();
      player.wait(1);

      // The next stage's intro, with the gym victory song playing on.
      auto next = shown();
      ASSERT_TRUE(next);
      EXPECT_EQ(stage_Number(next.get()), stage + 1);
      EXPECT_TRUE(std::dynamic_pointer_cast<chain_Stage_Intro>(next->currentPopup));
      EXPECT_EQ(count_Plays(chain_Stage_Intro::SONG), songs + 1);
      EXPECT_EQ(sound_Trace().back(), chain_Stage_Intro::SONG);
      // Nothing counted, everything saved, the money and the same records carried.
      EXPECT_EQ(profile_->levelUnlocked, unlockedBefore);
      EXPECT_EQ(stored()->levelUnlocked, unlockedBefore);
      EXPECT_EQ(stored()->money, money);
      EXPECT_EQ(profile_->money, money);
      EXPECT_EQ(profile_->partyList, party);
      // An empty field and a free party.
      EXPECT_TRUE(next->towerList.empty());
      EXPECT_TRUE(next->enemyList.empty());
      EXPECT_TRUE(profile_->fightList.empty());
      // The stage left behind is gone.
      EXPECT_TRUE(left.expired());
    }
    EXPECT_EQ(profile_->inventory, inventory);
    EXPECT_EQ(profile_->clevelCompleted, challenges);
  }
};

TEST_F(Chain, TheWholeChainInOneGo) {
  strong_Party();
  profile_->levelUnlocked = 11;
  profile_->money = 500;
  scripted_Player player(host_);
  play_Chain(player, 11);
  auto l = shown();
  ASSERT_TRUE(l);
  auto win = std::dynamic_pointer_cast<popups_Level_12_Win>(l->currentPopup);
  ASSERT_TRUE(win);
  // Raised and stored before the victory is closed.
  EXPECT_EQ(profile_->levelUnlocked, 12);
  EXPECT_EQ(stored()->levelUnlocked, 12);
  EXPECT_EQ(sound_Trace().back(), "victory_song");
  // Only the walkers' flags differ on the records of stage 1.
  for (const auto& r : profile_->partyList) {
    EXPECT_TRUE(r->freeRoam);
    EXPECT_FALSE(r->runAway);
  }
  ASSERT_TRUE(player.press_Button(win->scene_Clip().get(), "butt_end"));
  player.wait(1);
  EXPECT_EQ(current_Name(), "screen_Level_Select");
  EXPECT_EQ(profile_->levelUnlocked, 12);
}

TEST_F(Chain, AgainWithLevel12AlreadyUnlockedNoCounterChanges) {
  strong_Party();
  profile_->levelUnlocked = 12;
  profile_->lastLevelVisited = 12;
  profile_->clevelCompleted = 2;
  scripted_Player player(host_);
  // A later visit offers the skip from the first intro on.
  open_Stage(1);
  EXPECT_FALSE(scene()->skip_Hidden());
  renew();
  strong_Party();
  profile_->levelUnlocked = 12;
  profile_->lastLevelVisited = 12;
  profile_->clevelCompleted = 2;
  scripted_Player again(host_);
  play_Chain(again, 12);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Level_12_Win>(shown()->currentPopup));
  EXPECT_EQ(profile_->levelUnlocked, 12);
  EXPECT_EQ(profile_->lastLevelVisited, 12);
  EXPECT_EQ(profile_->clevelCompleted, 2);
}

// Each way out of a stage, and where it leads; the next start is stage 1 again.
TEST_F(Chain, LossesAndExitsLeaveTheChain) {
  enum class way { lost, menu, back_Key, exit_Button };
  struct Case {
    int stage;
    way how;
    const char* leadsTo;
  } cases[] = {
      {1, way::lost, "screen_Level_Select_Chapter_3"},   {9, way::lost, "screen_Level_Select_Chapter_3"},
      {4, way::lost, "screen_Level_Select"},             {10, way::lost, "screen_Level_Select"},
      {3, way::menu, "screen_Level_Select_Chapter_3"},   {5, way::back_Key, "screen_Level_Select_Chapter_3"},
      {2, way::back_Key, "screen_Level_Select"},         {8, way::exit_Button, "screen_Level_Select"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    renew();
    strong_Party();
    profile_->levelUnlocked = 11;
    scripted_Player player(host_);
    auto l = open_Stage(c.stage);
    ASSERT_TRUE(l);
    ASSERT_TRUE(start_Shown(player));
    auto attackStage = std::dynamic_pointer_cast<screen_Level_attack>(l);
    if (c.how == way::lost) {
      if (attackStage) {
        // Every send knocked out at once.
        while (attackStage->totalEnergy >= screen_Level_attack::SEND_COST) {
          for (int slot = 0; slot < 6 && !player.send(*l, slot); ++slot) {}
          for (auto e : std::vector(l->enemyList)) e->take_Damage(e->life + 1000, nullptr);
          player.wait(1);
        }
      }
      // An empty field loses the candy to the first opponent.
      ASSERT_TRUE(player.wait_For(30 * 120, [&] { return std::dynamic_pointer_cast<popups_Lost>(l->currentPopup) != nullptr; }));
      auto clip = l->currentPopup->gfx;
      ASSERT_TRUE(player.wait_For(120, [&] { return clip->current_label() == "end"; }));
      ASSERT_TRUE(player.press_Button(clip.get(), "butt_close"));
    } else {
      if (c.how == way::back_Key) {
        host_.back();
      } else {
        ASSERT_TRUE(player.press_Button(l->gfx_UI.get(), "exit_butt"));
        if (c.how == way::menu) {
          ASSERT_TRUE(std::dynamic_pointer_cast<popups_Menu>(l->currentPopup));
          ASSERT_TRUE(player.press_Button(l->currentPopup->gfx.get(), "exit_butt"));
        }
      }
      ASSERT_TRUE(std::dynamic_pointer_cast<popups_Exit_Confirm>(l->currentPopup));
      ASSERT_TRUE(player.press_Button(l->currentPopup->gfx.get(), "butt_yes"));
    }
    player.wait(1);
    EXPECT_TRUE(l->levelEnded);
    EXPECT_EQ(current_Name(), c.leadsTo);
    EXPECT_EQ(profile_->levelUnlocked, 11);
    EXPECT_EQ(profile_->clevelCompleted, 0);
    EXPECT_TRUE(profile_->inventory.empty());
    // Level 12 begins at stage 1 whatever stage was left.
    EXPECT_TRUE(std::dynamic_pointer_cast<screen_Level_12>(levels::build_Level(level_Kind::story, 12, profile_, root_)));
  }
}

// The frame stage 2 is won on: a second walker at low life stands in a tower's range and a
// third carries a stat marker. Nothing more is paid or changed once the stage has left.
TEST_F(Chain, TheFrameOfAWinPaysNothingMoreAndCarriesTheRecordsAsTheyStand) {
  strong_Party();
  scripted_Player player(host_);
  auto l = open_Stage<screen_Level_attack_12_2>(2);
  level_.reset();
  ASSERT_TRUE(start_Shown(player));
  ASSERT_TRUE(player.send(*l, 0));
  player.wait(20);
  ASSERT_TRUE(player.send(*l, 1));
  player.wait(20);
  ASSERT_TRUE(player.send(*l, 2));
  auto low = l->get_Attacker_By_Profile(profile_->partyList[1]);
  auto marked = l->get_Attacker_By_Profile(profile_->partyList[2]);
  ASSERT_TRUE(low && marked);
  // Until a tower has struck the second walker: it stands in a range.
  ASSERT_TRUE(player.wait_For(30 * 30, [&] { return low->life < low->totalLife; }));
  ASSERT_TRUE(l->is_On_Field(*low) && l->is_On_Field(*marked));
  low->life = 1;
  marked->add_Effect(make_effect<effects_Increase_Defense>(marked, 900));
  EXPECT_NE(profile_->partyList[2]->mod_Defense, 1);
  // A glide of the map under way as the stage is won.
  l->move_Screen(-200, -200, 5);
  std::weak_ptr<plat::Clip> oldMap = l->gfx_BG;
  std::weak_ptr<screen_Level> left = l;
  // The first walker's candy is carried off on this frame.
  for (auto& c : l->candyList) c->captured = true;
  const int money = profile_->money;
  std::vector<carried> records;
  for (const auto& r : profile_->partyList) records.push_back(carried_Of(*r));
  player.wait(1);

  ASSERT_TRUE(l->levelEnded);
  auto next = std::dynamic_pointer_cast<screen_Level_12_3>(shown());
  ASSERT_TRUE(next);
  player.wait(30);
  EXPECT_EQ(profile_->money, money);
  for (size_t i = 0; i < records.size(); ++i) EXPECT_EQ(carried_Of(*profile_->partyList[i]), records[i]) << i;
  // The walkers' markers ended as they left.
  EXPECT_EQ(profile_->partyList[2]->mod_Defense, 1);
  EXPECT_TRUE(profile_->fightList.empty());
  EXPECT_EQ(low->life, 1);
  // Nothing of stage 2 lives on: not the stage, not its map.
  low.reset();
  marked.reset();
  l.reset();
  EXPECT_TRUE(left.expired());
  EXPECT_TRUE(oldMap.expired());
  EXPECT_EQ(next->gfx_BG->x, 0);
}

}  // namespace
}  // namespace level12_test
