// Transformation, type copy and roost: what the host becomes, how they stack, and that any
// sequence of markers laid and ended leaves the record as it was.
#include <random>

#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/effects_transform.h"
#include "data/finder_Graphic.h"
#include "marker_fixture.h"

namespace battle_test {
namespace {

// Lays effects that rewrite a creature's record, then checks what the creature shows while they
// last and after they end. The fixture builds a host and two models to copy from. lay puts an
// effect on the host and hands it back, so a test can end it early with remove_Me or let its
// frames run out. Expectations read the host's live record, largely through types() and move().
// The last test drives such effects in a random but repeatable order and compares the host with a
// snapshot taken beforehand.
class Copying : public Markers {
 protected:
  void SetUp() override {
    Markers::SetUp();
    user_ = walker(species(T::WENKAK, 1));     // FIRE, FLYING; moves 1..4
    grass_ = walker(species(T::DUSKEL, 5));    // GRASS, POISON; moves 5..8
    flier_ = walker(species(T::DOMBISH, 2));   // NORMAL, FLYING
  }
  std::vector<int> types() const { return user_->myProfile->types; }
  std::string move() const { return user_->myAttack ? user_->myAttack->myName : ""; }

  // user_ shares no type with grass_, while flier_ has FLYING at the same index 1, so a list mixed
  // from two forms shows up in a comparison.
  std::shared_ptr<zorv> user_, grass_, flier_;
};

using V = std::vector<int>;

TEST_F(Copying, ATransformationTakesTheTargetsSpeciesLookAndMovesAndGivesThemBack) {
  auto* ownSprite = user_->gfx.get();
  auto tint = lay<effects_color_Change>(user_, user_, 0xff0000u, 0.5, 100);
  auto t = lay<effects_transform>(user_, grass_, user_, 90);
  const profile_zorv& r = *user_->myProfile;
  EXPECT_TRUE(r.transformed);
  EXPECT_EQ(r.tnum, T::DUSKEL);
  EXPECT_EQ((V{r.tmove1, r.tmove2, r.tmove3, r.tmove4}), (V{5, 6, 7, 8}));
  EXPECT_EQ(r.tmoveSelected, 1);
  EXPECT_EQ(r.name, grass_->myProfile->name);
  EXPECT_EQ(r.level, 10) << "level and experience stay";
  EXPECT_EQ(user_->speed, grass_->speed);
  EXPECT_NE(user_->gfx.get(), ownSprite);
  EXPECT_EQ(user_->effect_List, std::vector<std::shared_ptr<effects>>{t}) << "the earlier tint was ended";
  EXPECT_TRUE(user_->gfx->color.is_identity());
  EXPECT_EQ(move(), "Omen");
  EXPECT_EQ(user_->coolDown, attack::ATTACK_TIME) << "the new move wrote the cooldowns";

  // At 720 frames the boost far outlasts the transformation's 90, so its absence afterwards has to
  // come from the transformation's end.
  lay<effects_Increase_Attack>(user_, user_, 720);
  // A length of n frames ends in step n + 1: 90 gives 91, and a length of 0 ends in the first
  // step.
  EXPECT_EQ(frames_Until_Gone(*user_, t), 91);
  EXPECT_FALSE(r.transformed);
  EXPECT_EQ(r.name, "Wenkak");
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));
  EXPECT_EQ(r.mod_Attack, 1) << "what was laid meanwhile ended with it";
  EXPECT_TRUE(user_->effect_List.empty());
  EXPECT_EQ(move(), "Alpha");
  EXPECT_EQ(r.tnum, T::DUSKEL) << "the t fields keep their values";
  (void)tint;
}

TEST_F(Copying, ATransformedCreaturesMoveChangeGoesToItsCopiedSlot) {
  lay<effects_transform>(user_, grass_, user_, 90);
  user_->myProfile->tmoveSelected = 3;
  // Writing the selection does not change the attack in hand. reset_Attack picks it again, and
  // while transformed it reads tmoveSelected, so slot 3 of 5..8 gives move 7.
  user_->reset_Attack();
  EXPECT_EQ(move(), "Quay");
  user_->myProfile->moveSelected = 2;
  // No reset_Attack here: ending the transformation picks the attack again by itself, from
  // moveSelected, which now says 2.
  user_->check_Effects<effects_transform>()->remove_Me();
  EXPECT_EQ(move(), "Beta") << "its own choice once it is itself again";
}

TEST_F(Copying, ASecondTransformationEndsTheFirstSoTheFormsNeverMix) {
  auto first = lay<effects_transform>(user_, grass_, user_, 90);
  auto second = lay<effects_transform>(user_, flier_, user_, 90);
  const profile_zorv& r = *user_->myProfile;
  EXPECT_FALSE(listed(*user_, first));
  EXPECT_EQ(r.tnum, T::DOMBISH);
  EXPECT_EQ((V{r.tmove1, r.tmove2}), (V{2, 3}));
  EXPECT_EQ(types(), (V{T::NORMAL, T::FLYING}));
  EXPECT_EQ(r.name, flier_->myProfile->name);
  // The first form had to be undone before the second kept the host's data; otherwise the name and
  // types of grass_ would come back here.
  second->remove_Me();
  EXPECT_FALSE(r.transformed);
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));
  EXPECT_EQ(r.name, "Wenkak");
}

