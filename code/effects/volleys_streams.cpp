/*
 * Fires rows of clips from the user at its target and settles damage and side effects from one
 * table row per class. A volley fires a shot every few frames and may deal damage as each shot
 * lands or once when none is left in flight; a stream fires every frame and leaves its damage to
 * remove_Me. run fires, checks whether the effect is over, moves the shots and then reads the goal
 * again for the next frame. End actions, such as stat drops, confusion or patches on the map, run
 * from remove_Me after the effect has left the user. Shots and goal are in the user's coordinates,
 * while patches need those of the level.
 */
#include "effects/volleys_streams.h"

#include <array>
#include <cmath>
#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/path_effects.h"
#include "battle/level/screen_Level.h"
#include "data/trunc_int.h"
#include "moves/move_conventions.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/random.h"

namespace {

using fx::shot_Hits;
using fx::shot_Look;
using fx::shot_Row;
using moves::stat;

// Off the field but not fainted (escaped, caught, taken back), or no longer there at all.
bool left_Alive(const std::shared_ptr<zorv>& t) { return !t || (t->alive && t->offField); }

// Wider than left_Alive, as it also counts a fainted target. run stops the flight by this test,
// while remove_Me uses left_Alive, so a stream cut short by a faint still makes its end calls.
bool gone(const std::shared_ptr<zorv>& t) { return !t || !t->alive || t->offField; }

// --- end actions

void trigulus_Drop(effects_shots&, const std::shared_ptr<zorv>& t) {
  // Whatever the target carries: no test and no roll.
  t->add_Effect(moves::pair_Of(stat::attack).make_Lowering(t, 2 * attack::ATTACK_TIME));
}

// The row deals no hit of its own; the damage goes into the confusion instead. t cannot be null
// here, because remove_Me calls an end action other than a patch only when left_Alive is false.
void delkox_Confusion(effects_shots& e, const std::shared_ptr<zorv>& t) {
  auto confusion = make_effect<effects_Confusion>(t, e.damageDone);
  confusion->attackType = e.attackType;
  t->add_Effect(confusion);
}

void reltak_Confusion(effects_shots& e, const std::shared_ptr<zorv>& t) {
  // The cast holds only because the RELTAK row is used by effects_do_reltak alone. Giving that row
  // to another class would make this read undefined.
  int damage = static_cast<effects_do_reltak&>(e).confusionDamage;
  fx::status_Change<effects_Confusion>(e, t, 20, fx::roll_Order::test_First, damage);
}

template <class P>
void lay_Patch(effects_shots& e, const std::shared_ptr<zorv>& t) {
  auto user = e.host();
  // The target's level is preferred and the user's stands in when the target no longer exists.
  // host() still answers here because remove_Me resets zorvParent only after the end action.
  auto level = t ? t->level() : (user ? user->level() : nullptr);
  auto patch = std::make_shared<P>(level, e.damageDone, e.attackType, user);
  plat::Point at = e.target_Place();
  patch->x = at.x;
  patch->y = at.y;
  // Through the target, as the patch belongs to its level; one that is gone leaves the user.
  std::shared_ptr<zorv> via = t ? t : user;
  // With neither creature left there is nobody to send through. A reply that is not true counts as
  // a refusal, and the patch is then only logged.
  if (!via || !via->send_Msg(Msg("add_path_effect", msg_Value(patch))).is_true())
    plat::log(std::string(e.row().name) + ": nobody took the patch; it is dropped");
}

// The stat-drop form, with the stream's tint beside a new lowering marker. Without a roll
// the drop goes on whenever the stat is not lowered yet.
void stream_Drop(const std::shared_ptr<zorv>& t, stat which, int percent, int frames, uint32_t tint) {
  // A percent above 0 leaves test and roll to stat_Drop; 0 stands for no roll. Both ways must
  // report lowered before a tint is added, so a refused or failed drop shows no colour.
  fx::drop_Outcome out = fx::drop_Outcome::unchanged;
  if (percent > 0) {
    out = fx::stat_Drop(t, which, percent, frames);
  } else if (t && fx::may_Change(*t) && !t->check_Effects(moves::pair_Of(which).lowering)) {
    if (moves::lower_Stat(t, which, frames) == moves::lower_Outcome::lowered) out = fx::drop_Outcome::lowered;
  }
  // A tint of 0 means none, as for effects_do_wembegiv. The tint is given the same number of
  // frames as the drop.
  if (out == fx::drop_Outcome::lowered && tint)
    t->add_Effect(make_effect<effects_color_Change>(t, tint, 0.5, frames));
}

void bubble_Drop(effects_shots&, const std::shared_ptr<zorv>& t) {
  stream_Drop(t, stat::speed, 10, effects_do_Bubble::ATTACK_DURATION, 0x0099FF);
}
void wembegiv_Drop(effects_shots&, const std::shared_ptr<zorv>& t) {
  stream_Drop(t, stat::attack, 30, effects_do_wembegiv::ATTACK_DURATION, 0);
}
void acid_Drop(effects_shots&, const std::shared_ptr<zorv>& t) {
  stream_Drop(t, stat::sp_Defense, 10, effects_do_acid::ATTACK_DURATION, 0x669900);
}
// The same stat and tint as acid_Drop, but the 0 takes the branch without a roll.
void viskex_Drop(effects_shots&, const std::shared_ptr<zorv>& t) {
  stream_Drop(t, stat::sp_Defense, 0, effects_do_viskex::ATTACK_DURATION, 0x669900);
}

void nerzavon_Undo(effects_shots&, const std::shared_ptr<zorv>& t) {
  static constexpr std::array<stat, 5> kOrder = {stat::speed, stat::defense, stat::sp_Defense, stat::attack,
                                                 stat::sp_Attack};
  // Stops at the first raise that ends. With defense and attack both raised, only defense is
  // undone, because it comes earlier in the order.
  for (stat s : kOrder)
    if (fx::end_Raise_With_Cue(t, s)) return;
}

// The order must match kRows line by line. A row too many does not compile, but a swapped or
// left-out row does, and classes would then fly with the wrong row.
enum row_Id {
  PLOZIZ, FLORDOSK, DRONKEZ, KLENIRI, MIRZES, BUSKASAZ, FAMPEM, POLVIR, BERNURE, KUMBIL, DROKOZ, MIMPER, LERZOSK,
  SWIFT, VESPAKUR, REVAMOSK, PEZUMUL, BRERKITH, RELTAK, DELKOX, TRIGULUS, VORNONIK, WONVELK, STOLOR,
  BUBBLE, GLORTAN, TRAZAV, SPIBAS, NERZAVON, WEMBEGIV, ACID, VISKEX, ROW_COUNT
};

// How much of damageDone a shot deals when it lands (Q, H, W), or whether the whole is dealt once
// at the end (E) or not at all by the engine (N). With N, whatever happens to the target is up to
// the row's end action, if it has one.
constexpr shot_Hits Q = shot_Hits::quarter, H = shot_Hits::half, W = shot_Hits::whole, E = shot_Hits::at_End,
                    N = shot_Hits::none;

// name, clip, shots (0: rolled), period, speed, rotated, hits, loud, stream, end, look, hit clip
const std::array<shot_Row, ROW_COUNT> kRows = {{
    {"effects_do_ploziz", "do_ploziz", 4, 3, 20, true, Q, true, false},
    {"effects_do_flordosk", "do_flordosk", 4, 3, 20, true, Q, true, false},
    {"effects_do_dronkez", "do_dronkez", 4, 3, 20, true, Q, true, false},
    {"effects_do_kleniri", "do_kleniri", 4, 3, 20, true, Q, true, false},
    {"effects_do_mirzes", "do_mirzes", 4, 3, 20, true, Q, true, false},
    {"effects_do_Buskasaz", "do_Buskasaz", 4, 3, 20, true, Q, true, false},
    {"effects_do_fampem", "do_fampem", 4, 3, 20, false, Q, true, false},
    {"effects_do_polvir", "do_polvir", 4, 3, 20, false, Q, true, false},
    {"effects_do_Bernure", "do_Bernure", 2, 3, 20, true, W, true, false},
    {"effects_do_kumbil", "do_kumbil", 2, 3, 20, true, H, false, false},
    {"effects_do_Drokoz", "do_Sting", 0, 3, 20, true, W, false, false},
    {"effects_do_mimper", "do_pezumul", 0, 2, 20, false, W, false, false},
    {"effects_hit_Lerzosk", "hit_lerzosk", 1, 3, 15, false, W, true, false, nullptr, shot_Look::plain,
     "gfx_paralysis"},
    {"effects_do_swift", "do_swift", 3, 2, 20, false, E, true, false, nullptr, shot_Look::swift_Star},
    {"effects_do_vespakur", "do_Beskivun", 4, 2, 20, false, E, true, false},
    {"effects_do_revamosk", "do_horn", 1, 2, 20, true, E, true, false},
    {"effects_do_pezumul", "do_pezumul", 1, 2, 20, false, E, true, false},
    {"effects_do_brerkith", "do_brerkith", 1, 2, 20, false, E, true, false},
    {"effects_do_reltak", "do_reltak", 1, 2, 20, false, E, true, false, &reltak_Confusion},
    {"effects_do_delkox", "do_delkox", 1, 2, 20, false, N, true, false, &delkox_Confusion},
    {"effects_do_trigulus", "do_trigulus", 1, 2, 20, false, N, true, false, &trigulus_Drop},
    {"effects_do_vornonik", "do_pezumul", 1, 2, 20, false, N, true, false, &lay_Patch<path_effect_vornonik>},
    {"effects_do_wonvelk", "do_wonvelk", 1, 2, 20, false, N, true, false, &lay_Patch<path_effect_wonvelk>},
    {"effects_do_stolor", "do_pezumul", 5, 2, 20, false, N, true, false},
    {"effects_do_Bubble", "hit_bubble", 7, 1, 20, false, E, true, true, &bubble_Drop, shot_Look::bubble},
    {"effects_do_glortan", "hit_glortan", 7, 1, 20, false, E, true, true},
    {"effects_do_trazav", "hit_trazav", 5, 1, 20, true, E, true, true},
    {"effects_do_Spibas", "hit_Spibas", 10, 1, 16, false, E, true, true},
    {"effects_do_nerzavon", "hit_nerzavon", 10, 1, 16, false, N, true, true, &nerzavon_Undo},
    {"effects_do_wembegiv", "hit_wembegiv", 1, 1, 16, false, E, true, true, &wembegiv_Drop},
    {"effects_do_acid", "hit_acid", 10, 1, 16, false, E, true, true, &acid_Drop},
    {"effects_do_viskex", "hit_viskex", 10, 1, 16, false, E, true, true, &viskex_Drop},
}};

// The patches change only the map, so they are laid even for a target that left alive.
bool changes_Only_The_Map(const shot_Row& row) {
  // Patch rows are known by their end function. A new kind of patch must be added here, or it
  // would not be laid once its target has left alive.
  return row.end == &lay_Patch<path_effect_vornonik> || row.end == &lay_Patch<path_effect_wonvelk>;
}

}  // namespace

