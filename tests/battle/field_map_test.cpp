// The map read by the naming contract, the spots, and the path effects in the frame.
#include "battle/effects/path_effect.h"
#include "field_fixture.h"

namespace field_test {
namespace {

using FieldMap = FieldTest;

std::vector<std::string> names(const std::vector<plat::ClipPtr>& clips) {
  std::vector<std::string> out;
  for (const auto& c : clips) out.push_back(c->name);
  return out;
}

// The expected vectors fix the order as well as the content: the wp_ points come before the w1_
// points, and the last spot may be numbered 9 while it sits fourth in the list.
TEST_F(FieldMap, WalkPointsSpotsAndCandiesComeFromTheMapsChildren) {
  EXPECT_EQ(names(level_->walkPointList), (std::vector<std::string>{"wp_0_right_left", "wp_1_front_left",
                                                                    "wp_2_right_back", "w1_0_right_left",
                                                                    "w1_2_right_left"}));
  std::vector<plat::ClipPtr> spots;
  for (const auto& s : level_->spotList) spots.push_back(s->gfx);
  EXPECT_EQ(names(spots), (std::vector<std::string>{"spot_1", "spot_2", "spot_3_rock", "spot_9_moss"}));
  // Walk points, spots and hl_spot are markers, hidden once the level has read them, while an
  // ordinary child such as the tree stays drawn.
  for (const auto& c : level_->walkPointList) EXPECT_FALSE(c->visible);
  for (const auto& c : spots) EXPECT_FALSE(c->visible);
  ASSERT_EQ(level_->candyList.size(), 2u);
  EXPECT_EQ(level_->candyList[0]->gfx->name, "candy_1");
  EXPECT_EQ(level_->candyList[1]->gfx->name, "candy_2");
  EXPECT_FALSE(level_->gfx_BG->child("hl_spot")->visible);
  EXPECT_TRUE(level_->gfx_BG->child("tree")->visible);
  EXPECT_EQ(level_->child_at(0), level_->gfx_BG.get());
  EXPECT_EQ(level_->level_Rect.w, 0) << "a map the size of the stage does not scroll";
  EXPECT_EQ(level_->level_Rect.h, 0);
}

// The part after the number decides admission. With none, as in spot_3, everybody may stand there;
// rock limits the spot to that type. An unknown word (moss) or a bare "spot" is limited with type
// 0, which admits neither record. Parts after the type, as in spot_6_rock_x, change nothing.
TEST_F(FieldMap, SpotsAdmitByTheirNames) {
  auto grass = record();
  auto rock = record();
  rock->types = {finder_Name_Cost::ROCK, finder_Name_Cost::GROUND};
  struct Case {
    const char* name;
    bool limited;
    int type;
    bool grass, rock;
  } cases[] = {{"spot_3", false, 0, true, true},
               {"spot_4_rock", true, finder_Name_Cost::ROCK, false, true},
               {"spot_5_moss", true, 0, false, false},
               {"spot", true, 0, false, false},
               {"spot_6_rock_x", true, finder_Name_Cost::ROCK, false, true}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    auto clip = plat::assets().make_clip("gfx_spot");
    clip->name = k.name;
    spot s(clip);
    EXPECT_EQ(s.limited, k.limited);
    EXPECT_EQ(s.limitedType, k.type);
    EXPECT_EQ(s.check_Limited(*grass), k.grass);
    EXPECT_EQ(s.check_Limited(*rock), k.rock);
  }
  // The candy clip stands in for a dragged creature and joins the map so that its coordinates
  // share the spots' space. At (410, 205) it overlaps the spot and at x 10 it does not; in
  // between, the full flag alone turns the same overlap into a miss.
  auto s = level_->get_Spot(2);
  auto near = plat::assets().make_clip("gfx_candy");
  near->x = 410;
  near->y = 205;
  level_->gfx_BG->add_child(near);
  EXPECT_TRUE(s->isCollision(*near));
  s->full = true;
  EXPECT_FALSE(s->isCollision(*near)) << "a full spot takes nobody";
  s->full = false;
  near->x = 10;
  EXPECT_FALSE(s->isCollision(*near));
}

// Notes who touched it at which step.
class touch_Log : public path_effect {
 public:
  using path_effect::path_effect;
  // Stores the step as it stands during the call, so "enemy@0" shows both who was tested and that
  // the counter had not yet moved on. The order of the entries is the order of the tests.
  void onCollision(const std::shared_ptr<zorv>& creature) override {
    touched.push_back(creature->name + "@" + std::to_string(step));
  }
  std::vector<std::string> touched;
};

TEST_F(FieldMap, PathEffectsAreTestedByTowersThenEnemiesAndCountedLast) {
  for (bool affectTower : {false, true}) {
    SCOPED_TRACE(affectTower);
    // Each pass gets a fresh level, so the tower and enemy of the first pass cannot add entries to
    // the second.
    build_Level();
    auto tower = place(level_->spotList[3]);
    tower->name = "tower";
    auto z = stand();
    z->name = "enemy";
    auto rain = std::make_shared<touch_Log>(level_, nullptr, 2, nullptr);
    rain->affectTower = affectTower;
    // With true the effect becomes a child of the level itself, one index above the map. The patch
    // of the next test arrives by message and lands inside the map instead.
    level_->add_path_effect(rain, true);
    EXPECT_EQ(level_->index_of(rain.get()), level_->index_of(level_->gfx_BG.get()) + 1) << "just above the map";
    // A duration of 2 gives three rounds, steps 0, 1 and 2. The fourth tick would add another
    // entry if the effect were still being tested.
    host_.ticks(4);
    std::vector<std::string> expected =
        affectTower ? std::vector<std::string>{"tower@0", "enemy@0", "tower@1", "enemy@1", "tower@2", "enemy@2"}
                    : std::vector<std::string>{"enemy@0", "enemy@1", "enemy@2"};
    EXPECT_EQ(rain->touched, expected) << "steps 0 to its duration, then it is gone";
    EXPECT_TRUE(level_->pathEffectList.empty());
    EXPECT_EQ(rain->parent(), nullptr);
  }
}

TEST_F(FieldMap, APatchSentByACreatureLiesBeneathTheEnemiesAndTouchesOnlyThoseOverIt) {
  auto a = stand();
  a->name = "a";
  auto b = stand();
  b->name = "b";
  // Moves b away from the patch, so a touch of b would mean that the overlap was not checked.
  b->x = 500;
  auto patch = std::make_shared<touch_Log>(level_, plat::assets().make_clip("gfx_spot"), 100, a);
  EXPECT_TRUE(b->send_Msg(Msg("add_path_effect", msg_Value(patch))).is_true());
  EXPECT_EQ(level_->gfx_BG->index_of(patch.get()) + 1, level_->gfx_BG->index_of(a.get()));
  // The lookup matches by type including base classes, so asking for path_effect finds the
  // touch_Log too.
  EXPECT_EQ(level_->check_Path_Effects<touch_Log>(), patch);
  EXPECT_EQ(level_->check_Path_Effects<path_effect>(), patch);
  host_.tick();
  EXPECT_EQ(patch->touched, (std::vector<std::string>{"a@0"}));

  plat::LogCapture log;
  level_->remove_path_effect(*patch);
  // Removing an effect that is already gone must only log; the count of one shows that the first
  // removal was silent.
  level_->remove_path_effect(*patch);
  EXPECT_EQ(log.count("could not find the path effect"), 1u);
  EXPECT_EQ(level_->check_Path_Effects<touch_Log>(), nullptr);
}

TEST_F(FieldMap, NothingMovesWhileTheLevelIsNotPlaying) {
  auto z = send();
  auto t = place(1);
  t->currentCoolDown = 5;
  level_->levelPlaying = false;
  // Ten frames with the flag down must leave both values alone. The single frame after it then
  // moves the enemy 10 pixels and takes the cooldown from 5 to 4, so no frames were saved up.
  host_.ticks(10);
  EXPECT_EQ(z->x, 0);
  EXPECT_EQ(t->currentCoolDown, 5);
  level_->levelPlaying = true;
  host_.tick();
  EXPECT_EQ(z->x, 10);
  EXPECT_EQ(t->currentCoolDown, 4);
}

TEST_F(FieldMap, ASecondRemovalOfAnEnemyIsADebugLineAndASecondFaintStillPays) {
  auto rec = record();
  rec->reward = 7;
  auto z = send(rec);
  plat::LogCapture log;
  level_->send_Msg(Msg("fainted", msg_Value(z)));
  level_->send_Msg(Msg("fainted", msg_Value(z)));
  // The reward is paid for each message, 2 x 7 = 14, although the second one finds the enemy
  // already removed and logs that it is not on the field.
  EXPECT_EQ(profile_->money, 14);
  EXPECT_EQ(log.count("not on the field"), 1u);
}

}  // namespace
}  // namespace field_test
