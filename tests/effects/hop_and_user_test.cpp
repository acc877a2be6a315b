// The hops (the copy's height after every step, the dimmed sprites, what each does at its
// end) and the user animations that do not leave the field: Bromposh's turn and shake and
// Frives' whip.
#include <cmath>
#include <functional>
#include <limits>
#include <optional>

#include "battle/effects/effects_stat_markers.h"
#include "dash_fixture.h"
#include "effects/hops.h"
#include "effects/user_animations.h"
#include "platform/text_field.h"

namespace effects_test {
namespace {

// Shared by the hop tests and the user animation tests. The helpers take the host creature as an
// argument, because some of these effects live on the target and others on the attacker.
class Hops : public DashField {
 public:
  // The host is passed first and the remaining arguments follow by value. attackType is copied
  // from the fixture after construction but before add_Effect, so a test that wants another
  // effectiveness must change attackType_ before calling this.
  template <class E, class... A>
  std::shared_ptr<E> on(const std::shared_ptr<zorv>& host, A... args) {
    auto e = make_effect<E>(host, args...);
    e->attackType = attackType_;
    host->add_Effect(e);
    return e;
  }
  bool listed_On(const zorv& z, const effects* e) const {
    for (const auto& x : z.effect_List)
      if (x.get() == e) return true;
    return false;
  }
  // Searches from the front of the list, so with several damage numbers showing it would give the
  // first one listed. The digits sit two levels down, in a text field "actual" inside a clip
  // "actual". The result is empty when no number shows.
  std::optional<uint32_t> number_Colour() const {
    for (const auto& e : target_->effect_List) {
      auto a = std::dynamic_pointer_cast<effects_simple_ani>(e);
      if (!a || !a->gfx || a->gfx->asset_name() != "do_damageText") continue;
      auto* outer = a->gfx->child("actual");
      if (auto* field = outer ? dynamic_cast<plat::TextField*>(outer->child("actual")) : nullptr)
        return field->text_color;
    }
    return std::nullopt;
  }
  // Adds up all three hit sounds, so a result of 0 proves that a blow was silent whatever its
  // effectiveness.
  int any_Hit_Sound() const {
    return count_Sound("regularHitSound") + count_Sound("superEffectiveSound") + count_Sound("ineffectiveHitSound");
  }
};

// One hop for the shared step test. make builds the hop on the staged field, checks what is
// special to it, and fills the two lists that the test then follows.
struct hop_Case {
  const char* name;
  // The hop and the copies that jump, with the creature whose own sprite dims.
  std::function<std::shared_ptr<effects_hop>(Hops&, std::vector<plat::ClipPtr>&, std::vector<zorv*>&)> make;
};

// googletest finds this by its name and signature and prints the case's name in failure messages.
void PrintTo(const hop_Case& c, std::ostream* os) { *os << c.name; }

class HopSteps : public Hops, public testing::WithParamInterface<hop_Case> {};

TEST_P(HopSteps, TheCopyRisesAndFallsAndTheHopEndsInStepNine) {
  stage_Up(330, 200);
  std::vector<plat::ClipPtr> copies;
  std::vector<zorv*> dimmed;
  auto hop = GetParam().make(*this, copies, dimmed);
  ASSERT_FALSE(copies.empty());
  // The dimming is checked on the creature's sprite, not on the creature itself, since the jumping
  // copies are children of the creature and have an alpha of their own.
  for (auto* z : dimmed) EXPECT_EQ(z->gfx->alpha, 0.2);
  // Height in pixels after each step: the rise shrinks 20, 15, 10, 5 and the fall grows 5, 10, 15,
  // 20, so the copy is back on the ground after step 8. Up is negative y, hence the minus sign in
  // the check.
  const double heights[] = {20, 35, 45, 50, 45, 35, 20, 0};
  // The host differs by case: the attacker for magnitude, the target for the other two. The raw
  // pointer outlives the temporary lock because the fixture keeps holding the creature.
  zorv* host = hop->zorvParent.lock().get();
  for (int s = 0; s < 8; ++s) {
    frame();
    SCOPED_TRACE("step " + std::to_string(s + 1));
    ASSERT_TRUE(listed_On(*host, hop.get()));
    for (const auto& c : copies) EXPECT_EQ(c->y, -heights[s]);
  }
  frame();
  EXPECT_FALSE(listed_On(*host, hop.get()));
  for (const auto& c : copies) EXPECT_EQ(c->parent(), nullptr);
  for (auto* z : dimmed) EXPECT_EQ(z->gfx->alpha, 1);
}

INSTANTIATE_TEST_SUITE_P(
    EveryHop, HopSteps,
    testing::Values(
        hop_Case{"psychic",
                 [](Hops& f, auto& copies, auto& dimmed) {
                   // Turned before the hop is made, so the label check below shows that the copy
                   // takes over the facing the target has at that moment.
                   f.target_->set_Direction("left");
                   auto h = f.on<effects_hit_psychic>(f.target_, 5);
                   EXPECT_EQ(h->enemyGfx->parent(), f.target_.get());
                   EXPECT_EQ(h->enemyGfx->current_label(), "left");
                   // A fresh clip with the expected tint serves as the reference. Comparing the
                   // blue offset and the red multiplier avoids writing out the tint's arithmetic
                   // here.
                   plat::Clip blue;
                   blue.tint(0x0000FF, 0.8);
                   EXPECT_TRUE(h->enemyGfx->color.b_off == blue.color.b_off &&
                               h->enemyGfx->color.r_mul == blue.color.r_mul);
                   copies = {h->enemyGfx};
                   dimmed = {f.target_.get()};
                   // The cast gives each lambda the same return type, the base pointer that
                   // hop_Case::make expects.
                   return std::static_pointer_cast<effects_hop>(h);
                 }},
        hop_Case{"magnitude",
                 [](Hops& f, auto& copies, auto& dimmed) {
                   auto h = f.on<effects_hit_magnitude>(std::static_pointer_cast<zorv>(f.attacker_));
                   EXPECT_EQ(h->gfx->parent(), f.attacker_.get());
                   EXPECT_TRUE(h->gfx->color.is_identity());
                   copies = {h->gfx};
                   dimmed = {f.attacker_.get()};
                   return std::static_pointer_cast<effects_hop>(h);
                 }},
        hop_Case{"blarun", [](Hops& f, auto& copies, auto& dimmed) {
                   auto h = f.on<effects_hit_blarun>(f.target_, std::static_pointer_cast<zorv>(f.attacker_), 5);
                   // Both copies hang on the target, 10 px either side of its origin and facing
                   // each other, although the attacker itself stands elsewhere.
                   EXPECT_EQ(h->enemyGfx->x, -10);
                   EXPECT_EQ(h->enemyGfx->current_label(), "right");
                   EXPECT_EQ(h->gfx->x, 10);
                   EXPECT_EQ(h->gfx->current_label(), "left");
                   EXPECT_GT(f.target_->index_of(h->gfx.get()), f.target_->index_of(h->enemyGfx.get()))
                       << "the attacker's copy on top";
                   copies = {h->enemyGfx, h->gfx};
                   dimmed = {f.target_.get(), f.attacker_.get()};
                   return std::static_pointer_cast<effects_hop>(h);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hops, ThePsychicDropIsTestedThenDrawnThenTheHitLands) {
  enum pre { nothing, lowered, raised };
  struct {
    const char* what;
    // The marker the target already carries when the hop starts; it decides whether the end draws
    // a roll and what the drop does.
    pre before;
    double u;  // 0.09 is r = 10
    int draws;
    bool lowerAfter, raiseAfter;
    int cues;
  } cases[] = {
      {"passes", nothing, 0.09, 1, true, false, 1},
      {"fails", nothing, 0.1, 1, false, false, 0},
      {"already lowered: no draw", lowered, 0.0, 0, true, false, 0},
      {"a raise ends instead", raised, 0.0, 1, false, false, 1},
  };
  // With r = 1 + 100u, a u of 0.09 gives 10 and passes, while 0.1 gives 11 and fails. In the
  // raised case the drop passes but only cancels the raise: one cue sounds and neither marker is
  // left.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    stage_Up(300, 200);
    if (c.before == lowered) target_->add_Effect(make_effect<effects_Lower_Sp_Defense>(target_, 900));
    if (c.before == raised) target_->add_Effect(make_effect<effects_Increase_Sp_Defense>(target_, 900));
    auto p = on<effects_hit_psychic>(target_, 7);
    // The sound log is cleared after the marker and the hop are laid, so any cue from the set-up
    // stays out of the count.
    sound_->clear_calls();
    for (int s = 0; s < 8; ++s) frame();
    // Reset after eight steps, just before the ninth, so that draws_ counts the rolls of the hop's
    // end alone.
    draws_ = 0;
    u_ = c.u;
    frame();
    EXPECT_FALSE(listed(p.get()));
    EXPECT_EQ(draws_, c.draws);
    EXPECT_EQ(carried<effects_Lower_Sp_Defense>() > 0, c.lowerAfter);
    EXPECT_EQ(carried<effects_Increase_Sp_Defense>() > 0, c.raiseAfter);
    EXPECT_EQ(count_Sound("lower_Stat_Sound"), c.cues);
    EXPECT_EQ(damage_Taken(), 7);
    EXPECT_EQ(hit_Sounds(), 1);
  }
}

TEST_F(Hops, ATargetFaintingDuringTheHopTakesTheDropAndLosesItAgain) {
  stage_Up(300, 200);
  auto p = on<effects_hit_psychic>(target_, 7);
  frame();
  frame();
  u_ = 0.0;  // the drop passes
  draws_ = 0;
  // The blow comes after two of the nine steps. Fainting ends the target's effects, and the hop,
  // ended among them, still runs its end and lays the drop, which the same clearing then takes
  // off.
  target_->take_Damage(1000, nullptr, 1);
  EXPECT_FALSE(target_->alive);
  EXPECT_FALSE(listed(p.get()));
  EXPECT_EQ(draws_, 1) << "the drop was drawn";
  EXPECT_TRUE(target_->effect_List.empty()) << "and ended with the other effects";
  // A modifier of 1 shows that the drop was undone properly and not just dropped from the list.
  EXPECT_EQ(target_->myProfile->mod_Special_Defense, 1);
  EXPECT_EQ(target_->gfx->alpha, 1);
  EXPECT_EQ(p->enemyGfx->parent(), nullptr);
  EXPECT_EQ(target_->life, 0) << "no damage beyond the blow that felled it";
}

TEST_F(Hops, BlarunStrikesWithTheMovesUnsetEffectiveness) {
  stage_Up(330, 200);
  // NaN compares equal to no number, itself included, so it matches none of the effectiveness
  // values. It has to be set before on() copies it into the effect.
  attackType_ = std::numeric_limits<double>::quiet_NaN();
  auto b = on<effects_hit_blarun>(target_, std::static_pointer_cast<zorv>(attacker_), 10);
  for (int s = 0; s < 9; ++s) frame();
  EXPECT_FALSE(listed(b.get()));
  EXPECT_EQ(damage_Taken(), 10);
  EXPECT_EQ(any_Hit_Sound(), 0) << "silent";
  EXPECT_EQ(number_Colour(), 0x000000u) << "black digits";
}

TEST_F(Hops, MagnitudeLeavesItsCrackOnTheUserAlsoWhenEndedEarly) {
  for (bool early : {false, true}) {
    SCOPED_TRACE(early ? "ended early" : "to its end");
    stage_Up(330, 200);
    auto m = on<effects_hit_magnitude>(std::static_pointer_cast<zorv>(attacker_));
    if (early) {
      frame();
      // The hop lays its crack while the attacker's effects are being ended, so this one call must
      // also catch an effect added during its own run.
      attacker_->end_All_Effects();
      EXPECT_TRUE(attacker_->effect_List.empty()) << "the crack is ended with the rest";
      EXPECT_EQ(attacker_->gfx->alpha, 1);
      continue;
    }
    for (int s = 0; s < 9; ++s) frame();
    // The hop has left the list in the ninth step, so the single remaining entry must be the crack
    // it added.
    ASSERT_EQ(attacker_->effect_List.size(), 1u);
    auto crack = std::dynamic_pointer_cast<effects_simple_ani>(attacker_->effect_List.front());
    ASSERT_TRUE(crack && crack->gfx);
    EXPECT_EQ(crack->gfx->asset_name(), "magnetude_crack");
    EXPECT_EQ(damage_Taken(), 0);
    ASSERT_TRUE(host_.run_until(60, [&] { return attacker_->effect_List.empty(); })) << "it plays to its end";
  }
}

// --- the user animations that stay on the field

class UserAnimations : public Hops {};

TEST_F(UserAnimations, BromposhFacesAwayShakesTenStepsAndFacesBackInTheEleventh) {
  stage_Up(330, 200, "left");
  auto b = on<effects_do_bromposh>(std::static_pointer_cast<zorv>(attacker_));
  EXPECT_EQ(b->oldDir, "left");
  EXPECT_EQ(attacker_->dir, "right");
  // The first offset is applied as soon as the effect is added, before any frame has run.
  EXPECT_EQ(attacker_->gfx->x, 6);
  for (int s = 1; s <= 10; ++s) {
    frame();
    SCOPED_TRACE("step " + std::to_string(s));
    ASSERT_TRUE(listed_On(*attacker_, b.get()));
    EXPECT_EQ(attacker_->dir, "right");
    // Odd steps put the sprite at 0 and even steps at 6. Step 10 therefore leaves it at 6, and the
    // eleventh has to bring it back to 0 as well as restore the facing.
    EXPECT_EQ(attacker_->gfx->x, s % 2 ? 0 : 6);
    EXPECT_EQ(attacker_->x, 330) << "the sprite shakes, not the creature";
  }
  frame();
  EXPECT_FALSE(listed_On(*attacker_, b.get()));
  EXPECT_EQ(attacker_->dir, "left");
  EXPECT_EQ(attacker_->gfx->x, 0);

  // Ended early, it turns the user back too.
  auto c = on<effects_do_bromposh>(std::static_pointer_cast<zorv>(attacker_));
  frame();
  // Ended after one step, with the user still turned to the right, so the old facing has to come
  // from the early end itself.
  attacker_->end_All_Effects();
  EXPECT_EQ(attacker_->dir, "left");
  EXPECT_EQ(attacker_->gfx->x, 0);
}

TEST_F(UserAnimations, FrivesTurnsItsWhipToTheUsersFacing) {
  struct {
    const char* dir;
    // Quarter turns in the order front, left, back, right; the whip's clip is drawn for a user
    // facing front.
    double rotation;
  } cases[] = {{"front", 0}, {"left", 90}, {"back", 180}, {"right", 270}};
  for (auto c : cases) {
    SCOPED_TRACE(c.dir);
    stage_Up(330, 200, c.dir);
    auto f = on<effects_do_frives>(std::static_pointer_cast<zorv>(attacker_));
    ASSERT_TRUE(f->gfx);
    EXPECT_EQ(f->gfx->asset_name(), "do_frives");
    EXPECT_EQ(f->gfx->parent(), attacker_.get());
    EXPECT_EQ(f->gfx->rotation, c.rotation);
    // The bound of 60 frames turns a clip that never finishes into a failure instead of an endless
    // loop.
    ASSERT_TRUE(host_.run_until(60, [&] { return !listed_On(*attacker_, f.get()); })) << "ends at \"end\"";
    EXPECT_EQ(f->gfx->parent(), nullptr);
    EXPECT_EQ(damage_Taken(), 0);
  }
}

}  // namespace
}  // namespace effects_test