namespace fx {

int rolled_Shots(double r) {
  // The limits rise from step to step, and 2 is the count passed for a roll that no step covers.
  static constexpr std::array<count_Step, 3> kSteps = {{{12.5, 5}, {25, 4}, {62.5, 3}}};
  return count_For(r, kSteps, 2);
}

std::vector<const shot_Row*> shot_Rows() {
  std::vector<const shot_Row*> out;
  // The pointers stay valid for the whole run, as kRows is a static table.
  for (const shot_Row& r : kRows) out.push_back(&r);
  return out;
}

}  // namespace fx

// --- the shot engine

effects_shots::effects_shots(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
                             const fx::shot_Row& row)
    : effects(user), targetZorv(target), particleSpeed(row.speed), damageDone(damage), row_(row), goal_(target) {}

void effects_shots::init() {
  gfx_List.clear();
  set_Target_Point();
  // A row with 0 shots rolls its number here, once, so it stays fixed for the whole flight.
  // Nothing is fired yet; the first shot comes with the first run.
  maxParticles = row_.shots > 0 ? row_.shots : fx::rolled_Shots(fx::count_Roll());
}

void effects_shots::set_Target_Point() {
  // Without a user the last goal read is kept.
  if (auto h = host()) targetPoint = goal_.read(*h);
}

