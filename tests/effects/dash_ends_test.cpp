// The dashes' secondary changes with fed rolls, their blows, the quick dashes, and their ends
// when the target faints, escapes or is caught, or the attacker is picked up.
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/field_fixture.h"
#include "dash_fixture.h"
#include "data/profile.h"
#include "effects/blow_dashes.h"
#include "effects/fang_dashes.h"
#include "effects/overlay_dashes.h"

namespace effects_test {
namespace {

// Values fed in place of random rolls: 0 passes the chance rolls in the table below, 0.99 fails
// them.
constexpr double PASS = 0, FAIL = 0.99;

enum pre { nothing, status_On, raise_On, lower_On };

// Counts of the markers on the target once the dash is over. The order of the fields matters
// twice: the named initialisers in the table must follow it, and the test fills its result by
// position. Fields left out of a row are expected to be zero.
struct after {
  int flinch = 0, burn = 0, poison = 0, frozen = 0, paralysis = 0, confusion = 0, lowerDef = 0, raiseDef = 0,
      raiseSpeed = 0;
  bool operator==(const after&) const = default;
};
void PrintTo(const after& a, std::ostream* os) {
  *os << "flinch " << a.flinch << " burn " << a.burn << " poison " << a.poison << " frozen " << a.frozen
      << " paralysis " << a.paralysis << " confusion " << a.confusion << " lowerDef " << a.lowerDef << " raiseDef "
      << a.raiseDef << " raiseSpeed " << a.raiseSpeed;
}

struct change_Case {
  const char* what;
  std::function<std::shared_ptr<effects_dash>(DashField&)> make;
  // What the target carries before: the member's status, a raising or a lowering marker.
  std::function<void(const std::shared_ptr<zorv>&)> before;
  // One value answers each draw of the case, so a dash that rolls twice passes both or fails both.
  double u;
  after expect;
  // Shows whether the dash checks the target before rolling: crunch on a lowered defence draws 0
  // times, while donvos on a poisoned target draws once and then adds no second poison.
  int draws;
  int lowerCues;
};

class Changes : public DashField, public testing::WithParamInterface<change_Case> {};
void PrintTo(const change_Case& c, std::ostream* os) { *os << c.what; }

template <class E>
std::shared_ptr<effects_dash> mk(DashField& f) {
  return f.dash<E>(1);
}
template <class E>
std::shared_ptr<effects_dash> mk4(DashField& f) {
  return f.dash<E>(1, 7);
}
// Builds a set-up step that puts one marker S on the target. The arguments are captured by copy
// because the function runs after this call has returned. Type 2 has to match the dash's, since
// the test's last loop also meets markers laid here, such as the earlier poison.
template <class S, class... A>
std::function<void(const std::shared_ptr<zorv>&)> on(A... a) {
  return [=](const std::shared_ptr<zorv>& t) {
    auto e = make_effect<S>(t, a...);
    e->attackType = 2;
    t->add_Effect(e);
  };
}
const std::function<void(const std::shared_ptr<zorv>&)> bare = [](const std::shared_ptr<zorv>&) {};

TEST_P(Changes, LaysWhatItsRowSays) {
  const change_Case& c = GetParam();
  stage_Up(300, 200);
  attackType_ = 2;
  c.before(target_);
  auto d = c.make(*this);
  // Cleared only after the set-up, whose markers can make sounds of their own: the paralysis laid
  // for lick_on_a_paralysed_target plays the lower cue, and that row expects none from the dash.
  sound_->clear_calls();
  draws_ = 0;
  u_ = c.u;
  run_Out(d.get());
  ASSERT_FALSE(listed(d.get()));
  after got{carried<effects_Flinch>(),           carried<effects_Burn>(),          carried<effects_Poison>(),
            carried<effects_Frozen>(),           carried<effects_Paralysis>(),     carried<effects_Confusion>(),
            carried<effects_Lower_Defense>(),    carried<effects_Increase_Defense>(), carried<effects_Increase_Speed>()};
  EXPECT_EQ(got, c.expect);
  EXPECT_EQ(draws_, c.draws);
  EXPECT_EQ(count_Sound("lower_Stat_Sound"), c.lowerCues);
  EXPECT_EQ(damage_Taken(), 1) << "the hit follows whatever the change did";
  for (const auto& e : target_->effect_List)
    if (kind_of<effects_damage_Tick>().is(*e) || kind_of<effects_Confusion>().is(*e)) {
      EXPECT_EQ(e->attackType, 2) << "a damaging status carries the dash's effectiveness";
    }
}

// A lowering dash that meets a raised stat ends the raise and lays no marker of its own, yet the
// lower cue still sounds; so crunch_ends_a_raise expects no marker, one draw and one cue. Molzirk
// and ferduli are fed FAIL and still lay their status with 0 draws, so a chance roll added to them
// would show up here. Where the status is already there its count stays 1, because no second one
// is stacked.
INSTANTIATE_TEST_SUITE_P(
    Dashes, Changes,
    testing::Values(
        change_Case{"astonish_flinches", mk<effects_hit_astonish>, bare, PASS, {.flinch = 1}, 1, 0},
        change_Case{"astonish_on_a_flinching_target", mk<effects_hit_astonish>, on<effects_Flinch>(18), PASS,
                    {.flinch = 1}, 0, 0},
        change_Case{"megern_both", mk4<effects_hit_megern>, bare, PASS, {.flinch = 1, .burn = 1}, 2, 0},
        change_Case{"megern_fails", mk4<effects_hit_megern>, bare, FAIL, {}, 2, 0},
        change_Case{"crunch_lowers", mk<effects_hit_crunch>, bare, PASS, {.lowerDef = 1}, 1, 1},
        change_Case{"crunch_ends_a_raise", mk<effects_hit_crunch>, on<effects_Increase_Defense>(360), PASS, {}, 1, 1},
        change_Case{"crunch_on_a_lowered_defense", mk<effects_hit_crunch>, on<effects_Lower_Defense>(360), PASS,
                    {.lowerDef = 1}, 0, 0},
        change_Case{"crunch_fails", mk<effects_hit_crunch>, bare, FAIL, {}, 1, 0},
        change_Case{"dirzer_both", mk<effects_hit_dirzer>, bare, PASS, {.flinch = 1, .frozen = 1}, 2, 0},
        change_Case{"zidosh_poisons", mk4<effects_hit_zidosh>, bare, PASS, {.poison = 1}, 1, 0},
        change_Case{"bite_fails", mk<effects_hit_bite>, bare, FAIL, {}, 1, 0},
        change_Case{"molzirk_without_a_roll", mk<effects_hit_molzirk>, bare, FAIL, {.flinch = 1}, 0, 0},
        change_Case{"molzirk_on_a_flinching_target", mk<effects_hit_molzirk>, on<effects_Flinch>(18), FAIL,
                    {.flinch = 1}, 0, 0},
        change_Case{"donvos_poisons", mk4<effects_hit_donvos>, bare, PASS, {.poison = 1}, 1, 0},
        change_Case{"donvos_draws_first", mk4<effects_hit_donvos>, on<effects_Poison>(3), PASS, {.poison = 1}, 1, 0},
        change_Case{"dilmend_burns", mk4<effects_hit_dilmend>, bare, PASS, {.burn = 1}, 1, 0},
        change_Case{"dilmend_on_a_burning_target", mk4<effects_hit_dilmend>, on<effects_Burn>(3), PASS, {.burn = 1},
                    0, 0},
        change_Case{"zerzokix_lowers", mk<effects_hit_zerzokix>, bare, PASS, {.lowerDef = 1}, 1, 1},
        change_Case{"zerzokix_ends_a_raise", mk<effects_hit_zerzokix>, on<effects_Increase_Defense>(360), PASS, {}, 1,
                    1},
        change_Case{"ferduli_confuses", mk4<effects_hit_ferduli>, bare, FAIL, {.confusion = 1}, 0, 0},
        change_Case{"ferduli_on_a_confused_target", mk4<effects_hit_ferduli>, on<effects_Confusion>(3), FAIL,
                    {.confusion = 1}, 0, 0},
        change_Case{"grelzend_draws_first", mk<effects_hit_grelzend>, on<effects_Frozen>(90), PASS, {.frozen = 1}, 1,
                    0},
        change_Case{"grelzend_freezes", mk<effects_hit_grelzend>, bare, PASS, {.frozen = 1}, 1, 0},
        // The paralysis's own slow-down plays the lower cue.
        change_Case{"lick_paralyses", mk<effects_hit_lick>, bare, PASS, {.paralysis = 1}, 1, 1},
        change_Case{"lick_ends_a_raised_speed", mk<effects_hit_lick>, on<effects_Increase_Speed>(360), PASS, {}, 1,
                    1},
        change_Case{"lick_on_a_paralysed_target", mk<effects_hit_lick>,
                    [](const std::shared_ptr<zorv>& t) {
                      // Raised speed and paralysis stand together when laid in this order. The
                      // dash leaves the raise alone on a paralysed target, unlike in
                      // lick_ends_a_raised_speed, where it takes the raise away.
                      on<effects_Increase_Speed>(360)(t);
                      on<effects_Paralysis>()(t);
                    },
                    PASS, {.paralysis = 1, .raiseSpeed = 1}, 1, 0},
        change_Case{"lick_fails", mk<effects_hit_lick>, bare, FAIL, {}, 1, 0}),
    [](const testing::TestParamInfo<change_Case>& i) { return std::string(i.param.what); });

// --- blows

class Blows : public DashField {};

TEST_F(Blows, TheCountRollGivesTheBlowsAndOneHitSound) {
  struct {
    double r;
    int n;
  } cases[] = {{12.5, 5}, {12.51, 4}, {25, 4}, {25.01, 3}, {62.5, 3}, {62.51, 2}};
  for (auto c : cases) {
    SCOPED_TRACE("r = " + std::to_string(c.r));
    stage_Up(330, 200);
    // Undoes r = 1 + 100 * u, so r = 12.5 needs u = 0.115. It must be queued before the dash is
    // made, because the blow count is already fixed when dash returns.
    queue_ = {(c.r - 1) / 100};
    auto d = dash<effects_hit_terveth>(1);
    EXPECT_EQ(d->howManySwipes, c.n);
    sound_->clear_calls();
    run_Out(d.get());
    EXPECT_EQ(damage_Taken(), c.n);
    EXPECT_EQ(hit_Sounds(), 1);
    target_->life = 1000;
  }
}

TEST_F(Blows, ASilentBlowThatFellsTheVictimEndsTheDashAtOnce) {
  // The target has 2 life and each blow takes 2, so the first of five fells it. The dash must then
  // remove its swipes and give the attacker its full alpha back.
  stage_Up(300, 200, "front", 300, 200, 2);
  queue_ = {0};  // five blows
  auto d = dash<effects_hit_terveth>(2);
  run_Out(d.get());
  EXPECT_FALSE(target_->alive);
  EXPECT_EQ(target_->life, 0) << "one blow only";
  EXPECT_EQ(hit_Sounds(), 0) << "the felling blow was silent and the final one did nothing";
  EXPECT_EQ(d->swipes_gfx->parent(), nullptr);
  EXPECT_EQ(attacker_->gfx->alpha, 1);
  EXPECT_TRUE(target_->effect_List.empty());
}

TEST_F(Blows, SlenvokKicksTwiceAndTurnsAtTheSecondKick) {
  stage_Up(330, 200, "front");
  // The first loop waits until the copy, coming from the right, faces left, the second until a
  // kick has done damage. Both also stop when the dash leaves the list, so one that ends early
  // fails the checks instead of hanging.
  auto d = dash<effects_hit_slenvok>(1);
  while (listed(d.get()) && d->gfx->current_label() != "left") frame();
  while (listed(d.get()) && damage_Taken() == 0) frame();
  EXPECT_EQ(d->gfx->current_label(), "right") << "turned at the silent kick";
  EXPECT_EQ(hit_Sounds(), 0);
  run_Out(d.get());
  EXPECT_EQ(damage_Taken(), 2);
  EXPECT_EQ(hit_Sounds(), 1);
}

// A blow clip whose first blow label covers three frames.
TEST(BlowLabels, ALabelOverThreeFramesGivesThreeSilentBlows) {
  host::Headless host{host::HostOptions{}};
  // A label covers its frames up to the next label. In hit_terveth end_1 starts at 2 and gap at 5,
  // so end_1 holds for frames 2, 3 and 4 and strikes three times; end_2 holds for frame 6 and
  // end_3 for frame 8. That makes 3 + 1 + 1 = 5 damage although the roll asks for three blows.
  testing_support::load_manifest(R"({"sounds": {"regularHitSound": {"length_ms": 100}}, "clips": {
    "gfx_level_1": {}, "gfx_ui_Level": {},
    "zorv_001": {"frames": 4, "labels": {"1": "front", "2": "back", "3": "left", "4": "right"}, "actions": {"1": "stop"}},
    "gfx_hit": {"frames": 2, "labels": {"2": "end"}, "actions": {"2": "stop"}},
    "hit_terveth": {"frames": 8, "labels": {"1": "open", "2": "end_1", "5": "gap", "6": "end_2", "7": "gap_2", "8": "end_3"},
                    "actions": {"8": "stop"}}}})");
  testing_support::StrictAssets strict;
  // Global state, like the random source and the frame handler below; all three are put back
  // before the test ends so that later tests do not inherit them.
  audio_control::DAMAGE_TEXT = 0;
  auto sound = std::make_shared<plat::RecordingSound>();
  plat::set_sound(sound);
  auto level = make_obj<battle_test::fixture_Level>();
  plat::stage().root().add_child(level);
  auto rec = battle_test::record(10, 49, 49, {finder_Name_Cost::NORMAL});
  auto attacker = make_obj<zorv>(level, rec);
  auto target = make_obj<zorv>(level, battle_test::record(10, 49, 49, {finder_Name_Cost::NORMAL}));
  level->add_child(attacker);
  level->add_child(target);
  target->life = target->totalLife = 100;
  plat::random().set_source([] { return 0.3; });  // r = 31: three blows
  auto d = make_effect<effects_hit_terveth>(target, attacker, 1);
  d->attackType = 1;
  target->add_Effect(d);
  plat::stage().on_frame = [&] { target->run_Effects(); };
  for (int i = 0; i < 30 && !d->ended(); ++i) host.tick();
  // The handler holds a reference to the local target, so it must go before this function returns.
  plat::stage().on_frame = nullptr;
  EXPECT_EQ(target->life, 100 - 5) << "three silent blows at end_1, one at end_2, the final at end_3";
  int loud = 0;
  for (const auto& c : sound->calls_of(plat::SoundCall::Kind::play)) loud += c.name == "regularHitSound";
  EXPECT_EQ(loud, 1);
  level->remove_from_parent();
  plat::random().seed(1);
  audio_control::DAMAGE_TEXT = 1;
}

