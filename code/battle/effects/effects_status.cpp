/*
 * Runs the conditions that moves leave on a creature: slow-downs, damage ticks, self-hits and near
 * stops. A condition sets up its clip, tint or speed in init, counts in run and cleans up in
 * remove_Me. Some lay further effects: paralysis adds a slow-down and flinches, and the flying
 * seed turns into a ticking sprout. Those with their own counters test for the end before they
 * count, so work due on the last counted step is still done.
 */
#include "battle/effects/effects_status.h"

#include <cstdlib>

#include "battle/effects/attack.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/field/zorv.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/random.h"

namespace {

// A clip on the host, raised by a fraction of the height of the host's sprite.
void show_Raised(zorv& h, const plat::ClipPtr& clip, double fraction) {
  if (!clip) return;
  // Up is negative y: a sprite 40 high with fraction 0.5 puts the clip at y = -20. Without a
  // sprite it sits at the host's origin.
  clip->y = h.gfx ? -h.gfx->height() * fraction : 0;
  h.add_child(clip);
}

void take_Off(const plat::ClipPtr& clip) {
  if (clip) clip->remove_from_parent();
}

}  // namespace

// --- effects_Paralysis

effects_Paralysis::effects_Paralysis(const std::shared_ptr<zorv>& host) : effects(host) {}

void effects_Paralysis::init() {
  auto h = host();
  if (!h) return;
  // Both effects keep their own timers and undo themselves, which is why remove_Me has no speed or
  // clip to restore.
  h->add_Effect(make_effect<effects_Lower_Speed>(h, ATTACK_DURATION));
  h->add_Effect(make_effect<effects_simple_ani_wTimer>(h, plat::assets().make_clip("gfx_paralysis"), ATTACK_DURATION));
}

void effects_Paralysis::run() {
  if (step == ATTACK_DURATION) {
    remove_Me();
    return;
  }
  // Tested before the count goes up, so 54 full steps pass before the first roll on step 55. That
  // step then counts as 1 of the next interval, which keeps the rolls 54 apart.
  if (interval == INTERVAL_DURATION) {
    interval = 0;
    auto h = host();
    // With a flinch already on, no random number is drawn at all. Otherwise the draw truncates to
    // 0, 1, 2 or 3, and only 0 flinches.
    if (h && !h->check_Effects<effects_Flinch>() && trunc_int(plat::random().next() * 4) == 0)
      h->add_Effect(make_effect<effects_Flinch>(h, attack::ATTACK_TIME));
  }
  interval += 1;
  step += next_Step();
}

void effects_Paralysis::remove_Me() {
  if (auto h = host()) h->remove_Effect(this);
  zorvParent.reset();
}

// --- the damage ticks

effects_damage_Tick::effects_damage_Tick(const std::shared_ptr<zorv>& host, int tickDamage)
    : effects(host), damageDone(tickDamage) {}

// Has to run before the first step: with myEndStep still 0, run would end the status at once. An
// ATTACK_TIME of 18 gives an end at 216 and an interval of 36, hence six ticks.
void effects_damage_Tick::init() {
  myEndStep = attack::ATTACK_TIME * 12;
  intervalStep = attack::ATTACK_TIME * 2;
}

void effects_damage_Tick::run() {
  if (step == myEndStep) {
    remove_Me();
    return;
  }
  step += next_Step();
  interval += 1;
  if (interval != intervalStep) return;
  interval = 0;
  auto h = host();
  if (!h) return;
  // The damage comes last, after the counters are set for the next interval, so nothing of this
  // status is touched once the hit has landed.
  h->take_Damage(damageDone, make_effect<effects_simple_ani>(h, tick_Clip()), attackType, true);
}

effects_Burn::effects_Burn(const std::shared_ptr<zorv>& host, int tickDamage) : effects_damage_Tick(host, tickDamage) {}

void effects_Burn::init() {
  if (auto h = host(); h && h->gfx) h->gfx->tint(0xFF0000, 0.5);
  effects_damage_Tick::init();
}

plat::ClipPtr effects_Burn::tick_Clip() { return plat::assets().make_clip("hit_Burn"); }

void effects_Burn::remove_Me() {
  auto h = host();
  if (!h) return;
  // This clears whatever tint the graphic has, so when burn and poison overlap, the first to end
  // takes the colour off for both.
  if (h->gfx) h->gfx->reset_color();
  h->remove_Effect(this);
  zorvParent.reset();
}

effects_Poison::effects_Poison(const std::shared_ptr<zorv>& host, int tickDamage)
    : effects_damage_Tick(host, tickDamage) {}

void effects_Poison::init() {
  if (auto h = host(); h && h->gfx) h->gfx->tint(0x990099, 0.5);
  effects_damage_Tick::init();
}

plat::ClipPtr effects_Poison::tick_Clip() { return plat::assets().make_clip("hit_Poison"); }

void effects_Poison::remove_Me() {
  auto h = host();
  if (!h) return;
  if (h->gfx) h->gfx->reset_color();
  h->remove_Effect(this);
  zorvParent.reset();
}

effects_Sprout_Beskivun::effects_Sprout_Beskivun(const std::shared_ptr<zorv>& host, int tickDamage)
    : effects_damage_Tick(host, tickDamage) {}

void effects_Sprout_Beskivun::init() {
  gfx = plat::assets().make_clip("gfx_hit_beskivun");
  if (auto h = host()) show_Raised(*h, gfx, 0.25);
  // Called even without a host, since the tick constants come from there.
  effects_damage_Tick::init();
}

