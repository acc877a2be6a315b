/*
 * Sends a copy of the attacker at the target, one move per run, and strikes. A constructor picks a
 * row of kRows, and the shared engine reads the speed, look and secondary change from it. init
 * makes the copy and then places it, run chases until it stands on the target's origin, and
 * remove_Me ends the dash through leave, which lets only the first caller on. The quick dashes
 * count steps instead and strike at a fixed one. zorvParent is let go last, since the end still
 * needs the target.
 */
#include "effects/dashes.h"

#include <array>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_status.h"
#include "effects/effect_conventions.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

using fx::dash_Row;
using fx::roll_Order;

void astonish_Flinch(effects_dash& d, const std::shared_ptr<zorv>& v) {
  fx::status_Change<effects_Flinch>(d, v, 30, roll_Order::test_First, 18);
}

// The cast holds because this function stands only in the DONVOS row, and only effects_hit_donvos
// is built with that row. dilmend_Burn is tied to effects_hit_dilmend in the same way, so neither
// may be put into another member's row.
void donvos_Poison(effects_dash& d, const std::shared_ptr<zorv>& v) {
  int tick = static_cast<effects_hit_donvos&>(d).poisonDamage;
  fx::status_Change<effects_Poison>(d, v, 30, roll_Order::roll_First, tick);
}

void dilmend_Burn(effects_dash& d, const std::shared_ptr<zorv>& v) {
  int tick = static_cast<effects_hit_dilmend&>(d).burnDamage;
  fx::status_Change<effects_Burn>(d, v, 10, roll_Order::test_First, tick);
}

// The template, its variants and the stand-alone dashes, one row each.
enum row_Id {
  // These values index kRows, so both lists must keep the same order; a name moved here alone
  // would give a member another one's speed and look. ROW_COUNT stays last because it sizes the
  // array.
  TACKLE, SPUTIZOV, DAVERK, PURSUIT, GURDIM, SHOMBAL, REVERSAL, ASTONISH, DINKARN, GRIRNEL, DONVOS, SPOBAS,
  NELZASEZ, THRASH, TISOLK, DILMEND, LELKUR, SELMIS, SONKERE, ROW_COUNT
};

// Dashes hold their row by reference, so the table has to outlive them. {0, 0, 0.5} is an untinted
// copy at half opacity, while {0xFFCC00, 0.9} tints by 0.9 and leaves the alpha at 1.
const std::array<dash_Row, ROW_COUNT> kRows = {{
    {"effects_hit_tackle", 15, {}},
    {"effects_hit_sputizov", 20, {0xFFCC00, 0.9}},
    {"effects_hit_daverk", 20, {0xFFFFFF, 0.5}},
    {"effects_hit_pursuit", 20, {0x6600FF, 0.9}},
    {"effects_hit_gurdim", 15, {0xFFFFFF, 0.9}, "do_gurdim"},
    {"effects_hit_shombal", 20, {0xFF6600, 0.9}},
    {"effects_hit_reversal", 20, {0x780808, 0.7}},
    {"effects_hit_astonish", 15, {0, 0, 1, "do_Astonish_Repeat"}, nullptr, false, &astonish_Flinch},
    {"effects_hit_dinkarn", 20, {0xFF3300, 0.7}},
    {"effects_hit_grirnel", 20, {0x6600FF, 0.5}},
    {"effects_hit_donvos", 20, {0xFF00FF, 0.9}, nullptr, false, &donvos_Poison},
    {"effects_hit_spobas", 20, {0, 0, 0.5}},
    {"effects_hit_nelzasez", 12, {0xFFFFFF, 0.9}},
    {"effects_hit_thrash", 15, {}, "hit_thrash"},
    {"effects_hit_tisolk", 10, {}},
    {"effects_hit_dilmend", 15, {0xFF6600, 0.5, 1, "do_dilmend"}, nullptr, false, &dilmend_Burn},
    {"effects_hit_lelkur", 15, {0, 0, 1, "lelkur"}},
    {"effects_hit_selmis", 30, {}},
    {"effects_hit_sonkere", 30, {0xFFFFFF, 0.7}},
}};

}  // namespace

