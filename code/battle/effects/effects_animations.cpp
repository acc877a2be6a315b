/*
 * Effects that show a move on a creature: clips, tints, shakes and a beam that strikes along its
 * path. Each one changes its host in init, is stepped by run once per frame, and undoes the change
 * in remove_Me before leaving the host's list. The clip effects share effects_simple_ani, whose
 * timed and spinning variants differ in when they end and what they restore. The beam also deals
 * damage while it runs, first to its target and then to the other enemies its clip touches.
 */
#include "battle/effects/effects_animations.h"

#include <cmath>
#include <utility>
#include <vector>

#include "battle/field/field_host.h"
#include "battle/field/zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/clip_pool.h"
#include "platform/log.h"

// A creature without a field, or on a field without a pool, gets a newly made clip instead of a
// pooled one.
plat::ClipPtr effect_Clip(const zorv& on, std::string_view asset) {
  if (auto field = on.field())
    if (plat::ClipPool* pool = field->field_Clip_Pool()) return pool->take(asset);
  return plat::assets().make_clip(asset);
}

// --- effects_simple_ani

effects_simple_ani::effects_simple_ani(const std::shared_ptr<zorv>& host, plat::ClipPtr clip)
    : effects(host), gfx(std::move(clip)) {}

void effects_simple_ani::init() {
  if (auto h = host(); h && gfx) h->add_child(gfx);
}

void effects_simple_ani::run() {
  // Nothing here moves the clip forward: the effect lasts until the timeline advance has brought
  // the clip to its "end" label.
  if (gfx && gfx->current_label() == "end") remove_Me();
}

void effects_simple_ani::remove_Clip() {
  if (gfx) gfx->remove_from_parent();
}

void effects_simple_ani::remove_Me() {
  // The clip is detached first and without asking for the host, so it leaves the display even when
  // the host no longer exists.
  remove_Clip();
  if (auto h = host()) h->remove_Effect(this);
}

// --- effects_simple_ani_wTimer

effects_simple_ani_wTimer::effects_simple_ani_wTimer(const std::shared_ptr<zorv>& host, plat::ClipPtr clip,
                                                     int steps)
    : effects_simple_ani(host, std::move(clip)), stepEndTime(steps) {}

// Ends by count and ignores the "end" label. With stepEndTime 3, three runs count up and the
// fourth removes the effect.
void effects_simple_ani_wTimer::run() {
  if (step == stepEndTime) {
    remove_Me();
    return;
  }
  step += next_Step();
}

// --- effects_simple_ani_wSpin

effects_simple_ani_wSpin::effects_simple_ani_wSpin(const std::shared_ptr<zorv>& host, plat::ClipPtr clip)
    : effects_simple_ani(host, std::move(clip)) {}

void effects_simple_ani_wSpin::init() {
  if (auto h = host()) originalDir = h->dir;
  effects_simple_ani::init();
}

void effects_simple_ani_wSpin::run() {
  // Here step is a toggle, not a count: the host turns on the first, third and fifth run and rests
  // on those between.
  if (step == 0) {
    if (auto h = host()) h->rotate_Me();
    step = 1;
  } else {
    step = 0;
  }
  effects_simple_ani::run();
}

void effects_simple_ani_wSpin::remove_Me() {
  // Restored before the base takes the effect off the list. The last run may just have turned the
  // host, so this has to come after that turn.
  if (auto h = host()) h->set_Direction(originalDir);
  effects_simple_ani::remove_Me();
}

// --- effects_color_Change

effects_color_Change::effects_color_Change(const std::shared_ptr<zorv>& host, uint32_t colour, double strength,
                                           int steps)
    : effects(host), whichColor(colour), endStepTime(steps), alphaValue(strength) {}

void effects_color_Change::init() {
  auto h = host();
  if (!h || !h->gfx) return;
  h->gfx->tint(whichColor, alphaValue);
  // Remembers the very graphic that was tinted, so that remove_Me can clear it even if the host
  // has a different graphic by then.
  tinted_ = h->gfx;
}

void effects_color_Change::run() {
  if (step == endStepTime) {
    remove_Me();
    return;
  }
  step += 1;
}

void effects_color_Change::remove_Me() {
  if (auto g = tinted_.lock()) g->reset_color();
  tinted_.reset();
  auto h = host();
  if (!h) return;
  if (h->gfx) h->gfx->reset_color();
  h->remove_Effect(this);
  // With the host cleared, a second remove_Me returns early and does not ask for the removal
  // again.
  zorvParent.reset();
}

// --- effects_shake

