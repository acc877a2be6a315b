/*
 * Flies one clip across the target's own coordinates and settles the outcome when it lands. A
 * constructor picks a row of kRows, init makes the clip from that row, and run moves it one step
 * per call until the arrival test hands over to remove_Me. The ended_ flag closes both run and
 * remove_Me after the end. init has to come before the first run, since a glide without a clip
 * ends at once.
 */
#include "effects/glides.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "battle/effects/attack.h"
#include "battle/effects/effects_status.h"
#include "effects/effect_conventions.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

using fx::glide_Row;

void twister_Flinch(effects_glide& g, const std::shared_ptr<zorv>& host) {
  fx::status_Change<effects_Flinch>(g, host, 20, fx::roll_Order::test_First, attack::ATTACK_TIME);
}

// Whichever way it walks: a creature heading home with a candy heads for the candies again.
void whirlwind_Turn(effects_glide&, const std::shared_ptr<zorv>& host) {
  // The host can be gone by the end: remove_Me calls the end action even with an empty victim, so
  // the null test has to stay here.
  if (host && fx::may_Change(*host)) host->turnAround();
}

// Indexes into kRows, so both lists keep the same order. An enumerator without a row would leave a
// value-initialized row with a null clip name at the end of the table.
enum row_Id { ROLLOUT, PAYBACK, KONTEDEN, TOSPEM, WHIRLWIND, GUST, PRALMIR, TWISTER, ROW_COUNT };

const std::array<glide_Row, ROW_COUNT> kRows = {{
    {"effects_hit_rollout", "do_rollout", 0.5, 20, true, false},
    {"effects_hit_payback", "hit_payback", 0.5, 20, true, false},
    {"effects_hit_konteden", "do_konteden", 0.5, 20, true, false},
    {"effects_hit_Tospem", "do_Tospem", 1, 20, false, true},
    {"effects_hit_whirlwind", "do_gust", 1, 10, false, false, &whirlwind_Turn, false},
    {"effects_hit_gust", "do_gust", 1, 7, false, false},
    {"effects_hit_pralmir", "do_pralmir", 1, 8, false, false},
    {"effects_hit_twister", "do_twister", 1, 8, false, false, &twister_Flinch},
}};

}  // namespace

// The row is kept by reference and must outlive the glide; the rows of kRows last as long as the
// program.
effects_glide::effects_glide(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                             const fx::glide_Row& row)
    : effects(target), originalZorv(attacker), particleSpeed(row.speed), totalDamage(damage), row_(row) {}

void effects_glide::init() {
  auto target = host();
  if (!target) return;
  gfx = plat::assets().make_clip(row_.clip);
  target->add_child(gfx);
  gfx->scale_x = gfx->scale_y = row_.scale;
  auto attacker = originalZorv.lock();
  if (!attacker) {
    plat::log(std::string(row_.name) + ": no attacker; the clip starts on the target");
    return;
  }
  // The clip is the target's child, so the attacker's place is converted to the target's
  // coordinates, where the goal is simply (0, 0).
  plat::Point at = fx::relative_Position(*attacker, *target);
  gfx->x = at.x;
  gfx->y = at.y;
  if (row_.fades) attacker->alpha = fx::ATTACKER_DIMMED;
}

void effects_glide::run() {
  if (ended_) return;
  // Tested before the move, so the step that reaches the origin and the step that ends the glide
  // are two separate calls.
  if (!gfx || fx::arrived(*gfx, {0, 0})) {
    remove_Me();
    return;
  }
  fx::snap(*gfx, {0, 0}, particleSpeed);
  fx::chase_Move m = fx::move_Of(*gfx, {0, 0}, particleSpeed);
  xSpeed = m.x;
  ySpeed = m.y;
  fx::apply(*gfx, m);
  step += next_Step();
}

void effects_glide::remove_Me() {
  if (ended_) return;
  // Set before the teardown, so a call that comes back here from the removal, the end action or
  // the hit returns at once.
  ended_ = true;
  if (gfx) gfx->remove_from_parent();
  if (row_.fades)
    if (auto attacker = originalZorv.lock()) attacker->alpha = 1;
  std::shared_ptr<zorv> victim = host();
  if (victim) victim->remove_Effect(this);
  if (row_.endAction) row_.endAction(*this, victim);
  if (row_.hits) fx::hit_Call(*this, victim, totalDamage);
  zorvParent.reset();
}

void effects_glide::set_Angle() {
  // On the origin atan2(0, 0) would give 0 and swing the clip to +x. Elsewhere, a clip at (30,
  // -30) gets atan2(30, -30), which is 135 degrees.
  if (!gfx || (gfx->x == 0 && gfx->y == 0)) return;
  // Goal minus position: an axis standing on 0 reads +0, so a clip on the x axis points
  // at 180, never -180.
  gfx->rotation = std::atan2(0.0 - gfx->y, 0.0 - gfx->x) * 180 / std::numbers::pi;
}

#define ZV_GLIDE(NAME, ROW)                                                                          \
  NAME::NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage) \
      : effects_glide(target, attacker, damage, kRows[ROW]) {}

ZV_GLIDE(effects_hit_rollout, ROLLOUT)
ZV_GLIDE(effects_hit_payback, PAYBACK)
ZV_GLIDE(effects_hit_konteden, KONTEDEN)
ZV_GLIDE(effects_hit_gust, GUST)
ZV_GLIDE(effects_hit_pralmir, PRALMIR)
ZV_GLIDE(effects_hit_twister, TWISTER)
ZV_GLIDE(effects_hit_Tospem, TOSPEM)
#undef ZV_GLIDE

void effects_hit_Tospem::init() {
  // The angle is read from the clip's position, so the base set-up has to place the clip first.
  effects_glide::init();
  set_Angle();
}

void effects_hit_Tospem::run() {
  effects_glide::run();
  if (!ended()) set_Angle();
}

// The damage of 0 goes nowhere, as this row's hits flag is false.
effects_hit_whirlwind::effects_hit_whirlwind(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker)
    : effects_glide(target, attacker, 0, kRows[WHIRLWIND]) {}
