/*
 * Runs a dash in two phases, the approach and the overlay's animation, with gotThere marking the
 * change from one to the other. A constructor binds a row of kRows, which names the clip and, for
 * some members, a secondary change defined at the top. The overlay's own "end" label, not a step
 * count, decides when run calls remove_Me, so the length of the second phase lies in the clip.
 */
#include "effects/overlay_dashes.h"

#include <array>

#include "battle/effects/effects_status.h"
#include "effects/effect_conventions.h"
#include "platform/assets.h"

namespace {

using fx::roll_Order;

// A 50% Defense drop of 360 frames.
void zerzokix(effects_dash&, const std::shared_ptr<zorv>& v) { fx::stat_Drop(v, moves::stat::defense, 50, 360); }

// The cast holds because the FERDULI row alone names this function and effects_hit_ferduli alone
// uses that row. Putting it in another member's row would read a field that object does not have.
void ferduli(effects_dash& d, const std::shared_ptr<zorv>& v) {
  fx::status_Change<effects_Confusion>(d, v, 100, roll_Order::no_Roll,
                                       static_cast<effects_hit_ferduli&>(d).confusionDamage);
}

void grelzend(effects_dash& d, const std::shared_ptr<zorv>& v) {
  fx::status_Change<effects_Frozen>(d, v, 10, roll_Order::roll_First, 90);
}

// Drawn first; a raised Speed is taken off in place of the paralysis.
void lick(effects_dash&, const std::shared_ptr<zorv>& v) {
  // Dereferences the target at once, so it must be called with a live one.
  if (!fx::may_Change(*v)) return;
  if (!moves::percent_Chance(30)) return;
  // Tested before the Speed raise is touched: a target already paralysed keeps its raise.
  if (v->check_Effects<effects_Paralysis>()) return;
  if (fx::end_Raise_With_Cue(v, moves::stat::speed)) return;
  v->add_Effect(make_effect<effects_Paralysis>(v));
}

// Indexes into kRows, whose rows must stand in this same order. The constructors below pick rows
// by name, so their order is free.
enum row_Id {
  ZIVIST, ASSURANCE, ZERZOKIX, THELVOR, ZOLAZUS, FERDULI, SCRATCH, SLASH, GRORUMUX, GRELZEND, LICK, VEZOLEV,
  SORNEL, ZISTESAR, GELKESAV, ROW_COUNT
};

const std::array<fx::dash_Row, ROW_COUNT> kRows = {{
    {"effects_hit_zivist", 15, {}, "do_zivist", true},
    {"effects_hit_assurance", 15, {}, "do_assurance", true},
    {"effects_hit_zerzokix", 15, {}, "do_zerzokix", true, &zerzokix},
    {"effects_hit_thelvor", 15, {}, "do_thelvor", true},
    {"effects_hit_zolazus", 15, {}, "hit_zolazus"},
    {"effects_hit_ferduli", 15, {}, "hit_ferduli", false, &ferduli},
    {"effects_hit_scratch", 15, {}, "gfx_hit_scratch"},
    // The slash's tint goes on in its own init, after the scratch's set-up.
    {"effects_hit_slash", 15, {}, "gfx_hit_scratch"},
    {"effects_hit_grorumux", 15, {}, "hit_grorumux"},
    {"effects_hit_grelzend", 15, {}, "hit_grelzend", false, &grelzend},
    {"effects_hit_lick", 15, {}, "hit_lick", false, &lick},
    {"effects_hit_vezolev", 15, {}, "hit_vezolev"},
    {"effects_hit_sornel", 15, {}, "hit_Sornel"},
    {"effects_hit_zistesar", 15, {}, "hit_zistesar"},
    {"effects_hit_gelkesav", 15, {}, "hit_gelkesav"},
}};

}  // namespace

void effects_overlay_dash::init() {
  make_Copy();
  place_Copy();
}

void effects_overlay_dash::run() {
  // gotThere lets the overlay be made once. Without it, each step spent on the origin would make a
  // new clip and return before the "end" test.
  if (copy_Arrived() && !gotThere) {
    gotThere = true;
    attack_gfx = plat::assets().make_clip(row().clip);
    if (row().onCopy && gfx) gfx->add_child(attack_gfx);
    else if (auto target = host()) target->add_child(attack_gfx);
    // The label of the new clip is first read in the next step.
    return;
  }
  if (attack_gfx && attack_gfx->current_label() == "end") {
    remove_Me();
    return;
  }
  // Reached after the arrival too, for as long as the overlay plays.
  chase();
}

void effects_overlay_dash::remove_Me() {
  if (ended()) return;
  // An overlay on the copy is the copy's child and goes with it; one on the target has to be taken
  // off by itself.
  if (attack_gfx && !row().onCopy) attack_gfx->remove_from_parent();
  std::shared_ptr<zorv> victim;
  // leave receives victim by reference while it is still empty, and the change and the hit below
  // use it, so this call comes first.
  leave(victim);
  change(victim);
  hit(victim);
  zorvParent.reset();
}

// For members whose constructor does nothing but choose a row. The ferduli stores an extra value
// and the slash goes through the scratch, so both are written out.
#define ZV_OVERLAY_DASH(NAME, ROW)                                                                   \
  NAME::NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage) \
      : effects_overlay_dash(target, attacker, damage, kRows[ROW]) {}

ZV_OVERLAY_DASH(effects_hit_zivist, ZIVIST)
ZV_OVERLAY_DASH(effects_hit_assurance, ASSURANCE)
ZV_OVERLAY_DASH(effects_hit_zerzokix, ZERZOKIX)
ZV_OVERLAY_DASH(effects_hit_thelvor, THELVOR)
ZV_OVERLAY_DASH(effects_hit_zolazus, ZOLAZUS)
ZV_OVERLAY_DASH(effects_hit_grorumux, GRORUMUX)
ZV_OVERLAY_DASH(effects_hit_grelzend, GRELZEND)
ZV_OVERLAY_DASH(effects_hit_lick, LICK)
ZV_OVERLAY_DASH(effects_hit_vezolev, VEZOLEV)
ZV_OVERLAY_DASH(effects_hit_sornel, SORNEL)
ZV_OVERLAY_DASH(effects_hit_zistesar, ZISTESAR)
ZV_OVERLAY_DASH(effects_hit_gelkesav, GELKESAV)
ZV_OVERLAY_DASH(effects_hit_scratch, SCRATCH)
#undef ZV_OVERLAY_DASH

effects_hit_ferduli::effects_hit_ferduli(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                         int damage, int confusion)
    : effects_overlay_dash(target, attacker, damage, kRows[FERDULI]), confusionDamage(confusion) {}

// Lets a derived class keep the scratch's behaviour under its own row. It is protected, so outside
// code makes a scratch through the three-argument constructor.
effects_hit_scratch::effects_hit_scratch(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                         int damage, const fx::dash_Row& row)
    : effects_overlay_dash(target, attacker, damage, row) {}

effects_hit_slash::effects_hit_slash(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                     int damage)
    : effects_hit_scratch(target, attacker, damage, kRows[SLASH]) {}

void effects_hit_slash::init() {
  // The copy does not exist until this has run, so the tint has to follow it.
  effects_hit_scratch::init();
  if (gfx) gfx->tint(0xFFFFFF, 0.9);
}
