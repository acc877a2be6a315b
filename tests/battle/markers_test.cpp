// Every status and marker kind laid on one creature: how long it lasts, what it changes while
// on, that every way of ending it gives the creature and its record back exactly, that its
// kind is its own, and the stat cue it plays.
#include <functional>

#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/effects_transform.h"
#include "marker_fixture.h"

namespace battle_test {
namespace {

// Length in frames handed to the timed kinds of the table. A marker laid for 36 frames is still in
// the list after the 36th and leaves in the next, so its row expects N + 1 = 37.
constexpr int N = 36;
// The speed factor that sleep, flinch and frozen must put in mod_Speed. It is read from the
// effect's own constant, so the rows follow it if it changes.
constexpr double STOP = effects_stop_Status::STOP_FACTOR;

// One row of the table that the EveryKind tests walk. A new kind is covered by adding a row, and
// the row is also compared with every other one for its identity.
struct Case {
  const char* name;
  // Builds the effect but leaves it off the host; the tests add it themselves. The creature that
  // carries it comes first, the other one is there for kinds that need a partner.
  std::function<std::shared_ptr<effects>(const std::shared_ptr<zorv>& host, const std::shared_ptr<zorv>& other)> make;
  // Used in two ways: to look the effect up in the host's list, and to ask of another row's effect
  // whether it counts as this kind.
  effect_Kind kind;
  // Frames from being laid to leaving the list.
  int frames;
  // What the kind changes while it is on (checked after one frame).
  std::function<void(const zorv& host, const Snapshot& before)> whileOn;
  // Left null, the row demands silence: the sounds played are then compared with an empty list, so
  // an unexpected cue fails too.
  const char* cue = nullptr;
};

// Gives a row its make function for a kind that takes only a host and a length. The return type is
// spelled out so that the lambda yields a pointer to the base class, as the field in Case wants.
template <class E>
auto timed() {
  return [](const std::shared_ptr<zorv>& h, const std::shared_ptr<zorv>&) -> std::shared_ptr<effects> {
    return make_effect<E>(h, N);
  };
}

// For kinds with no change checked while they are on. Such a row still has its frames, its cue,
// its identity and the way back tested.
void nothing(const zorv&, const Snapshot&) {}

// Makes a check on one field of the creature's record, picked by a pointer to member. The expected
// value is the whole value after one frame, not the factor applied: a critical chance of 6 raised
// fourfold is written as 24.
auto mod(double profile_zorv::*field, double expected) {
  return [field, expected](const zorv& z, const Snapshot&) { EXPECT_DOUBLE_EQ((*z.myProfile).*field, expected); };
}

// Counts against the snapshot rather than a fixed number, so the clips the creature already has do
// not matter.
auto shows_More_Clips(size_t more) {
  return [more](const zorv& z, const Snapshot& before) { EXPECT_EQ(z.num_children(), before.children + more); };
}

// Builds a new table on each call. A test that tells rows apart by their address must therefore
// keep one table and loop over that.
std::vector<Case> cases() {
  using P = profile_zorv;
  return {
      // statuses
      {"paralysis", [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_Paralysis>(h); },
       kind_of<effects_Paralysis>(), 181,
       [](const zorv& z, const Snapshot& b) {
         // The halving shows both as a factor in the record and in the creature's current speed,
         // so the two have to stay in step.
         EXPECT_DOUBLE_EQ(z.myProfile->mod_Speed, 0.5);
         EXPECT_DOUBLE_EQ(z.speed, b.speed / 2);
         // The slowing is a separate effect laid beside the paralysis. The paralysis itself must
         // not count as a lowered speed, which the test of kinds checks.
         EXPECT_TRUE(z.check_Effects<effects_Lower_Speed>());
       },
       "lower_Stat_Sound"},
      {"burn", [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_Burn>(h, 1); },
       kind_of<effects_Burn>(), 217, [](const zorv& z, const Snapshot&) { EXPECT_FALSE(z.gfx->color.is_identity()); }},
      {"poison", [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_Poison>(h, 1); },
       kind_of<effects_Poison>(), 217,
       [](const zorv& z, const Snapshot&) { EXPECT_FALSE(z.gfx->color.is_identity()); }},
      {"confusion", [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_Confusion>(h, 1); },
       kind_of<effects_Confusion>(), 91, shows_More_Clips(1)},
      // The user stands 60 px right and 20 px down: 3 steps in x, then the arrival.
      {"seed flight", [](auto h, auto o) -> std::shared_ptr<effects> { return make_effect<effects_hit_Beskivun>(h, o, 1); },
       kind_of<effects_hit_Beskivun>(), 4, shows_More_Clips(1)},
      {"sprout", [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_Sprout_Beskivun>(h, 1); },
       kind_of<effects_Sprout_Beskivun>(), 217, shows_More_Clips(1)},
      {"sleep", timed<effects_Sleep>(), kind_of<effects_Sleep>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         EXPECT_DOUBLE_EQ(z.myProfile->mod_Speed, STOP);
         // Two clips on top of what the creature had; both must be gone again when the sleep ends,
         // or the snapshots differ.
         EXPECT_EQ(z.num_children(), b.children + 2);
       }},
      {"flinch", timed<effects_Flinch>(), kind_of<effects_Flinch>(), N + 1, mod(&P::mod_Speed, STOP)},
      {"frozen", timed<effects_Frozen>(), kind_of<effects_Frozen>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         EXPECT_DOUBLE_EQ(z.myProfile->mod_Speed, STOP);
         EXPECT_EQ(z.num_children(), b.children + 2);
       }},
      // stat markers
      {"raised attack", timed<effects_Increase_Attack>(), kind_of<effects_Increase_Attack>(), N + 1,
       mod(&P::mod_Attack, 1.5), "increase_Stat_Sound"},
      {"lowered attack", timed<effects_Lower_Attack>(), kind_of<effects_Lower_Attack>(), N + 1,
       mod(&P::mod_Attack, 0.25)},
      {"raised defence", timed<effects_Increase_Defense>(), kind_of<effects_Increase_Defense>(), N + 1,
       mod(&P::mod_Defense, 4), "increase_Stat_Sound"},
      {"lowered defence", timed<effects_Lower_Defense>(), kind_of<effects_Lower_Defense>(), N + 1,
       mod(&P::mod_Defense, 0.5), "lower_Stat_Sound"},
      {"raised sp. attack", timed<effects_Increase_Sp_Attack>(), kind_of<effects_Increase_Sp_Attack>(), N + 1,
       mod(&P::mod_Special_Attack, 1.5), "increase_Stat_Sound"},
      {"lowered sp. attack kind", timed<effects_Lower_Sp_Attack>(), kind_of<effects_Lower_Sp_Attack>(), N + 1,
       nothing},
      {"raised sp. defence", timed<effects_Increase_Sp_Defense>(), kind_of<effects_Increase_Sp_Defense>(), N + 1,
       mod(&P::mod_Special_Defense, 4), "increase_Stat_Sound"},
      {"lowered sp. defence", timed<effects_Lower_Sp_Defense>(), kind_of<effects_Lower_Sp_Defense>(), N + 1,
       mod(&P::mod_Special_Defense, 0.5), "lower_Stat_Sound"},
      {"raised speed", timed<effects_Increase_Speed>(), kind_of<effects_Increase_Speed>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         EXPECT_DOUBLE_EQ(z.myProfile->mod_Speed, 2);
         // The factor in the record is not enough: the step of a creature already walking must be
         // worked out again when the marker is laid, and again when it ends.
         EXPECT_DOUBLE_EQ(z.xSpeed, b.xSpeed * 2) << "the walk follows at once";
       },
       "increase_Stat_Sound"},
      {"lowered speed", timed<effects_Lower_Speed>(), kind_of<effects_Lower_Speed>(), N + 1,
       [](const zorv& z, const Snapshot& b) { EXPECT_DOUBLE_EQ(z.xSpeed, b.xSpeed / 2); }, "lower_Stat_Sound"},
      {"raised crit", timed<effects_Increase_Crit>(), kind_of<effects_Increase_Crit>(), N + 1,
       mod(&P::crit_Chance, 24), "increase_Stat_Sound"},
      {"lowered crit", timed<effects_Lower_Crit>(), kind_of<effects_Lower_Crit>(), N + 1, mod(&P::crit_Chance, 0),
       "lower_Stat_Sound"},
      {"raised evasion", timed<effects_Increase_Evasiveness>(), kind_of<effects_Increase_Evasiveness>(), N + 1,
       shows_More_Clips(1), "increase_Stat_Sound"},
      {"lowered evasion", timed<effects_Lower_Evasiveness>(), kind_of<effects_Lower_Evasiveness>(), N + 1,
       shows_More_Clips(1), "lower_Stat_Sound"},
      // timed markers
      {"roost", timed<effects_do_roost>(), kind_of<effects_do_roost>(), N + 1,
       [](const zorv& z, const Snapshot&) { EXPECT_EQ(z.myProfile->types, (std::vector<int>{T::FIRE, T::NORMAL})); }},
      {"after-image", timed<effects_grarkusk>(), kind_of<effects_grarkusk>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         // An ASSERT leaves only this lambda, so the rest of the row still runs. It guards the
         // lookup below, which takes the last child to be the image.
         ASSERT_EQ(z.num_children(), b.children + 1);
         auto* image = z.child_at(z.num_children() - 1);
         EXPECT_EQ(image->alpha, 0.5);
         EXPECT_EQ(image->x, -15) << "15 px to the left on the first step";
       }},
      {"safeguard", timed<effects_safeguard>(), kind_of<effects_safeguard>(), N + 1, shows_More_Clips(1)},
      {"decoy", timed<effects_serzak>(), kind_of<effects_serzak>(), N + 1, nothing},
      {"decoy with clip", timed<effects_skimas>(), kind_of<effects_skimas>(), N + 1, shows_More_Clips(1)},
      {"alert", timed<effects_alerted>(), kind_of<effects_alerted>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         ASSERT_EQ(z.num_children(), b.children + 1);
         // The y axis points down, so a negative value is above the creature's origin.
         EXPECT_LT(z.child_at(z.num_children() - 1)->y, 0) << "raised above the sprite";
       }},
      {"prarin", timed<effects_prarin>(), kind_of<effects_prarin>(), N + 1, nothing},
      {"teldiris", timed<effects_Teldiris>(), kind_of<effects_Teldiris>(), N + 1, shows_More_Clips(1)},
      {"disabled", timed<effects_Disabled>(), kind_of<effects_Disabled>(), N + 1,
       [](const zorv& z, const Snapshot&) { EXPECT_TRUE(z.disabled); }},
      {"reflect", timed<effects_Reflect>(), kind_of<effects_Reflect>(), N + 1, shows_More_Clips(1)},
      {"protect", timed<effects_protect>(), kind_of<effects_protect>(), N + 1, shows_More_Clips(1)},
      {"kregelk", timed<effects_kregelk>(), kind_of<effects_kregelk>(), N + 1, nothing},
      // The tint stands before the marker; it ends first, and the marker, moved into its
      // slot, waits one more frame.
      {"nenosh", timed<effects_nenosh>(), kind_of<effects_nenosh>(), N + 2,
       [](const zorv& z, const Snapshot&) {
         EXPECT_FALSE(z.gfx->color.is_identity());
         // The tint is an effect of its own in the host's list, which is why this row expects N +
         // 2 = 38 frames and not 37.
         EXPECT_TRUE(z.check_Effects<effects_color_Change>());
       }},
      {"barvond", timed<effects_barvond>(), kind_of<effects_barvond>(), N + 2,
       [](const zorv& z, const Snapshot&) { EXPECT_FALSE(z.gfx->color.is_identity()); }},
      {"minimize", timed<effects_minimize>(), kind_of<effects_minimize>(), N + 1,
       [](const zorv& z, const Snapshot&) {
         EXPECT_EQ(z.gfx->scale_x, 0.5);
         EXPECT_EQ(z.gfx->scale_y, 0.5);
       }},
      {"gravity", timed<effects_gravity>(), kind_of<effects_gravity>(), N + 1, nothing},
      {"telekinesis", timed<effects_hit_telekinesis>(), kind_of<effects_hit_telekinesis>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         // The creature itself fades to 0.2 and does not leave the display, so the end has to put
         // its alpha back as well as take the clips away.
         EXPECT_EQ(z.gfx->alpha, 0.2);
         EXPECT_EQ(z.num_children(), b.children + 2) << "its clip and the lifted copy";
       }},
      {"rain", timed<effects_kanvux>(), kind_of<effects_kanvux>(), N + 1, nothing},
      {"encore", timed<effect_hit_encore>(), kind_of<effect_hit_encore>(), N + 1, shows_More_Clips(1)},
      {"type copy",
       [](auto h, auto o) -> std::shared_ptr<effects> { return make_effect<effects_do_flontok>(o, h, N); },
       kind_of<effects_do_flontok>(), N + 1,
       [](const zorv& z, const Snapshot&) { EXPECT_EQ(z.myProfile->types, (std::vector<int>{T::GRASS, T::POISON})); }},
      {"transformation",
       [](auto h, auto o) -> std::shared_ptr<effects> { return make_effect<effects_transform>(o, h, N); },
       kind_of<effects_transform>(), N + 1,
       [](const zorv& z, const Snapshot& b) {
         // The row passes the other creature first and the host second, and it is the host's
         // record that changes. GRASS and POISON below are the types of the other one.
         EXPECT_TRUE(z.myProfile->transformed);
         EXPECT_EQ(z.myProfile->tnum, 1);
         EXPECT_EQ(z.myProfile->types, (std::vector<int>{T::GRASS, T::POISON}));
         EXPECT_NE(z.myProfile->name, b.name);
       }},
      {"rock stamp", timed<effects_vornonik_stamp>(), kind_of<effects_vornonik_stamp>(), N + 1, nothing},
      {"stockpile 1",
       [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_stockpile_1>(h, 0x6600FF, 0.2, N); },
       kind_of<effects_stockpile_1>(), N + 1,
       [](const zorv& z, const Snapshot&) { EXPECT_FALSE(z.gfx->color.is_identity()); }},
      {"stockpile 2",
       [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_stockpile_2>(h, 0x6600FF, 0.5, N); },
       kind_of<effects_stockpile_2>(), N + 1,
       [](const zorv& z, const Snapshot&) { EXPECT_FALSE(z.gfx->color.is_identity()); }},
      {"stockpile 3",
       [](auto h, auto) -> std::shared_ptr<effects> { return make_effect<effects_stockpile_3>(h, 0x6600FF, 0.8, N); },
       kind_of<effects_stockpile_3>(), N + 1,
       [](const zorv& z, const Snapshot&) { EXPECT_FALSE(z.gfx->color.is_identity()); }},
  };
}