TEST_F(Copying, ATransformationEndedByItsHostsFaintLeavesTheRecordItself) {
  Snapshot own = Snapshot::of(*user_);
  lay<effects_transform>(user_, grass_, user_, 90);
  lay<effects_Burn>(user_, user_, 1);
  lay<effects_do_flontok>(user_, flier_, user_, 90);
  user_->life = 3;
  user_->take_Damage(10, make_effect<effects_simple_ani>(user_, plat::assets().make_clip("gfx_hit")));
  EXPECT_FALSE(user_->alive);
  EXPECT_TRUE(user_->effect_List.empty());
  const profile_zorv& r = *user_->myProfile;
  EXPECT_FALSE(r.transformed);
  EXPECT_EQ(r.types, own.types);
  EXPECT_EQ(r.name, own.name);
  EXPECT_EQ(r.speed, own.speedStat);
}

TEST_F(Copying, ATransformationEndingInTheMiddleOfItsHostsWalkRebuildsTheListSafely) {
  // Length 0 and first in the list: it ends in the first step, with the burn and the sleep still
  // behind it. Its end empties the very list being walked, so the walk must not go on with stale
  // positions.
  lay<effects_transform>(user_, grass_, user_, 0);
  lay<effects_Burn>(user_, user_, 1);
  lay<effects_Sleep>(user_, user_, 72);
  user_->run_Effects();
  EXPECT_TRUE(user_->effect_List.empty());
  EXPECT_FALSE(user_->myProfile->transformed);
  EXPECT_EQ(user_->myProfile->mod_Speed, 1);
}

TEST_F(Copying, AHostCopyingTypesWhenItTransformsShowsItsOwnTypesUntilTheTransformationEnds) {
  lay<effects_do_flontok>(user_, grass_, user_, 720);
  EXPECT_EQ(types(), (V{T::GRASS, T::POISON}));
  auto t = lay<effects_transform>(user_, flier_, user_, 90);
  // The species data came first, then the host's init ended the copy, which gave back the
  // list it had kept.
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));
  EXPECT_TRUE(user_->myProfile->transformed);
  // When the transformation was laid the host showed GRASS and POISON; ending it must not bring
  // that copied list back as the host's own.
  t->remove_Me();
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));
}

TEST_F(Copying, StackedTypeCopiesLeaveTheOwnTypesWhenTheLastEndsInEitherOrder) {
  for (bool laterEndsFirst : {true, false}) {
    SCOPED_TRACE(laterEndsFirst ? "later ends first" : "earlier ends first");
    auto first = lay<effects_do_flontok>(user_, grass_, user_, 720);
    auto second = lay<effects_do_flontok>(user_, flier_, user_, 720);
    EXPECT_EQ(types(), (V{T::NORMAL, T::FLYING}));
    (laterEndsFirst ? second : first)->remove_Me();
    EXPECT_EQ(types(), (laterEndsFirst ? V{T::GRASS, T::POISON} : V{T::NORMAL, T::FLYING}))
        << "the copy still on shows its target's types";
    (laterEndsFirst ? first : second)->remove_Me();
    EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));
  }
}

TEST_F(Copying, RoostTurnsTheFirstFlyingTypeToNormalAndBack) {
  auto roost = lay<effects_do_roost>(user_, user_, 180);
  // typePos is the zero-based index of the changed entry: FLYING is second in FIRE, FLYING, so 1.
  // With no FLYING in the list it is -1, as for grass_ below, and the end has nothing to restore.
  EXPECT_EQ(roost->typePos, 1);
  EXPECT_EQ(types(), (V{T::FIRE, T::NORMAL}));
  roost->remove_Me();
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));

  auto grounded = lay<effects_do_roost>(grass_, grass_, 180);
  EXPECT_EQ(grounded->typePos, -1);
  EXPECT_EQ(grass_->myProfile->types, (V{T::GRASS, T::POISON}));
  grounded->remove_Me();
  EXPECT_EQ(grass_->myProfile->types, (V{T::GRASS, T::POISON}));
}

