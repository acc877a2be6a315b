// Area moves beside protected and far enemies, binds of three classes on one target, the seed
// that makes its user wait, the weather on a fire bind, the side changes the area moves lay,
// and self-destructing towers on a running field.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "battle/effects/effects_animations.h"
#include "damaging_fixture.h"
#include "effects/binds.h"
#include "effects/register_status_carriers.h"
#include "effects/user_animations.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

// The damage these tests expect of a move with power p, in integer steps: power 40 gives 880 / 50
// = 17, plus 2, so 19; power 200 gives 88 + 2 = 90.
int at_Power(int p) { return 22 * p / 50 + 2; }
// A draw that makes the percentage roll r.
double roll(int r) { return (r - 0.5) / 100; }
// The same value as roll(100). It stands first in the draw lists below, where the critical hit is
// decided before any side change is rolled.
constexpr double kNoCrit = 0.995;

// Fixture for moves used on a field with hand-placed towers and enemies. Its helpers read results
// from the lists the level and the creatures keep (effect_List, hit_Me_List, towerList), so a test
// can tell damage, a hit on record and a laid effect apart. The party helpers tie a tower to its
// saved record, which the self-destruction tests need.
class AreaBindSide : public DamagingField {
 protected:
  void SetUp() override {
    DamagingField::SetUp();
    fx::register_status_carriers();
    // Six empty slots must exist before party_Tower writes to one by index. Tests that build the
    // level anew repeat this step.
    profile_->partyList.assign(6, nullptr);
  }

  static int lost(const std::shared_ptr<zorv>& e) { return e->totalLife - e->life; }
  // Counts entries by pointer identity, so a tower that struck twice is counted twice and another
  // tower with the same move is not.
  static int hits_By(const zorv& e, const std::shared_ptr<zorv_Tower>& t) {
    return static_cast<int>(std::count(e.hit_Me_List.begin(), e.hit_Me_List.end(), t));
  }
  static int tints(const zorv& z, uint32_t colour) {
    return static_cast<int>(std::count_if(z.effect_List.begin(), z.effect_List.end(), [&](const auto& e) {
      auto* c = dynamic_cast<effects_color_Change*>(e.get());
      return c && c->whichColor == colour;
    }));
  }
  // The explosions in list order. The shared pointers keep a clip readable after its tower has
  // dropped its effects, which the test of the leaving frame relies on.
  static std::vector<std::shared_ptr<effects_vedomum>> explosions(const zorv& t) {
    std::vector<std::shared_ptr<effects_vedomum>> out;
    for (const auto& e : t.effect_List)
      if (auto v = std::dynamic_pointer_cast<effects_vedomum>(e)) out.push_back(v);
    return out;
  }
  bool listed_Tower(const std::shared_ptr<zorv_Tower>& t) const {
    const auto& l = level_->towerList;
    return std::find(l.begin(), l.end(), t) != l.end();
  }

  // A fixed tower of the player's, in the collection and in a party slot.
  std::shared_ptr<zorv_Tower> party_Tower(int moveId, std::size_t spot, int slot) {
    auto t = fixed_Tower(moveId, spot);
    // The collection and the slot share one record. A test can then see the slot emptied while the
    // collection still holds the creature.
    profile_->zorvList.push_back(t->myProfile);
    profile_->partyList.at(static_cast<std::size_t>(slot)) = t->myProfile;
    return t;
  }

  // Presses and releases go to the level, as the shell hands them on.
  void route_Presses() {
    // The handler captures the fixture and looks level_ up at each press. press_On needs it in
    // place, since it reads what the level's mouse_Down left in currentDrag.
    plat::stage().on_press = [this](const plat::PointerEvent& e) { level_->mouse_Down(e); };
    plat::stage().on_release = [this](const plat::PointerEvent& e) { level_->mouse_Up(e); };
  }
  // A press on the tower and its release; true when that picked the tower up.
  bool press_On(const std::shared_ptr<zorv_Tower>& t) {
    const plat::Point at = t->local_to_stage({0, 0});
    host_.press(at.x, at.y);
    // Read between press and release, before the release has a chance to end the drag.
    const bool picked = level_->currentDrag != nullptr;
    host_.release(at.x, at.y);
    return picked;
  }
};

