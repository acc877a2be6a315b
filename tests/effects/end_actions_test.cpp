// What volleys, streams and trails lay on their target at their end: markers, tints, cues,
// statuses carrying the move's effectiveness and patches on the map, with fed rolls.
#include <cstring>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/path_effects.h"
#include "shots_fixture.h"

namespace shots_test {
namespace {

using Names = std::vector<std::string>;

// Every effect on the creature by its class, in list order, the passing clips left out.
Names carried(const zorv& z) {
  Names out;
  for (const auto& e : z.effect_List) {
    // Drops a plain effects_simple_ani but keeps the timed kind, which the lookup by the plain
    // class would otherwise take out as well.
    if (kind_of<effects_simple_ani>().is(*e) && !kind_of<effects_simple_ani_wTimer>().is(*e)) continue;
    // typeid applied to a reference to a polymorphic object gives the class of the object, not the
    // declared type effects.
    const effects& ref = *e;
    // The name depends on the compiler, so only its end is compared: "19effects_Lower_Speed" ends
    // with "effects_Lower_Speed" and is replaced by it. The length is tested first because the
    // subtraction for a shorter name would wrap around.
    std::string n = typeid(ref).name();
    // The mangled name ends with the class name.
    for (const char* k : {"effects_Lower_Speed", "effects_Increase_Speed", "effects_Lower_Attack",
                          "effects_Increase_Attack", "effects_Lower_Sp_Defense", "effects_Increase_Sp_Defense",
                          "effects_color_Change", "effects_Confusion", "effects_Burn"})
      if (n.size() >= std::strlen(k) && n.compare(n.size() - std::strlen(k), std::string::npos, k) == 0) {
        n = k;
        break;
      }
    // A class missing from the list above keeps its mangled name, so an unexpected effect shows up
    // as a mismatch instead of vanishing.
    out.push_back(n);
  }
  return out;
}

class EndActions : public ShotField {
 protected:
  // Where a move takes both numbers, 10 is the damage of its hit and 7 the damage handed to the
  // status it lays. The table expects a loss of 10 or 0, and the status check below looks for 7.
  std::shared_ptr<effects> launch(const std::string& member, const std::shared_ptr<zorv>& t) {
    if (member == "Bubble") return fire<effects_do_Bubble>(t, 10);
    if (member == "wembegiv") return fire<effects_do_wembegiv>(t, 10);
    if (member == "acid") return fire<effects_do_acid>(t, 10);
    if (member == "viskex") return fire<effects_do_viskex>(t, 10);
    if (member == "nerzavon") return fire<effects_do_nerzavon>(t);
    if (member == "reltak") return fire<effects_do_reltak>(t, 10, 7);
    if (member == "delkox") return fire<effects_do_delkox>(t, 7);
    if (member == "trigulus") return fire<effects_do_trigulus>(t, 0);
    if (member == "Ember") return fire<effects_hit_Ember>(t, 10, 7);
    if (member == "skermo") return fire<effects_hit_skermo>(t, 7);
    // ADD_FAILURE is used because the fatal GoogleTest macros need a function that returns void.
    ADD_FAILURE() << "no member " << member;
    return nullptr;
  }
  // Trails are recognised by a checked cast; whatever else arrives is taken as effects_shots
  // without a check, so a member added to launch must be one of the two.
  ending finish_Any(const std::shared_ptr<effects>& e, double roll) {
    if (auto trail = std::dynamic_pointer_cast<effects_trail>(e)) return finish_Trail(*trail, roll);
    return finish_Shots(static_cast<effects_shots&>(*e), roll);
  }
  template <class M>
  void lay(const std::shared_ptr<zorv>& t) {
    t->add_Effect(make_effect<M>(t, 500));
  }
};

// Each row uses a fresh target: lay the earlier marker, fire the move, run it to its end with the
// given roll, then compare what the target carries, the draws, the cues and the damage.
TEST_F(EndActions, WhatEachMemberLays) {
  struct Case {
    const char* member;
    const char* before;  // the marker or status the target carries first, or ""
    double roll;         // the random value of the end's frame
    Names after;         // the target's effects afterwards, passing clips left out
    // Zero shows that the end decided without a roll, either because the change is certain or
    // because the target already carries it.
    int draws;           // draws in the end's frame
    int cues;            // stat-lowered cues
    int damage;
    // Zero skips the look at the tint's fields; `after` still shows whether a tint was laid.
    uint32_t tint = 0;
  };
  // 0.0 passes each chance rolled here and 0.99 fails each. Rows that still lay their change at
  // 0.99 therefore show that it does not depend on the roll.
  const double pass = 0.0, fail = 0.99;
  // Paired rows pin the chances as strict limits: reltak confuses at 0.19 but not at 0.2, Ember
  // burns at 0.09 but not at 0.1. They also pin repeats: Bubble over a speed raise leaves neither
  // marker, delkox and trigulus stack a second effect, and skermo adds no second burn.
  const Case cases[] = {
      {"Bubble", "", pass, {"effects_Lower_Speed", "effects_color_Change"}, 1, 1, 10, 0x0099FF},
      {"Bubble", "", fail, {}, 1, 0, 10},
      {"Bubble", "effects_Increase_Speed", pass, {}, 1, 1, 10},
      {"Bubble", "effects_Lower_Speed", pass, {"effects_Lower_Speed"}, 0, 0, 10},
      {"wembegiv", "", pass, {"effects_Lower_Attack"}, 1, 0, 10},
      {"wembegiv", "", 0.3, {}, 1, 0, 10},
      {"acid", "", pass, {"effects_Lower_Sp_Defense", "effects_color_Change"}, 1, 1, 10, 0x669900},
      {"viskex", "", fail, {"effects_Lower_Sp_Defense", "effects_color_Change"}, 0, 1, 10, 0x669900},
      {"viskex", "effects_Lower_Sp_Defense", fail, {"effects_Lower_Sp_Defense"}, 0, 0, 10},
      {"nerzavon", "", pass, {}, 0, 0, 0},
      {"reltak", "", 0.19, {"effects_Confusion"}, 1, 0, 10},
      {"reltak", "", 0.2, {}, 1, 0, 10},
      {"reltak", "effects_Confusion", pass, {"effects_Confusion"}, 0, 0, 10},
      {"delkox", "", fail, {"effects_Confusion"}, 0, 0, 0},
      {"delkox", "effects_Confusion", fail, {"effects_Confusion", "effects_Confusion"}, 0, 0, 0},
      {"trigulus", "", pass, {"effects_Lower_Attack"}, 0, 0, 0},
      {"trigulus", "effects_Lower_Attack", fail, {"effects_Lower_Attack", "effects_Lower_Attack"}, 0, 0, 0},
      {"trigulus", "effects_Increase_Attack", fail, {"effects_Increase_Attack", "effects_Lower_Attack"}, 0, 0, 0},
      {"Ember", "", 0.09, {"effects_Burn"}, 1, 0, 10},
      {"Ember", "", 0.1, {}, 1, 0, 10},
      {"Ember", "effects_Burn", pass, {"effects_Burn"}, 0, 0, 10},
      {"skermo", "", fail, {"effects_Burn"}, 0, 0, 0},
      {"skermo", "effects_Burn", pass, {"effects_Burn"}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.member) + " over '" + c.before + "' at " + std::to_string(c.roll));
    auto target = enemy(30, 30);
    // A std::string makes the comparisons below compare text and not pointers.
    std::string before = c.before;
    if (before == "effects_Increase_Speed") lay<effects_Increase_Speed>(target);
    if (before == "effects_Lower_Speed") lay<effects_Lower_Speed>(target);
    if (before == "effects_Lower_Sp_Defense") lay<effects_Lower_Sp_Defense>(target);
    if (before == "effects_Lower_Attack") lay<effects_Lower_Attack>(target);
    if (before == "effects_Increase_Attack") lay<effects_Increase_Attack>(target);
    if (before == "effects_Confusion") target->add_Effect(make_effect<effects_Confusion>(target, 1));
    if (before == "effects_Burn") target->add_Effect(make_effect<effects_Burn>(target, 1));
    // Value for draws made before the end's frame; the row's own roll is passed to finish_Any.
    u_ = 0.5;
    // Set before the launch, so that a status carrying the move's effectiveness can be told by
    // this 2.
    move_->attackType = 2;
    // Done after the earlier marker is laid, so that only cues from the move itself are counted.
    sound_->clear_calls();
    auto e = launch(c.member, target);
    ending end = finish_Any(e, c.roll);
    EXPECT_FALSE(on_Tower(e.get()));
    EXPECT_EQ(carried(*target), c.after);
    EXPECT_EQ(end.draws, c.draws);
    EXPECT_EQ(count_Sound("lower_Stat_Sound"), c.cues);
    EXPECT_EQ(1000 - target->life, c.damage);
    // Fatal if the tint is absent, since its fields are read next. Bubble and the two
    // acid-coloured streams differ in colour but share strength and length.
    if (c.tint) {
      auto tint = target->check_Effects<effects_color_Change>();
      ASSERT_TRUE(tint);
      EXPECT_EQ(tint->whichColor, c.tint);
      EXPECT_EQ(tint->alphaValue, 0.5);
      EXPECT_EQ(tint->endStepTime, 180);
    }
    // A status laid by the end deals damage with the move's effectiveness.
    if (before.empty()) {
      // Only for rows that start bare: a status laid beforehand was built with 1 and never
      // received the move's values.
      for (const auto& s : target->effect_List) {
        if (auto conf = std::dynamic_pointer_cast<effects_Confusion>(s)) {
          EXPECT_EQ(conf->attackType, 2);
          EXPECT_EQ(conf->damageDone, 7);
        }
        if (auto burn = std::dynamic_pointer_cast<effects_Burn>(s)) {
          EXPECT_EQ(burn->attackType, 2);
          EXPECT_EQ(burn->damageDone, 7);
        }
      }
    }
    // Takes this row's target off the field so that the next row starts without it.
    level_->remove_Enemy(target);
  }
}

TEST_F(EndActions, TheLoweringMarkersLastTheirStreamsFrames) {
  auto target = enemy(10, 10);
  auto w = fire<effects_do_wembegiv>(target, 1);
  // A roll of 0.0 makes the attack drop certain; the table above shows that 0.3 already fails.
  finish_Shots(*w, 0.0);
  auto low = target->check_Effects<effects_Lower_Attack>();
  ASSERT_TRUE(low);
  EXPECT_EQ(low->stepEndTime, effects_do_wembegiv::ATTACK_DURATION);
  // The constant is pinned by itself as well, because the line before would still hold if marker
  // and constant changed together.
  EXPECT_EQ(effects_do_wembegiv::ATTACK_DURATION, 36);
}

TEST_F(EndActions, NerzavonEndsOnlyTheFirstRaiseInItsOrderAndDealsNothing) {
  auto target = enemy(30, 30);
  // The attack raise is laid first, yet the speed raise is the one that ends. The choice follows
  // nerzavon's own order, not the order of the target's list.
  lay<effects_Increase_Attack>(target);
  lay<effects_Increase_Speed>(target);
  // Read with both raises active. Ending the speed raise must halve its multiplier, for example
  // from 2 back to 1, while the attack multiplier stays as it was.
  double attack = target->myProfile->mod_Attack, speed = target->myProfile->mod_Speed;
  auto n = fire<effects_do_nerzavon>(target);
  sound_->clear_calls();
  trace t = run_Out(n.get(), target);
  EXPECT_TRUE(target->check_Effects<effects_Increase_Attack>());
  EXPECT_FALSE(target->check_Effects<effects_Increase_Speed>());
  EXPECT_EQ(target->myProfile->mod_Attack, attack);
  EXPECT_EQ(target->myProfile->mod_Speed, speed / 2);
  EXPECT_EQ(count_Sound("lower_Stat_Sound"), 1);
  EXPECT_TRUE(t.hits.empty());
  EXPECT_EQ(t.damage, 0);
}

TEST_F(EndActions, TrigulusStillLaysItsDropOnAFaintedTarget) {
  // A life of 3 lets the single blow of 3 below fell the target while the volley is still under
  // way.
  auto target = enemy(60, 60, "target", 3);
  auto v = fire<effects_do_trigulus>(target, 0);
  host_.tick();
  target->take_Damage(3, nullptr, 1);
  ASSERT_FALSE(target->alive);
  host_.tick();
  EXPECT_FALSE(on_Tower(v.get())) << "a fainted target ends the volley in its next frame";
  EXPECT_TRUE(target->check_Effects<effects_Lower_Attack>());
}

TEST_F(EndActions, ThePatchesAreLaidWhereTheTargetStands) {
  auto target = enemy(30, 30);
  move_->attackType = 0.5;
  auto rock = fire<effects_do_vornonik>(target, 12);
  auto spike = fire<effects_do_wonvelk>(target, 4);
  host_.ticks(4);
  EXPECT_FALSE(on_Tower(rock.get()));
  EXPECT_FALSE(on_Tower(spike.get()));
  // Fatal, because the patches are then read by index. The rock was fired first and is expected at
  // index 0, the spike at index 1.
  ASSERT_EQ(level_->pathEffectList.size(), 2u);
  auto r = std::dynamic_pointer_cast<path_effect_vornonik>(level_->pathEffectList[0]);
  auto s = std::dynamic_pointer_cast<path_effect_wonvelk>(level_->pathEffectList[1]);
  ASSERT_TRUE(r && s);
  EXPECT_EQ(r->totalDamage, 12);
  EXPECT_EQ(s->poisonDamage, 4);
  EXPECT_EQ(r->attackType, 0.5);
  EXPECT_EQ(r->moveUser, tower_);
  EXPECT_EQ(r->x, target->x);
  EXPECT_EQ(r->y, target->y);
  // The patch hangs on the level's background layer, not on the target or the tower.
  EXPECT_EQ(r->parent(), level_->gfx_BG.get());
  EXPECT_EQ(count_Sound("regularHitSound"), 0) << "a patch volley makes no hit of its own";
  // 1000 less the rock's 12 is 988; the spike's 4 has not been taken from the target at this
  // point.
  EXPECT_EQ(target->life, 988) << "the rock patch under the target strikes it silently";
}

TEST_F(EndActions, APatchSentAfterTheLevelHasGoneIsDropped) {
  // A distant target, so that the rock is still in flight after the one frame before the level
  // goes.
  auto target = enemy(300, 0);
  auto rock = fire<effects_do_vornonik>(target, 12);
  host_.tick();
  plat::stage().on_frame = nullptr;
  level_->remove_from_parent();
  // A weak pointer watches the level without keeping it alive. If some other owner remained, the
  // rock would still find a level and the test would prove nothing.
  std::weak_ptr<screen_Level> gone = level_;
  level_.reset();
  ASSERT_TRUE(gone.expired()) << "nothing else keeps the level";
  // The tower ends its effects as it goes.
  tower_->end_All_Effects();
  // Ending must take the volley off the tower even though there is no level left to receive its
  // patch.
  EXPECT_FALSE(on_Tower(rock.get()));
}

}  // namespace
}  // namespace shots_test
