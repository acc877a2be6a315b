#pragma once
// The glides: a clip of the move (not a copy of the attacker) starts at the attacker's place
// on the target and travels to the target's origin, then strikes or, for the whirlwind,
// turns the target around. Every glide rides on its target (the host); the clip is the
// target's child, so a walking target carries it along and the glide's length never changes.
// One chase engine (effects_glide) and one table row per member; each member is its own class
// so that the one-per-target tests of the moves tell them apart.
//
// Made as make_effect<E>(target, attacker, damage) by the move (the whirlwind without the
// damage), which then copies its attackType in and adds the effect to the target.
//
// The end runs once, whoever asks: the clip comes off, a faded attacker is opaque again,
// the glide leaves the target's list, then its end action, then its hit call. The attacker
// is held weakly: one that is gone is left alone.
#include <memory>

#include "battle/effects/effects.h"
#include "battle/field/zorv.h"
#include "platform/clip.h"

class effects_glide;

namespace fx {

struct glide_Row {
  const char* name;
  const char* clip;
  double scale;
  int speed;
  // The attacker's whole field object at 0.2 until the end.
  bool fades;
  // The clip's rotation points at the target after the set-up and every step.
  bool turns;
  // The end action, before the hit call; none when absent.
  void (*endAction)(effects_glide& glide, const std::shared_ptr<zorv>& host) = nullptr;
  bool hits = true;
};

}  // namespace fx

class effects_glide : public effects {
 public:
  effects_glide(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                const fx::glide_Row& row);

  plat::ClipPtr gfx;
  std::weak_ptr<zorv> originalZorv;
  int particleSpeed;
  int xSpeed = 0, ySpeed = 0;
  int totalDamage;

  void init() override;
  // Arrival tested first, then the snap and the move toward the host's origin.
  void run() override;
  void remove_Me() override;

  const fx::glide_Row& row() const { return row_; }
  bool ended() const { return ended_; }

 protected:
  // Points the clip from where it stands toward the host's origin; on the origin it keeps
  // the direction it had, which is the direction it came from.
  void set_Angle();

 private:
  const fx::glide_Row& row_;
  bool ended_ = false;
};

#define ZV_GLIDE(NAME)                                                                             \
  class NAME : public effects_glide {                                                             \
   public:                                                                                        \
    NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage); \
  };

ZV_GLIDE(effects_hit_rollout)
ZV_GLIDE(effects_hit_payback)
ZV_GLIDE(effects_hit_konteden)
ZV_GLIDE(effects_hit_gust)
ZV_GLIDE(effects_hit_pralmir)
// A 20% flinch of 18 frames before its hit, for a target not already flinching.
ZV_GLIDE(effects_hit_twister)
#undef ZV_GLIDE

// Its clip (drawn pointing along +x) is turned toward the target all the way.
class effects_hit_Tospem : public effects_glide {
 public:
  effects_hit_Tospem(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  void init() override;
  void run() override;
  using effects_glide::set_Angle;
};

// No damage: its arrival turns the target around, whichever way it walks.
class effects_hit_whirlwind : public effects_glide {
 public:
  effects_hit_whirlwind(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker);
};