plat::ClipPtr effects_Sprout_Beskivun::tick_Clip() { return plat::assets().make_clip("hit_Seed"); }

void effects_Sprout_Beskivun::remove_Me() {
  take_Off(gfx);
  if (auto h = host()) h->remove_Effect(this);
  zorvParent.reset();
}

// --- effects_Confusion

effects_Confusion::effects_Confusion(const std::shared_ptr<zorv>& host, int selfHitDamage)
    : effects(host), damageDone(selfHitDamage) {}

void effects_Confusion::init() {
  gfx = plat::assets().make_clip("confused");
  if (auto h = host()) show_Raised(*h, gfx, 0.5);
}

void effects_Confusion::run() {
  if (step == END_STEP) {
    remove_Me();
    return;
  }
  step += next_Step();
  // Counted before the test, unlike in paralysis, so the rolls fall exactly on multiples of 18;
  // the fifth, on step 90, comes just before the removal.
  interval += 1;
  if (interval != INTERVAL_STEP) return;
  interval = 0;
  if (trunc_int(plat::random().next() * 2) != 0) return;
  if (auto h = host())
    h->take_Damage(damageDone, make_effect<effects_simple_ani>(h, effect_Clip(*h, "gfx_hit")), attackType,
                   true);
}

void effects_Confusion::remove_Me() {
  take_Off(gfx);
  if (auto h = host()) h->remove_Effect(this);
  zorvParent.reset();
}

// --- effects_hit_Beskivun

effects_hit_Beskivun::effects_hit_Beskivun(const std::shared_ptr<zorv>& victim, const std::shared_ptr<zorv>& user,
                                           int tickDamage)
    : effects(victim), originalZorv(user), damageDone(tickDamage) {}

void effects_hit_Beskivun::init() {
  auto h = host();
  gfx = plat::assets().make_clip("do_Beskivun");
  if (!h) return;
  // The seed lives in the victim's coordinates, so it keeps up with a walking victim.
  if (auto u = originalZorv.lock()) {
    // The offset from victim to user: a user at x = 100 and a victim at x = 145 start the seed at
    // -45, and it flies toward 0, the victim's own origin.
    gfx->x = u->x - h->x;
    gfx->y = u->y - h->y;
  }
  h->add_child(gfx);
}

void effects_hit_Beskivun::run() {
  if (gfx->x == 0 && gfx->y == 0) {
    remove_Me();
    return;
  }
  auto closer = [this](double v) {
    // A rest shorter than one move snaps to 0, which the landing test in run needs: -45 goes to
    // -25, -5, 0. Without the snap, -5 would go to 15 and back to -5 forever. Each axis closes by
    // itself, so the shorter one arrives first.
    if (std::abs(v) < particleSpeed) return 0.0;
    return v > 0 ? v - particleSpeed : v + particleSpeed;
  };
  gfx->x = closer(gfx->x);
  gfx->y = closer(gfx->y);
  step += next_Step();
}

void effects_hit_Beskivun::remove_Me() {
  take_Off(gfx);
  auto h = host();
  if (!h) return;
  h->remove_Effect(this);
  zorvParent.reset();
  // The local h still holds the victim after the link is reset, so the sprout can be laid on it.
  // Without a victim none is planted.
  auto sprout = make_effect<effects_Sprout_Beskivun>(h, damageDone);
  sprout->attackType = attackType;
  h->add_Effect(std::move(sprout));
}

// --- the stopping statuses

effects_stop_Status::effects_stop_Status(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("hit_Decrease_Speed"), steps) {}

void effects_stop_Status::init() {
  effects_simple_ani_wTimer::init();
  auto h = host();
  if (!h || !h->myProfile) return;
  // A tiny factor rather than 0, because a 0 could not be divided away at the end. Factors stack:
  // if sleep and flinch overlap, the first to end still leaves the walker slowed by the other.
  h->myProfile->mod_Speed *= STOP_FACTOR;
  h->set_Speed();
}

void effects_stop_Status::remove_Me() {
  if (auto h = host(); h && h->myProfile) {
    h->myProfile->mod_Speed /= STOP_FACTOR;
    h->set_Speed();
  }
  effects_simple_ani_wTimer::remove_Me();
}

effects_Sleep::effects_Sleep(const std::shared_ptr<zorv>& host, int steps)
    : effects_stop_Status(host, steps), sleep_gfx(plat::assets().make_clip("sleep")) {}

void effects_Sleep::init() {
  effects_stop_Status::init();
  if (auto h = host()) show_Raised(*h, sleep_gfx, 0.5);
}

void effects_Sleep::run() {
  // Tested ahead of the timer, so a host that already carries the marker wakes on the first step
  // of its sleep.
  if (auto h = host(); h && h->check_Effects<effects_Teldiris>()) {
    remove_Me();
    return;
  }
  effects_stop_Status::run();
}

void effects_Sleep::remove_Me() {
  take_Off(sleep_gfx);
  effects_stop_Status::remove_Me();
}

effects_Frozen::effects_Frozen(const std::shared_ptr<zorv>& host, int steps)
    : effects_stop_Status(host, steps), attack_gfx(plat::assets().make_clip("frozen")) {}

void effects_Frozen::init() {
  effects_stop_Status::init();
  if (auto h = host()) show_Raised(*h, attack_gfx, 0.5);
}

void effects_Frozen::remove_Me() {
  // Only the extra clip is handled here; the base end restores the speed, takes off the slow-down
  // clip and leaves the list.
  take_Off(attack_gfx);
  effects_stop_Status::remove_Me();
}