effects_shake::effects_shake(const std::shared_ptr<zorv>& host) : effects(host) {}

// The base nudges the graphic by the initial speed of 6 to the right; the sign is then flipped so
// that the first run moves it back. From x = 0 it goes 6, 0, 6, 0, and the eleventh run ends the
// shake.
void effects_shake::init() {
  effects::init();
  speed = -6;
}

void effects_shake::run() {
  if (step == 10) {
    effects::remove_Me();
  } else if (auto h = host(); h && h->gfx) {
    h->gfx->x += speed;
    speed = -speed;
  }
  step += 1;
}

// --- effects_shake_vertical

effects_shake_vertical::effects_shake_vertical(const std::shared_ptr<zorv>& host) : effects(host) {}

void effects_shake_vertical::init() {
  effects::init();
  speed = -6;
}

void effects_shake_vertical::run() {
  // The base's remove_Me resets only x. The graphic gets its height back because ten moves of -6
  // and +6 cancel out; an odd count would leave it 6 pixels too high.
  if (step == 10) {
    effects::remove_Me();
  } else if (auto h = host(); h && h->gfx) {
    h->gfx->y += speed;
    speed = -speed;
  }
  step += 1;
}

// --- effects_beam

effects_beam::effects_beam(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
                           plat::ClipPtr clip, bool following)
    : effects(user), attackGfx(std::move(clip)), targetZorv(target), damageDone(damage), followTarget(following) {}

void effects_beam::init() {
  auto h = host();
  if (!h || !attackGfx) return;
  attackGfx->x = 0;
  attackGfx->y = 0;
  h->add_child(attackGfx);
  set_Target_Point();
  set_Angle();
}

void effects_beam::set_Target_Point() {
  auto h = host();
  auto t = targetZorv.lock();
  // Relative to the user, because the clip is its child. With the user at (100, 60) and the target
  // at (40, 200) the point is (-60, 140), an angle of about 113 degrees. Once the target is gone,
  // the last point stays in use.
  if (h && t) targetPoint = {t->x - h->x, t->y - h->y};
}

void effects_beam::set_Angle() {
  // y grows downwards, so a positive angle turns clockwise, as the display's rotation does.
  if (attackGfx) attackGfx->rotation = std::atan2(targetPoint.y, targetPoint.x) * 180.0 / M_PI;
}

void effects_beam::run() {
  if (followTarget) {
    set_Target_Point();
    set_Angle();
  }
  int s = step;
  // The pulses fall on the fifth and eleventh run and the end on the fifteenth.
  if (s == 4 || s == 10) pulse();
  else if (s == 14) remove_Me();
  step += 1;
}

void effects_beam::pulse() {
  auto user = host();
  if (!user) return;
  // Each of the two pulses deals half, rounded towards zero: 25 gives 12 twice, so 24 in all.
  int half = trunc_int(damageDone / 2.0);
  auto target = targetZorv.lock();
  // The target is struck without a hit test, and the loop below skips it so that one pulse cannot
  // hit it twice.
  if (target) {
    target->take_Damage(half, make_effect<effects_simple_ani>(target, effect_Clip(*target, "gfx_hit")), attackType,
                        true);
    do_On_Hit(*target);
  }

  auto level = std::dynamic_pointer_cast<field_Host>(user->parent_Obj());
  if (!level) {
    plat::log("effects_beam: the user stands on no level; only the target is struck");
    return;
  }
  if (!attackGfx) return;
  // A creature that faints leaves the list at once; walking a copy keeps it from hiding the
  // one behind it. Those that have left the field since are passed over.
  std::vector<std::shared_ptr<zorv>> enemies = level->field_Enemies();
  for (const auto& enemy : enemies) {
    if (enemy == target || !enemy->alive || !level->is_On_Field(*enemy)) continue;
    if (!enemy->gfx || !enemy->gfx->hit_test_object(*attackGfx)) continue;
    enemy->new_Hit_Me(user);
    // The sound flag is off here, so a beam crossing many enemies asks for a hit sound only with
    // the target's damage.
    enemy->take_Damage(half, make_effect<effects_simple_ani>(enemy, effect_Clip(*enemy, "gfx_hit")), attackType, false);
    do_On_Hit(*enemy);
  }
}

void effects_beam::remove_Me() {
  if (attackGfx) attackGfx->remove_from_parent();
  auto h = host();
  if (!h) return;
  h->remove_Effect(this);
  // Clearing the host makes any later pulse or remove_Me return before it touches the creature.
  zorvParent.reset();
}