// --- quick dashes

TEST_F(DashField, AQuickDashShowsItsCopyInTheFourthStepAndStrikesInTheSeventh) {
  stage_Up(500, 200);
  auto d = dash<effects_hit_sonkere>(1);
  // Before the copy shows, the attacker's own sprite shakes sideways by 6 px; the end of the dash
  // must bring it back to 0.
  const double xs[] = {6, 0, 6};
  for (double x : xs) {
    frame();
    EXPECT_EQ(d->gfx, nullptr);
    EXPECT_EQ(attacker_->gfx->x, x);
  }
  frame();
  ASSERT_NE(d->gfx, nullptr);
  // The copy starts at the attacker's offset, 500 - 300 = 200, and moves 30 px a step. The hit
  // does not wait for it to reach the target: it lands in the step after x = 140.
  EXPECT_EQ(d->gfx->x, 200);
  EXPECT_EQ(attacker_->gfx->alpha, 0.2);
  EXPECT_TRUE(target_->gfx->color.is_identity()) << "the target keeps its colours";
  frame();
  EXPECT_EQ(d->gfx->x, 170);
  frame();
  EXPECT_EQ(d->gfx->x, 140);
  EXPECT_EQ(damage_Taken(), 0);
  frame();
  EXPECT_EQ(damage_Taken(), 1);
  EXPECT_EQ(d->gfx->parent(), nullptr);
  EXPECT_EQ(attacker_->gfx->x, 0);
  EXPECT_EQ(attacker_->gfx->alpha, 1);
}

