// Challenges 3 and 4 as a player reaches and plays them: from the cards to the intros, the
// counter of a win, and each challenge won and lost by the scripted player on a fixed seed.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "battle/popups/popups_Lost.h"
#include "battle/field/zorv_Tower.h"
#include "challenge_fixture.h"
#include "data/finder_Exp.h"
#include "levels/popups_Challenge_Levels_3_4.h"
#include "levels/screen_Challenge_Levels_3_4.h"
#include "screens/card_strip.h"
#include "screens/screen_Party_Select.h"
#include "waves/wave_Challenge_Level_3.h"

namespace level_test {
namespace {

using S = finder_Name_Cost;
using A = finder_Attacks;

constexpr int kMaxFrames = 30 * 60 * 6;

class ChallengeRun : public ChallengeTest {
 protected:
  // The challenge selection, shown as the hub opens it.
  std::shared_ptr<_obj> open_Selection() {
    auto s = screen_factory::make("screen_Challenge_Level_Select", profile_, root_);
    if (s) root_->send_Msg(Msg("change_Screen", s));
    host_.tick();
    return s;
  }
  bool tap_Card(scripted_Player& player, int n) {
    auto s = std::dynamic_pointer_cast<card_Strip>(current());
    auto at = s ? scripted_Player::centre(s->card(n)) : std::nullopt;
    if (!at) return false;
    player.tap(*at);
    player.wait(1);
    return true;
  }
  // On the party selection: the first stored creature dragged into each party block in turn
  // (the copy is held above the finger; a creature in the party leaves the storage), then the
  // start button.
  bool choose_Party_And_Start(scripted_Player& player, int count) {
    auto s = std::dynamic_pointer_cast<screen_Party_Select>(current());
    if (!s) return false;
    for (int k = 0; k < count; ++k) {
      auto from = scripted_Player::centre(s->yourZorvel->child("block_storage_0"));
      auto to = scripted_Player::centre(s->party_Block(k));
      if (!from || !to) return false;
      player.press(*from);
      player.move({from->x + 45, from->y});
      player.move({to->x, to->y + screen_Party_Select::PHONE_LIFT});
      player.release({to->x, to->y + screen_Party_Select::PHONE_LIFT});
      player.wait(1);
    }
    if (!player.press_Button(s->gfx_BG.get(), "start_butt", 30)) return false;
    player.wait(1);
    level_ = std::dynamic_pointer_cast<screen_Level>(current());
    return level_ != nullptr;
  }
  // Plays until the win or the lost popup shows; the popup, or none.
  std::shared_ptr<popups> until_Decided(scripted_Player& player, int maxFrames = kMaxFrames) {
    player.wait_For(maxFrames, [&] {
      return std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup) ||
             std::dynamic_pointer_cast<levels::scene_Plain_Victory>(level_->currentPopup);
    });
    return level_->currentPopup;
  }
  // The lost popup closed by its button once it stands at "end".
  void leave_Lost(scripted_Player& player) {
    auto lost = std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup);
    ASSERT_TRUE(lost);
    ASSERT_TRUE(player.wait_For(120, [&] { return lost->gfx->current_label() == "end"; }));
    ASSERT_TRUE(player.press_Button(lost->gfx.get(), "butt_close"));
    player.wait(1);
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  }
  // The win scene closed by its end button.
  void leave_Win(scripted_Player& player) {
    auto scene = std::dynamic_pointer_cast<levels::scene_Plain_Victory>(level_->currentPopup);
    ASSERT_TRUE(scene);
    ASSERT_TRUE(player.press_Button(scene->scene_Clip().get(), "butt_end"));
    player.wait(1);
    EXPECT_TRUE(level_->levelEnded);
    EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  }
  // The stored slot read afresh.
  std::shared_ptr<profile> reloaded() { return make_obj<profile>(root_, 1); }
};

