/*
 * Works out the movement, facing, attacker copy, damage call and rolls that move effects share. A
 * chase step is snap, then move_Of, then apply: the snap closes an axis that is nearer than one
 * step, so the move after it does not pass the goal. hit_Call and stat_Drop test for a missing
 * victim before they build or roll anything.
 */
#include "effects/effect_conventions.h"

#include <cmath>

#include "battle/effects/effects_animations.h"
#include "data/finder_Graphic.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/random.h"
#include "shell/sound_stat_change.h"

namespace fx {

int chase_Speed(double offset, int s) {
  if (offset > 0) return -s;
  if (offset < 0) return s;
  return 0;
}

void snap(plat::DisplayObject& clip, plat::Point goal, int s) {
  if (std::abs(clip.x - goal.x) < s) clip.x = goal.x;
  if (std::abs(clip.y - goal.y) < s) clip.y = goal.y;
}

// Exact comparison is enough because snap assigns the goal's own coordinates.
bool arrived(const plat::DisplayObject& clip, plat::Point goal) { return clip.x == goal.x && clip.y == goal.y; }

// With dx 40, dy 50 and s 15 the axes need 3 and 4 steps and move side by side, so the answer is
// 4. A speed of 0 or less answers 0 before it can divide.
int chase_Steps(double dx, double dy, int s) {
  if (s <= 0) return 0;
  return static_cast<int>(std::max(std::ceil(std::abs(dx) / s), std::ceil(std::abs(dy) / s)));
}

chase_Move move_Of(const plat::DisplayObject& clip, plat::Point goal, int s) {
  return {chase_Speed(clip.x - goal.x, s), chase_Speed(clip.y - goal.y, s)};
}

void apply(plat::DisplayObject& clip, chase_Move m) {
  clip.x += m.x;
  clip.y += m.y;
}

std::string_view facing_For(double x, double y) {
  double ax = std::abs(x), ay = std::abs(y);
  if (ay > ax) return y > 0 ? "back" : "front";
  if (ax > ay) return x > 0 ? "left" : "right";
  return "";
}

std::string_view inverted_Facing_For(double x, double y) {
  double ax = std::abs(x), ay = std::abs(y);
  if (ay > ax) return y > 0 ? "front" : "back";
  if (ax > ay) return x > 0 ? "right" : "left";
  return "";
}

void show_Facing(plat::Clip& clip, std::string_view label) {
  if (!label.empty()) clip.goto_and_play(label);
}

plat::ClipPtr make_Attacker_Copy(const zorv& attacker) {
  plat::ClipPtr copy;
  if (attacker.myProfile) {
    copy = finder_Graphic::get_Graphic_By_Num(attacker.myProfile->num, attacker.myProfile->shiny);
  } else {
    // An empty clip still chases and arrives in the usual number of steps, so the hit keeps its
    // timing.
    plat::log("effects: an attacker without a record; its copy shows nothing");
    copy = std::make_shared<plat::Clip>();
  }
  copy->goto_and_play(attacker.dir);
  return copy;
}

plat::Point relative_Position(const zorv& other, const zorv& host) { return {other.x - host.x, other.y - host.y}; }

void dim_Attacker(zorv& attacker) {
  if (attacker.gfx) attacker.gfx->alpha = ATTACKER_DIMMED;
}

void restore_Attacker(zorv& attacker) {
  if (attacker.gfx) attacker.gfx->alpha = 1;
}

plat::Point homing::read(const zorv& host) {
  auto t = target_.lock();
  if (t && !t->offField) goal_ = relative_Position(*t, host);
  return goal_;
}

// Reads the victim without a test, so it must not be null; hit_Call checks that first.
std::shared_ptr<effects> generic_Hit(const std::shared_ptr<zorv>& victim) {
  return make_effect<effects_simple_ani>(victim, effect_Clip(*victim, "gfx_hit"));
}

void hit_Call(const effects& by, const std::shared_ptr<zorv>& victim, int amount, bool playSound) {
  if (!victim) return;
  victim->take_Damage(amount, generic_Hit(victim), by.attackType, playSound);
}

drop_Outcome stat_Drop(const std::shared_ptr<zorv>& victim, moves::stat which, int percent, int frames) {
  if (!victim || !may_Change(*victim)) return drop_Outcome::unchanged;
  // Stands before the roll, so a victim already lowered costs no draw.
  if (victim->check_Effects(moves::pair_Of(which).lowering)) return drop_Outcome::unchanged;
  if (!moves::percent_Chance(percent)) return drop_Outcome::unchanged;
  switch (moves::lower_Stat(victim, which, frames)) {
    case moves::lower_Outcome::raise_Ended: return drop_Outcome::raise_Ended;
    case moves::lower_Outcome::lowered: return drop_Outcome::lowered;
    case moves::lower_Outcome::already_Lowered: break;
  }
  return drop_Outcome::unchanged;
}

bool end_Raise_With_Cue(const std::shared_ptr<zorv>& victim, moves::stat which) {
  auto raised = victim ? victim->check_Effects(moves::pair_Of(which).raising) : nullptr;
  if (!raised) return false;
  sound_stat_change{sound_stat_change::LOWER_STAT};
  raised->remove_Me();
  return true;
}

double count_Roll() { return plat::random().next() * 100 + 1; }

// The first match wins, so the bounds must rise. With steps {41, 2} and {81, 3} and otherwise 4, a
// roll of 41 gives 2, 60.5 gives 3 and 90 gives 4, which makes chances of 40, 40 and 20 percent.
int count_For(double r, std::span<const count_Step> steps, int otherwise) {
  for (const count_Step& s : steps)
    if (r <= s.upTo) return s.count;
  return otherwise;
}

}  // namespace fx
