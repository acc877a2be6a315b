// Towers: the targeting order, facing, cooldowns of self moves, moves that replace
// themselves, evolving, and towers that leave the field during their own step.
#include <map>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/path_effect.h"
#include "field_fixture.h"
#include "platform/lifetime.h"

namespace field_test {
namespace {

// A buff that finds itself already on: it hands its user's cooldown back.
class self_Move : public attack {
 public:
  explicit self_Move(const std::shared_ptr<zorv>& user) : attack(user) {
    myName = "Self move";
    onSelf = true;
  }
  void do_Attack(const std::shared_ptr<zorv>&) override {
    ++uses[user().get()];
    // Writes the cooldown from inside the attack. Whether this 0 lasts depends on what the user
    // does after do_Attack returns, and there towers and enemies differ.
    if (auto u = user()) u->currentCoolDown = 0;
  }
  // Keyed by the user's address, so a tower and an enemy with the same move are counted apart. The
  // map outlives a test, so SetUp has to clear it.
  static inline std::map<const zorv*, int> uses;
};

class feint : public attack_physical {
 public:
  // Adds only a name to a physical attack; the targeting test uses it as the move that may reach
  // protected creatures.
  explicit feint(const std::shared_ptr<zorv>& user) : attack_physical(user) { myName = "Feint"; }
};

// Strikes every target in order and notes them.
class splash : public attack_physical {
 public:
  explicit splash(const std::shared_ptr<zorv>& user) : attack_physical(user) { myName = "Splash"; }
  // With false, checkEnemy passes every creature in range to do_Attack in turn and does not stop
  // at the first of the order.
  bool single_Target() override { return false; }
  void do_Attack(const std::shared_ptr<zorv>& target) override { struck.push_back(target->name); }
  // Static because the registry makes the move objects and a test holds none of them to ask.
  static inline std::vector<std::string> struck;
};

// Fixture for towers on a test level. The moves above are registered under their ids before a
// record names them, since a tower gets its move through the id in its record. Tests either call a
// tower's step methods directly or let host_ run whole frames.
class Tower : public FieldTest {
 protected:
  void SetUp() override {
    FieldTest::SetUp();
    move_registry::add<feint>(FEINT);
    move_registry::add<self_Move>(SELF_MOVE);
    move_registry::add<splash>(SPLASH);
    // Both logs are static and would otherwise carry over from the test before.
    self_Move::uses.clear();
    splash::struck.clear();
  }
  // An enemy standing still at a place (its path is left at once).
  std::shared_ptr<zorv> enemy(std::string name, double x, double y) {
    auto z = stand();
    z->name = std::move(name);
    z->x = x;
    z->y = y;
    return z;
  }
};

// Turns a list of creatures into their names, so that an order can be compared with a plain list
// of letters.
std::vector<std::string> names(const std::vector<std::shared_ptr<zorv>>& list) {
  std::vector<std::string> out;
  for (const auto& z : list) out.push_back(z->name);
  return out;
}

TEST_F(Tower, TheTargetingOrder) {
  enum Mark { LOW, HIGH, DECOY, SKIMAS, PROTECT };
  struct Case {
    const char* what;
    std::vector<std::pair<int, Mark>> marks;  // candidate index, marker
    int move;
    std::vector<std::string> order;
  } cases[] = {
      {"evasion and decoy", {{0, HIGH}, {1, LOW}, {3, LOW}, {4, DECOY}}, STRIKE, {"E", "D", "B", "C", "A"}},
      {"two raised", {{0, HIGH}, {2, HIGH}}, STRIKE, {"B", "D", "E", "C", "A"}},
      {"three raised", {{0, HIGH}, {2, HIGH}, {4, HIGH}}, STRIKE, {"B", "D", "E", "C", "A"}},
      {"three decoys", {{0, DECOY}, {2, DECOY}, {4, DECOY}}, STRIKE, {"E", "C", "A", "B", "D"}},
      {"both evasions go last", {{0, LOW}, {0, HIGH}}, STRIKE, {"B", "C", "D", "E", "A"}},
      {"a variant counts as the decoy", {{2, SKIMAS}, {3, DECOY}}, STRIKE, {"D", "C", "A", "B", "E"}},
      {"protected ones are no targets", {{1, PROTECT}, {3, PROTECT}}, STRIKE, {"A", "C", "E"}},
      {"except for Feint", {{1, PROTECT}}, FEINT, {"A", "B", "C", "D", "E"}},
  };
  // Decoys come first, then lowered evasion, then the unmarked, then raised evasion, which also
  // wins when one creature has both. Unmarked creatures keep their order, but those in a marked
  // group are reversed: decoys on A, C and E give E, C, A, B, D.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A new level for each case, so that creatures and markers of the last one cannot take part.
    build_Level();
    auto tower = place(1, record(10, k.move));
    std::vector<std::shared_ptr<zorv>> list;
    // All five stand at the same point, so distance cannot influence the order and only the
    // markers can.
    for (const char* n : {"A", "B", "C", "D", "E"}) list.push_back(enemy(n, 100, 200));
    for (auto [i, m] : k.marks) {
      auto& z = list[static_cast<size_t>(i)];
      std::shared_ptr<effects> e;
      switch (m) {
        case LOW: e = make_effect<effects_Lower_Evasiveness>(z, 1000); break;
        case HIGH: e = make_effect<effects_Increase_Evasiveness>(z, 1000); break;
        case DECOY: e = make_effect<effects_serzak>(z, 1000); break;
        case SKIMAS: e = make_effect<effects_skimas>(z, 1000); break;
        case PROTECT: e = make_effect<effects_protect>(z, 1000); break;
      }
      z->add_Effect(e);
    }
    // Works on the list in place: it both reorders the entries and removes those that are no
    // targets.
    tower->filter(list);
    EXPECT_EQ(names(list), k.order);
  }
}

TEST_F(Tower, ASingleTargetMoveHitsTheFirstOfTheOrderAndOnlyThoseInRange) {
  auto tower = place(1);
  auto a = enemy("A", 100, 200);
  auto b = enemy("B", 120, 210);
  auto far = enemy("far", 500, 200);
  // B entered after A, so without the decoy A would be first. A hit on A would mean that the order
  // was ignored.
  b->add_Effect(make_effect<effects_serzak>(b, 1000));
  tower->currentCoolDown = 0;
  tower->checkEnemy(level_->enemyList);
  EXPECT_EQ(tower->currentTarget.lock(), b);
  EXPECT_EQ(b->hit_Me_List.size(), 1u);
  EXPECT_TRUE(a->hit_Me_List.empty());
  EXPECT_LT(b->life, b->totalLife);
  // The full cooldown is set because a strike took place; with no target it stays as it was.
  EXPECT_EQ(tower->currentCoolDown, tower->coolDown);
  // B lies 20 to the right of the tower and 10 below it, so the horizontal axis decides.
  EXPECT_EQ(tower->dir, "right");

  // A move of several targets strikes all in range, each entered once.
  auto wide = place(2, record(10, SPLASH));
  auto c = enemy("C", 420, 200);
  wide->currentCoolDown = 0;
  wide->checkEnemy(level_->enemyList);
  // From spot 2 at x 400, far is 100 away and C 20, while A and B are about 300 away and out of
  // range. Without markers the rest keep the order in which they entered.
  EXPECT_EQ(splash::struck, (std::vector<std::string>{"far", "C"}));
  // This move deals no damage and writes nothing to its target, so the entry comes from the
  // tower's own handling of the hit.
  EXPECT_EQ(far->hit_Me_List.size(), 1u);
  EXPECT_EQ(wide->dir, "right") << "facing the last one struck";
}

TEST_F(Tower, NobodyInRangeOrEveryoneMarkedKeepsTheCooldownAtZero) {
  auto tower = place(1);
  enemy("far", 700, 450);
  tower->currentCoolDown = 0;
  tower->checkEnemy(level_->enemyList);
  // Left at 0, the tower looks again on the next frame. A full cooldown here would make it miss
  // creatures that walk in meanwhile.
  EXPECT_EQ(tower->currentCoolDown, 0);
  // An attack leaves an animation in this list, so an empty one shows that none was started.
  EXPECT_TRUE(tower->effect_List.empty());
}

TEST_F(Tower, FacesAlongTheLongerAxisAndFrontOrBackOnATie) {
  auto tower = place(1);  // at (100, 200)
  struct Case {
    double x, y;
    const char* dir;
  } cases[] = {{200, 210, "right"}, {0, 190, "left"},   {110, 300, "front"}, {90, 100, "back"},
               {150, 250, "front"}, {50, 150, "back"},  {100, 200, "back"}};
  auto z = enemy("z", 0, 0);
  // The longer of the two distances picks the axis: (200, 210) is 100 across and 10 down, so
  // right. On a tie the vertical one wins, with front for 50 down and back for 50 up. No distance
  // at all also gives back.
  for (const auto& k : cases) {
    z->x = k.x;
    z->y = k.y;
    tower->get_Direction(*z);
    EXPECT_EQ(tower->dir, k.dir) << k.x << "," << k.y;
  }
}

TEST_F(Tower, ASelfMoveSpendsTheTowersWholeCooldownButAnEnemyTriesAgainNextFrame) {
  auto tower = place(1, record(10, SELF_MOVE));
  auto walker = stand(record(5, SELF_MOVE));
  walker->currentCoolDown = 0;
  tower->currentCoolDown = 0;
  host_.tick();
  EXPECT_EQ(self_Move::uses[tower.get()], 1);
  // The move has set this to 0, but the tower writes its full cooldown after the move returns, and
  // the later write wins.
  EXPECT_EQ(tower->currentCoolDown, attack::ATTACK_TIME);
  // After exactly this many frames the cooldown has run out and the second use falls on the last
  // of them. The enemy's 0 stands, so it has used its move on each of these frames as well.
  host_.ticks(attack::ATTACK_TIME);
  EXPECT_EQ(self_Move::uses[tower.get()], 2) << "once its full cooldown has run out";
  EXPECT_EQ(self_Move::uses[walker.get()], 1 + attack::ATTACK_TIME) << "every frame";
}

TEST_F(Tower, ADisabledTowerCountsDownButDoesNotAttack) {
  auto tower = place(1);
  auto a = enemy("A", 100, 200);
  tower->disabled = true;
  tower->currentCoolDown = 3;
  host_.ticks(5);
  // From 3 it reaches 0 on the third of the five frames and stays there instead of going below.
  // The tower is therefore ready on the first frame after it is enabled.
  EXPECT_EQ(tower->currentCoolDown, 0);
  EXPECT_TRUE(a->hit_Me_List.empty());
  tower->disabled = false;
  host_.tick();
  EXPECT_EQ(a->hit_Me_List.size(), 1u);
}

// Replaces its user's move from inside its own do_Attack.
class fickle : public attack_physical {
 public:
  explicit fickle(const std::shared_ptr<zorv>& user) : attack_physical(user) { myName = "Fickle"; }
  void do_Attack(const std::shared_ptr<zorv>& target) override {
    // A strong reference, so the user stays alive while its move is being exchanged.
    auto u = user();
    u->myProfile->move1 = STRIKE;
    // From here on the user's attack is the new move. The caller has to hold this one until
    // do_Attack returns, or the write to myName below would touch a destroyed object.
    u->reset_Attack();
    // Still alive here, though no longer the user's move.
    myName += "!";
  }
  std::shared_ptr<effects> get_My_Attack_Animation() override {
    ADD_FAILURE() << "the replaced move was asked for the animation";
    return nullptr;
  }
};

TEST_F(Tower, AMoveThatReplacesItselfLeavesTheAnimationToTheNewMove) {
  // Takes over the id that SetUp gave to splash. It has to come before place(), which needs the id
  // to make the tower's move.
  move_registry::add<fickle>(SPLASH);
  auto tower = place(1, record(10, SPLASH));
  enemy("A", 100, 200);
  tower->currentCoolDown = 0;
  host_.tick();
  ASSERT_TRUE(tower->myAttack);
  // The record's move1 was changed to STRIKE during the attack, and the tower now holds the move
  // made from it.
  EXPECT_EQ(tower->myAttack->myName, "Strike");
  ASSERT_EQ(tower->effect_List.size(), 1u);
  const effects& nudge = *tower->effect_List[0];
  // typeid compares the exact class, so an animation of a class derived from effects would fail
  // here.
  EXPECT_EQ(typeid(nudge), typeid(effects)) << "the strike's nudge";
}

// On the tower's step, takes its host off the field.
class self_Destruct : public effects {
 public:
  using effects::effects;
  void init() override {}
  void run() override {
    // Keeps the tower alive through its own removal, since the level's list may have held the last
    // other reference. The cast below is unchecked, so this effect may be laid on a zorv_Tower
    // only.
    auto h = host();
    h->level()->return_Zorv(std::static_pointer_cast<zorv_Tower>(h));
  }
};

// Counts its own steps, which tells whether its host was run in a given frame.
class counter : public effects {
 public:
  using effects::effects;
  void init() override {}
  void run() override { ++steps; }
  int steps = 0;
};

// Notes the name of each creature that the path effect reports as touched, in the order of the
// reports.
class touch_Log : public path_effect {
 public:
  using path_effect::path_effect;
  void onCollision(const std::shared_ptr<zorv>& creature) override { touched.push_back(creature->name); }
  std::vector<std::string> touched;
};

TEST_F(Tower, ATowerRemovedInItsOwnStepAttacksNothingAndTheNextOneWaitsAFrame) {
  auto rec = record(10);
  profile_->partyList[0] = rec;
  auto doomed = place(1, rec);
  doomed->name = "doomed";
  auto next = place(2);
  next->name = "next";
  auto a = enemy("A", 100, 200);
  doomed->currentCoolDown = 0;
  doomed->add_Effect(make_effect<self_Destruct>(doomed));
  auto count = make_effect<counter>(next);
  next->add_Effect(count);
  auto patch = std::make_shared<touch_Log>(level_, nullptr, 100, nullptr);
  // Towers have to count for the patch at all; otherwise the missing name of the doomed one would
  // say nothing.
  patch->affectTower = true;
  level_->add_path_effect(patch);

  host_.tick();
  EXPECT_TRUE(a->hit_Me_List.empty()) << "no checkEnemy after leaving";
  EXPECT_EQ(patch->touched, (std::vector<std::string>{"A"})) << "no path-effect test either";
  // The removal moves this tower from index 0 + 1 to index 0 while the walk goes on to index 1, so
  // it loses one frame.
  EXPECT_EQ(count->steps, 0) << "the tower behind it moved into its slot";
  EXPECT_EQ(level_->towerList.size(), 1u);
  EXPECT_TRUE(doomed->offField);
  EXPECT_FALSE(level_->get_Spot(1)->full);
  EXPECT_EQ(doomed->currentSpot, nullptr);
  // The list may have become empty or may hold something else at that place; either way this
  // record no longer fights.
  EXPECT_TRUE(profile_->fightList.empty() || profile_->fightList[0] != rec);
  EXPECT_EQ(doomed->effect_List.size(), 1u) << "taking back does not end its effects";
  host_.tick();
  // The next frame starts again at index 0, where the tower now stands, so it loses no more than
  // one step.
  EXPECT_EQ(count->steps, 1);
}

TEST_F(Tower, WalksThatTakeTowersOffSkipThoseAlreadyGone) {
  auto t1 = place(1), t2 = place(2), t3 = place(level_->spotList[2], [] {
    auto r = record(10);
    r->types = {finder_Name_Cost::ROCK};
    return r;
  }());
  std::vector<zorv_Tower*> visited;
  // The walk has to bear a list that shrinks under it. The step for t1 removes t1 and t2, so t2
  // must not be visited although it was there at the start, and t3 must not be missed although its
  // index has changed.
  level_->each_Tower([&](const std::shared_ptr<zorv_Tower>& t) {
    visited.push_back(t.get());
    level_->return_Zorv(t);
    if (t == t1) level_->return_Zorv(t2);  // one step that takes another along
  });
  EXPECT_EQ(visited, (std::vector<zorv_Tower*>{t1.get(), t3.get()}));
  EXPECT_TRUE(level_->towerList.empty());
  EXPECT_TRUE(profile_->fightList.empty());
  // Each removal has to free its spot, including that of t2, which was taken off during another
  // tower's turn.
  for (const auto& s : level_->spotList) EXPECT_FALSE(s->full);
}

TEST_F(Tower, EvolvingReplacesTheSpriteInPlaceAndATransformedTowerKeepsItsCopiedForm) {
  struct Case {
    bool transformed;
    const char* before;
    const char* after;
  } cases[] = {{false, "zorv_001", "zorv_002"}, {true, "zorv_004", "zorv_004"}};
  for (const auto& k : cases) {
    auto rec = record(10);
    rec->transformed = k.transformed;
    // tnum is the number of the copied form. It is set in both cases but shows only while
    // transformed is true: zorv_004 then, and zorv_001 otherwise.
    rec->tnum = 4;
    auto tower = place(1, rec);
    // Remembered before evolving, because the new sprite has to take the old one's place among the
    // children, which decides what is drawn over what.
    int at = tower->index_of(tower->gfx.get());
    EXPECT_EQ(tower->gfx->asset_name(), k.before);
    tower->evolve();
    EXPECT_EQ(rec->num, 2);
    EXPECT_EQ(tower->gfx->asset_name(), k.after);
    EXPECT_EQ(tower->index_of(tower->gfx.get()), at);
    // A third child would mean that the old sprite was left behind.
    EXPECT_EQ(tower->num_children(), 2u) << "range clip and sprite";
    // Frees spot 1, since both rounds use the same level and place their tower there.
    level_->return_Zorv(tower);
  }
}

TEST_F(Tower, DragShowsARefusedRangeAndPlacingEntersTheFight) {
  auto rec = record(10);
  profile_->partyList[2] = rec;
  // Made by hand and not with place(), so that the drag and the entry onto the spot can be tested
  // as separate steps.
  auto tower = make_obj<zorv_Tower>(level_, rec);
  level_->add_child(tower);
  tower->start_Drag();
  ASSERT_TRUE(tower->yourRange);
  // Index 0 puts the range behind the sprite.
  EXPECT_EQ(tower->child_at(0), tower->yourRange.get());
  // The drag starts in the refused state, which is frame 2, as no spot has been found for it yet.
  EXPECT_EQ(tower->yourRange->current_frame(), 2);
  EXPECT_EQ(plat::stage().dragged(), tower.get());
  tower->stop_Drag();
  EXPECT_FALSE(tower->yourRange->visible);
  EXPECT_EQ(plat::stage().dragged(), nullptr);

  level_->enter_Tower_On_Spot(tower, level_->get_Spot(2));
  EXPECT_EQ(level_->entered, (std::vector<std::shared_ptr<zorv_Tower>>{tower}));
  // The tower was a child of the level while dragged; entering moves it into the map, so that it
  // scrolls along.
  EXPECT_EQ(tower->parent(), level_->gfx_BG.get());
  EXPECT_EQ(tower->x, 400);
  EXPECT_TRUE(level_->is_Zorv_Fighting(rec));
  EXPECT_FALSE(level_->is_Zorv_Fighting(std::make_shared<profile_zorv>(*rec))) << "the record itself, not a copy";
  EXPECT_EQ(level_->get_Tower_By_Profile(rec), tower);
  // The fight is tied to the party through the record: the tower's record is at index 2, and the
  // search works in both directions.
  EXPECT_EQ(level_->get_Party_Index_By_Tower(*tower), 2);
  EXPECT_EQ(level_->get_Tower_By_Party_Index(2), tower);
  auto* block = level_->gfx_UI->child_as<plat::Clip>("block_3");
  EXPECT_EQ(block->child_as<plat::Clip>("bg")->current_frame(), 2) << "on the field";
  EXPECT_EQ(level_->gfx_UI->child_as<plat::Clip>("block_1")->current_frame(), 4) << "an empty slot";
}

TEST_F(Tower, AComputerTowerStandsOnItsSpotWithAHiddenRangeAndIsNeverCredited) {
  auto rec = record(12);
  // A record with id -1 earns nothing for itself: below it makes a kill, yet is not entered with
  // its victim and gains no experience. The money is still paid.
  rec->id = -1;
  auto npc = make_obj<zorv_Tower>(level_, rec);
  level_->add_Tower_At_Spot(npc, 2);
  EXPECT_EQ(level_->npcTowerList.size(), 1u);
  EXPECT_TRUE(level_->get_Spot(2)->full);
  EXPECT_EQ(npc->x, 400);
  EXPECT_FALSE(npc->yourRange->visible);
  EXPECT_EQ(npc->child_at(0), npc->yourRange.get());
  npc->visible = false;  // hidden towers still run
  auto a = enemy("A", 400, 200);
  // One life, so that the first strike is a kill and the question of credit arises.
  a->life = 1;
  npc->currentCoolDown = 0;
  host_.tick();
  EXPECT_FALSE(a->alive);
  EXPECT_TRUE(a->hit_Me_List.empty());
  EXPECT_EQ(rec->experience, 0);
  EXPECT_GT(profile_->money, 0);

  plat::LogCapture log;
  // There is no spot with this number. The level logs its name and leaves the tower out, so the
  // count stays at the one placed before.
  level_->add_Tower_At_Spot(make_obj<zorv_Tower>(level_, rec), 42);
  EXPECT_TRUE(log.contains("spot_42"));
  EXPECT_EQ(level_->npcTowerList.size(), 1u);
}

}  // namespace
}  // namespace field_test