void effects_shots::set_Angle(plat::DisplayObject& shot) const {
  // The angle is taken from the user's origin to the goal and not from the shot's own place, so
  // shots turned in the same frame point the same way. A goal at (0, 20) gives 90 degrees.
  shot.rotation = std::atan2(targetPoint.y, targetPoint.x) * 180.0 / M_PI;
}

plat::Point effects_shots::target_Place() const {
  // In the level's coordinates. Without a target, the last goal, which is relative to the user, is
  // added to the user's place: a user at (200, 100) and a goal of (30, -40) give (230, 60).
  if (auto t = target()) return {t->x, t->y};
  if (auto h = host()) return {h->x + targetPoint.x, h->y + targetPoint.y};
  return {};
}

void effects_shots::fire() {
  auto h = host();
  if (!h) return;
  gfx = plat::assets().make_clip(row_.clip);
  if (row_.look == shot_Look::swift_Star) {
    // One draw serves both axes, so the clip changes size but keeps its proportions.
    double s = 1 + plat::random().next();
    gfx->scale_x = gfx->scale_y = s;
  } else if (row_.look == shot_Look::bubble) {
    double s = plat::random().next() + 0.2;
    gfx->scale_x = gfx->scale_y = s;
    gfx->x = plat::random().next() * 7;
    gfx->y = plat::random().next() * 7;
  }
  gfx_List.push_back(gfx);
  h->add_child(gfx);
  // Counts the shots fired and not those in flight, so it never goes down when one lands, and
  // firing stops at maxParticles.
  currentParticle += 1;
}

