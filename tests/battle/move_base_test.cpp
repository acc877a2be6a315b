// Building moves: the cooldowns they write, the bases' defaults, the registry and the
// creature's move slot.
#include "battle/effects/effects_animations.h"
#include "battle_fixture.h"
#include "moves/finder_Attacks.h"
#include "moves/move_names.h"
#include "moves/register_moves.h"
#include "platform/log.h"

namespace battle_test {
namespace {

// A move with its own cooldowns, to show that the finished object's overrides count.
class slow_Move : public attack {
 public:
  // The name lets a test tell this class from the plain fallback move, which takes its name from
  // the catalogue.
  explicit slow_Move(const std::shared_ptr<zorv>& user) : attack(user) { myName = "Slow"; }
  // The 90 and the 7 differ from each other and from the defaults, so a mixed-up or missing write
  // shows.
  int get_coolDown() override { return 90; }
  int get_Initial_CoolDown() override { return 7; }
};

// The cooldowns have to be written after the constructor is through. During the base's constructor
// a virtual call reaches the base's version, so the 90 and the 7 would be missed.
TEST_F(Field, BuildingAMoveRestartsItsUsersCooldown) {
  auto user = creature(0, 0, false);
  user->currentCoolDown = 0;
  user->coolDown = 10;
  auto move = make_attack<slow_Move>(user);
  EXPECT_EQ(user->coolDown, 90);
  EXPECT_EQ(user->currentCoolDown, 7);
  EXPECT_EQ(move->user(), user);

  // The move itself is dropped at once; what it wrote to its user stays.
  make_attack<attack_physical>(user);
  EXPECT_EQ(user->coolDown, attack::ATTACK_TIME);
  EXPECT_EQ(user->currentCoolDown, attack::ATTACK_TIME);

  // A null user is allowed, for callers that only want to read a move's name.
  auto nameOnly = make_attack<slow_Move>(nullptr);
  EXPECT_EQ(nameOnly->myName, "Slow");
  EXPECT_EQ(user->coolDown, attack::ATTACK_TIME) << "a move without a user writes nothing";
}

TEST_F(Field, BaseDefaults) {
  auto user = creature(0, 0, false);
  auto target = creature(100, 0);
  // Built directly and not through make_attack, to read the answers of the base class with no
  // subclass in between.
  attack plain(user);
  EXPECT_TRUE(plain.single_Target());
  EXPECT_FALSE(plain.one_Per_Target());
  EXPECT_FALSE(plain.onSelf);
  EXPECT_EQ(plain.get_My_Attack_Animation(), nullptr);
  EXPECT_EQ(plain.get_Target_Hit_Animation(target), nullptr);
  EXPECT_EQ(plain.get_coolDown(), 18);

  auto tackle = make_attack<attack_physical>(user);
  EXPECT_EQ(tackle->myName, "Tackle");
  EXPECT_TRUE(tackle->is_Physical());
  EXPECT_EQ(tackle->get_Move_Power(), 50);
  EXPECT_EQ(tackle->get_Move_Type(), T::NORMAL);

  auto nudge = tackle->get_My_Attack_Animation();
  ASSERT_NE(nudge, nullptr);
  const effects& made = *nudge;
  // The typeid of a reference to a polymorphic object gives its real class, so a subclass of
  // effects would fail here although it converts to effects.
  EXPECT_EQ(typeid(made), typeid(effects));
  EXPECT_EQ(nudge->host(), user);

  auto hit = std::dynamic_pointer_cast<effects_simple_ani>(tackle->get_Target_Hit_Animation(target));
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gfx->asset_name(), "gfx_hit");
  EXPECT_EQ(hit->host(), target);
}

TEST_F(Field, PhysicalDoAttackLandsAtOnceWithTheHitClip) {
  auto user = creature(record(10, 49, 49, {T::NORMAL}), 0, 0, false);
  auto target = creature(100, 0);
  target->life = target->totalLife = 100;
  auto tackle = make_attack<attack_physical>(user);
  tackle->do_Attack(target);
  // No frame is run between the attack and this check, so the 12 points are gone before do_Attack
  // returns.
  EXPECT_EQ(target->life, 88);
  auto hit = target->check_Effects<effects_simple_ani>();
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->gfx->asset_name(), "gfx_hit");

  // Immune: the target still receives the hit, for 0.
  auto ghost = creature(record(10, 49, 49, {T::GHOST}));
  // With only 5 life left, even a small amount of damage would show.
  ghost->life = 5;
  tackle->do_Attack(ghost);
  EXPECT_EQ(ghost->life, 5);
  EXPECT_EQ(tackle->attackType, 0);
  EXPECT_NE(ghost->check_Effects<effects_simple_ani>(), nullptr);
}