// --- the chase engine

effects_dash::effects_dash(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                           const fx::dash_Row& row)
    : effects(target), originalZorv(attacker), particleSpeed(row.speed), totalDamage(damage), row_(row) {}

// Leaves gfx null when the attacker is gone. The rest allows for that: place_Copy and chase do
// nothing and copy_Arrived answers true, so a tackle then strikes in its first run.
void effects_dash::make_Copy() {
  auto attacker = originalZorv.lock();
  if (!attacker) {
    plat::log(std::string(row_.name) + ": the attacker is gone; no copy runs");
    return;
  }
  gfx = fx::make_Attacker_Copy(*attacker);
  fx::dim_Attacker(*attacker);
  const fx::copy_Look& look = row_.look;
  if (look.amount > 0) gfx->tint(look.tint, look.amount);
  gfx->alpha = look.alpha;
  if (look.child) gfx->add_child(plat::assets().make_clip(look.child));
}

void effects_dash::place_Copy() {
  auto target = host();
  if (!target || !gfx) return;
  if (auto attacker = originalZorv.lock()) {
    // The copy becomes the target's child, so its place is counted from the target. An attacker at
    // (120, 80) and a target at (100, 110) put it at (20, -30), and the goal stays (0, 0) even
    // when the target walks.
    plat::Point at = fx::relative_Position(*attacker, *target);
    gfx->x = at.x;
    gfx->y = at.y;
  }
  target->add_child(gfx);
}

bool effects_dash::copy_Arrived() const { return !gfx || fx::arrived(*gfx, {0, 0}); }

void effects_dash::chase(facing how) {
  if (!gfx) return;
  // Snapping first keeps the copy from overshooting. At speed 15 an offset of (40, -10) has its y
  // snapped to 0, faces left and moves to x 25; the next two chases give 10 and 0, and the fourth
  // run finds the copy arrived.
  fx::snap(*gfx, {0, 0}, particleSpeed);
  if (how != facing::none) {
    std::string_view label =
        how == facing::toward ? fx::facing_For(gfx->x, gfx->y) : fx::inverted_Facing_For(gfx->x, gfx->y);
    fx::show_Facing(*gfx, label);
    if (turnsWith_) fx::show_Facing(*turnsWith_, label);
  }
  fx::chase_Move m = fx::move_Of(*gfx, {0, 0}, particleSpeed);
  xSpeed = m.x;
  ySpeed = m.y;
  fx::apply(*gfx, m);
}

bool effects_dash::leave(std::shared_ptr<zorv>& victim) {
  if (ended_) return false;
  // Set before the calls below, so an end asked for again while they run stops at the test above.
  ended_ = true;
  if (auto attacker = originalZorv.lock()) fx::restore_Attacker(*attacker);
  if (gfx) gfx->remove_from_parent();
  // The caller needs the target for the change and the hit, so it is handed out here. It can be
  // null although leave answers true.
  victim = host();
  if (victim) victim->remove_Effect(this);
  return true;
}

void effects_dash::change(const std::shared_ptr<zorv>& victim) {
  if (row_.change && victim) row_.change(*this, victim);
}

void effects_dash::hit(const std::shared_ptr<zorv>& victim, bool playSound) {
  fx::hit_Call(*this, victim, totalDamage, playSound);
}

// --- the template

effects_hit_tackle::effects_hit_tackle(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_hit_tackle(target, attacker, damage, kRows[TACKLE]) {}

effects_hit_tackle::effects_hit_tackle(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage, const fx::dash_Row& row)
    : effects_dash(target, attacker, damage, row) {}

void effects_hit_tackle::init() {
  make_Copy();
  place_Copy();
}

void effects_hit_tackle::run() {
  // Tested before the chase, so the step that brings the copy onto the target does not strike; the
  // next one does.
  if (copy_Arrived()) {
    remove_Me();
    return;
  }
  chase();
  step += next_Step();
}

void effects_hit_tackle::remove_Me() {
  std::shared_ptr<zorv> victim;
  if (!leave(victim)) return;
  do_At_End();
  hit(victim);
  zorvParent.reset();
}

// For variants that add only their row to the template's constructor. donvos also takes a poison
// amount and is written out below.
#define ZV_TACKLE_VARIANT(NAME, ROW)                                                                 \
  NAME::NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage) \
      : effects_hit_tackle(target, attacker, damage, kRows[ROW]) {}

