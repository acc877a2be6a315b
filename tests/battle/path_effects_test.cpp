// The four path effects on the field: how long they stay, where they are shown, whom they
// touch and what they do to them.
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/path_effects.h"
#include "field_fixture.h"

namespace field_test {
namespace {

using T = finder_Name_Cost;

class PathEffects : public FieldTest {
 protected:
  // An enemy that stands still where it is put, with life to spare.
  std::shared_ptr<zorv> enemy(std::string name, double x = 300, double y = 300, std::vector<int> types = {T::GRASS}) {
    // Each enemy gets a record of its own, so types set for one do not reach another.
    auto rec = record();
    rec->types = std::move(types);
    auto z = stand(rec);
    z->name = std::move(name);
    z->x = x;
    z->y = y;
    // Enough that no hit in these tests brings it down; a test that wants a faint lowers the life
    // itself.
    z->life = z->totalLife = 10000;
    return z;
  }
  // A tower of the level itself: its record has the id -1.
  std::shared_ptr<zorv_Tower> computer_Tower(int spotNumber) {
    auto rec = record(10);
    // The id has to be set before the tower is built from the record and put on its spot.
    rec->id = -1;
    auto t = make_obj<zorv_Tower>(level_, rec);
    level_->add_Tower_At_Spot(t, spotNumber);
    return t;
  }
  // Fits the rock and spike patches, which take level, damage, factor and user in this order. The
  // sandstorm takes its user second and is built by hand. The patch is not yet on the level when
  // it is returned.
  template <class P>
  std::shared_ptr<P> patch_At(const zorv& where, int damage, std::shared_ptr<zorv> user) {
    auto p = std::make_shared<P>(level_, damage, 1.0, std::move(user));
    // Lies exactly where the given creature stands, so the two overlap from the first frame.
    p->x = where.x;
    p->y = where.y;
    return p;
  }
};

TEST_F(PathEffects, EachKindLastsItsFramesWhereItIsShownAndThenLeaves) {
  struct Case {
    const char* what;
    std::function<std::shared_ptr<path_effect>(const std::shared_ptr<screen_Level>&)> make;
    const char* clip;
    int frames;
    bool above, affectTower;
  } cases[] = {
      {"rain", [](auto& l) { return std::make_shared<path_effect_kanvux>(l, nullptr); }, "do_kanvux", 1800, true,
       true},
      {"sandstorm", [](auto& l) { return std::make_shared<path_effect_sandstorm>(l, nullptr, 5, 1.0); },
       "do_sandstorm", 270, true, false},
      {"rock patch", [](auto& l) { return std::make_shared<path_effect_vornonik>(l, 5, 1.0, nullptr); },
       "do_vornonik_path", 180, false, false},
      {"spike patch", [](auto& l) { return std::make_shared<path_effect_wonvelk>(l, 5, 1.0, nullptr); },
       "do_wonvelk_path", 180, false, false},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    // A new level for each row, so an effect or enemy of the row before cannot upset the order of
    // the children or the list size.
    build_Level();
    auto walker = enemy("walker");
    auto effect = k.make(level_);
    ASSERT_TRUE(effect->gfx);
    EXPECT_EQ(effect->gfx->asset_name(), k.clip);
    // The clip hangs on the effect, so taking the effect off the display takes the picture with
    // it.
    EXPECT_EQ(effect->gfx->parent(), effect.get());
    EXPECT_EQ(effect->duration, k.frames);
    EXPECT_EQ(effect->affectTower, k.affectTower);
    level_->add_path_effect(effect, k.above);
    if (k.above) {
      // An effect shown above is a child of the level, right after the map, and so covers
      // everything on the map.
      EXPECT_EQ(level_->index_of(effect.get()), level_->index_of(level_->gfx_BG.get()) + 1);
    } else {
      // A patch goes into the map itself, directly beneath the enemy, so that enemies walk over
      // it.
      EXPECT_EQ(level_->gfx_BG->index_of(effect.get()) + 1, level_->gfx_BG->index_of(walker.get()));
    }

    level_->remove_Enemy(walker);  // a spike patch would poison it to its end
    host_.ticks(k.frames);
    // One step per frame: after 180 frames a patch stands at step 180 and is still listed, and the
    // 181st frame removes it.
    EXPECT_EQ(effect->step, k.frames);
    EXPECT_EQ(level_->pathEffectList.size(), 1u) << "still on through the frame that reaches its duration";
    host_.tick();
    EXPECT_TRUE(level_->pathEffectList.empty());
    EXPECT_EQ(effect->parent(), nullptr);
  }
}

// With no enemy to slip the patch under, its place depends on the towers. Each round builds a
// level without towers, with one of its own, or with that one and two placed by the player.
TEST_F(PathEffects, APatchWithNobodyOnTheFieldLiesUnderTheTowersOrOnTopOfTheMap) {
  enum Towers { NONE, COMPUTER, BOTH };
  for (Towers towers : {NONE, COMPUTER, BOTH}) {
    SCOPED_TRACE(towers);
    build_Level();
    std::shared_ptr<zorv_Tower> npc, mine;
    if (towers != NONE) npc = computer_Tower(2);
    if (towers == BOTH) {
      mine = place(1);
      place(level_->spotList[3]);
    }
    auto gone = enemy("gone");
    // Taken off before it sends the message, so the field is empty when the patch arrives. The
    // message must still reach the level.
    level_->remove_Enemy(gone);
    auto patch = patch_At<path_effect_vornonik>(*gone, 5, nullptr);
    EXPECT_TRUE(gone->send_Msg(Msg("add_path_effect", msg_Value(patch))).is_true());
    EXPECT_EQ(level_->check_Path_Effects<path_effect_vornonik>(), patch) << "listed all the same";
    const auto& map = level_->gfx_BG;
    int at = map->index_of(patch.get());
    if (towers == NONE) {
      // The last child, and so on top of the map.
      EXPECT_EQ(at + 1, static_cast<int>(map->num_children()));
    } else {
      // With both sorts present the patch lies right beneath the first tower the player placed,
      // not beneath the level's own.
      EXPECT_EQ(at + 1, map->index_of((towers == BOTH ? mine : npc).get()));
    }
  }
}

TEST_F(PathEffects, RainMarksEveryCreatureOnceForItsFullLengthTowersToo) {
  auto tower = place(1);
  auto walker = enemy("walker");
  auto rain = std::make_shared<path_effect_kanvux>(level_, tower);
  level_->add_path_effect(rain, true);
  // Two frames, so that a second marker laid by the second frame would show in the count.
  host_.ticks(2);
  for (const std::shared_ptr<zorv>& z : {std::static_pointer_cast<zorv>(tower), walker}) {
    int marks = 0;
    for (const auto& e : z->effect_List) marks += kind_of<effects_kanvux>().is(*e);
    EXPECT_EQ(marks, 1) << z->name;
  }
  // The rain only marks; it takes no life.
  EXPECT_EQ(walker->life, walker->totalLife);

  // One that comes in the rain's last frame still carries the marker for 1800 frames.
  rain->step = rain->duration;
  // Arrives after the rain's step was moved to its end, so there is a single frame left in which
  // it can be marked.
  auto late = enemy("late");
  host_.tick();
  EXPECT_TRUE(level_->pathEffectList.empty());
  ASSERT_TRUE(late->check_Effects<effects_kanvux>());
  // The rain is gone by now, so the marker runs on its own count: on through 1800 frames, off in
  // the next.
  host_.ticks(1800);
  EXPECT_TRUE(late->check_Effects<effects_kanvux>());
  host_.tick();
  EXPECT_FALSE(late->check_Effects<effects_kanvux>());
}

// The pulses fall on step 1 and then on every 54th, 270 / 5 = 54. An enemy entering at step 60 has
// missed 54 and is first hit at 108; one entering at 217 has just missed the last at 216.
TEST_F(PathEffects, TheSandstormStrikesAtItsFivePulsesAndSparesRockGroundAndSteel) {
  auto user = place(1);
  struct Who {
    const char* name;
    std::vector<int> types;
    int entersAtStep;
    std::vector<int> hitAtSteps;
  } cases[] = {
      {"grass", {T::GRASS}, 0, {1, 54, 108, 162, 216}},
      {"rock", {T::ROCK}, 0, {}},
      {"ground", {T::GROUND}, 0, {}},
      {"fire and steel", {T::FIRE, T::STEEL}, 0, {}},
      {"between pulses", {T::WATER}, 60, {108, 162, 216}},
      {"after the last pulse", {T::WATER}, 217, {}},
  };
  auto storm = std::make_shared<path_effect_sandstorm>(level_, user, 7, 2.0);
  level_->add_path_effect(storm, true);
  std::map<std::string, std::shared_ptr<zorv>> on;
  std::map<std::string, std::vector<int>> hits;
  while (!level_->pathEffectList.empty()) {
    // Read before the tick, because the tick moves it on. Hits are filed under the step at which
    // the pulse acted.
    int step = storm->step;
    for (const auto& k : cases)
      if (k.entersAtStep == step) on[k.name] = enemy(k.name, 300 + 20.0 * on.size(), 300, k.types);
    std::map<std::string, int> before;
    for (auto& [n, z] : on) before[n] = z->life;
    host_.tick();
    for (auto& [n, z] : on) {
      if (z->life == before[n]) continue;
      // Exactly the damage given: the 2.0 handed to the storm does not double it, and a second hit
      // in the same frame would show as 14.
      EXPECT_EQ(before[n] - z->life, 7) << n;
      hits[n].push_back(step);
    }
    if (step == 1) {
      EXPECT_EQ(storm->gfx->current_label(), "storm") << "the first pulse starts the clip";
    }
  }
  for (const auto& k : cases) {
    EXPECT_EQ(hits[k.name], k.hitAtSteps) << k.name;
    // Five hits by the same user leave one entry, and the spared types get none.
    EXPECT_EQ(on[k.name]->hit_Me_List.size(), k.hitAtSteps.empty() ? 0u : 1u) << k.name;
  }
  EXPECT_TRUE(sounds().empty()) << "the storm's hits are silent";
}

TEST_F(PathEffects, APulseOverAnEmptyFieldLeavesTheStormClipIdle) {
  auto storm = std::make_shared<path_effect_sandstorm>(level_, nullptr, 7, 1.0);
  level_->add_path_effect(storm, true);
  // Three frames take in step 1, where the first pulse falls. With nobody to strike, the clip must
  // stay on its first frame.
  host_.ticks(3);
  EXPECT_EQ(storm->gfx->current_frame(), 1);
}

// The stamp laid by a hit shields its bearer from further rock hits until it runs out, here 19
// frames from one hit to the next: 1, 20, 39, 58.
TEST_F(PathEffects, ARockPatchHitsWhoStandsOnItOncePerStampWhateverTheNumberOfPatches) {
  // A damage number ending ahead of the stamp in the list would make it miss a frame.
  audio_control::DAMAGE_TEXT = 0;
  auto user = place(1);
  auto on = enemy("on");
  auto off = enemy("off", 700, 60);
  for (int i = 0; i < 2; ++i) level_->add_path_effect(patch_At<path_effect_vornonik>(*on, 9, user));
  std::vector<int> hitFrames;
  for (int frame = 1; frame <= 60; ++frame) {
    int before = on->life;
    host_.tick();
    if (on->life != before) {
      // Two patches lie on the same spot, yet the loss is 9 and not 18: the stamp from the first
      // also holds off the second.
      EXPECT_EQ(before - on->life, 9);
      hitFrames.push_back(frame);
    }
  }
  EXPECT_EQ(hitFrames, (std::vector<int>{1, 20, 39, 58})) << "again in the frame its stamp runs out";
  EXPECT_EQ(off->life, off->totalLife);
  // The user is entered once, not once per hit.
  EXPECT_EQ(on->hit_Me_List, (std::vector<std::shared_ptr<zorv>>{user}));
  EXPECT_TRUE(sounds().empty());

  // Towers are never tested against a patch.
  auto tower = place(2);
  level_->add_path_effect(patch_At<path_effect_vornonik>(*tower, 9, user));
  // Makes sure the shapes do overlap, so that the missing stamp below cannot come from a patch
  // that lies beside the tower.
  ASSERT_TRUE(level_->pathEffectList.back()->isCollision(*tower->gfx));
  host_.tick();
  EXPECT_FALSE(tower->check_Effects<effects_vornonik_stamp>());
}

TEST_F(PathEffects, ASpikePatchPoisonsTheUnpoisonedAndLeavesAnOldPoisonAlone) {
  auto user = place(1);
  auto fresh = enemy("fresh");
  auto poisoned = enemy("poisoned", 310, 300);
  auto old = make_effect<effects_Poison>(poisoned, 2);
  poisoned->add_Effect(old);
  auto spikes = patch_At<path_effect_wonvelk>(*fresh, 11, user);
  // Changed on the patch after it was built; the poison it gives must carry this value on.
  spikes->attackType = 0.5;
  level_->add_path_effect(spikes);
  host_.tick();

  auto poison = fresh->check_Effects<effects_Poison>();
  ASSERT_TRUE(poison);
  EXPECT_EQ(poison->damageDone, 11);
  EXPECT_EQ(poison->attackType, 0.5);
  EXPECT_EQ(fresh->hit_Me_List, (std::vector<std::shared_ptr<zorv>>{user}));
  // The same object as before, still with its damage of 2, so the patch neither replaces nor
  // strengthens it. Its user gets no entry for this enemy either.
  EXPECT_EQ(poisoned->check_Effects<effects_Poison>(), old);
  EXPECT_EQ(old->damageDone, 2);
  EXPECT_TRUE(poisoned->hit_Me_List.empty());

  // It stays: the next one to walk over it unpoisoned is poisoned too.
  auto next = enemy("next");
  host_.tick();
  EXPECT_TRUE(next->check_Effects<effects_Poison>());
  EXPECT_EQ(level_->pathEffectList.size(), 1u);
}

TEST_F(PathEffects, ALevelOwnedTowersEffectsStrikeButNeverCreditIt) {
  auto npc = computer_Tower(2);
  // The tower stands on the map like a placed one, so the missing entry below cannot come from its
  // being off the field.
  ASSERT_EQ(npc->parent(), level_->gfx_BG.get());
  auto a = enemy("a");
  level_->add_path_effect(patch_At<path_effect_vornonik>(*a, 9, npc));
  level_->add_path_effect(patch_At<path_effect_wonvelk>(*a, 9, npc));
  host_.tick();
  // The hit and the poison both arrive; only the entry in the list of attackers is left out.
  EXPECT_LT(a->life, a->totalLife);
  EXPECT_TRUE(a->check_Effects<effects_Poison>());
  EXPECT_TRUE(a->hit_Me_List.empty());
}

TEST_F(PathEffects, OneThatFaintsOnAPatchIsTouchedByNoLaterEffectOfTheFrame) {
  auto a = enemy("a");
  a->life = 5;
  level_->add_path_effect(patch_At<path_effect_vornonik>(*a, 9, nullptr));
  // Added after the patch, so the rain's turn comes when the enemy, with 5 life against 9 damage,
  // has already fainted.
  level_->add_path_effect(std::make_shared<path_effect_kanvux>(level_, nullptr), true);
  host_.tick();
  EXPECT_FALSE(a->alive);
  // Neither the patch's stamp nor the rain's marker may remain on one that has fainted.
  EXPECT_TRUE(a->effect_List.empty());
}

}  // namespace
}  // namespace field_test