// One host and one partner serve all rows of a test in turn. Whatever a row fails to give back is
// still there when the next row takes its snapshot, so look at the first failing row first.
class EveryKind : public Markers {
 protected:
  void SetUp() override {
    Markers::SetUp();
    // FIRE and FLYING, so that roost has a FLYING type to change.
    host_ = walker(species(T::WENKAK), 0, 0);
    // The place matters to the seed flight, whose 4 frames follow from the 60 px and 20 px between
    // the two. Moving this creature changes that row; changing its species changes the types the
    // copying rows expect.
    other_ = walker(species(T::DUSKEL, 5), 60, 20);
  }
  std::shared_ptr<zorv> host_, other_;
};

// Follows each kind through its natural end. One frame is run, the change is checked, and the rest
// is run until the effect has left the list.
TEST_F(EveryKind, LastsItsFramesChangesItsHostAndGivesEverythingBack) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // Taken before the effect is built, not just before it is added, so that a change made while
    // building it must be undone as well.
    Snapshot before = Snapshot::of(*host_);
    // Drops what the earlier rows played, so that the list below holds this row's cues alone.
    sound_->clear_calls();
    auto e = c.make(host_, other_);
    host_->add_Effect(e);
    // Read before any frame has run: the cue belongs to the laying of the effect, not to its first
    // step.
    EXPECT_EQ(cues(), c.cue ? std::vector<std::string>{c.cue} : std::vector<std::string>{});
    host_->run_Effects(false);
    c.whileOn(*host_, before);
    // The 1 is the frame already run above. For a plain timed kind 36 more frames follow it, which
    // makes 37.
    EXPECT_EQ(frames_Until_Gone(*host_, e) + 1, c.frames);
    // What it laid beside itself runs out too; hit clips only end with their timeline.
    for (int f = 0; f < 5 && !host_->effect_List.empty(); ++f) host_->run_Effects(false);
    // Ends what is still in the list after those five frames, so the comparison below sees a
    // creature without effects.
    host_->end_All_Effects();
    EXPECT_EQ(Snapshot::of(*host_), before);
  }
}

