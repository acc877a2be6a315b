// Challenge 3's catches through the ball, as a player throws it: what can be caught, where it
// goes in the party, what a caught creature does as a tower, and that none of it ever reaches
// the collection.
#include <gtest/gtest.h>

#include <string>

#include "battle/field/zorv_Tower.h"
#include "challenge_fixture.h"
#include "data/finder_Exp.h"
#include "data/trunc_int.h"
#include "waves/wave_Challenge_Level_3.h"

namespace level_test {
namespace {

using S = finder_Name_Cost;
using K = wave_Challenge_Level_3::kind;

class Challenge3Catches : public ChallengeTest {
 protected:
  // Challenge 3 from its card's start, with two creatures in the collection that stay out of
  // it, and its own schedule stopped so that only the enemies a case puts down walk.
  void SetUp() override {
    use_Real_Selection();
    party_Member(0, S::DINORK, 30);
    party_Member(1, S::TIMPUV, 12);
    profile_->reset_Party_List();
    collection_ = ids(profile_->zorvList);
    ASSERT_TRUE(play(3, player_));
    level_->currentWave->destroy_Wave();
    script_ = make_wave<wave_Challenge_Level_3>(level_);
  }
  static std::vector<int> ids(const std::vector<std::shared_ptr<profile_zorv>>& list) {
    std::vector<int> out;
    for (const auto& r : list) out.push_back(r ? r->id : -1);
    return out;
  }
  // An enemy of the kind on path "p", a few steps from its start.
  std::shared_ptr<zorv> put(int kind) {
    auto e = level_->add_Enemy_Zorv(script_->get_Zorv_Profile(kind), 1, "p");
    player_.wait(12);
    return e;
  }
  // Caught and the notice closed.
  bool catch_One(int kind) {
    auto e = put(kind);
    return player_.throw_Ball(*level_, e) && player_.close_Caught(*level_);
  }
  int block_Frame(int slot) const {
    auto* b = level_->gfx_UI->child_as<plat::Clip>("block_" + std::to_string(slot + 1));
    return b ? b->current_frame() : 0;
  }
  std::shared_ptr<profile_zorv> party(int slot) const {
    return static_cast<size_t>(slot) < profile_->partyList.size() ? profile_->partyList[slot] : nullptr;
  }