// A damage of 42 gives 10 a shot for quarter, 40 over a row's four shots, since the fraction is
// cut each time. Whole deals the full 42 with every shot, so two shots make 84.
int effects_shots::per_Shot() const {
  switch (row_.hits) {
    case shot_Hits::quarter: return trunc_int(damageDone / 4.0);
    case shot_Hits::half: return trunc_int(damageDone / 2.0);
    case shot_Hits::whole: return damageDone;
    default: return 0;
  }
}

void effects_shots::hit(const std::shared_ptr<zorv>& t, int amount) {
  if (!t) return;
  // Rows without a hit clip take the usual hit call. One with its own clip builds the animation on
  // the target and hands it over together with the damage.
  if (!row_.hitClip) {
    fx::hit_Call(*this, t, amount, row_.loud);
    return;
  }
  auto animation = make_effect<effects_simple_ani>(t, plat::assets().make_clip(row_.hitClip));
  t->take_Damage(amount, std::move(animation), attackType, row_.loud);
}

void effects_shots::move_And_Land() {
  const bool perShot = row_.hits == shot_Hits::quarter || row_.hits == shot_Hits::half ||
                       row_.hits == shot_Hits::whole;
  // By position: a shot that lands gives its place to the one behind it, which moves on.
  for (size_t i = 0; i < gfx_List.size();) {
    gfx = gfx_List[i];
    // The snap comes before the test, so a shot that it puts on the goal lands in this same step
    // and is not moved again.
    fx::snap(*gfx, targetPoint, particleSpeed);
    if (fx::arrived(*gfx, targetPoint)) {
      gfx->remove_from_parent();
      // Taken out of the list before the hit, because the hit may end this effect and remove_Me
      // then empties the same list.
      gfx_List.erase(gfx_List.begin() + static_cast<std::ptrdiff_t>(i));
      if (perShot) hit(target(), per_Shot());
      // After such an end the list is empty and the pointers are reset, so the loop must not go
      // on.
      if (ended_) return;
      continue;
    }
    fx::chase_Move m = fx::move_Of(*gfx, targetPoint, particleSpeed);
    xSpeed = m.x;
    ySpeed = m.y;
    fx::apply(*gfx, m);
    if (row_.rotated) set_Angle(*gfx);
    ++i;
  }
}

void effects_shots::run() {
  if (ended_ || !host()) return;
  // A stream fires in each frame until its number is reached, a volley only when step is 0. With a
  // period of 3 and steps of 1, four shots leave in frames 1, 4, 7 and 10.
  if (currentParticle < maxParticles && (row_.stream || step == 0)) fire();
  if (!row_.stream) {
    step += next_Step();
    // Tested for equality, so the steps must land exactly on the period for the next shot to be
    // fired.
    if (step == row_.period) step = 0;
  }
  if (gfx_List.empty()) {
    // Volleys deal their single hit here and streams in remove_Me. A volley whose target faints or
    // leaves in flight therefore ends below without that hit.
    if (!row_.stream && row_.hits == shot_Hits::at_End) {
      // Read once and held through the hit, so the explosion test that follows sees what the hit
      // did to this same creature.
      auto t = target();
      hit(t, damageDone);
      // The explosion only on a creature still there to show it.
      if (&row_ == &kRows[VESPAKUR] && !gone(t))
        t->add_Effect(make_effect<effects_simple_ani>(t, plat::assets().make_clip("attack_component_explosion")));
    }
    remove_Me();
    return;
  }
  // Shots still in flight are dropped with the effect; they do not fly on to a fainted target.
  if (gone(target())) {
    remove_Me();
    return;
  }
  move_And_Land();
  if (ended_) return;
  // Read after the move, so the shots of the next frame head for where the target stands now.
  set_Target_Point();
}