// The same way back, but cut off after a single frame, when the effect's own countdown has not run
// out. The cleaning up must therefore hang on the removal and not on the last step.
TEST_F(EveryKind, AnEarlyEndThroughEndAllEffectsGivesEverythingBack) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    Snapshot before = Snapshot::of(*host_);
    host_->add_Effect(c.make(host_, other_));
    host_->run_Effects(false);
    host_->end_All_Effects();
    EXPECT_EQ(Snapshot::of(*host_), before);
  }
}

TEST_F(EveryKind, EachKindIsFoundAsItselfAndAsNoOtherKind) {
  // Kept in one variable because the inner loop recognises the current row by its address.
  auto all = cases();
  for (const Case& c : all) {
    SCOPED_TRACE(c.name);
    auto e = c.make(host_, other_);
    host_->add_Effect(e);
    // Compares pointers: the list must give back the very effect just added, not one laid beside
    // it.
    EXPECT_EQ(host_->check_Effects(c.kind), e);
    for (const Case& d : all) {
      if (&d == &c) continue;
      // The one family of the table: a decoy with a clip is a decoy.
      bool family = std::string_view(c.name) == "decoy with clip" && std::string_view(d.name) == "decoy";
      // Asks the effect itself and not the host's list, since a kind such as paralysis puts a
      // second effect there that would rightly be found. The exception runs one way only: the
      // plain decoy must not pass for the one with a clip.
      EXPECT_EQ(d.kind.is(*e), family) << "also found as " << d.name;
    }
    // Empties the list, or the next row's lookup could find this row's effect.
    host_->end_All_Effects();
  }
}

