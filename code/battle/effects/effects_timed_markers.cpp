/*
 * Implements markers that sit on a host for a number of steps. The constructors hand host, clip
 * and length to the shared timer class; a null clip means no picture. Where a marker has
 * behaviour, init changes the host or sets up the picture, run does one step's work and remove_Me
 * puts the host's state back. Overrides also call the base version, which keeps the timer and
 * takes the marker off. The host may be gone, so host() is checked on each use.
 */
#include "battle/effects/effects_timed_markers.h"

#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/field/zorv.h"
#include "data/finder_Graphic.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"

namespace {

// A new sprite of the host record's own species (not a transformed form).
plat::ClipPtr own_Sprite(const std::shared_ptr<zorv>& host) {
  // Gives an empty clip, not null, because effects_grarkusk and effects_hit_telekinesis use the
  // result unchecked.
  if (!host || !host->myProfile) return std::make_shared<plat::Clip>();
  return finder_Graphic::get_Graphic_By_Num(host->myProfile->num, host->myProfile->shiny);
}

}  // namespace

// --- the damage-model markers

effects_Reflect::effects_Reflect(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Reflect"), steps) {}

effects_kregelk::effects_kregelk(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

effects_prarin::effects_prarin(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

effects_gravity::effects_gravity(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

effects_hit_telekinesis::effects_hit_telekinesis(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("hit_telekinesis"), steps) {}

// Hangs a blue-tinted copy of the host's sprite on the host and fades the real one to 0.2, so that
// the copy can rise while the host's own sprite stays in place.
void effects_hit_telekinesis::init() {
  effects_simple_ani_wTimer::init();
  auto h = host();
  if (!h) return;
  enemyGfx = own_Sprite(h);
  enemyGfx->goto_and_stop(h->dir);
  h->add_child(enemyGfx);
  if (h->gfx) h->gfx->alpha = 0.2;
  enemyGfx->tint(0x0000FF, 0.8);
}

// The rise shrinks by 3 px a step: from a particleSpeed of v the copy goes up v, then v - 3, then
// v - 6, until currentStep passes 3. The base run comes last since it can end the marker.
void effects_hit_telekinesis::run() {
  if (currentStep <= 3 && enemyGfx) {
    enemyGfx->y -= particleSpeed;
    particleSpeed -= 3;
  }
  currentStep += 1;
  effects_simple_ani_wTimer::run();
}

// The copy is the host's child, not the marker's, so it has to be taken off here. The host's alpha
// becomes 1 whatever it was before.
void effects_hit_telekinesis::remove_Me() {
  if (auto h = host(); h && h->gfx) h->gfx->alpha = 1;
  if (enemyGfx) enemyGfx->remove_from_parent();
  effects_simple_ani_wTimer::remove_Me();
}

// --- effects_grarkusk

effects_grarkusk::effects_grarkusk(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, own_Sprite(host), steps) {}

// Here speed is the next x, not a distance: x starts at 15, the first run sets -15, the second 15.
// Assigning x instead of adding to it keeps the swing from drifting.
void effects_grarkusk::init() {
  speed = 15;
  if (auto h = host()) gfx->goto_and_play(h->dir);
  gfx->alpha = 0.5;
  gfx->x = speed;
  effects_simple_ani_wTimer::init();
  speed = -speed;
}

void effects_grarkusk::run() {
  gfx->x = speed;
  speed = -speed;
  effects_simple_ani_wTimer::run();
}

// --- effects_safeguard

effects_safeguard::effects_safeguard(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_safeguard"), steps) {}

void effects_safeguard::run() {
  if (auto h = host()) {
    // Live, by index: a removal shifts the list, and the one behind waits a step.
    for (size_t i = 0; i < h->effect_List.size(); ++i) {
      // With a burn in slot 0 and a poison in slot 1, removing the burn moves the poison to slot 0
      // while i goes on to 1, so the poison stays until the next step.
      effects* e = h->effect_List[i].get();
      if (dynamic_cast<effects_Frozen*>(e) || dynamic_cast<effects_Paralysis*>(e) ||
          dynamic_cast<effects_Poison*>(e) || dynamic_cast<effects_Sleep*>(e) || dynamic_cast<effects_Burn*>(e))
        e->remove_Me();
    }
  }
  effects_simple_ani_wTimer::run();
}

// --- effects_serzak, effects_skimas

effects_serzak::effects_serzak(const std::shared_ptr<zorv>& host, int steps) : effects_serzak(host, nullptr, steps) {}

effects_serzak::effects_serzak(const std::shared_ptr<zorv>& host, plat::ClipPtr clip, int steps)
    : effects_simple_ani_wTimer(host, std::move(clip), steps) {
  speed = -10;
}

// jumpStep goes 0, 1, 2, so the third call moves y by -10 (up) and the sixth by +10. The base run
// can end the marker through remove_Me, which sets y to 0; without the ended_ check a shift after
// that would leave the sprite off its height.
void effects_serzak::run() {
  effects_simple_ani_wTimer::run();
  if (ended_) return;
  if (jumpStep == 2) {
    if (auto h = host(); h && h->gfx) h->gfx->y += speed;
    speed = -speed;
    jumpStep = 0;
  } else {
    jumpStep += 1;
  }
}

void effects_serzak::remove_Me() {
  ended_ = true;
  if (auto h = host(); h && h->gfx) h->gfx->y = 0;
  effects_simple_ani_wTimer::remove_Me();
}

effects_skimas::effects_skimas(const std::shared_ptr<zorv>& host, int steps)
    : effects_serzak(host, plat::assets().make_clip("do_skimas"), steps) {}

// --- effects_alerted

effects_alerted::effects_alerted(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("gfx_alert"), steps) {}

void effects_alerted::init() {
  effects_simple_ani_wTimer::init();
  auto h = host();
  if (!h) return;
  // A sprite 40 px high puts the clip 20 px further up. The turn below is made once, and this
  // class has no step that takes it back.
  if (h->gfx) gfx->y -= h->gfx->height() / 2;
  h->turnAround();
}

// --- presence markers

effects_Teldiris::effects_Teldiris(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Teldiris"), steps) {}

effects_protect::effects_protect(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_protect"), steps) {}

effects_kanvux::effects_kanvux(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

effect_hit_encore::effect_hit_encore(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("hit_encore"), steps) {}

effects_vornonik_stamp::effects_vornonik_stamp(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

// --- effects_Disabled

effects_Disabled::effects_Disabled(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_Disable_Repeat"), steps) {}

void effects_Disabled::init() {
  effects_simple_ani_wTimer::init();
  if (auto h = host()) h->disabled = true;
}

void effects_Disabled::remove_Me() {
  if (auto h = host()) h->disabled = false;
  effects_simple_ani_wTimer::remove_Me();
}

// --- the two guards with a tint

effects_nenosh::effects_nenosh(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_nenosh"), steps) {}

void effects_nenosh::init() {
  effects_simple_ani_wTimer::init();
  // The tint is a separate effect with its own timer, given the same length through stepEndTime.
  // The marker keeps no pointer to it.
  if (auto h = host()) h->add_Effect(make_effect<effects_color_Change>(h, 0x523C2E, 0.5, stepEndTime));
}

effects_barvond::effects_barvond(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, plat::assets().make_clip("do_barvond"), steps) {}

void effects_barvond::init() {
  effects_simple_ani_wTimer::init();
  if (auto h = host()) h->add_Effect(make_effect<effects_color_Change>(h, 0x00CCFF, 0.5, stepEndTime));
}

// --- effects_minimize

effects_minimize::effects_minimize(const std::shared_ptr<zorv>& host, int steps)
    : effects_simple_ani_wTimer(host, nullptr, steps) {}

void effects_minimize::init() {
  effects_simple_ani_wTimer::init();
  // Sets the scale instead of halving it, so a second marker leaves it at 0.5, not 0.25.
  if (auto h = host(); h && h->gfx) h->gfx->scale_x = h->gfx->scale_y = 0.5;
}

void effects_minimize::remove_Me() {
  if (auto h = host(); h && h->gfx) h->gfx->scale_x = h->gfx->scale_y = 1;
  effects_simple_ani_wTimer::remove_Me();
}