TEST_F(Field, RegistryBuildsByIdAndFallsBackToAPlainMoveNamedByTheCatalogue) {
  // The game's catalogue with no move classes: every id falls back.
  moves::register_moves();
  // Has to come after register_moves(); cleared earlier, the registry would still hold whatever
  // that call adds.
  move_registry::clear();
  move_registry::set_Catalogue(MOVE_NAMES);
  auto user = creature(0, 0, false);
  plat::LogCapture log;

  // Id 0 stands for an empty slot and gives null without a log line.
  EXPECT_EQ(finder_Attacks::get_Attack(0, user), nullptr);
  EXPECT_TRUE(log.lines().empty()) << "an empty slot is no error";
  user->coolDown = 10;
  // Ids past the last move and below zero give null as well, and the user's cooldown of 10 stays
  // untouched.
  EXPECT_EQ(finder_Attacks::get_Attack(finder_Attacks::TOTAL_MOVES + 1, user), nullptr);
  EXPECT_EQ(finder_Attacks::get_Attack(-3, user), nullptr);
  EXPECT_EQ(user->coolDown, 10) << "no move, nothing written";

  // Drops whatever the two bad ids logged, so the count below belongs to the fallback.
  log.clear();
  auto ember = finder_Attacks::get_Attack(finder_Attacks::EMBER, user);
  ASSERT_NE(std::dynamic_pointer_cast<attack_physical>(ember), nullptr);
  EXPECT_EQ(ember->myName, "Ember");
  EXPECT_EQ(log.count("Ember"), 1u);
  EXPECT_EQ(user->coolDown, attack::ATTACK_TIME);

  // The same id now gives the registered class, so the fallback is chosen at each request and not
  // remembered.
  move_registry::add<slow_Move>(finder_Attacks::EMBER);
  auto slow = finder_Attacks::get_Attack(finder_Attacks::EMBER, user);
  EXPECT_NE(std::dynamic_pointer_cast<slow_Move>(slow), nullptr);
  EXPECT_EQ(user->coolDown, 90);
  EXPECT_EQ(finder_Attacks::get_Attack(finder_Attacks::EMBER, nullptr)->myName, "Slow");
}

TEST_F(Field, ResetAttackBuildsTheSelectedSlotAndAnEnemyWaitsUpTo17FramesMore) {
  moves::register_moves();
  // Added after the game's own moves, so that GROWL gives the class with the known wait of 7.
  move_registry::add<slow_Move>(finder_Attacks::GROWL);
  auto rec = record(10, 49, 49, {T::NORMAL});
  rec->move1 = finder_Attacks::TACKLE;
  rec->move2 = finder_Attacks::GROWL;
  rec->moveSelected = 2;
  // Steers the random part of the wait: 0.99 gives the longest, 17 frames, and 0 further down
  // gives none.
  u_ = 0.99;
  auto z = creature(rec);
  // Nothing has called reset_Attack() here; making the creature already builds the move of slot 2.
  EXPECT_NE(std::dynamic_pointer_cast<slow_Move>(z->myAttack), nullptr);
  EXPECT_EQ(z->currentCoolDown, 7 + 17);

  // Once transformed, the record's second set of slots and its own selection count. moveSelected
  // is still 2 and must be ignored.
  rec->transformed = true;
  rec->tmove1 = finder_Attacks::EMBER;
  rec->tmoveSelected = 1;
  u_ = 0;
  z->reset_Attack();
  EXPECT_EQ(z->myAttack->myName, "Ember");
  EXPECT_EQ(z->currentCoolDown, attack::ATTACK_TIME);

  rec->tmoveSelected = 3;  // an empty slot
  z->reset_Attack();
  // The Ember from before must be dropped, not kept as a leftover.
  EXPECT_EQ(z->myAttack, nullptr);
}

// A move whose do_Attack makes its user build a new move, as a transformation does, and
// then goes on using its own fields.
class self_Replacing_Move : public attack {
 public:
  explicit self_Replacing_Move(const std::shared_ptr<zorv>& user) : attack(user) { myName = "Replacer"; }
  void do_Attack(const std::shared_ptr<zorv>& target) override {
    auto u = user();
    u->myProfile->moveSelected = 2;
    // Replaces the pointer that owned this object. From here on the move lives only because
    // something else still holds it.
    u->reset_Attack();
    seenName = myName;  // still this object
  }
  std::string seenName;
};

TEST_F(Field, AMoveReplacedInsideItsOwnDoAttackStaysValidUntilTheDispatchReturns) {
  moves::register_moves();
  move_registry::add<self_Replacing_Move>(finder_Attacks::TRANSFORM);
  auto rec = record(10, 49, 49, {T::NORMAL});
  rec->move1 = finder_Attacks::TRANSFORM;
  rec->move2 = finder_Attacks::TACKLE;
  rec->moveSelected = 1;
  auto z = creature(rec);
  // A weak pointer watches without owning. A shared one would keep the move alive by itself and
  // the checks below would prove nothing.
  std::weak_ptr<attack> old = z->myAttack;
  {
    // While this scope is open the replaced move is kept; closing it lets the move go. The call
    // below goes through the very pointer that gets replaced.
    plat::DispatchScope frame;
    z->myAttack->do_Attack(nullptr);
    EXPECT_EQ(z->myAttack->myName, "Tackle");
    // Must hold before lock() is used, as a null pointer would be read through otherwise.
    ASSERT_FALSE(old.expired());
    EXPECT_EQ(std::static_pointer_cast<self_Replacing_Move>(old.lock())->seenName, "Replacer");
  }
  EXPECT_TRUE(old.expired()) << "released once the dispatch returned";
}

}  // namespace
}  // namespace battle_test