TEST_F(DashField, AQuickDashOnATargetThatFaintsEarlyMakesNoCopy) {
  stage_Up(500, 200, "front", 300, 200, 5);
  auto d = dash<effects_hit_selmis>(1);
  frame();
  frame();
  // Felled after the second step, before the copy would appear in the fourth, so the dash has to
  // end without a gfx to remove.
  target_->take_Damage(5, nullptr, 1);
  EXPECT_FALSE(target_->alive);
  EXPECT_EQ(d->gfx, nullptr);
  EXPECT_EQ(attacker_->gfx->x, 0);
  EXPECT_EQ(attacker_->gfx->alpha, 1);
  EXPECT_EQ(target_->life, 0);
}

// --- ends

TEST_F(DashField, ATargetThatFaintsDuringTheChaseOrTheOverlayTakesNothing) {
  // One frame leaves the copy still running and five bring it to the target; the check on gotThere
  // makes sure that each round tests the moment it names.
  for (int overlayStarted : {0, 1}) {
    SCOPED_TRACE(overlayStarted ? "during the overlay" : "during the chase");
    stage_Up(360, 200, "front", 300, 200, 5);
    auto d = dash<effects_hit_scratch>(3);
    for (int i = 0; i < (overlayStarted ? 5 : 1); ++i) frame();
    ASSERT_EQ(d->gotThere, overlayStarted == 1);
    target_->take_Damage(5, nullptr, 1);
    EXPECT_EQ(target_->life, 0) << "the dash's hit did nothing";
    EXPECT_EQ(d->gfx->parent(), nullptr);
    if (d->attack_gfx) {
      EXPECT_EQ(d->attack_gfx->parent(), nullptr);
    }
    EXPECT_EQ(attacker_->gfx->alpha, 1);
    EXPECT_TRUE(target_->effect_List.empty());
  }
}

