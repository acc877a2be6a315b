// The effect list walk, deferred release and the animation bases.
#include <string>
#include <vector>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle_fixture.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace battle_test {
namespace {

// Writes its name into a shared journal each step; ends itself on the step named.
class journal_Effect : public effects {
 public:
  // endOnStep counts from 0, so 0 ends the effect in its first walk, while the default of -1
  // matches no step and leaves it in the list.
  journal_Effect(const std::shared_ptr<zorv>& host, std::vector<std::string>& journal, std::string name,
                 int endOnStep = -1)
      : effects(host), journal_(journal), name_(std::move(name)), endOnStep_(endOnStep) {}
  void init() override {}
  void run() override {
    journal_.push_back(name_);
    // The comparison comes before the increment. Removal therefore happens while step still holds
    // the number of the current walk, and the increment after it touches an effect that has
    // already left the list.
    if (step == endOnStep_) remove_Me();
    step += 1;
  }
  void remove_Me() override {
    if (auto h = host()) h->remove_Effect(this);
    if (onEnd) onEnd();
  }
  std::function<void()> onEnd;

 private:
  std::vector<std::string>& journal_;
  std::string name_;
  int endOnStep_;
};

// Pins the timing of the plain base class: x is 6 as soon as the effect is made, the first walk
// leaves it there, and the second puts it back to 0 and takes the effect off the list.
TEST_F(Field, TheBareEffectNudgesItsHostUntilItsSecondStep) {
  auto z = creature();
  auto nudge = make_effect<effects>(z);
  EXPECT_EQ(z->gfx->x, 6) << "from creation";
  z->add_Effect(nudge);
  z->run_Effects();
  EXPECT_EQ(z->gfx->x, 6);
  EXPECT_EQ(z->effect_List.size(), 1u);
  z->run_Effects();
  EXPECT_EQ(z->gfx->x, 0);
  EXPECT_TRUE(z->effect_List.empty());
}

// Appends a member to its host's list on its first step, as a damage tick adds a hit clip.
class appending_Effect : public journal_Effect {
 public:
  appending_Effect(const std::shared_ptr<zorv>& host, std::vector<std::string>& journal,
                   std::shared_ptr<effects> added)
      : journal_Effect(host, journal, "A"), added_(std::move(added)) {}
  void run() override {
    journal_Effect::run();
    // The move leaves added_ null, so the append happens once and later steps just write the
    // journal.
    if (added_) host()->add_Effect(std::move(added_));
  }

