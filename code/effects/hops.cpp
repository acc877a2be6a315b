/*
 * Plays a jump with copies of the creatures and then applies what the move does. An init builds
 * the copies and dims the sprites they replace, run passes the copies to the shared hop until it
 * returns true, and remove_Me undoes the dimming before the result is applied. particleSpeed and
 * currentStep carry the jump from one step to the next, so hop must be called once per step.
 */
#include "effects/hops.h"

#include "battle/effects/effects_animations.h"
#include "data/finder_Graphic.h"
#include "data/profile_zorv.h"
#include "effects/effect_conventions.h"
#include "moves/move_conventions.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

constexpr int HOP_STEPS = 8;
constexpr int RISE_STEPS = 4;
constexpr int SPEED_CHANGE = 5;
constexpr uint32_t PSYCHIC_TINT = 0x0000FF;
constexpr double PSYCHIC_AMOUNT = 0.8;
constexpr double BLARUN_SIDE = 10;

// Dims the sprite and not the whole creature: the copies are children of the creature and would
// fade along with it.
void dim(zorv& z) {
  if (z.gfx) z.gfx->alpha = fx::ATTACKER_DIMMED;
}
void undim(zorv& z) {
  if (z.gfx) z.gfx->alpha = 1;
}
void take_Off(const plat::ClipPtr& clip) {
  if (clip) clip->remove_from_parent();
}

}  // namespace

// --- the jump

plat::ClipPtr effects_hop::make_Copy(const zorv& of, std::string_view label) {
  plat::ClipPtr copy;
  if (of.myProfile) {
    copy = finder_Graphic::get_Graphic_By_Num(of.myProfile->num, of.myProfile->shiny);
  } else {
    plat::log("effects: a hop of a creature without a record; its copy shows nothing");
    // An empty clip keeps the result non-null, so the label call below and the callers' add_child
    // have an object to work on.
    copy = std::make_shared<plat::Clip>();
  }
  copy->goto_and_stop(label);
  return copy;
}

bool effects_hop::hop(plat::DisplayObject* a, plat::DisplayObject* b) {
  if (currentStep >= HOP_STEPS) return true;
  int by;
  // The rise uses the speed and then lowers it, giving 20, 15, 10, 5; the fall raises it first,
  // giving 5, 10, 15, 20. The two sums of 50 cancel, so the copy lands where it started. Lowering
  // before use in the rise would give 15, 10, 5, 0 and break that.
  if (currentStep < RISE_STEPS) {
    by = -particleSpeed;
    particleSpeed -= SPEED_CHANGE;
  } else {
    particleSpeed += SPEED_CHANGE;
    by = particleSpeed;
  }
  // A null clip is passed over but the step still counts, so a hop whose init found no host also
  // comes to its end.
  if (a) a->y += by;
  if (b) b->y += by;
  ++currentStep;
  return false;
}

// A caller has to return on false. The flag is set before any teardown, so a nested remove_Me
// stops here.
bool effects_hop::begin_End() {
  if (ended_) return false;
  ended_ = true;
  return true;
}

// --- psychic

effects_hit_psychic::effects_hit_psychic(const std::shared_ptr<zorv>& target, int damage)
    : effects_hop(target), totalDamage(damage) {}

void effects_hit_psychic::init() {
  auto target = host();
  if (!target) return;
  enemyGfx = make_Copy(*target, target->dir);
  dim(*target);
  target->add_child(enemyGfx);
  enemyGfx->tint(PSYCHIC_TINT, PSYCHIC_AMOUNT);
}

void effects_hit_psychic::run() {
  if (ended()) return;
  if (hop(enemyGfx.get())) remove_Me();
}

void effects_hit_psychic::remove_Me() {
  if (!begin_End()) return;
  auto target = host();
  if (target) undim(*target);
  take_Off(enemyGfx);
  if (target) target->remove_Effect(this);
  fx::stat_Drop(target, moves::stat::sp_Defense, 10, DROP_FRAMES);
  fx::hit_Call(*this, target, totalDamage);
  zorvParent.reset();
}

// --- magnitude

effects_hit_magnitude::effects_hit_magnitude(const std::shared_ptr<zorv>& user) : effects_hop(user) {}

void effects_hit_magnitude::init() {
  auto user = host();
  if (!user) return;
  gfx = make_Copy(*user, user->dir);
  dim(*user);
  user->add_child(gfx);
}

void effects_hit_magnitude::run() {
  if (ended()) return;
  if (hop(gfx.get())) remove_Me();
}

void effects_hit_magnitude::remove_Me() {
  if (!begin_End()) return;
  auto user = host();
  if (user) undim(*user);
  take_Off(gfx);
  // Without a user there is no list to leave and nothing to carry the crack clip.
  if (!user) return;
  user->remove_Effect(this);
  // Added also during an end of all the user's effects, which then ends it too.
  user->add_Effect(make_effect<effects_simple_ani>(user, plat::assets().make_clip("magnetude_crack")));
  zorvParent.reset();
}

// --- blarun

effects_hit_blarun::effects_hit_blarun(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker,
                                       int damage)
    : effects_hop(target), originalZorv(attacker), totalDamage(damage) {}

void effects_hit_blarun::init() {
  auto target = host();
  if (!target) return;
  enemyGfx = make_Copy(*target, "right");
  // The target's copy stands at -10 facing right and the attacker's at +10 facing left, so they
  // face each other 20 px apart.
  enemyGfx->x = -BLARUN_SIDE;
  target->add_child(enemyGfx);
  dim(*target);
  auto attacker = originalZorv.lock();
  if (!attacker) {
    plat::log("effects_hit_blarun: no attacker; the target hops alone");
    return;
  }
  gfx = make_Copy(*attacker, "left");
  gfx->x = BLARUN_SIDE;
  target->add_child(gfx);
  dim(*attacker);
}

void effects_hit_blarun::run() {
  if (ended()) return;
  // Both copies go into one call; two calls would advance the shared counter twice per step.
  if (hop(enemyGfx.get(), gfx.get())) remove_Me();
}

void effects_hit_blarun::remove_Me() {
  if (!begin_End()) return;
  auto target = host();
  // Restored apart from the target, since the attacker may still be there when the host is gone.
  if (auto attacker = originalZorv.lock()) undim(*attacker);
  if (target) undim(*target);
  take_Off(enemyGfx);
  take_Off(gfx);
  if (target) target->remove_Effect(this);
  fx::hit_Call(*this, target, totalDamage);
  zorvParent.reset();
}