using MarkerRules = Markers;

// The raise multiplies by 4, so 4 becomes 16, and the end divides it back to 4. If the marker cut
// the stored factor down to a bound when laid, the division would end below 4; any limit has to be
// applied elsewhere.
TEST_F(MarkerRules, ARaisePastTheDamageBoundStillComesOffExactly) {
  auto z = walker(species(T::DUSKEL));
  z->myProfile->mod_Defense = 4;
  auto raise = lay<effects_Increase_Defense>(z, z, 360);
  EXPECT_EQ(z->myProfile->mod_Defense, 16);
  raise->remove_Me();
  EXPECT_EQ(z->myProfile->mod_Defense, 4);
}

// The lowered chance writes back what it saved; a raise or a second lower overlapping it
// must not leave the record changed once all have ended.
TEST_F(MarkerRules, OverlappingCriticalChanceMarkersLeaveTheChanceAsItWas) {
  auto z = walker(species(T::DUSKEL));
  // A reference into the record, so each check below reads the value as it stands at that moment.
  double& crit = z->myProfile->crit_Chance;
  auto low = lay<effects_Lower_Crit>(z, z, 360);
  auto high = lay<effects_Increase_Crit>(z, z, 792);
  EXPECT_EQ(crit, 0);
  // The lower was laid on a chance of 6. Writing that 6 back would lose the raise laid in between,
  // so the result has to be 6 * 4 = 24.
  low->remove_Me();
  EXPECT_EQ(crit, 24) << "the raise still on";
  high->remove_Me();
  EXPECT_EQ(crit, 6);

  high = lay<effects_Increase_Crit>(z, z, 792);
  low = lay<effects_Lower_Crit>(z, z, 360);
  // Laid while the chance is already 0. A marker that simply restored what it found would put that
  // 0 back as the last one to end, and the chance would never return to 6.
  auto second = lay<effects_Lower_Crit>(z, z, 360);
  // The raise goes first although it was laid first, so its division meets a chance of 0 and must
  // not be lost for the lowers still on.
  high->remove_Me();
  low->remove_Me();
  EXPECT_EQ(crit, 0) << "one lower still on";
  second->remove_Me();
  EXPECT_EQ(crit, 6);
}