void effects_shots::remove_Me() {
  if (ended_) return;
  // Marked first, so a hit or end action that leads back here finds the effect already over and
  // returns.
  ended_ = true;
  for (const auto& shot : gfx_List) shot->remove_from_parent();
  gfx_List.clear();
  gfx = nullptr;
  auto h = host();
  auto t = target();
  if (h) h->remove_Effect(this);
  // A user taken off the field lands nothing; a target that left alive takes nothing along.
  const bool userThere = h && !h->offField;
  // For rows other than patches this also guarantees a target that is not null.
  const bool reaches = changes_Only_The_Map(row_) || !left_Alive(t);
  // The end action comes before a stream's damage, so an acid stream tries its drop and then hits.
  // For a volley the hit in run came first, so reltak rolls its confusion after the damage.
  if (userThere && row_.end && reaches) row_.end(*this, t);
  if (userThere && row_.stream && row_.hits == shot_Hits::at_End && !left_Alive(t)) hit(t, damageDone);
  zorvParent.reset();
  targetZorv.reset();
}

// --- the members

#define ZV_SHOT_MEMBER_DEF(NAME, ROW)                                                                   \
  NAME::NAME(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage)       \
      : effects_shots(user, target, damage, kRows[ROW]) {}

// Each line ties a class to its row and defines nothing but the constructor. effects_do_reltak and
// effects_do_nerzavon are written out below because they take other arguments.
ZV_SHOT_MEMBER_DEF(effects_do_ploziz, PLOZIZ)
ZV_SHOT_MEMBER_DEF(effects_do_flordosk, FLORDOSK)
ZV_SHOT_MEMBER_DEF(effects_do_dronkez, DRONKEZ)
ZV_SHOT_MEMBER_DEF(effects_do_kleniri, KLENIRI)
ZV_SHOT_MEMBER_DEF(effects_do_mirzes, MIRZES)
ZV_SHOT_MEMBER_DEF(effects_do_Buskasaz, BUSKASAZ)
ZV_SHOT_MEMBER_DEF(effects_do_fampem, FAMPEM)
ZV_SHOT_MEMBER_DEF(effects_do_polvir, POLVIR)
ZV_SHOT_MEMBER_DEF(effects_do_Bernure, BERNURE)
ZV_SHOT_MEMBER_DEF(effects_do_kumbil, KUMBIL)
ZV_SHOT_MEMBER_DEF(effects_do_Drokoz, DROKOZ)
ZV_SHOT_MEMBER_DEF(effects_do_mimper, MIMPER)
ZV_SHOT_MEMBER_DEF(effects_hit_Lerzosk, LERZOSK)
ZV_SHOT_MEMBER_DEF(effects_do_swift, SWIFT)
ZV_SHOT_MEMBER_DEF(effects_do_vespakur, VESPAKUR)
ZV_SHOT_MEMBER_DEF(effects_do_revamosk, REVAMOSK)
ZV_SHOT_MEMBER_DEF(effects_do_pezumul, PEZUMUL)
ZV_SHOT_MEMBER_DEF(effects_do_brerkith, BRERKITH)
ZV_SHOT_MEMBER_DEF(effects_do_delkox, DELKOX)
ZV_SHOT_MEMBER_DEF(effects_do_trigulus, TRIGULUS)
ZV_SHOT_MEMBER_DEF(effects_do_vornonik, VORNONIK)
ZV_SHOT_MEMBER_DEF(effects_do_wonvelk, WONVELK)
ZV_SHOT_MEMBER_DEF(effects_do_stolor, STOLOR)
ZV_SHOT_MEMBER_DEF(effects_do_Bubble, BUBBLE)
ZV_SHOT_MEMBER_DEF(effects_do_glortan, GLORTAN)
ZV_SHOT_MEMBER_DEF(effects_do_trazav, TRAZAV)
ZV_SHOT_MEMBER_DEF(effects_do_Spibas, SPIBAS)
ZV_SHOT_MEMBER_DEF(effects_do_wembegiv, WEMBEGIV)
ZV_SHOT_MEMBER_DEF(effects_do_acid, ACID)
ZV_SHOT_MEMBER_DEF(effects_do_viskex, VISKEX)

#undef ZV_SHOT_MEMBER_DEF

effects_do_reltak::effects_do_reltak(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target,
                                     int damage, int confusion)
    : effects_shots(user, target, damage, kRows[RELTAK]), confusionDamage(confusion) {}

// The damage is 0 because the row deals none; the effect works only through nerzavon_Undo.
effects_do_nerzavon::effects_do_nerzavon(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target)
    : effects_shots(user, target, 0, kRows[NERZAVON]) {}