 private:
  std::shared_ptr<effects> added_;
};

// The walk goes by index over the live list. R1 at index 0 leaves, X slides into its place and
// index 1 is now R2; R2 leaves, Y slides in and index 2 is Z. A then appends "late" behind itself
// and the same walk still reaches it. The second walk removes nobody, so X and Y get their turn.
TEST_F(Field, TheWalkSkipsTheMemberBehindEachRemovedOneAndStepsAppendedOnes) {
  auto z = creature();
  std::vector<std::string> journal;
  for (auto [name, endOn] : {std::pair{"R1", 0}, {"X", -1}, {"R2", 0}, {"Y", -1}, {"Z", -1}})
    z->add_Effect(make_effect<journal_Effect>(z, journal, name, endOn));
  z->add_Effect(make_effect<appending_Effect>(z, journal, make_effect<journal_Effect>(z, journal, "late")));

  z->run_Effects();
  EXPECT_EQ(journal, (std::vector<std::string>{"R1", "R2", "Z", "A", "late"}));
  journal.clear();
  z->run_Effects();
  EXPECT_EQ(journal, (std::vector<std::string>{"X", "Y", "Z", "A", "late"}));
}

// Removing an effect that is not in the list writes one log line and leaves the other members
// alone; adding null leaves the list as it was.
TEST_F(Field, RemoveEffectOfAnUnlistedEffectOnlyLogs) {
  auto z = creature();
  std::vector<std::string> journal;
  z->add_Effect(make_effect<journal_Effect>(z, journal, "kept"));
  auto stranger = make_effect<journal_Effect>(z, journal, "stranger");
  plat::LogCapture log;
  z->remove_Effect(stranger.get());
  EXPECT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(z->effect_List.size(), 1u);
  z->add_Effect(nullptr);
  EXPECT_EQ(z->effect_List.size(), 1u);
}

// The lookup matches base kinds too: one reflect effect answers for its own class, for the timer
// and for the simple animation. The tint stands first in the list to show that a member of another
// kind is passed over. A default effect_Kind matches nothing.
TEST_F(Field, CheckEffectsFindsDerivedKinds) {
  auto z = creature();
  EXPECT_EQ(z->check_Effects<effects_Reflect>(), nullptr);
  auto reflect = make_effect<effects_Reflect>(z, 90);
  z->add_Effect(make_effect<effects_color_Change>(z, 0xff0000u, 0.5, 5));
  z->add_Effect(reflect);
  EXPECT_EQ(z->check_Effects<effects_simple_ani_wTimer>(), reflect);
  EXPECT_EQ(z->check_Effects<effects_simple_ani>(), reflect);
  EXPECT_EQ(z->check_Effects<effects_Reflect>(), reflect);
  EXPECT_EQ(z->check_Effects<effects_kregelk>(), nullptr);
  EXPECT_EQ(z->check_Effects(effect_Kind{}), nullptr);
}

// An effect that ends itself inside its own run and then does follow-up work on its own
// fields and its host: under ASan a premature release shows at once.
class follow_Up_Effect : public effects {
 public:
  using effects::effects;
  void init() override {}
  void run() override {
    remove_Me();
    step += 1;
    // remove_Me has already dropped zorvParent, so the host is reached through the separate weak
    // pointer, which does not keep the creature alive.
    auto h = owner.lock();
    h->add_Effect(make_effect<effects_simple_ani_wTimer>(h, nullptr, 3));
  }
  void remove_Me() override {
    if (auto h = host()) h->remove_Effect(this);
    zorvParent.reset();
  }
  std::weak_ptr<zorv> owner;
};

TEST_F(Field, AnEffectRemovedInsideItsOwnRunStaysValidForItsFollowUp) {
  auto z = creature();
  std::weak_ptr<effects> watch;
  {
    plat::DispatchScope frame;
    auto e = make_effect<follow_Up_Effect>(z);
    e->owner = z;
    watch = e;
    // Moving the pointer in leaves the list as the sole strong owner here, since watch is weak.
    // The removal inside run would otherwise destroy the effect at once; the open DispatchScope
    // holds it until the block closes, which the two expired checks show.
    z->add_Effect(std::move(e));
    z->run_Effects();
    EXPECT_FALSE(watch.expired());
    ASSERT_EQ(z->effect_List.size(), 1u);
    EXPECT_NE(z->check_Effects<effects_simple_ani_wTimer>(), nullptr);
  }
  EXPECT_TRUE(watch.expired());
}

// An effect whose end adds a follow-up, and one whose end forgets to leave the list.
class ending_With_Follow_Up : public effects {
 public:
  using effects::effects;
  void init() override {}
  void remove_Me() override {
    // The host is fetched before the removal and kept in a local, so the follow-up can still be
    // made and added afterwards.
    auto h = host();
    h->remove_Effect(this);
    auto next = make_effect<effects_simple_ani>(h, plat::assets().make_clip("gfx_hit"));
    follow = next;
    h->add_Effect(next);
  }
  std::weak_ptr<effects_simple_ani> follow;
};

class stubborn_Effect : public effects {
 public:
  using effects::effects;
  void init() override {}
  void remove_Me() override { ++ends; }
  int ends = 0;
};

// Ending first appends a follow-up during the call, and that one must be ended as well. stubborn
// never leaves by itself, so a loop that waits for an empty list would not finish; it is asked
// once, logged once and dropped. The tint's own ending clears the colour.
TEST_F(Field, EndAllEffectsEndsFollowUpsAndIsBoundedByEffectsThatStay) {
  auto z = creature();
  z->end_All_Effects();  // an empty list

  auto first = make_effect<ending_With_Follow_Up>(z);
  auto stubborn = make_effect<stubborn_Effect>(z);
  auto tint = make_effect<effects_color_Change>(z, 0x00ff00u, 0.5, 100);
  z->add_Effect(first);
  z->add_Effect(stubborn);
  z->add_Effect(tint);
  plat::LogCapture log;
  z->end_All_Effects();
  EXPECT_TRUE(z->effect_List.empty());
  EXPECT_EQ(stubborn->ends, 1);
  EXPECT_EQ(log.count("stayed in the list"), 1u);
  auto follow = first->follow.lock();
  ASSERT_NE(follow, nullptr);
  EXPECT_EQ(follow->gfx->parent(), nullptr) << "the follow-up was ended too";
  EXPECT_TRUE(z->gfx->color.is_identity());
}

// The host's init ends both old effects and swaps the sprite while the walk is still inside the
// first one. A walk over a saved copy would go on to step "old"; the empty journal shows that it
// reads the current list, which then holds just the new timer.
TEST_F(Field, TheWalkFollowsTheCurrentListWhenTheLookIsRebuiltMidWalk) {
  auto z = creature();
  std::vector<std::string> journal;
  class rebuilding : public effects {
   public:
    using effects::effects;
    void init() override {}
    void run() override {
      auto h = host();
      h->init();
      h->add_Effect(make_effect<effects_simple_ani_wTimer>(h, nullptr, 5));
    }
  };
  z->add_Effect(make_effect<rebuilding>(z));
  z->add_Effect(make_effect<journal_Effect>(z, journal, "old"));
  auto oldSprite = z->gfx;
  z->run_Effects();
  EXPECT_TRUE(journal.empty()) << "the ended member of the old list is not stepped";
  ASSERT_EQ(z->effect_List.size(), 1u);
  EXPECT_NE(z->gfx, oldSprite);
  EXPECT_EQ(oldSprite->parent(), nullptr);
}

class TimerBase : public Field, public ::testing::WithParamInterface<int> {};

// A count of n means n walks with the effect listed and removal on walk n + 1, so 0 goes on the
// first walk and 18 on the nineteenth.
TEST_P(TimerBase, IsSteppedNTimesAndRemovedOnTheNextStep) {
  int n = GetParam();
  auto z = creature();
  auto clip = plat::assets().make_clip("gfx_hit");  // its "end" label is ignored here
  // Parked on "end", the clip would finish a plain simple animation on its first step, so
  // surviving n walks proves that the count alone decides.
  clip->goto_and_stop("end");
  auto timer = make_effect<effects_simple_ani_wTimer>(z, clip, n);
  z->add_Effect(timer);
  EXPECT_EQ(clip->parent(), z.get());
  for (int i = 0; i < n; ++i) z->run_Effects();
  EXPECT_EQ(z->effect_List.size(), 1u) << "still there after " << n << " steps";
  z->run_Effects();
  EXPECT_TRUE(z->effect_List.empty());
  EXPECT_EQ(clip->parent(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimerBase, ::testing::Values(0, 1, 18));

// Making the effect already hangs the clip on the host, before it is listed, and unlike the base
// class leaves the graphic at x 0.
TEST_F(Field, SimpleAniEndsOnTheFirstStepItsClipShowsEnd) {
  auto z = creature();
  auto clip = plat::assets().make_clip("gfx_hit");
  auto ani = make_effect<effects_simple_ani>(z, clip);
  EXPECT_EQ(z->gfx->x, 0) << "no nudge";
  EXPECT_EQ(z->num_children(), 2u);
  z->add_Effect(ani);
  int frames = 0;
  while (!z->effect_List.empty() && frames < 100) {
    // The clip advances before the walk, so the effect sees the new frame in the same round.
    // Starting on frame 1, it needs one advance fewer than the label's frame number: a label on
    // frame 10 would take 9. The limit of 100 stops the loop if the label is never met.
    clip->advance(++frames);
    z->run_Effects();
  }
  EXPECT_EQ(clip->current_label(), "end");
  EXPECT_EQ(frames, clip->frame_of_label("end") - 1);
  EXPECT_EQ(clip->parent(), nullptr);
}

// Turns fall on steps 1, 3 and 5: front to left, to back, to right. Ending puts back "front", the
// facing from before the effect.
TEST_F(Field, SpinTurnsOnEveryOtherStepAndRestoresTheFacing) {
  auto z = creature();
  z->set_Direction("front");
  auto clip = plat::assets().make_clip("gfx_hit");
  clip->stop();
  z->add_Effect(make_effect<effects_simple_ani_wSpin>(z, clip));
  std::vector<std::string> facings;
  for (int i = 0; i < 5; ++i) {
    z->run_Effects();
    facings.push_back(z->dir);
  }
  EXPECT_EQ(facings, (std::vector<std::string>{"left", "left", "back", "back", "right"}));
  clip->goto_and_stop("end");
  z->run_Effects();
  EXPECT_TRUE(z->effect_List.empty());
  EXPECT_EQ(z->dir, "front");
}

// Each shake takes 11 steps, the last one bringing the graphic to rest and removing the effect.
// The vertical one swings y between -6 and 0, yet x also stands at 6 until that last step resets
// both.
TEST_F(Field, ShakesAlternateAndComeToRest) {
  auto z = creature();
  z->add_Effect(make_effect<effects_shake>(z));
  EXPECT_EQ(z->gfx->x, 6);
  std::vector<double> xs;
  for (int i = 0; i < 11; ++i) {
    z->run_Effects();
    xs.push_back(z->gfx->x);
  }
  EXPECT_EQ(xs, (std::vector<double>{0, 6, 0, 6, 0, 6, 0, 6, 0, 6, 0}));
  EXPECT_TRUE(z->effect_List.empty());

  z->add_Effect(make_effect<effects_shake_vertical>(z));
  std::vector<double> ys, sideways;
  for (int i = 0; i < 11; ++i) {
    z->run_Effects();
    ys.push_back(z->gfx->y);
    sideways.push_back(z->gfx->x);
  }
  EXPECT_EQ(ys, (std::vector<double>{-6, 0, -6, 0, -6, 0, -6, 0, -6, 0, 0}));
  EXPECT_EQ(sideways, (std::vector<double>{6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 0}));
  EXPECT_TRUE(z->effect_List.empty());
}

// Red lasts 4 steps and blue 1, each ending on the step after. Blue joins after walk 1 and ends in
// walk 3, wiping the colour although red runs on until walk 5. The graphic holds a single colour,
// with no stack of tints to fall back on.
TEST_F(Field, OverlappingTintsTheFirstToEndClearsTheGraphic) {
  auto z = creature();
  auto red = make_effect<effects_color_Change>(z, 0xff0000u, 0.5, 4);
  z->add_Effect(red);
  z->run_Effects();
  auto blue = make_effect<effects_color_Change>(z, 0x0000ffu, 1.0, 1);
  z->add_Effect(blue);
  EXPECT_EQ(z->gfx->color.b_off, 255) << "the later tint replaces the earlier";
  EXPECT_EQ(z->gfx->color.r_off, 0);
  z->run_Effects();
  z->run_Effects();  // blue's step 2: it ends
  EXPECT_EQ(z->effect_List.size(), 1u);
  EXPECT_TRUE(z->gfx->color.is_identity()) << "also for the tint still running";
  z->run_Effects();
  z->run_Effects();
  EXPECT_TRUE(z->effect_List.empty());
  EXPECT_TRUE(z->gfx->color.is_identity());
  EXPECT_EQ(red->host(), nullptr);
}

// Ending has to clear two sprites: the one the tint was applied to, which a holder may still show,
// and the one the creature wears now.
TEST_F(Field, ATintNeverOutlivesItsEndOnARebuiltSprite) {
  auto z = creature();
  auto tint = make_effect<effects_color_Change>(z, 0xff0000u, 0.5, 10);
  z->add_Effect(tint);
  auto tinted = z->gfx;
  // A sprite swapped under a running tint (without ending the effects).
  z->gfx = plat::assets().make_clip("zorv_002");
  z->add_child(z->gfx);
  tint->remove_Me();
  EXPECT_TRUE(tinted->color.is_identity());
  EXPECT_TRUE(z->gfx->color.is_identity());
}

}  // namespace
}  // namespace battle_test
