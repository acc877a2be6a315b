/*
 * Defines what weather and path patches do to the creatures they touch. The two kinds of weather
 * touch everything, while the patches keep the base class's bounds test. Since a touch is reported
 * again every frame, each kind limits itself: the sandstorm acts only on listed steps, the others
 * skip a creature that already carries their marker or a poison. Hits name moveUser through
 * new_Hit_Me before the damage or poison is laid.
 */
#include "battle/effects/path_effects.h"

#include <algorithm>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"

namespace {

// A creature that fainted on an earlier effect of the same frame is no longer touched.
bool on_Field(const std::shared_ptr<zorv>& creature) { return creature && creature->alive && !creature->offField; }

// Dereferences the creature, so callers must have passed on_Field first.
std::shared_ptr<effects> hit_Clip(const std::shared_ptr<zorv>& creature) {
  return make_effect<effects_simple_ani>(creature, effect_Clip(*creature, "gfx_hit"));
}

}  // namespace

// --- rain

path_effect_kanvux::path_effect_kanvux(const std::shared_ptr<field_Host>& level, std::shared_ptr<zorv> user)
    : path_effect(level, plat::assets().make_clip("do_kanvux"), DURATION, std::move(user)) {
  affectTower = true;
}

bool path_effect_kanvux::isCollision(const plat::DisplayObject&) { return true; }

// The marker's full DURATION starts at the touch, not with the rain, so a creature touched late
// carries it on after the rain has gone.
void path_effect_kanvux::onCollision(const std::shared_ptr<zorv>& creature) {
  if (!on_Field(creature) || creature->check_Effects<effects_kanvux>()) return;
  creature->add_Effect(make_effect<effects_kanvux>(creature, DURATION));
}

// --- sandstorm

path_effect_sandstorm::path_effect_sandstorm(const std::shared_ptr<field_Host>& level, std::shared_ptr<zorv> user,
                                             int damage, double effectiveness)
    : path_effect(level, plat::assets().make_clip("do_sandstorm"), DURATION, std::move(user)),
      totalDamage(damage),
      attackType(effectiveness) {}

bool path_effect_sandstorm::isCollision(const plat::DisplayObject&) { return true; }

void path_effect_sandstorm::onCollision(const std::shared_ptr<zorv>& creature) {
  if (!on_Field(creature)) return;
  // step moves once a frame, so a creature is hit at most once per listed step.
  if (std::find(std::begin(PULSE_STEPS), std::end(PULSE_STEPS), step) == std::end(PULSE_STEPS)) return;
  // The first creature touched on a pulse starts the animation, even one whose type spares it
  // below; once the clip has left frame 1, later touches do not restart it.
  if (gfx && gfx->current_frame() == 1) gfx->goto_and_play("storm");
  if (!creature->myProfile) return;
  // One matching type is enough: a creature with ROCK and any second type takes no damage.
  for (int type : creature->myProfile->types) {
    if (type == finder_Name_Cost::ROCK || type == finder_Name_Cost::GROUND || type == finder_Name_Cost::STEEL)
      return;
  }
  creature->new_Hit_Me(moveUser);
  creature->take_Damage(totalDamage, hit_Clip(creature), attackType, false);
}

// --- rock patch

path_effect_vornonik::path_effect_vornonik(const std::shared_ptr<field_Host>& level, int damage,
                                           double effectiveness, std::shared_ptr<zorv> user)
    : path_effect(level, plat::assets().make_clip("do_vornonik_path"), DURATION, std::move(user)),
      totalDamage(damage),
      attackType(effectiveness) {}

// The stamp spaces out the hits: while it lasts, this patch and any other of the kind do nothing
// to the creature, and if it is still there afterwards it is hit again.
void path_effect_vornonik::onCollision(const std::shared_ptr<zorv>& creature) {
  if (!on_Field(creature) || creature->check_Effects<effects_vornonik_stamp>()) return;
  creature->new_Hit_Me(moveUser);
  creature->add_Effect(make_effect<effects_vornonik_stamp>(creature, attack::ATTACK_TIME));
  creature->take_Damage(totalDamage, hit_Clip(creature), attackType, false);
}

// --- spike patch

path_effect_wonvelk::path_effect_wonvelk(const std::shared_ptr<field_Host>& level, int damage, double effectiveness,
                                         std::shared_ptr<zorv> user)
    : path_effect(level, plat::assets().make_clip("do_wonvelk_path"), DURATION, std::move(user)),
      poisonDamage(damage),
      attackType(effectiveness) {}

// Does no damage of its own; the poison carries it. Any poison already on the creature, whatever
// laid it, keeps the patch from adding another.
void path_effect_wonvelk::onCollision(const std::shared_ptr<zorv>& creature) {
  if (!on_Field(creature) || creature->check_Effects<effects_Poison>()) return;
  creature->new_Hit_Me(moveUser);
  auto poison = make_effect<effects_Poison>(creature, poisonDamage);
  // Set before add_Effect, so that the poison already has its effectiveness when the creature
  // receives it.
  poison->attackType = attackType;
  creature->add_Effect(poison);
}
