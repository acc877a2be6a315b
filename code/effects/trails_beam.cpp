/*
 * Flies a trail's head from the user to its target and lays the burn and the hit when it ends; a
 * table row tells the member classes apart. The set-up fills a ring of hidden clips, and each
 * frame takes the next one, puts it on top and moves it to the head's new place. Both the arrival
 * and an early end go through remove_Me, which alone decides whether anything still reaches the
 * target. The flame beam leaves its flight to effects_beam and only adds a burn roll.
 */
#include "effects/trails_beam.h"

#include <array>
#include <cmath>

#include "battle/effects/effects_status.h"
#include "platform/assets.h"

namespace {

// These values index kRows, so both lists must keep the same order.
enum row_Id { EMBER, SKERMO, FREMBES, ROW_COUNT };

// name, clip, burn chance, no roll, hits
const std::array<fx::trail_Row, ROW_COUNT> kRows = {{
    {"effects_hit_Ember", "hit_ember", 10, false, true},
    {"effects_hit_skermo", "hit_skermo", 100, true, false},
    {"effects_hit_Frembes", "hit_Frembes", 0, false, true},
}};

// The snap and the move of the head on one axis, as the chase step does it for a clip.
double chase_Axis(double& head, double goal, int s) {
  // With a step of 15, a head at 100 and a goal at 110 are 10 apart, so the head jumps to 110 at
  // once. A gap of exactly 15 does not snap and is left to chase_Speed.
  if (std::abs(head - goal) < s) head = goal;
  int v = fx::chase_Speed(head - goal, s);
  head += v;
  return v;
}

}  // namespace

namespace fx {

std::vector<const trail_Row*> trail_Rows() {
  std::vector<const trail_Row*> out;
  for (const trail_Row& r : kRows) out.push_back(&r);
  return out;
}

}  // namespace fx

// --- the trail

effects_trail::effects_trail(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
                             int burn, const fx::trail_Row& row)
    : effects(user), targetZorv(target), damageDone(damage), burnDamage(burn), row_(row), goal_(target) {}

void effects_trail::init() {
  auto h = host();
  gfx_List.clear();
  for (int i = 0; i < maxParticles; ++i) {
    // Clips wait hidden until their turn in the ring; otherwise unused ones would show before the
    // head has gone anywhere.
    gfx = plat::assets().make_clip(row_.clip);
    gfx->visible = false;
    gfx_List.push_back(gfx);
    if (h) h->add_child(gfx);
  }
  set_Target_Point();
  // After the loop gfx still holds the last clip made, and that one marks the user's origin.
  currentPoint = {0, 0};
  gfx->x = currentPoint.x;
  gfx->y = currentPoint.y;
  gfx->visible = true;
  currentParticle = 1;
}

void effects_trail::set_Target_Point() {
  if (auto h = host()) targetPoint = goal_.read(*h);
}

void effects_trail::run() {
  auto h = host();
  if (ended_ || !h) return;
  auto t = targetZorv.lock();
  // A fainted target has alive false and passes this test, so the flight goes on.
  if (!t || (t->alive && t->offField)) {
    remove_Me();
    return;
  }
  gfx = gfx_List[static_cast<size_t>(currentParticle)];
  // The ring wraps: after position 4 comes (4 + 1) % 5 = 0, the clip that is then used again.
  currentParticle = (currentParticle + 1) % maxParticles;
  gfx->goto_and_play(1);
  h->raise_to_top(gfx.get());
  gfx->visible = true;
  // Tested against the goal of the frame before: the step that reaches it only moves.
  if (currentPoint.x == targetPoint.x && currentPoint.y == targetPoint.y) {
    remove_Me();
    return;
  }
  set_Target_Point();
  // Each axis chases alone. From the origin to a goal at (100, 10), y snaps to 10 in the first
  // step because 10 is less than 15, while x moves by chase_Speed.
  ySpeed = static_cast<int>(chase_Axis(currentPoint.y, targetPoint.y, particleSpeed));
  xSpeed = static_cast<int>(chase_Axis(currentPoint.x, targetPoint.x, particleSpeed));
  gfx->x = currentPoint.x;
  gfx->y = currentPoint.y;
}

void effects_trail::remove_Me() {
  if (ended_) return;
  // Set before anything else, so a call that comes back here during the burn or the hit returns at
  // once and nothing is laid twice.
  ended_ = true;
  for (const auto& clip : gfx_List) clip->remove_from_parent();
  gfx_List.clear();
  gfx = nullptr;
  auto h = host();
  auto t = targetZorv.lock();
  if (h) h->remove_Effect(this);
  // A user taken off the field lands nothing; a target that left alive takes nothing along.
  if (h && !h->offField && t && !(t->alive && t->offField)) {
    if (row_.burnChance > 0) {
      auto order = row_.noRoll ? fx::roll_Order::no_Roll : fx::roll_Order::test_First;
      fx::status_Change<effects_Burn>(*this, t, row_.burnChance, order, burnDamage);
    }
    if (row_.hits) fx::hit_Call(*this, t, damageDone);
  }
  zorvParent.reset();
  targetZorv.reset();
}

effects_hit_Ember::effects_hit_Ember(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target,
                                     int damage, int burn)
    : effects_trail(user, target, damage, burn, kRows[EMBER]) {}

effects_hit_skermo::effects_hit_skermo(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target,
                                       int burn)
    : effects_trail(user, target, 0, burn, kRows[SKERMO]) {}

// The burn damage of 0 is not used: the row's chance is 0, so remove_Me skips the burn.
effects_hit_Frembes::effects_hit_Frembes(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target,
                                         int damage)
    : effects_trail(user, target, damage, 0, kRows[FREMBES]) {}

// --- the flame beam

effects_hit_flamethrower::effects_hit_flamethrower(const std::shared_ptr<zorv>& user,
                                                   const std::shared_ptr<zorv>& target, int damage, int burn)
    : effects_beam(user, target, damage, plat::assets().make_clip("do_flamethrower")), burnDamage(burn) {}

void effects_hit_flamethrower::do_On_Hit(zorv& creature) {
  fx::status_Change<effects_Burn>(*this, creature.self_Zorv(), 10, fx::roll_Order::test_First, burnDamage);
}