ZV_TACKLE_VARIANT(effects_hit_sputizov, SPUTIZOV)
ZV_TACKLE_VARIANT(effects_hit_daverk, DAVERK)
ZV_TACKLE_VARIANT(effects_hit_pursuit, PURSUIT)
ZV_TACKLE_VARIANT(effects_hit_shombal, SHOMBAL)
ZV_TACKLE_VARIANT(effects_hit_reversal, REVERSAL)
ZV_TACKLE_VARIANT(effects_hit_dinkarn, DINKARN)
ZV_TACKLE_VARIANT(effects_hit_grirnel, GRIRNEL)
ZV_TACKLE_VARIANT(effects_hit_spobas, SPOBAS)
ZV_TACKLE_VARIANT(effects_hit_nelzasez, NELZASEZ)
ZV_TACKLE_VARIANT(effects_hit_gurdim, GURDIM)
ZV_TACKLE_VARIANT(effects_hit_astonish, ASTONISH)
#undef ZV_TACKLE_VARIANT

void effects_hit_gurdim::remove_Me() {
  // The clip is added before leave can guard the end, so the test is repeated here; without it a
  // second call would add a second clip.
  if (ended()) return;
  if (auto target = host(); target && fx::may_Change(*target))
    target->add_Effect(make_effect<effects_simple_ani>(target, plat::assets().make_clip(row().clip)));
  effects_hit_tackle::remove_Me();
}

void effects_hit_astonish::remove_Me() {
  // Guards the roll: a second call would otherwise draw the flinch again. The flinch is laid while
  // the dash is still in the target's list.
  if (ended()) return;
  change(host());
  effects_hit_tackle::remove_Me();
}

effects_hit_donvos::effects_hit_donvos(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage, int poison)
    : effects_hit_tackle(target, attacker, damage, kRows[DONVOS]), poisonDamage(poison) {}

// Called by the template's remove_Me once leave has answered true, so the roll needs no guard of
// its own.
void effects_hit_donvos::do_At_End() { change(host()); }

// --- the stand-alone dashes