// --- area moves

TEST_F(AreaBindSide, AreaMovesSkipAProtectedEnemyWhileEarthquakeStrikesItAndTheFarOne) {
  struct area_Case {
    int id;
    const char* name;
    bool wholeField;  // the protected and the far enemy struck too
  };
  const area_Case cases[] = {
      {F::MAGNITUDE, "Magnitude", false}, {F::KLORELK, "Klorelk", false},   {F::MALVIRN, "Malvirn", false},
      {F::BESPARN, "Besparn", false},     {F::VOMPUX, "Vompux", false},     {F::BULLDOZE, "Bulldoze", false},
      {F::VEDOMUM, "Vedomum", false},     {F::EARTHQUAKE, "Earthquake", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    auto first = fixed_Enemy(t);
    auto guarded = fixed_Enemy(t);
    // The protection is laid before the move is used and given 300 frames, so it still stands when
    // the blow comes.
    guarded->add_Effect(make_effect<effects_protect>(guarded, 300));
    auto third = fixed_Enemy(t);
    auto far = fixed_Enemy(t);
    // Moved far along x, beyond the reach of the area moves; a move that strikes the whole field
    // must still hit it.
    far->x = t->x + 5000;
    use(t);
    const struct {
      const std::shared_ptr<zorv>& e;
      bool struck;
      const char* what;
    } expected[] = {{first, true, "first"}, {guarded, c.wholeField, "protected"},
                    {third, true, "third"}, {far, c.wholeField, "out of range"}};
    for (const auto& x : expected) {
      EXPECT_EQ(lost(x.e) > 0, x.struck) << x.what;
      // An exact count, where the damage check only asks for more than zero: a move that struck
      // the same enemy twice in one use would fail here.
      EXPECT_EQ(hits_By(*x.e, t), x.struck ? 1 : 0) << x.what;
    }
    // The tower is handed back so that the next case can place its own on the same default spot.
    level_->return_Zorv(t);
  }
}

// --- binds

TEST_F(AreaBindSide, BindsOfThreeClassesHoldOneTargetAndEachTowerPassesOnlyItsOwnOver) {
  const int moves[] = {F::BROLKASK, F::BEKAMUTH, F::WRAP};
  std::vector<std::shared_ptr<zorv_Tower>> towers;
  for (std::size_t i = 0; i < 3; ++i) towers.push_back(fixed_Tower(moves[i], i));
  auto bound = fixed_Enemy(towers[0]);
  auto next = fixed_Enemy(towers[0]);
  // The counts come in the order of the moves above, so {1, 1, 1} means one bind from each tower's
  // class.
  auto binds = [](const zorv& e) {
    return std::vector<int>{count<effects_hit_brolkask>(e), count<effects_hit_bekamuth>(e), count<effects_hit_wrap>(e)};
  };
  // Each tower in its turn has both enemies in range.
  auto round = [&] {
    for (const auto& t : towers) {
      // Both enemies are put on the tower's own position, since the towers stand on different
      // spots. Being equally near, they differ for the choice of target just by their place in the
      // list and the binds they carry.
      for (const auto& e : {bound, next}) {
        e->x = t->x;
        e->y = t->y;
      }
      use(t);
    }
  };
  // In the first round each tower finds no bind of its own class on the first enemy and takes it,
  // though binds of other classes may be there already. In the second round that enemy is passed
  // over three times and the next one gets the three binds.
  round();
  EXPECT_EQ(binds(*bound), (std::vector<int>{1, 1, 1})) << "a bind of another class is laid beside";
  EXPECT_EQ(binds(*next), (std::vector<int>{0, 0, 0}));
  round();
  EXPECT_EQ(binds(*bound), (std::vector<int>{1, 1, 1})) << "no second bind of a class";
  EXPECT_EQ(binds(*next), (std::vector<int>{1, 1, 1}));
}

TEST_F(AreaBindSide, BeskivunWaitsEveryFrameOnASeedInFlightThenSeedsTheNextUnplantedTarget) {
  auto user = fixed_Tower(F::BESKIVUN, 0);
  auto first = fixed_Enemy(user);
  auto second = fixed_Enemy(user);
  // Another user's seed, sent from 500 px away: 25 frames in flight.
  auto other = fixed_Tower(F::BESKIVUN, 2);
  ASSERT_EQ(other->x - user->x, 500);
  // The attack is called directly, so the seed is on its way before the first tick and does not
  // depend on the other tower's cooldown.
  other->myAttack->do_Attack(first);
  ASSERT_EQ(count<effects_hit_Beskivun>(*first), 1);
  // The user is ready from the first frame, so a cooldown still at 0 later means that it waited
  // and did not spend its turn.
  user->currentCoolDown = 0;
  int waited = 0;
  while (waited < 60 && !first->check_Effects<effects_Sprout_Beskivun>()) {
    host_.tick();
    // Leaves before the count and the checks below, because in the frame of the sprout the seed is
    // no longer expected on the target.
    if (first->check_Effects<effects_Sprout_Beskivun>()) break;
    ++waited;
    EXPECT_EQ(user->currentCoolDown, 0) << "frame " << waited;
    EXPECT_EQ(count<effects_hit_Beskivun>(*first), 1) << "frame " << waited;
    EXPECT_EQ(count<effects_hit_Beskivun>(*second), 0) << "frame " << waited;
  }
  // 500 px in 25 frames is 20 px a frame; the bound of 20 frames leaves some room around the exact
  // landing.
  EXPECT_GE(waited, 20) << "the seed flew for most of a second";
  ASSERT_EQ(count<effects_Sprout_Beskivun>(*first), 1);
  EXPECT_EQ(count<effects_hit_Beskivun>(*second), 0) << "the sprout came up after the user's step";
  host_.tick();
  // The sum accepts either state: the new target may still carry the seed or may have sprouted
  // within the same frame.
  EXPECT_EQ(count<effects_hit_Beskivun>(*second) + count<effects_Sprout_Beskivun>(*second), 1);
  EXPECT_EQ(user->currentCoolDown, 18);
  EXPECT_EQ(count<effects_Sprout_Beskivun>(*first), 1) << "a planted target is passed over";
}

TEST_F(AreaBindSide, BekamuthIsHalvedOnceUnderRainOnTheUserAndTheTargetsBarvond) {
  const struct {
    const char* what;
    bool rain, barvond;
    int tick;
  } cases[] = {
      {"neither", false, false, at_Power(40)},
      {"rain on the user", true, false, at_Power(40) / 2},
      {"barvond on the target", false, true, at_Power(40) / 2},
      {"both", true, true, at_Power(40) / 2},
  };
  // The full tick is at_Power(40) = 19 and the halved one 19 / 2 = 9. With both conditions on, 9
  // is still expected; halving twice would give 4.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_Enemies();
    auto t = fixed_Tower(F::BEKAMUTH);
    auto e = fixed_Enemy(t);
    if (c.rain) t->add_Effect(make_effect<effects_kanvux>(std::static_pointer_cast<zorv>(t), 900));
    if (c.barvond) e->add_Effect(make_effect<effects_barvond>(e, 900));
    use(t);
    auto bind = e->check_Effects<effects_hit_bekamuth>();
    ASSERT_TRUE(bind);
    // Read from the bind itself, as the target has lost no life yet at this point.
    EXPECT_EQ(bind->damageDone, c.tick);
    EXPECT_EQ(lost(e), 0) << "no blow before its first tick";
    level_->return_Zorv(t);
  }
}

