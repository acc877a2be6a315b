#pragma once
// The move bases. Every move a creature can use on the field is an object of a class derived
// from `attack`; damaging moves derive from `attack_physical`, which owns the one damage
// formula and the type chart.
//
// Making one: make_attack<T>(user, args...) (or the move registry). The constructors store
// fields and set `myName`; make_attack then runs set_Up on the finished object, which writes
// the user's `coolDown` and `currentCoolDown` from the move class's own overrides, so
// building a move restarts its user's cooldown. A move made without a user writes nothing
// and is only read for its name.
//
// A concrete move: derive, set `myName` (and `onSelf`) in the constructor after the base's,
// override the hooks that differ. An `attack_physical` subclass that overrides nothing is a
// physical NORMAL move of power 50 that deals its damage at once with the standard hit clip.
#include <concepts>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/effects/effects.h"

class profile_zorv;

class attack {
 public:
  // The field's time unit in frames: the default cooldown and a common duration.
  static constexpr int ATTACK_TIME = 18;

  explicit attack(const std::shared_ptr<zorv>& user = nullptr);
  virtual ~attack();
  attack(const attack&) = delete;
  attack& operator=(const attack&) = delete;

  // The user; not owned (the user owns its move). Empty for a move made to read its name.
  std::weak_ptr<zorv> myParent;
  std::string myName;
  // The move works on its user: the engine calls do_Attack with no target.
  bool onSelf = false;

  // --- in their slot order
  // True: a tower stops after the first target in its order.
  virtual bool single_Target() { return true; }
  // A marker kind: a tower passes over every target that already carries one. None: no filter.
  virtual effect_Kind one_Per_Target() { return {}; }
  // The move on one target, or on none for an `onSelf` move.
  virtual void do_Attack(const std::shared_ptr<zorv>& target) {}
  // Added by a tower to itself each time it uses the move.
  virtual std::shared_ptr<effects> get_My_Attack_Animation() { return nullptr; }
  // The hit animation handed along with the damage.
  virtual std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) { return nullptr; }
  virtual int get_Initial_CoolDown() { return get_coolDown(); }
  virtual int get_coolDown() { return ATTACK_TIME; }

  // Second phase (make_attack): the user's cooldowns from the finished object.
  void set_Up();

  std::shared_ptr<zorv> user() const { return myParent.lock(); }
};

class attack_physical : public attack {
 public:
  explicit attack_physical(const std::shared_ptr<zorv>& user = nullptr);

  // Effectiveness of the latest get_Damage: 0, 0.25, 0.5, 1, 2 or 4; NaN before the first.
  double attackType = std::numeric_limits<double>::quiet_NaN();

  // --- added hooks, in their slot order
  // True: attack against defence, and the reflect marker halves. False: the special stats.
  virtual bool is_Physical() { return true; }
  virtual int get_Move_Power() { return 50; }
  virtual int get_Move_Type();

  // get_Damage, then do_Damage with the hit animation: the damage lands at once.
  void do_Attack(const std::shared_ptr<zorv>& target) override;
  // A plain `effects` on the user: the 6-pixel nudge.
  std::shared_ptr<effects> get_My_Attack_Animation() override;
  // `gfx_hit` on the target.
  std::shared_ptr<effects> get_Target_Hit_Animation(const std::shared_ptr<zorv>& target) override;

  // The target's take_Damage with this move's attackType.
  void do_Damage(zorv& target, int amount, std::shared_ptr<effects> hitEffect, bool playSound = true);
  // The damage this move's user deals to the target. Power 0: get_Move_Power(). With
  // ignoreDefenceRaise a raised defence counts as unraised. Sets attackType; a critical hit
  // (one roll per call) doubles the damage and plays `hit_Crit` on the user.
  int get_Damage(zorv& target, int power = 0, bool ignoreDefenceRaise = false);

  // 1.5 when the move's type is one of the user's types.
  double check_Stab(int type);
  // The effectiveness of a move type against the target, markers included.
  double check_Weakness(int type, const profile_zorv& targetRecord, zorv& target);
  // One cell of the chart: attacking type against one defending type (0, 0.5, 1 or 2).
  static double check_Types(int attackingType, int defendingType);
  // A stat multiplier clamped to 0.25 .. 4.
  static double normalize_Mod(double mod);
  // The three markers that lift a zero effectiveness to 1.
  static bool check_Kregelk(const profile_zorv& targetRecord, zorv& target);
  static bool check_Prarin(const profile_zorv& targetRecord, zorv& target);
  static bool check_Gravity(const profile_zorv& targetRecord, zorv& target);
};

template <class T, class... A>
  requires std::derived_from<T, attack>
std::shared_ptr<T> make_attack(const std::shared_ptr<zorv>& user, A&&... args) {
  auto move = std::make_shared<T>(user, std::forward<A>(args)...);
  move->set_Up();
  return move;
}
