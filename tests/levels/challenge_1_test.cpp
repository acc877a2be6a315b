// Challenge 1 as the challenge selection opens it: the fixed party of five, the four
// SKANVOL of its one tick, the first-win prize and its flag, the win scene's second page,
// and the level won and lost by the scripted player.
#include <gtest/gtest.h>

#include "battle/field/candy.h"
#include "level_12_fixture.h"
#include "moves/finder_Attacks.h"
#include "waves/wave_Challenge_Level_1_Graska_Gym.h"

namespace level12_test {
namespace {

using A = finder_Attacks;
using N = finder_Name_Cost;
using W = wave_Challenge_Level_1_Graska_Gym;

class Challenge1 : public ChainTest {
 protected:
  std::shared_ptr<screen_Challenge_Level_1> open_Challenge() {
    auto l = std::dynamic_pointer_cast<screen_Challenge_Level_1>(open(level_Kind::challenge, 1));
    if (!l) ADD_FAILURE() << "challenge 1 is not built";
    return l;
  }
  // Through the intro to play.
  std::shared_ptr<screen_Challenge_Level_1> play(scripted_Player& player) {
    auto l = open_Challenge();
    if (l && !start_Shown(player)) ADD_FAILURE() << "the level never started";
    return l;
  }
  // The script finished with the field empty: the next frame is won.
  std::shared_ptr<popups_Challenge_Level_1_Win> won(screen_Level& l) {
    l.currentWave->wave_Finished();
    host_.tick();
    return std::dynamic_pointer_cast<popups_Challenge_Level_1_Win>(l.currentPopup);
  }
  static int actual_Frame(const levels::level_Scene& s) {
    auto* a = s.scene_Clip()->child_as<plat::Clip>("actual");
    return a ? a->current_frame() : -1;
  }
  std::shared_ptr<profile> stored() { return make_obj<profile>(root_, 1); }
};

TEST_F(Challenge1, ItsValues) {
  auto l = open_Challenge();
  ASSERT_TRUE(l);
  EXPECT_EQ(l->get_Level_Num(), 1);
  EXPECT_EQ(l->gfx_BG->asset_name(), "gfx_challenge_level_1");
  EXPECT_EQ(l->get_Level_Music()->name(), "battleGymMusic");
  EXPECT_EQ(l->candyList.size(), 1u);
  auto intro = std::dynamic_pointer_cast<popups_Challenge_Level_1_Intro>(l->currentPopup);
  ASSERT_TRUE(intro);
  EXPECT_EQ(intro->scene_Clip()->asset_name(), "movie_scene_Challenge_Intro_1");
  EXPECT_FALSE(intro->skip_Hidden());
  EXPECT_EQ(l->get_Back_Screen()->name, "screen_Challenge_Level_Select");
  auto lost = l->get_Lost_Popup();
  ASSERT_TRUE(lost && lost->gfx);
  EXPECT_EQ(lost->gfx->asset_name(), "popup_Lost_5");
  EXPECT_TRUE(std::dynamic_pointer_cast<W>(l->get_Level_Wave()));
}

// Five new records in place of the party, never in the collection; the sixth block is
// empty and a press on it picks nothing up.
TEST_F(Challenge1, TheFixedPartyOfFive) {
  strong_Party();
  const auto collection = profile_->zorvList;
  scripted_Player player(host_);
  auto l = play(player);
  ASSERT_TRUE(l);
  const struct {
    int species, move1, move2;
  } party[] = {{N::PLASPIS, A::BROMPOSH, A::SELMIS},
               {N::GRALAX, A::HARDEN, A::DALDOX},
               {N::DOMBISH, A::TACKLE, A::THONKAN},
               {N::FREKAMOK, A::HARDEN, A::DALDOX},
               {N::TIMPUV, A::SCRATCH, A::EMBER}};
  ASSERT_EQ(profile_->partyList.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    const auto& r = *profile_->partyList[static_cast<size_t>(i)];
    profile_zorv plain;
    plain.num = party[i].species;
    finder_Name_Cost::getNameAndCost(plain);
    EXPECT_EQ(r.num, party[i].species);
    EXPECT_EQ(r.name, plain.name);
    EXPECT_EQ(r.base_HP, plain.base_HP);
    EXPECT_EQ(r.level, 6);
    EXPECT_EQ(r.move1, party[i].move1);
    EXPECT_EQ(r.move2, party[i].move2);
    EXPECT_EQ(r.numMoves, 2);
    EXPECT_EQ(r.moveSelected, 1);
    EXPECT_EQ(r.experience, 0);
    EXPECT_EQ(r.id, i + 1);
    EXPECT_FALSE(r.shiny);
  }
  EXPECT_EQ(profile_->zorvList, collection);
  auto* sixth = l->gfx_UI->child_as<plat::Clip>("block_6");
  ASSERT_TRUE(sixth);
  EXPECT_EQ(sixth->current_frame(), 4);
  EXPECT_EQ(sixth->alpha, 0.5);
  player.tap(*player.button(l->gfx_UI.get(), "block_6"));
  player.wait(1);
  EXPECT_FALSE(l->currentDrag);
  EXPECT_TRUE(l->levelPlaying);
}

// One tick at 4000 ms brings all four, in order, on the four paths; the label stays.
TEST_F(Challenge1, TheOneTickAndItsFourEnemies) {
  scripted_Player player(host_);
  auto l = play(player);
  ASSERT_TRUE(l);
  const int64_t start = now();
  auto script = l->currentWave;
  ASSERT_TRUE(player.wait_For(30 * 10, [&] { return !l->enemyList.empty(); }));
  EXPECT_NEAR(now() - start, 4000, host_.frame_ms() + 1);
  ASSERT_EQ(l->enemyList.size(), 4u);
  EXPECT_EQ(script->currentWave, 2);
  EXPECT_TRUE(script->finished);
  EXPECT_EQ(wave_Label(), "Wave 1 of 1");
  const struct {
    char path;
    int speed;
    int move;
  } want[] = {{'p', 10, A::HARDEN}, {'2', 10, A::HARDEN}, {'3', 30, A::GINKOX}, {'4', 30, A::GINKOX}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    const auto& e = *l->enemyList[i];
    EXPECT_EQ(e.myProfile->num, N::SKANVOL);
    EXPECT_EQ(e.myProfile->speed, want[i].speed);
    EXPECT_EQ(e.myProfile->move1, want[i].move);
    ASSERT_FALSE(e.walkList.empty());
    EXPECT_EQ(e.walkList[0]->name[1], want[i].path);
  }
}

TEST_F(Challenge1, TheFactory) {
  auto l = open_Challenge();
  ASSERT_TRUE(l);
  auto script = make_wave<W>(std::static_pointer_cast<screen_Level>(l));
  profile_zorv plain;
  plain.num = N::SKANVOL;
  finder_Name_Cost::getNameAndCost(plain);
  const struct {
    int kind, move, speed, hpTimes, defenseTimes;
  } rows[] = {{W::SKANVOL_SLOW, A::HARDEN, 10, 10, 4}, {W::SKANVOL_FAST, A::GINKOX, 30, 2, 1}};
  // Every draw would be a shiny; none is rolled.
  draws(std::deque<double>(20, 0.9999));
  for (const auto& r : rows) {
    SCOPED_TRACE(r.kind);
    auto z = script->get_Zorv_Profile(r.kind);
    ASSERT_TRUE(z);
    EXPECT_EQ(z->num, N::SKANVOL);
    EXPECT_EQ(z->level, 10);
    EXPECT_EQ(z->move1, r.move);
    EXPECT_EQ(z->numMoves, 1);
    EXPECT_EQ(z->moveSelected, 1);
    EXPECT_EQ(z->speed, r.speed);
    EXPECT_EQ(z->base_HP, plain.base_HP * r.hpTimes);
    EXPECT_EQ(z->base_Defense, plain.base_Defense * r.defenseTimes);
    EXPECT_EQ(z->base_Special_Defense, plain.base_Special_Defense);
    EXPECT_EQ(z->reward, 0);
    EXPECT_EQ(z->base_Experience, 0);
    EXPECT_EQ(z->experience, 0);
    EXPECT_EQ(z->id, 0);
    EXPECT_FALSE(z->canCapture);
    EXPECT_FALSE(z->runAway);
    EXPECT_FALSE(z->freeRoam);
    EXPECT_FALSE(z->shiny);
  }
}

// Struck down to a fifth and below, none is weakened; knocked out, none pays money or
// experience.
TEST_F(Challenge1, NothingIsWeakenedCaughtOrPaid) {
  scripted_Player player(host_);
  auto l = play(player);
  ASSERT_TRUE(l);
  ASSERT_TRUE(player.place(*l, 2, 1));
  auto tower = l->towerList.at(0);
  ASSERT_TRUE(player.wait_For(30 * 10, [&] { return l->enemyList.size() == 4u; }));
  const int money = profile_->money;
  for (auto e : std::vector(l->enemyList)) {
    e->new_Hit_Me(tower);
    e->take_Damage(e->life - 1, nullptr);
    EXPECT_FALSE(e->weakened);
    e->take_Damage(e->life + 100, nullptr);
  }
  player.wait(1);
  EXPECT_TRUE(l->enemyList.empty());
  EXPECT_EQ(profile_->money, money);
  EXPECT_EQ(profile_->partyList[2]->experience, 0);
}

// With nobody placed, the first enemy to reach the candy carries it back to its start: the
// level is lost there, and the enemy stays on the field.
TEST_F(Challenge1, LostWhenTheCandyGetsBackToAStart) {
  scripted_Player player(host_);
  auto l = play(player);
  ASSERT_TRUE(l);
  ASSERT_TRUE(player.wait_For(30 * 120, [&] { return std::dynamic_pointer_cast<popups_Lost>(l->currentPopup) != nullptr; }));
  EXPECT_TRUE(l->candyCaptured());
  EXPECT_EQ(l->enemyList.size(), 4u);
  EXPECT_EQ(profile_->clevelCompleted, 0);
  auto clip = l->currentPopup->gfx;
  ASSERT_TRUE(player.wait_For(120, [&] { return clip->current_label() == "end"; }));
  ASSERT_TRUE(player.press_Button(clip.get(), "butt_close"));
  player.wait(1);
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
}

// The first-win prize whatever position 0 said, and the flag string after it.
TEST_F(Challenge1, TheFirstWinsPrizeAndFlag) {
  const struct {
    const char* before;
    const char* after;
  } flags[] = {{"", "1"}, {"0", "1"}, {"1", "1"}, {"01", "11"}, {"001", "101"}, {"011", "111"}};
  for (const auto& f : flags) {
    SCOPED_TRACE(f.before);
    renew();
    profile_->clevel1CodeUsed = f.before;
    profile_->latestID = 41;
    const size_t owned = profile_->zorvList.size();
    scripted_Player player(host_);
    auto l = play(player);
    ASSERT_TRUE(l);
    EXPECT_FALSE(l->beatLevelBefore);
    auto win = won(*l);
    ASSERT_TRUE(win);
    EXPECT_EQ(actual_Frame(*win), 1);
    EXPECT_EQ(profile_->clevelCompleted, 1);
    EXPECT_EQ(profile_->clevel1CodeUsed, f.after);
    EXPECT_EQ(profile_->latestID, 42);
    ASSERT_EQ(profile_->zorvList.size(), owned + 1);
    const auto& prize = *profile_->zorvList.back();
    EXPECT_EQ(prize.num, N::DERZOV);
    EXPECT_EQ(prize.name, "Derzov");
    EXPECT_EQ(prize.level, 1);
    EXPECT_EQ(prize.move1, A::TACKLE);
    EXPECT_EQ(prize.move2, A::PLULEST);
    EXPECT_EQ(prize.numMoves, 2);
    EXPECT_EQ(prize.moveSelected, 1);
    EXPECT_TRUE(prize.shiny);
    EXPECT_EQ(prize.id, 42);
    EXPECT_EQ(prize.experience, 0);
    // Not in the party, and stored before the scene shows.
    for (const auto& r : profile_->partyList) EXPECT_NE(r, profile_->zorvList.back());
    auto saved = stored();
    EXPECT_EQ(saved->clevelCompleted, 1);
    EXPECT_EQ(saved->clevel1CodeUsed, f.after);
    EXPECT_EQ(saved->zorvList.size(), owned + 1);
    EXPECT_EQ(sound_Trace().back(), "victory_gym_song");
  }
}

// A later win gives nothing and shows the second page; the way back is the challenge
// selection.
TEST_F(Challenge1, ALaterWinGivesNothing) {
  profile_->clevelCompleted = 2;
  profile_->clevel1CodeUsed = "011";
  scripted_Player player(host_);
  auto l = play(player);
  ASSERT_TRUE(l);
  EXPECT_TRUE(l->beatLevelBefore);
  const size_t owned = profile_->zorvList.size();
  auto win = won(*l);
  ASSERT_TRUE(win);
  EXPECT_EQ(actual_Frame(*win), 2);
  player.wait(10);
  EXPECT_EQ(actual_Frame(*win), 2);
  EXPECT_EQ(profile_->clevelCompleted, 2);
  EXPECT_EQ(profile_->clevel1CodeUsed, "011");
  EXPECT_EQ(profile_->zorvList.size(), owned);
  ASSERT_TRUE(player.press_Button(win->scene_Clip().get(), "butt_end"));
  player.wait(1);
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
}

// The player's own run: the five placed on the inner ring hold the candy and knock out all
// four; replayed from the seed and the inputs, the slot comes out the same.
TEST_F(Challenge1, WonByTheScriptedPlayerAndReplayed) {
  scripted_Player player(host_);
  const uint64_t startFrame = host_.frames();
  auto l = play(player);
  ASSERT_TRUE(l);
  for (int slot = 0; slot < 5; ++slot) EXPECT_TRUE(player.place(*l, slot, slot + 1)) << slot;
  ASSERT_TRUE(player.wait_For(30 * 300, [&] { return l->currentPopup != nullptr; }));
  auto win = std::dynamic_pointer_cast<popups_Challenge_Level_1_Win>(l->currentPopup);
  ASSERT_TRUE(win) << "the level was not won";
  EXPECT_FALSE(l->candyCaptured());
  ASSERT_TRUE(player.press_Button(win->scene_Clip().get(), "butt_end"));
  player.wait(1);
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  EXPECT_EQ(profile_->clevelCompleted, 1);
  const uint64_t end = host_.frames();
  const std::string slot = store_->get("timePlayed1").as_text() ? *store_->get("timePlayed1").as_text() : "";
  ASSERT_FALSE(slot.empty());
  std::vector<input> inputs = player.inputs();

  renew();
  same_Clock_Phase(startFrame);
  const uint64_t again = host_.frames();
  open_Challenge();
  for (auto& in : inputs) in.frame = in.frame - startFrame + again;
  scripted_Player::replay(host_, inputs, end - startFrame + again);
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  EXPECT_EQ(profile_->clevelCompleted, 1);
  ASSERT_TRUE(store_->get("timePlayed1").as_text());
  EXPECT_EQ(*store_->get("timePlayed1").as_text(), slot);
}

}  // namespace
}  // namespace level12_test
