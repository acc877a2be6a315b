/*
 * Runs the binding effects: init puts the clip on the target and fixes the length, run counts
 * steps and deals the blows, and remove_Me takes everything down. The three classes differ only in
 * the table row they pass to the shared engine.
 */
#include "effects/binds.h"

#include <array>

#include "battle/effects/attack.h"
#include "platform/assets.h"

namespace {

using fx::bind_Row;
using fx::count_Step;

constexpr int INTERVAL = attack::ATTACK_TIME * 2;

constexpr std::array<count_Step, 1> kWrapTicks = {{{50, 5}}};
// A roll of 80 passes 37.5 and 75 but not 87.5, so it gives 4 ticks; with 36 frames each,
// myEndStep becomes 144. Bounds must ascend, as the first fitting step wins.
constexpr std::array<count_Step, 3> kBekamuthTicks = {{{37.5, 2}, {75, 3}, {87.5, 4}}};
constexpr std::array<count_Step, 1> kBrolkaskTicks = {{{50, 4}}};

const bind_Row kWrap = {"effects_hit_wrap", "hit_wrap", kWrapTicks, 4, false};
const bind_Row kBekamuth = {"effects_hit_bekamuth", "hit_bekamuth", kBekamuthTicks, 5, false};
const bind_Row kBrolkask = {"effects_hit_brolkask", "hit_brolkask", kBrolkaskTicks, 3, true};

}  // namespace

effects_bind::effects_bind(const std::shared_ptr<zorv>& target, int damage, const fx::bind_Row& row)
    : effects(target), damageDone(damage), row_(row) {}

void effects_bind::init() {
  auto target = host();
  if (!target) return;
  gfx = plat::assets().make_clip(row_.clip);
  target->add_child(gfx);
  int count = fx::count_For(fx::count_Roll(), row_.ticks, row_.otherwise);
  myEndStep = INTERVAL * count;
  intervalStep = INTERVAL;
  if (!row_.blowAtSetUp) return;
  // This blow can end the bind through the host, so the local target is what keeps the host usable
  // for the check below.
  blow();
  // Felled before it is listed: it will never be stepped, so its clip goes now.
  if (!target->alive && gfx) gfx->remove_from_parent();
}

void effects_bind::run() {
  if (ended_) return;
  if (step == myEndStep) {
    remove_Me();
    return;
  }
  step += next_Step();
  ++interval;
  if (interval == intervalStep) {
    interval = 0;
    blow();
  }
}

void effects_bind::blow() { fx::hit_Call(*this, host(), damageDone); }

void effects_bind::remove_Me() {
  if (ended_) return;
  // Set before the host is called, so that a repeated call returns at once.
  ended_ = true;
  if (gfx) gfx->remove_from_parent();
  if (auto target = host()) target->remove_Effect(this);
  zorvParent.reset();
}

effects_hit_wrap::effects_hit_wrap(const std::shared_ptr<zorv>& target, int damage)
    : effects_bind(target, damage, kWrap) {}

effects_hit_bekamuth::effects_hit_bekamuth(const std::shared_ptr<zorv>& target, int damage)
    : effects_bind(target, damage, kBekamuth) {}

effects_hit_brolkask::effects_hit_brolkask(const std::shared_ptr<zorv>& target, int damage, double effectiveness)
    : effects_bind(target, damage, kBrolkask) {
  attackType = effectiveness;
}