TEST_F(Copying, RoostSitsOnTopOfTypeCopiesInAnyOrder) {
  // Roost first, then a copy of a flier: the copy shows with roost's change on it.
  auto roost = lay<effects_do_roost>(user_, user_, 180);
  // The list on show here is FIRE, NORMAL because of roost. The copy must not keep that as the
  // host's own, or its end would leave NORMAL where FLYING belongs.
  auto copy = lay<effects_do_flontok>(user_, flier_, user_, 720);
  EXPECT_EQ(types(), (V{T::NORMAL, T::NORMAL}));
  roost->remove_Me();
  EXPECT_EQ(types(), (V{T::NORMAL, T::FLYING}));
  copy->remove_Me();
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));

  // A copy first, then roost; the copy ends while roost still lasts.
  copy = lay<effects_do_flontok>(user_, grass_, user_, 720);
  roost = lay<effects_do_roost>(user_, user_, 180);
  // GRASS, POISON has no FLYING, so roost changes nothing yet; it stays on and takes hold of the
  // own list once the copy ends.
  EXPECT_EQ(roost->typePos, -1);
  copy->remove_Me();
  EXPECT_EQ(types(), (V{T::FIRE, T::NORMAL})) << "the own list, roosting";
  roost->remove_Me();
  EXPECT_EQ(types(), (V{T::FIRE, T::FLYING}));
}

TEST_F(Copying, ARoostWritesNothingIntoAListReplacedMeanwhile) {
  auto roost = lay<effects_do_roost>(user_, user_, 180);
  // The new list has one entry, so roost's index 1 lies past its end; writing FLYING back there
  // would be out of bounds.
  user_->myProfile->types = {T::WATER};
  roost->remove_Me();
  EXPECT_EQ(types(), (V{T::WATER}));
}

// Any sequence of markers and statuses laid, stepped and ended on a creature leaves its
// stats, types, moves and look as they were.
TEST_F(Copying, AnySequenceOfMarkersLaidAndEndedLeavesTheRecordAsItWas) {
  using Maker = std::function<std::shared_ptr<effects>(int frames)>;
  auto u = user_;
  std::vector<std::shared_ptr<zorv>> models = {grass_, flier_, user_};
  // A fixed seed repeats the same sequence in each run, so a failing round can be replayed.
  std::mt19937 rng(16);
  // n must not be 0, as the remainder would be undefined; the effect list is checked for empty
  // before it is drawn from.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  std::vector<Maker> makers = {
      [&](int n) { return make_effect<effects_Increase_Attack>(u, n); },
      [&](int n) { return make_effect<effects_Lower_Attack>(u, n); },
      [&](int n) { return make_effect<effects_Increase_Defense>(u, n); },
      [&](int n) { return make_effect<effects_Lower_Defense>(u, n); },
      [&](int n) { return make_effect<effects_Increase_Sp_Attack>(u, n); },
      [&](int n) { return make_effect<effects_Increase_Sp_Defense>(u, n); },
      [&](int n) { return make_effect<effects_Lower_Sp_Defense>(u, n); },
      [&](int n) { return make_effect<effects_Increase_Speed>(u, n); },
      [&](int n) { return make_effect<effects_Lower_Speed>(u, n); },
      [&](int n) { return make_effect<effects_Increase_Crit>(u, n); },
      [&](int n) { return make_effect<effects_Lower_Crit>(u, n); },
      [&](int n) { return make_effect<effects_Sleep>(u, n); },
      [&](int n) { return make_effect<effects_Frozen>(u, n); },
      [&](int) { return make_effect<effects_Paralysis>(u); },
      [&](int) { return make_effect<effects_Burn>(u, 1); },
      [&](int n) { return make_effect<effects_do_roost>(u, n); },
      [&](int n) { return make_effect<effects_do_flontok>(models[pick(models.size())], u, n); },
      [&](int n) { return make_effect<effects_transform>(models[pick(models.size())], u, n); },
      [&](int n) { return make_effect<effects_Disabled>(u, n); },
      [&](int n) { return make_effect<effects_minimize>(u, n); },
      [&](int n) { return make_effect<effects_hit_telekinesis>(u, n); },
      [&](int n) { return make_effect<effects_serzak>(u, n); },
      [&](int n) { return make_effect<effects_grarkusk>(u, n); },
      [&](int n) { return make_effect<effects_safeguard>(u, n); },
      [&](int n) { return make_effect<effects_nenosh>(u, n); },
  };
  const Snapshot own = Snapshot::of(*u);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    for (int op = 0; op < 24; ++op) {
      switch (pick(3)) {
        case 0:
          u->add_Effect(makers[pick(makers.size())](static_cast<int>(pick(60))));
          break;
        case 1:
          // 0 to 19 steps against lengths of 0 to 59: some markers run out by themselves, others
          // are still on when something else ends them.
          for (size_t f = pick(20); f > 0; --f) u->run_Effects(false);
          break;
        default:
          if (!u->effect_List.empty()) {
            // A shared_ptr copy, because remove_Me takes the effect off the list and could drop
            // the last other reference while it still runs.
            auto victim = u->effect_List[pick(u->effect_List.size())];
            victim->remove_Me();
          }
      }
    }
    u->end_All_Effects();
    // Stops at the first bad round: later rounds reuse the host and would report the same damage
    // again.
    ASSERT_EQ(Snapshot::of(*u), own);
  }
}

}  // namespace
}  // namespace battle_test