effects_hit_thrash::effects_hit_thrash(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_dash(target, attacker, damage, kRows[THRASH]) {}

void effects_hit_thrash::init() {
  make_Copy();
  place_Copy();
}

void effects_hit_thrash::run() {
  if (copy_Arrived()) {
    remove_Me();
    return;
  }
  chase();
  step += next_Step();
}

void effects_hit_thrash::remove_Me() {
  std::shared_ptr<zorv> victim;
  if (!leave(victim)) return;
  // A target that left the field alive gets no clip, but the hit call below is still made.
  if (victim && fx::may_Change(*victim))
    victim->add_Effect(make_effect<effects_simple_ani>(victim, plat::assets().make_clip(row().clip)));
  hit(victim);
  zorvParent.reset();
}

effects_hit_tisolk::effects_hit_tisolk(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_dash(target, attacker, damage, kRows[TISOLK]) {}

void effects_hit_tisolk::init() {
  make_Copy();
  place_Copy();
}

void effects_hit_tisolk::run() {
  if (copy_Arrived()) {
    remove_Me();
    return;
  }
  // No facing from the chase: it would overwrite the label from which the turn below goes on.
  chase(facing::none);
  if (gfx) {
    std::string label = gfx->current_label();
    // A copy that starts at "left" shows "back", "right", "front" and then "left" again after four
    // steps. Another label gives null and the clip stays as it is.
    const char* next = label == "front" ? "left" : label == "left" ? "back" : label == "back" ? "right"
                     : label == "right" ? "front" : nullptr;
    if (next) gfx->goto_and_stop(next);
  }
  step += next_Step();
}

void effects_hit_tisolk::remove_Me() {
  std::shared_ptr<zorv> victim;
  if (!leave(victim)) return;
  hit(victim);
  zorvParent.reset();
}

effects_hit_dilmend::effects_hit_dilmend(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                         int damage, int burn)
    : effects_dash(target, attacker, damage, kRows[DILMEND]), burnDamage(burn) {}

void effects_hit_dilmend::init() {
  make_Copy();
  // Must follow make_Copy, which adds the row's child last, so the back of the list is that clip.
  // The cast gives null when it is not a Clip.
  if (gfx && gfx->num_children() > 0)
    attack_gfx = std::dynamic_pointer_cast<plat::Clip>(gfx->children().back());
  place_Copy();
}

void effects_hit_dilmend::run() {
  if (copy_Arrived()) {
    gotThere = true;
    remove_Me();
    return;
  }
  chase();
  step += next_Step();
}

void effects_hit_dilmend::remove_Me() {
  std::shared_ptr<zorv> victim;
  if (!leave(victim)) return;
  change(victim);
  hit(victim);
  zorvParent.reset();
}

effects_hit_lelkur::effects_hit_lelkur(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_dash(target, attacker, damage, kRows[LELKUR]) {}

void effects_hit_lelkur::init() {
  make_Copy();
  if (gfx && gfx->num_children() > 0) {
    attack_gfx = std::dynamic_pointer_cast<plat::Clip>(gfx->children().back());
    // Starts the tail at the attacker's facing, as the copy itself starts, so the two agree before
    // the first chase.
    if (auto attacker = originalZorv.lock(); attacker && attack_gfx) attack_gfx->goto_and_play(attacker->dir);
  }
  // From here on chase sends the tail to the same label as the copy; a null clip is skipped there.
  turnsWith_ = attack_gfx;
  place_Copy();
}

void effects_hit_lelkur::run() {
  if (copy_Arrived()) {
    gotThere = true;
    remove_Me();
    return;
  }
  // An offset of (40, 10) shows "right" here, where a dash that faces its target shows "left".
  chase(facing::away);
  step += next_Step();
}

void effects_hit_lelkur::remove_Me() {
  std::shared_ptr<zorv> victim;
  if (!leave(victim)) return;
  hit(victim);
  zorvParent.reset();
}

// --- the quick dashes

void effects_quick_dash::run() {
  const int s = step;
  if (s == 6) {
    remove_Me();
    return;
  }
  if (s == 3) {
    make_Copy();
    place_Copy();
  } else if (s == 4 || s == 5) {
    // Only two chases happen. At speed 30 an offset of 100 shrinks to 70 and then 40, and step 6
    // strikes with the copy still 40 away.
    chase();
  }
  // Moves the attacker's own sprite, not the copy: the sign turns each time, so one shift undoes
  // the one before.
  if (auto attacker = originalZorv.lock(); attacker && attacker->gfx) {
    attacker->gfx->x += speed;
    speed = -speed;
  }
  step += next_Step();
}

void effects_quick_dash::remove_Me() {
  // Keeps a second call from touching the sprite again. Past this test leave cannot answer false,
  // so its answer is not read.
  if (ended()) return;
  // An end after an odd number of shifts would leave the sprite beside its place.
  if (auto attacker = originalZorv.lock(); attacker && attacker->gfx) attacker->gfx->x = 0;
  std::shared_ptr<zorv> victim;
  leave(victim);
  hit(victim);
  zorvParent.reset();
}

effects_hit_selmis::effects_hit_selmis(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_quick_dash(target, attacker, damage, kRows[SELMIS]) {}

effects_hit_sonkere::effects_hit_sonkere(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                         int damage)
    : effects_quick_dash(target, attacker, damage, kRows[SONKERE]) {}
