// Self-destruction on a whole field: the tower leaves the map, its spot, the fight list and
// its party slot once, its remaining effects end right after it is taken back, and the
// collection and the next save are as they were. Also when the level ends meanwhile, when two
// explosions overlap, for a record in no party slot, a computer tower and a transformed tower.
#include <algorithm>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_transform.h"
#include "battle/field_fixture.h"
#include "battle/field/spot.h"
#include "data/finder_Graphic.h"
#include "effects/user_animations.h"
#include "platform/log.h"

namespace effects_test {
namespace {

class SelfDestruct : public field_test::FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    profile_->partyList.assign(6, nullptr);
  }

  // A party creature in `slot` (none: in no slot), in the collection, placed on the spot.
  std::shared_ptr<zorv_Tower> party_Tower(int spotNumber, int slot) {
    auto rec = record(10);
    profile_->zorvList.push_back(rec);
    if (slot >= 0) profile_->partyList[static_cast<size_t>(slot)] = rec;
    return place(spotNumber, rec);
  }
  // What Vedomum does as it acts: the mark, then the animation on the user.
  std::shared_ptr<effects_vedomum> explode(const std::shared_ptr<zorv_Tower>& tower) {
    tower->myProfile->exploded = true;
    auto v = make_effect<effects_vedomum>(std::static_pointer_cast<zorv>(tower));
    tower->add_Effect(v);
    return v;
  }
  bool listed_Tower(const std::shared_ptr<zorv_Tower>& t) const {
    const auto& l = level_->towerList;
    return std::find(l.begin(), l.end(), t) != l.end();
  }
  bool fighting(const std::shared_ptr<profile_zorv>& rec) const {
    const auto& f = profile_->fightList;
    return std::find(f.begin(), f.end(), rec) != f.end();
  }
  std::map<std::string, plat::Value, std::less<>> saved() {
    profile_->save_Profile();
    return store_->flushed();
  }
  void expect_Gone(const std::shared_ptr<zorv_Tower>& tower, const std::shared_ptr<spot>& where, int slot) {
    EXPECT_EQ(tower->parent(), nullptr) << "off the map";
    EXPECT_FALSE(listed_Tower(tower));
    EXPECT_FALSE(where->full) << "its spot is free";
    EXPECT_EQ(tower->currentSpot, nullptr);
    EXPECT_FALSE(fighting(tower->myProfile));
    if (slot >= 0) {
      EXPECT_EQ(profile_->partyList[static_cast<size_t>(slot)], nullptr) << "its party slot is empty";
    }
    EXPECT_FALSE(tower->myProfile->exploded);
    EXPECT_TRUE(tower->effect_List.empty());
    EXPECT_NE(std::find(profile_->zorvList.begin(), profile_->zorvList.end(), tower->myProfile),
              profile_->zorvList.end())
        << "still in the collection";
  }
  // Frames until the animation has left its tower.
  bool run_Out(const std::shared_ptr<effects_vedomum>& v, const std::shared_ptr<zorv_Tower>& t, int bound = 80) {
    return host_.run_until(bound, [&] {
      return std::none_of(t->effect_List.begin(), t->effect_List.end(), [&](auto& e) { return e == v; });
    });
  }

  plat::LogCapture log_;
};

TEST_F(SelfDestruct, TheClipEndsAndTheTowerLeavesTheFieldAndItsSlotOnly) {
  auto tower = party_Tower(1, 2);
  auto where = level_->get_Spot(1);
  auto rec = tower->myProfile;
  const profile_zorv before = *rec;
  auto save = saved();
  // A marker on it is undone when it leaves, before the record goes back.
  tower->add_Effect(make_effect<effects_Increase_Attack>(std::static_pointer_cast<zorv>(tower), 900));
  ASSERT_EQ(rec->mod_Attack, 1.5);
  auto v = explode(tower);
  ASSERT_EQ(v->gfx->parent(), tower.get());
  for (int f = 0; f < 20; ++f) host_.tick();
  EXPECT_TRUE(listed_Tower(tower)) << "it stays and acts while the clip plays";
  EXPECT_TRUE(rec->exploded);
  ASSERT_TRUE(run_Out(v, tower));
  expect_Gone(tower, where, 2);
  EXPECT_EQ(v->gfx->parent(), nullptr);
  EXPECT_EQ(rec->mod_Attack, 1);
  EXPECT_EQ(rec->level, before.level);
  EXPECT_EQ(rec->experience, before.experience);
  EXPECT_EQ(rec->move1, before.move1);
  EXPECT_EQ(saved(), save) << "the next save writes the record as before";
  EXPECT_FALSE(log_.contains("no party slot"));
}