// --- side changes of the area moves

TEST_F(AreaBindSide, AreaMovesLayTheirSideChangesByTheirRules) {
  enum setUp { fresh, raised, slowed, frozen };
  const struct {
    const char* what;
    int id;
    setUp on;
    // The order matters: {kNoCrit, roll(10)} is 0.995 and then 0.095. The pair roll(10) and
    // roll(11), 0.095 and 0.105, sits on both sides of a 10 percent chance.
    std::vector<double> draws;  // exactly those the use makes
    // cues: the lower-stat cues heard, a new drop's own or a raise's end
    int raises, drops, tints, freezes, cues, damage, hitClips;
  } cases[] = {
      {"Bulldoze beside a speed raise", F::BULLDOZE, raised, {kNoCrit}, 1, 1, 0, 0, 1, at_Power(30), 1},
      {"Bulldoze on a slowed target", F::BULLDOZE, slowed, {kNoCrit}, 0, 1, 0, 0, 0, at_Power(30), 1},
      {"Malvirn's roll passing", F::MALVIRN, fresh, {kNoCrit, roll(10)}, 0, 1, 1, 0, 1, at_Power(45), 1},
      {"Malvirn's roll failing", F::MALVIRN, fresh, {kNoCrit, roll(11)}, 0, 0, 0, 0, 0, at_Power(45), 1},
      {"Malvirn on a slowed target, its roll passing", F::MALVIRN, slowed, {kNoCrit, roll(1)}, 0, 1, 0, 0, 0,
       at_Power(45), 1},
      {"Malvirn on a speed raise, its roll passing", F::MALVIRN, raised, {kNoCrit, roll(10)}, 0, 0, 0, 0, 1,
       at_Power(45), 1},
      {"Besparn's roll passing", F::BESPARN, fresh, {kNoCrit, roll(10)}, 0, 0, 0, 1, 0, at_Power(40), 0},
      {"Besparn's roll failing", F::BESPARN, fresh, {kNoCrit, roll(11)}, 0, 0, 0, 0, 0, at_Power(40), 0},
      {"Besparn on a frozen target", F::BESPARN, frozen, {kNoCrit, roll(1)}, 0, 0, 0, 1, 0, at_Power(40), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    clear_Enemies();
    auto t = fixed_Tower(c.id);
    auto e = fixed_Enemy(t);
    // Stays null for a fresh target; otherwise it keeps the marker laid beforehand, so that it can
    // be told from one the move adds.
    std::shared_ptr<effects> before;
    if (c.on == raised) before = make_effect<effects_Increase_Speed>(e, 300);
    if (c.on == slowed) before = make_effect<effects_Lower_Speed>(e, 300);
    if (c.on == frozen) before = make_effect<effects_Frozen>(e, 300);
    if (before) e->add_Effect(before);
    no_Crits();
    // The case's draws go in front of those no_Crits prepared, so the move takes them first.
    draws_->insert(draws_->begin(), c.draws.begin(), c.draws.end());
    // What must remain once the case's own draws are used up. A move that rolled once too often or
    // too seldom would leave another number.
    const auto more = draws_left() - c.draws.size();
    // Counted after the marker is laid, so a cue from laying it is not taken for one of the
    // move's.
    const int cues = lower_cues();
    use(t);
    EXPECT_EQ(draws_left(), more) << "the draws of one use";
    EXPECT_EQ(count<effects_Increase_Speed>(*e), c.raises);
    EXPECT_EQ(count<effects_Lower_Speed>(*e), c.drops);
    EXPECT_EQ(tints(*e, 0x0099FF), c.tints);
    EXPECT_EQ(count<effects_Frozen>(*e), c.freezes);
    // Skipped where no marker was laid, and where the case expects none to remain: Malvirn's
    // passing roll on a speed raise takes the raise away and lays no drop, so the sum is 0.
    if (c.on != fresh && c.raises + c.drops + c.freezes > 0) {
      EXPECT_TRUE(std::find(e->effect_List.begin(), e->effect_List.end(), before) != e->effect_List.end())
          << "the marker it found stays";
    }
    EXPECT_EQ(lower_cues(), cues + c.cues);
    EXPECT_EQ(lost(e), c.damage);
    EXPECT_EQ(clips_named(*e, "gfx_hit"), c.hitClips);
    level_->return_Zorv(t);
  }
}

// --- self-destruction on a running field

TEST_F(AreaBindSide, VedomumWithNoEnemyInRangeDoesNothingAndTheTowerStays) {
  route_Presses();
  auto t = party_Tower(F::VEDOMUM, 0, 0);
  auto far = fixed_Enemy(t);
  far->x = t->x + 5000;
  // Long enough for a ready tower to have acted; the self-destruction tests below see the
  // explosion within 40 frames.
  host_.ticks(60);
  EXPECT_EQ(lost(far), 0);
  EXPECT_TRUE(explosions(*t).empty());
  EXPECT_FALSE(t->myProfile->exploded);
  EXPECT_TRUE(listed_Tower(t));
  EXPECT_EQ(profile_->partyList[0], t->myProfile);
  EXPECT_EQ(t->currentCoolDown, 0) << "ready, with nothing to strike";
  // Comes last because it picks the tower up, which could disturb the checks before it. The same
  // press must fail once the explosion plays.
  EXPECT_TRUE(press_On(t)) << "a plain tower: a press picks it up";
}

TEST_F(AreaBindSide, VedomumStrikesAllInRangeAndItsUserLeavesWhenTheFirstClipEnds) {
  const struct {
    const char* what;
    // With 200 the clip runs out first and each enemy loses 90; with the move's own cooldown a
    // second strike fits in and the loss is 180.
    int coolDown;  // 0: the move's own, shorter than the clip
    int strikes;
  } cases[] = {{"the clip ends before the cooldown", 200, 1}, {"it acts again while the clip plays", 0, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build_Level();
    profile_->partyList.assign(6, nullptr);
    route_Presses();
    // A creature in another slot, to show that the leaving tower empties its own slot and no
    // other.
    auto keeper = record(12);
    profile_->partyList[0] = keeper;
    auto t = party_Tower(F::VEDOMUM, 0, 1);
    auto rec = t->myProfile;
    // Changed before the tower acts, so that the wait after its first strike is already the longer
    // one.
    if (c.coolDown) t->coolDown = c.coolDown;
    std::vector<std::shared_ptr<zorv>> enemies = {fixed_Enemy(t), fixed_Enemy(t), fixed_Enemy(t)};
    auto far = fixed_Enemy(t);
    far->x = t->x + 5000;
    ASSERT_TRUE(host_.run_until(40, [&] { return !explosions(*t).empty(); }));
    // Held from here on, because the tower's departure follows this first clip even when a second
    // one has started.
    auto first = explosions(*t).front();
    for (const auto& e : enemies) EXPECT_EQ(lost(e), at_Power(200));
    EXPECT_TRUE(rec->exploded);
    EXPECT_FALSE(press_On(t)) << "no pick-up from the map while the clip plays";
    EXPECT_TRUE(listed_Tower(t));
    // It stays until its first clip shows "end", and leaves in that frame.
    int played = 0;
    while (listed_Tower(t) && played < 200) {
      host_.tick();
      ++played;
      // Compared after every tick, so the test fails if the tower leaves early as well as if it
      // lingers past the label.
      EXPECT_EQ(listed_Tower(t), first->gfx->current_label() != "end") << "frame " << played;
    }
    ASSERT_FALSE(listed_Tower(t));
    for (const auto& e : enemies) EXPECT_EQ(lost(e), c.strikes * at_Power(200));
    EXPECT_EQ(lost(far), 0);
    EXPECT_EQ(t->parent(), nullptr);
    EXPECT_FALSE(level_->get_Spot(1)->full);
    EXPECT_EQ(profile_->partyList[1], nullptr);
    EXPECT_EQ(profile_->partyList[0], keeper);
    // The mark set by the explosion is cleared from the record, which stays in the collection;
    // just the party slot is given up.
    EXPECT_FALSE(rec->exploded);
    EXPECT_TRUE(t->effect_List.empty()) << "a second clip ends with the tower's other effects";
    EXPECT_NE(std::find(profile_->zorvList.begin(), profile_->zorvList.end(), rec), profile_->zorvList.end());
    host_.ticks(60);
    for (const auto& e : enemies) EXPECT_EQ(lost(e), c.strikes * at_Power(200)) << "it acts no more";
  }
}

TEST_F(AreaBindSide, VedomumTowersLeavingInOneFrameWhileTheLevelWalksItsTowers) {
  // Both self-destruct in the same frame; a tower that slides into the place of one that has
  // left misses that frame's step, as on every list the level walks by position.
  const struct {
    const char* what;
    bool between;  // a plain tower stands between them
    // With two towers listed, the second slides to position 0 as the first leaves, the walk goes
    // on to position 1 and finds the list at its end, so the second leaves one frame late. With a
    // plain tower between them, that one slides to 0 and is missed, while the last is now at 1 and
    // leaves in the same frame.
    int secondLate;
  } cases[] = {{"side by side", false, 1}, {"a tower between them", true, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    build_Level();
    profile_->partyList.assign(6, nullptr);
    auto a = party_Tower(F::VEDOMUM, 0, 0);
    std::shared_ptr<zorv_Tower> plain;
    if (c.between) plain = party_Tower(F::TACKLE, 1, 1);
    auto b = party_Tower(F::VEDOMUM, 3, 2);
    // The long cooldown keeps the plain tower from acting, and its count shows in which frames it
    // was stepped.
    if (plain) plain->currentCoolDown = 500;
    auto ea = fixed_Enemy(a);
    auto eb = fixed_Enemy(b);
    ASSERT_TRUE(host_.run_until(40, [&] { return !explosions(*a).empty(); }));
    // The case rests on this: had the two started in different frames, their clips would not end
    // together.
    ASSERT_EQ(explosions(*b).size(), 1u) << "they acted in the same frame";
    int cool = 0;
    for (int f = 0; f < 60 && listed_Tower(a); ++f) {
      // Taken before each tick, so after the loop it holds the value from just before the frame in
      // which the first tower left.
      cool = plain ? plain->currentCoolDown : 0;
      host_.tick();
    }
    ASSERT_FALSE(listed_Tower(a));
    EXPECT_EQ(listed_Tower(b), c.secondLate == 1);
    if (plain) {
      EXPECT_EQ(plain->currentCoolDown, cool) << "it missed the frame in which the one before it left";
    }
    if (c.secondLate) host_.tick();
    EXPECT_FALSE(listed_Tower(b));
    for (const auto& t : {a, b}) {
      EXPECT_FALSE(t->myProfile->exploded);
      EXPECT_TRUE(t->effect_List.empty());
    }
    EXPECT_EQ(profile_->partyList[0], nullptr);
    EXPECT_EQ(profile_->partyList[2], nullptr);
    if (plain) {
      EXPECT_EQ(level_->towerList, std::vector<std::shared_ptr<zorv_Tower>>{plain});
      EXPECT_EQ(profile_->partyList[1], plain->myProfile);
      host_.tick();
      // One lower than before the missed frame, though two frames have passed since: the step is
      // lost and not made up later.
      EXPECT_EQ(plain->currentCoolDown, cool - 1) << "stepped again from the next frame";
    } else {
      EXPECT_TRUE(level_->towerList.empty());
    }
    host_.ticks(40);
    // Each acted twice, its cooldown being shorter than its clip.
    EXPECT_EQ(lost(ea), 2 * at_Power(200));
    // Two strikes of 90 make 180. The exact sum also shows that neither tower's blast reached the
    // other's enemy.
    EXPECT_EQ(lost(eb), 2 * at_Power(200));
  }
}

}  // namespace
}  // namespace moves_test