TEST_F(ChallengeRun, FromTheCardsToTheIntros) {
  use_Real_Selection();
  scripted_Player player(host_);
  // Card 3 opens once challenge 2 is won, card 4 once challenge 3 is.
  profile_->clevelCompleted = 1;
  open_Selection();
  ASSERT_TRUE(tap_Card(player, 3));
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");

  profile_->clevelCompleted = 2;
  open_Selection();
  ASSERT_TRUE(tap_Card(player, 3));
  auto three = std::dynamic_pointer_cast<screen_Challenge_Level_3>(current());
  ASSERT_TRUE(three);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Challenge_Level_3_Intro>(three->currentPopup));
  EXPECT_FALSE(three->gfx_UI->visible);
  for (const auto& r : profile_->partyList) EXPECT_EQ(r, nullptr) << "challenge 3 brings no party";

  party_Member(0, S::DINORK, 30);
  profile_->clevelCompleted = 2;
  open_Selection();
  ASSERT_TRUE(tap_Card(player, 4));
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  profile_->clevelCompleted = 3;
  open_Selection();
  ASSERT_TRUE(tap_Card(player, 4));
  auto party = std::dynamic_pointer_cast<screen_Party_Select>(current());
  ASSERT_TRUE(party);
  EXPECT_TRUE(party->challengeMode);
  ASSERT_TRUE(choose_Party_And_Start(player, 1));
  auto four = std::dynamic_pointer_cast<screen_Challenge_Level_4>(level_);
  ASSERT_TRUE(four);
  EXPECT_TRUE(std::dynamic_pointer_cast<popups_Challenge_Level_4_Intro>(four->currentPopup));
  EXPECT_EQ(profile_->partyList[0], profile_->zorvList[0]);
}

TEST_F(ChallengeRun, AFirstWinRaisesTheCounterAndALaterOneChangesNothing) {
  const struct Case {
    int challenge, completedBefore, visitedBefore, completedAfter, visitedAfter;
  } cases[] = {
      {3, 2, 1, 3, 3}, {4, 3, 2, 4, 4}, {3, 3, 3, 3, 3}, {3, 4, 9, 4, 9}, {4, 4, 1, 4, 4},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(testing::Message() << "challenge " << k.challenge << " from " << k.completedBefore);
    renew_World();
    // A slot with a collection: an empty one loads as a fresh slot.
    party_Member(0, S::DINORK, 30);
    profile_->reset_Party_List();
    profile_->clevelCompleted = k.completedBefore;
    profile_->lastLevelVisited = k.visitedBefore;
    profile_->save_Profile();
    scripted_Player player(host_);
    ASSERT_TRUE(play(k.challenge, player));
    EXPECT_EQ(profile_->lastLevelVisited, k.visitedAfter);
    // The last spawn made and the field cleared: won on the next frame.
    level_->currentWave->wave_Finished();
    for (auto e : std::vector(level_->enemyList)) level_->remove_Enemy(e);
    player.wait(1);
    ASSERT_TRUE(std::dynamic_pointer_cast<levels::scene_Plain_Victory>(level_->currentPopup));
    EXPECT_EQ(profile_->clevelCompleted, k.completedAfter);
    EXPECT_EQ(reloaded()->clevelCompleted, k.completedAfter) << "saved";
    EXPECT_EQ(count_Plays("victory_gym_song"), 1);
    leave_Win(player);
  }
}

TEST_F(ChallengeRun, EachChallengeIsLostWithNothingPlaced) {
  for (int n : {3, 4}) {
    SCOPED_TRACE(n);
    renew_World();
    scripted_Player player(host_);
    ASSERT_TRUE(play(n, player));
    EXPECT_EQ(count_Plays(n == 3 ? "tanuzaBattleMusic" : "battleWildMusic"), 1);
    auto popup = until_Decided(player);
    ASSERT_TRUE(std::dynamic_pointer_cast<popups_Lost>(popup)) << "never lost";
    EXPECT_EQ(level_->gfx_UI->visible, false);
    EXPECT_TRUE(level_->candyCaptured());
    EXPECT_EQ(profile_->clevelCompleted, 0);
    leave_Lost(player);
  }
}

TEST_F(ChallengeRun, AStrongPartyBroughtThroughThePartySelectionWinsChallenge4) {
  use_Real_Selection();
  scripted_Player player(host_);
  profile_->clevelCompleted = 3;
  for (int k = 0; k < 6; ++k) party_Member(k, S::ZOLVIDIN, 40, A::MIRZES);
  const auto collection = profile_->zorvList;
  open_Selection();
  ASSERT_TRUE(tap_Card(player, 4));
  ASSERT_TRUE(choose_Party_And_Start(player, 6));
  ASSERT_TRUE(std::dynamic_pointer_cast<screen_Challenge_Level_4>(level_));
  auto intro = std::dynamic_pointer_cast<levels::level_Scene>(level_->currentPopup);
  ASSERT_TRUE(intro);
  ASSERT_TRUE(player.press_Button(intro->scene_Clip().get(), "butt_end", 60));
  ASSERT_TRUE(player.wait_For(200, [&] { return level_->levelPlaying; }));
  // Around the ledge of the three candies, where both paths meet.
  const int spots[] = {1, 2, 3, 4, 5, 7};
  for (int slot = 0; slot < 6; ++slot) EXPECT_TRUE(player.place(*level_, slot, spots[slot])) << slot;
  auto popup = until_Decided(player);
  ASSERT_TRUE(std::dynamic_pointer_cast<popups_Challenge_Level_4_Win>(popup)) << "never won";
  EXPECT_EQ(profile_->clevelCompleted, 4);
  EXPECT_EQ(profile_->lastLevelVisited, 4);
  leave_Win(player);
  EXPECT_EQ(profile_->zorvList, collection);
  EXPECT_TRUE(profile_->fightList.empty());
}