TEST_F(SelfDestruct, TheLevelEndingWhileTheClipPlaysRemovesTheTowersBeforeTheSave) {
  auto first = party_Tower(1, 0);
  auto second = party_Tower(2, 1);
  auto keeper = record(12);
  profile_->partyList[2] = keeper;
  auto save = saved();
  explode(first);
  explode(second);
  host_.tick();
  // Its walk of the towers loses both on the way.
  level_->end_Level();
  expect_Gone(first, level_->get_Spot(1), 0);
  expect_Gone(second, level_->get_Spot(2), 1);
  EXPECT_EQ(profile_->partyList[2], keeper);
  EXPECT_EQ(store_->flushed(), save) << "the level's save writes the collection unchanged";
}

TEST_F(SelfDestruct, ExplosionsInTheFrameLoopTakeTowersOffWhileTheLevelWalksThem) {
  auto a = party_Tower(1, 0);
  auto b = party_Tower(2, 1);
  auto va = explode(a);
  host_.tick();
  auto vb = explode(b);  // ends a frame later
  ASSERT_TRUE(run_Out(va, a));
  EXPECT_FALSE(listed_Tower(a));
  EXPECT_TRUE(listed_Tower(b)) << "the one behind it plays on";
  ASSERT_TRUE(run_Out(vb, b));
  EXPECT_TRUE(level_->towerList.empty());
  for (auto& t : {a, b}) EXPECT_FALSE(t->myProfile->exploded);
  EXPECT_TRUE(std::all_of(profile_->partyList.begin(), profile_->partyList.end(), [](auto& r) { return !r; }));
}

TEST_F(SelfDestruct, ASecondAnimationOnOneTowerOnlyTakesItsOwnClipOff) {
  auto tower = party_Tower(1, 3);
  auto other = record(12);
  profile_->partyList[0] = other;
  auto first = explode(tower);
  for (int f = 0; f < 18; ++f) host_.tick();
  auto second = explode(tower);  // it acted again while the first clip played
  ASSERT_TRUE(run_Out(first, tower));
  expect_Gone(tower, level_->get_Spot(1), 3);
  EXPECT_EQ(second->gfx->parent(), nullptr) << "ended with the tower's other effects";
  EXPECT_EQ(profile_->partyList[0], other) << "no second slot emptied";
  EXPECT_FALSE(log_.contains("return_Zorv of a creature that is not placed"));
  EXPECT_FALSE(log_.contains("no party slot"));
  // Ended again from outside, it does nothing more.
  second->remove_Me();
  EXPECT_EQ(profile_->partyList[0], other);
}

TEST_F(SelfDestruct, ARecordInNoPartySlotLeavesTheFieldAndNoSlotIsLost) {
  auto tower = party_Tower(1, -1);
  auto keeper = record(12);
  profile_->partyList[0] = keeper;
  auto v = explode(tower);
  ASSERT_TRUE(run_Out(v, tower));
  expect_Gone(tower, level_->get_Spot(1), -1);
  EXPECT_TRUE(log_.contains("no party slot"));
  EXPECT_EQ(profile_->partyList[0], keeper);
}

TEST_F(SelfDestruct, AComputerTowerOnlyHasItsMarkCleared) {
  auto rec = record(10);
  rec->id = -1;
  auto tower = make_obj<zorv_Tower>(level_, rec);
  level_->add_Tower_At_Spot(tower, 2);
  auto v = explode(tower);
  ASSERT_TRUE(run_Out(v, tower));
  EXPECT_FALSE(rec->exploded);
  EXPECT_TRUE(log_.contains("computer tower"));
  EXPECT_EQ(tower->parent(), level_->gfx_BG.get()) << "it stays on the field";
  EXPECT_EQ(level_->npcTowerList.size(), 1u);
  EXPECT_TRUE(level_->get_Spot(2)->full);
  EXPECT_FALSE(tower->offField);
}

TEST_F(SelfDestruct, ATransformedTowerGoesBackWithItsOwnSpeciesMovesAndSprite) {
  auto tower = party_Tower(1, 0);
  auto rec = tower->myProfile;
  auto save = saved();
  const std::string ownName = rec->name;
  auto model = send(record(7));
  model->myProfile->num = 4;
  finder_Name_Cost::getNameAndCost(*model->myProfile);
  model->myProfile->move1 = field_test::FEINT;
  auto copy = make_effect<effects_transform>(model, std::static_pointer_cast<zorv>(tower), 900);
  tower->add_Effect(copy);
  ASSERT_TRUE(rec->transformed);
  ASSERT_EQ(rec->tnum, 4);
  auto v = explode(tower);
  ASSERT_TRUE(run_Out(v, tower));
  expect_Gone(tower, level_->get_Spot(1), 0);
  EXPECT_FALSE(rec->transformed);
  EXPECT_EQ(rec->num, 1);
  EXPECT_EQ(rec->name, ownName);
  EXPECT_EQ(rec->move1, field_test::STRIKE);
  ASSERT_TRUE(tower->gfx);
  EXPECT_EQ(tower->gfx->asset_name(), finder_Graphic::sprite_Name(1, rec->shiny));
  EXPECT_EQ(saved(), save);
}

}  // namespace
}  // namespace effects_test