// The height changes on the 3rd, 6th and 9th step and holds in between, swinging between 0 and
// -10.
TEST_F(MarkerRules, TheDecoyBobsEveryThirdStepAndCountsForItsVariant) {
  auto z = walker(species(T::DUSKEL));
  auto decoy = lay<effects_skimas>(z, z, 180);
  // A lookup for the plain decoy finds this variant too, so code that asks for a decoy need not
  // know both.
  EXPECT_EQ(z->check_Effects<effects_serzak>(), decoy);
  std::vector<double> heights;
  for (int f = 0; f < 9; ++f) {
    z->run_Effects();
    heights.push_back(z->gfx->y);
  }
  EXPECT_EQ(heights, (std::vector<double>{0, 0, -10, -10, -10, 0, 0, 0, -10}));
  // Removed just after the 9th step, while the sprite is up at -10, so that the end has to set it
  // down.
  decoy->remove_Me();
  EXPECT_EQ(z->gfx->y, 0);
}

// The climb slows down: 12, 9, 6 and 3 px add up to 30, and the fifth step adds nothing.
TEST_F(MarkerRules, TheLiftedCopyRisesThirtyPixelsOverFourSteps) {
  auto z = walker(species(T::DUSKEL));
  auto lift = lay<effects_hit_telekinesis>(z, z, 90);
  ASSERT_TRUE(lift->enemyGfx);
  std::vector<double> heights;
  for (int f = 0; f < 5; ++f) {
    z->run_Effects();
    heights.push_back(lift->enemyGfx->y);
  }
  EXPECT_EQ(heights, (std::vector<double>{-12, -21, -27, -30, -30}));
  EXPECT_EQ(lift->enemyGfx->color.is_identity(), false);
}