// Challenge 3 won with nothing but what is caught there. The player's plan: every shiny or
// weakened enemy is caught the moment it shows (a catch with a full party only takes it off
// the field); a caught DERZOV is a bomb, placed beside the bend of path "2" once something
// other than a DERZOV walks there, but never while a KATIDAX is on the field, whose
// experience is left to the lasting towers; every other catch stands by the candies for
// good; and a lasting tower with a full bar gets the next level while the money lasts.
TEST_F(ChallengeRun, Challenge3IsWonWithCaughtCreaturesOnly) {
  use_Real_Selection();
  party_Member(0, S::DINORK, 30);
  profile_->reset_Party_List();
  profile_->clevelCompleted = 2;
  const auto collection = profile_->zorvList;
  scripted_Player player(host_);
  ASSERT_TRUE(play(3, player));
  auto& party = profile_->partyList;
  const int bombSpots[] = {3, 2, 7};
  const int standSpots[] = {4, 5, 6, 1};
  int catches = 0, bombs = 0, bought = 0;
  auto decided = [&] {
    return std::dynamic_pointer_cast<popups_Lost>(level_->currentPopup) ||
           std::dynamic_pointer_cast<levels::scene_Plain_Victory>(level_->currentPopup);
  };
  // One thing a frame, as a finger does it.
  auto catch_One = [&] {
    for (const auto& e : std::vector(level_->enemyList))
      if (e->weakened && e->alive && level_->is_On_Field(*e) && player.throw_Ball(*level_, e)) {
        ++catches;
        return player.close_Caught(*level_);
      }
    return false;
  };
  auto place_One = [&] {
    bool katidax = false;
    int nearBend = 0;
    for (const auto& e : level_->enemyList) {
      const plat::Point at = e->local_to_stage({0, 0});
      katidax = katidax || e->myProfile->num == S::KATIDAX;
      nearBend += e->myProfile->num != S::DERZOV && at.x > 300 && at.x < 640 && at.y > 200;
    }
    for (int slot = 0; slot < 6; ++slot) {
      auto r = party[static_cast<size_t>(slot)];
      if (!r || level_->is_Zorv_Fighting(r)) continue;
      const bool bomb = r->num == S::DERZOV;
      if (bomb && (katidax || nearBend == 0)) continue;
      for (int s : bomb ? std::span<const int>(bombSpots) : std::span<const int>(standSpots))
        if (!level_->get_Spot(s)->full) {
          bombs += bomb;
          return player.place(*level_, slot, s);
        }
    }
    return false;
  };
  auto buy_One = [&] {
    for (int slot = 0; slot < 6; ++slot) {
      auto r = party[static_cast<size_t>(slot)];
      if (!r || r->num == S::DERZOV || !level_->is_Zorv_Fighting(r) || r->level >= 40) continue;
      if (r->experience < finder_Exp::get_Exp_To_Level(r->level) || profile_->money < (r->level + 1) * 5) continue;
      const bool done = player.buy_Level(*level_, slot);
      bought += done;
      player.close_Level_Up_Popups(*level_);
      return done;
    }
    return false;
  };
  for (int frame = 0; frame < kMaxFrames && !decided(); ++frame) {
    if (std::dynamic_pointer_cast<popups_Caught>(level_->currentPopup)) player.close_Caught(*level_);
    else if (level_->currentPopup) player.close_Level_Up_Popups(*level_, 1);
    else if (!catch_One() && !place_One() && !buy_One()) player.wait(1);
  }
  ASSERT_TRUE(std::dynamic_pointer_cast<popups_Challenge_Level_3_Win>(level_->currentPopup)) << "never won";
  EXPECT_GT(catches, 40);
  EXPECT_GT(bombs, 20);
  EXPECT_GT(bought, 0);
  EXPECT_FALSE(level_->candyCaptured());
  EXPECT_EQ(profile_->clevelCompleted, 3);
  EXPECT_EQ(profile_->zorvList, collection) << "nothing caught joined the collection";
  leave_Win(player);
  for (const auto& r : profile_->partyList) EXPECT_EQ(r, nullptr);
  EXPECT_EQ(reloaded()->zorvList.size(), collection.size());
}

}  // namespace
}  // namespace level_test
