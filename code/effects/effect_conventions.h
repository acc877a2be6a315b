#pragma once
// The terms every effect that carries a move shares, written once: the chase step, facing by
// direction, the attacker copy, homing, the hit call, the secondary change, the count roll
// and the rule for creatures at the edge of the field. The families (dashes, volleys,
// streams, glides, binds, hops) use these and keep only their own differences.
//
// Creation order, as every move follows it: damage (and tick damage) first; then
// make_effect<E>(host, args...), whose `init` sees every constructor argument; then the
// move copies its attackType in (moves::deliver does both steps and the add_Effect).
// An effect's attackType is a quiet NaN until then and is passed on as NaN: no hit sound,
// a black damage number. That needs IEEE comparisons, so fast-math is refused outright.
#if defined(__FAST_MATH__)
#error "the effects rely on NaN for an unset effectiveness: build without fast-math"
#endif

#include <concepts>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "battle/effects/effects.h"
#include "battle/effects/effects_status.h"
#include "battle/field/zorv.h"
#include "moves/move_conventions.h"
#include "platform/clip.h"
#include "platform/geometry.h"

namespace fx {

// --- the chase step: whole pixels per axis per step, each axis on its own

// The step's displacement on one axis from `offset` (position minus goal): -s above the
// goal, +s below, 0 on it. Read after the snap.
int chase_Speed(double offset, int s);
// The snap: an axis nearer its goal than s (exactly s is a move) is set onto the goal.
void snap(plat::DisplayObject& clip, plat::Point goal, int s);
bool arrived(const plat::DisplayObject& clip, plat::Point goal);
// The steps a chase takes to a goal that stays put: the larger of |dx|/s and |dy|/s,
// each rounded up.
int chase_Steps(double dx, double dy, int s);

struct chase_Move {
  int x = 0, y = 0;
};
// The move of the step from where the clip stands after its snap.
chase_Move move_Of(const plat::DisplayObject& clip, plat::Point goal, int s);
void apply(plat::DisplayObject& clip, chase_Move m);

// --- facing by direction, from the offset (x, y) of the runner to its goal

// "back"/"front" when |y| dominates (y > 0 runs up), "left"/"right" when |x| does, "" on a
// tie (the goal included): the label is then left as it is.
std::string_view facing_For(double x, double y);
// Facing away from the goal, as a tail dash runs.
std::string_view inverted_Facing_For(double x, double y);
// Sends the clip to the label and plays from there, also when it already shows it; "" does
// nothing.
void show_Facing(plat::Clip& clip, std::string_view label);

// --- the attacker copy

// A fresh sprite of the attacker's own species and shiny flag (never a copied form),
// playing from the attacker's facing. A record-less attacker gets an empty clip and a line.
plat::ClipPtr make_Attacker_Copy(const zorv& attacker);
// Another creature's map position minus the host's.
plat::Point relative_Position(const zorv& other, const zorv& host);
// The attacker's own sprite while its copy runs, and after.
inline constexpr double ATTACKER_DIMMED = 0.2;
void dim_Attacker(zorv& attacker);
void restore_Attacker(zorv& attacker);

// --- homing: the goal of a projectile from the user is the target's relative position

class homing {
 public:
  explicit homing(const std::shared_ptr<zorv>& target) : target_(target) {}
  // Reads the goal again. A target that has left the field, or is gone, keeps its last one.
  plat::Point read(const zorv& host);
  plat::Point goal() const { return goal_; }
  std::shared_ptr<zorv> target() const { return target_.lock(); }

 private:
  std::weak_ptr<zorv> target_;
  plat::Point goal_;
};

// --- the hit call

// The generic hit animation: a new effects_simple_ani on the victim with a new gfx_hit.
std::shared_ptr<effects> generic_Hit(const std::shared_ptr<zorv>& victim);
// take_Damage(amount, generic hit, by.attackType, playSound). On a fainted creature, or one
// that is leaving or has left the field, the engine makes it nothing.
void hit_Call(const effects& by, const std::shared_ptr<zorv>& victim, int amount, bool playSound = true);

// --- creatures at the edge of the field

// A secondary change or end action that would change a creature is not made on one that
// has left the field alive (escaping, caught, taken back): its record goes back to the
// collection and must carry nothing away. A fainted creature, also one that fainted from the
// very hit that carries the change, still takes it, roll included (docs/design.md).
inline bool may_Change(const zorv& victim) { return !(victim.alive && victim.offField); }

// --- the secondary change

enum class roll_Order {
  test_First,  // drawn only for a victim that does not carry the status: the rule
  roll_First,  // drawn in any case, then tested
  no_Roll,     // laid whenever the victim does not carry it
};

template <class S>
inline constexpr bool deals_Damage_v =
    std::is_base_of_v<effects_damage_Tick, S> || std::is_base_of_v<effects_Confusion, S>;

// The status form: a victim that carries no S gets a new S(victim, args...) on a p% roll;
// a status that deals damage of its own first gets `by`'s attackType. Answers the status
// laid, or none.
template <class S, class... A>
  requires std::derived_from<S, effects>
std::shared_ptr<S> status_Change(const effects& by, const std::shared_ptr<zorv>& victim, int percent,
                                 roll_Order order, A&&... args) {
  if (!victim || !may_Change(*victim)) return nullptr;
  bool passed = true;
  if (order == roll_Order::roll_First) passed = moves::percent_Chance(percent);
  if (victim->check_Effects<S>()) return nullptr;
  if (order == roll_Order::test_First) passed = moves::percent_Chance(percent);
  if (!passed) return nullptr;
  auto status = make_effect<S>(victim, std::forward<A>(args)...);
  if constexpr (deals_Damage_v<S>) status->attackType = by.attackType;
  victim->add_Effect(status);
  return status;
}

// The stat-drop form: a victim that carries no lowering marker of the stat, on a p% roll,
// loses a raising marker of it with the lower cue, or else gets the lowering marker for
// `frames`.
enum class drop_Outcome { unchanged, raise_Ended, lowered };
drop_Outcome stat_Drop(const std::shared_ptr<zorv>& victim, moves::stat which, int percent, int frames);
// Ends the victim's raising marker of the stat after the lower cue; false when it carries
// none.
bool end_Raise_With_Cue(const std::shared_ptr<zorv>& victim, moves::stat which);

// --- the count roll: the number of blows, shots and bind ticks

// random x 100 + 1 as a real, 1 up to 101, not truncated: r <= t has the chance (t - 1)%.
double count_Roll();
struct count_Step {
  double upTo;
  int count;
};
// The count of the first step whose bound r does not pass, else `otherwise`.
int count_For(double r, std::span<const count_Step> steps, int otherwise);

// --- the tint: plat::DisplayObject::tint(colour, amount) and reset_color(); a new tint
// replaces the last one. Dashes tint their copy only.

}  // namespace fx