TEST_F(MarkerRules, AShrunkBossIsAtSizeOneAfterwards) {
  auto z = walker(species(T::DUSKEL));
  z->gfx->scale_x = z->gfx->scale_y = 1.5;
  auto shrink = lay<effects_minimize>(z, z, 180);
  // The size is set, not scaled: half of 1.5 would be 0.75.
  EXPECT_EQ(z->gfx->scale_x, 0.5);
  shrink->remove_Me();
  // The end writes 1 and does not bring back the 1.5 from before, so a creature drawn larger does
  // not regain that size here.
  EXPECT_EQ(z->gfx->scale_x, 1);
  EXPECT_EQ(z->gfx->scale_y, 1);
}

// The flag is a plain bool that does not remember who set it. The end writes false even though it
// was true before the marker came.
TEST_F(MarkerRules, TheDisableFlagIsClearedByTheEndEvenWhenSetBefore) {
  auto z = walker(species(T::DUSKEL));
  z->disabled = true;
  auto off = lay<effects_Disabled>(z, z, 72);
  // No frame has been run yet, so the count is the full 72 + 1 without the extra 1 the table test
  // adds.
  EXPECT_EQ(frames_Until_Gone(*z, off), 73);
  EXPECT_FALSE(z->disabled);
}

}  // namespace
}  // namespace battle_test