TEST_F(DashField, DonvosStillRollsOnAFaintedTargetAndItsPoisonEndsAtOnce) {
  stage_Up(360, 200, "front", 300, 200, 5);
  auto d = dash<effects_hit_donvos>(3, 4);
  frame();
  u_ = PASS;
  // Reset just before the faint, so the one draw counted is made by the dash as it ends, not
  // during the chase.
  draws_ = 0;
  target_->take_Damage(5, nullptr, 1);
  EXPECT_EQ(draws_, 1);
  EXPECT_TRUE(target_->effect_List.empty());
  EXPECT_EQ(target_->life, 0);
}

// Escape and capture: the creature is marked off the field before its effects end.
class LeavingTarget : public field_test::FieldTest {};

TEST_F(LeavingTarget, ACreatureThatEscapesOrIsCaughtTakesNoHitAndKeepsNoMarker) {
  for (bool caught : {false, true}) {
    SCOPED_TRACE(caught ? "caught" : "escaping");
    build_Level();
    auto tower = place(1, record(10, 0));
    auto enemy = send();
    // The hit would fell it: a reward and a share of experience if it landed.
    enemy->life = enemy->totalLife = 5;
    enemy->new_Hit_Me(tower);
    auto rec = enemy->myProfile;
    int exp = tower->myProfile->experience;
    int money = profile_->money;
    plat::random().set_source([] { return 0.0; });  // every roll passes
    // With 9 damage against 5 life, and the rolls set to pass, a dash that struck on its way out
    // would change life, experience, money or defence, and one of the checks below would fail.
    auto d = make_effect<effects_hit_crunch>(enemy, std::static_pointer_cast<zorv>(tower), 9);
    d->attackType = 1;
    enemy->add_Effect(d);
    host_.tick();
    if (caught) {
      // What a capture does, in the engine's order.
      enemy->offField = true;
      // Ending the effects is the point at which the dash could still strike, so offField has to
      // be set first.
      enemy->end_All_Effects();
      level_->remove_Enemy(enemy);
    } else {
      enemy->turnAround();
      ASSERT_TRUE(host_.run_until(60, [&] { return !listed(enemy); })) << "it walks back off the map";
    }
    plat::random().seed(1);
    EXPECT_EQ(enemy->life, 5);
    EXPECT_TRUE(enemy->alive);
    EXPECT_TRUE(enemy->effect_List.empty());
    EXPECT_EQ(rec->mod_Defense, 1) << "no lowering left on the record";
    EXPECT_EQ(tower->myProfile->experience, exp);
    EXPECT_EQ(profile_->money, money);
    EXPECT_EQ(tower->gfx->alpha, 1);
  }
}