  scripted_Player player_{host_};
  std::shared_ptr<wave_Challenge_Level_3> script_;
  std::vector<int> collection_;
};

TEST_F(Challenge3Catches, WhatTheBallCatchesAndWhereItGoes) {
  for (int slot = 0; slot < 6; ++slot) {
    EXPECT_EQ(party(slot), nullptr);
    EXPECT_EQ(block_Frame(slot), 4) << "block " << slot + 1 << " is empty";
  }
  const struct Case {
    int kind;
    bool atOnce, onceWeakened;
  } cases[] = {
      {K::DERZOV, true, true},    {K::TIRILOK, false, false}, {K::SOTEGOZ, false, true},  {K::SKANVOL, false, false},
      {K::TIMPUV, true, true},    {K::KATIDAX, false, false}, {K::GREZUDOS, false, false},
  };
  int filled = 0;
  for (const auto& k : cases) {
    SCOPED_TRACE(k.kind);
    auto e = put(k.kind);
    ASSERT_TRUE(e);
    const auto record = e->myProfile;
    bool caught = player_.throw_Ball(*level_, e);
    EXPECT_EQ(caught, k.atOnce);
    if (!caught) {
      EXPECT_TRUE(level_->is_On_Field(*e));
      e->take_Damage(e->life - e->totalLife / 5, nullptr, 1, false);
      EXPECT_EQ(e->weakened, k.onceWeakened);
      caught = player_.throw_Ball(*level_, e);
      EXPECT_EQ(caught, k.onceWeakened);
    }
    if (!caught) {
      EXPECT_TRUE(level_->is_On_Field(*e));
      level_->remove_Enemy(e);
      continue;
    }
    // Caught: off the field, the next id, fresh species data, the next empty block.
    EXPECT_FALSE(level_->is_On_Field(*e));
    ASSERT_TRUE(player_.close_Caught(*level_));
    EXPECT_EQ(party(filled), record);
    EXPECT_EQ(record->id, profile_->latestID);
    profile_zorv plain;
    plain.num = record->num;
    finder_Name_Cost::getNameAndCost(plain);
    EXPECT_EQ(record->speed, plain.speed);
    EXPECT_EQ(record->reward, plain.reward);
    EXPECT_EQ(block_Frame(filled), 1);
    ++filled;
    EXPECT_EQ(ids(profile_->zorvList), collection_) << "never the collection";
  }
  EXPECT_EQ(filled, 3);
  // The first catch, a DERZOV, can be placed at once.
  EXPECT_EQ(party(0)->num, S::DERZOV);
  EXPECT_TRUE(player_.place(*level_, 0, 7));
  ASSERT_EQ(level_->towerList.size(), 1u);
  EXPECT_EQ(level_->towerList[0]->myProfile, party(0));
}

TEST_F(Challenge3Catches, ASeventhCatchLeavesTheFieldAndJoinsNothing) {
  for (int k = 0; k < 6; ++k) ASSERT_TRUE(catch_One(K::DERZOV)) << k;
  const auto full = ids(profile_->partyList);
  ASSERT_EQ(full.size(), 6u);
  for (int id : full) EXPECT_GT(id, 0);
  auto e = put(K::TIMPUV);
  EXPECT_TRUE(player_.throw_Ball(*level_, e)) << "the notice shows all the same";
  EXPECT_FALSE(level_->is_On_Field(*e));
  EXPECT_TRUE(player_.close_Caught(*level_));
  EXPECT_EQ(ids(profile_->partyList), full);
  EXPECT_EQ(ids(profile_->zorvList), collection_);
}

TEST_F(Challenge3Catches, APlacedDerzovBlowsItselfUpAndLeavesItsSlot) {
  ASSERT_TRUE(catch_One(K::DERZOV));
  ASSERT_TRUE(player_.place(*level_, 0, 2));
  auto walker = put(K::SKANVOL);
  EXPECT_TRUE(player_.wait_For(900, [&] { return party(0) == nullptr; })) << "it never used VEDOMUM";
  EXPECT_TRUE(level_->towerList.empty());
  EXPECT_EQ(block_Frame(0), 4);
  EXPECT_TRUE(profile_->fightList.empty());
}

TEST_F(Challenge3Catches, WithAnotherMoveChosenOnTheOverlayADerzovStays) {
  ASSERT_TRUE(catch_One(K::DERZOV));
  auto derzov = party(0);
  ASSERT_TRUE(player_.place(*level_, 0, 2));
  // GINKOX, its second move, only raises itself.
  ASSERT_TRUE(player_.choose_Move(*level_, 0, 2));
  EXPECT_EQ(derzov->moveSelected, 2);
  EXPECT_TRUE(level_->levelPlaying);
  auto walker = put(K::SKANVOL);
  player_.wait(300);
  EXPECT_EQ(party(0), derzov);
  ASSERT_EQ(level_->towerList.size(), 1u);
  EXPECT_EQ(level_->towerList[0]->myProfile, derzov);
  EXPECT_FALSE(derzov->exploded);
}

TEST_F(Challenge3Catches, AKatidaxSharesAllItsExperienceAndTheFullBarRefusesTheNext) {
  ASSERT_TRUE(catch_One(K::TIMPUV));
  auto timpuv = party(0);
  ASSERT_TRUE(timpuv);
  ASSERT_TRUE(player_.place(*level_, 0, 2));
  const int moneyBefore = profile_->money;
  // Knocked out by the tower's own hit: kept at one life point until then.
  auto knock_Out = [&] {
    auto k = put(K::KATIDAX);
    const int share = trunc_int(static_cast<double>(k->myProfile->base_Experience) * k->myProfile->level / 7);
    const bool gone = player_.wait_For(1500, [&] {
      if (k->alive && k->life > 1) k->life = 1;
      return !k->alive;
    });
    EXPECT_TRUE(gone) << "the tower never knocked the KATIDAX out";
    return share;
  };
  const int share = knock_Out();
  // Shiny catches earn half as much again; nothing caps the share at the bar.
  EXPECT_EQ(timpuv->experience, trunc_int(share + share * 0.5));
  EXPECT_GT(timpuv->experience, finder_Exp::get_Exp_To_Level(timpuv->level));
  EXPECT_EQ(profile_->money, moneyBefore + 400);
  const int full = timpuv->experience;
  knock_Out();
  EXPECT_EQ(timpuv->experience, full) << "the full bar refuses the next share";
  EXPECT_EQ(profile_->money, moneyBefore + 800);
}

TEST_F(Challenge3Catches, NothingCaughtReachesTheCollectionNotEvenAfterABoughtLevel) {
  profile_->money = 200;
  ASSERT_TRUE(catch_One(K::TIMPUV));
  ASSERT_TRUE(catch_One(K::DERZOV));
  auto timpuv = party(0);
  ASSERT_TRUE(player_.place(*level_, 0, 2));
  timpuv->experience = finder_Exp::get_Exp_To_Level(timpuv->level);
  level_->update_Money();
  const int price = (timpuv->level + 1) * 5;
  ASSERT_TRUE(player_.buy_Level(*level_, 0));
  EXPECT_EQ(timpuv->level, 25);
  EXPECT_TRUE(player_.close_Level_Up_Popups(*level_));
  EXPECT_EQ(profile_->money, 200 - price);
  EXPECT_EQ(ids(profile_->zorvList), collection_);

  // Left by the exit confirmation: the challenge selection empties the party.
  level_->end_Level();
  player_.wait(1);
  EXPECT_EQ(current_Name(), "screen_Challenge_Level_Select");
  for (int slot = 0; slot < 6; ++slot) EXPECT_EQ(party(slot), nullptr);
  EXPECT_EQ(ids(profile_->zorvList), collection_);
  // The slot as stored: the collection as it was, the money spent on the level gone.
  auto again = make_obj<profile>(root_, 1);
  EXPECT_EQ(ids(again->zorvList), collection_);
  EXPECT_EQ(again->money, 200 - price);
}

}  // namespace
}  // namespace level_test