TEST_F(LeavingTarget, AnAttackerPickedUpDuringTheDashIsLeftAlone) {
  for (bool released : {false, true}) {
    SCOPED_TRACE(released ? "released" : "still held");
    build_Level();
    auto tower = place(1, record(10, 0));
    auto enemy = send();
    enemy->life = enemy->totalLife = 1000;
    auto d = make_effect<effects_hit_tackle>(enemy, std::static_pointer_cast<zorv>(tower), 9);
    d->attackType = 1;
    enemy->add_Effect(d);
    host_.tick();
    EXPECT_EQ(tower->gfx->alpha, 0.2);
    level_->return_Zorv(tower);
    plat::ClipPtr sprite = tower->gfx;
    if (released) {
      // Both references have to go before the attacker can be destroyed: the one in the level's
      // list and the test's own. The dash then finishes without it, still hits for 9 (1000 to
      // 991), and leaves the sprite at the 0.2 it had.
      level_->entered.clear();
      tower.reset();
    }
    host_.run_until(30, [&] { return enemy->effect_List.empty() || d->ended(); });
    EXPECT_TRUE(d->ended());
    EXPECT_EQ(enemy->life, 991);
    EXPECT_EQ(sprite->alpha, released ? 0.2 : 1) << "a gone attacker is not touched";
  }
}

}  // namespace
}  // namespace effects_test
