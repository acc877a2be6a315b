#pragma once
// The fang dashes: the copy carries a fangs clip onto the target; at the arrival the fangs
// are sent to "bite", and the first step in which they show "end" ends the dash with the
// member's secondary change and its single hit. The "end" test is made in every step, also
// before the arrival. Made as make_effect<E>(target, attacker, damage[, tick damage]).
#include <memory>

#include "effects/dashes.h"

class effects_fang_dash : public effects_dash {
 public:
  // The fangs, a child of the copy.
  plat::ClipPtr attack_gfx;
  bool gotThere = false;

  void init() override;
  void run() override;
  void remove_Me() override;

 protected:
  using effects_dash::effects_dash;
};

#define ZV_FANG_DASH(NAME)                                                                         \
  class NAME : public effects_fang_dash {                                                          \
   public:                                                                                         \
    NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage); \
  };

ZV_FANG_DASH(effects_hit_wandivez)
ZV_FANG_DASH(effects_hit_wundas)
ZV_FANG_DASH(effects_hit_dirzer)
ZV_FANG_DASH(effects_hit_bite)
ZV_FANG_DASH(effects_hit_molzirk)
ZV_FANG_DASH(effects_hit_glostel)
#undef ZV_FANG_DASH

// A 10% flinch, then a 10% burn; one bite may lay both.
class effects_hit_megern : public effects_fang_dash {
 public:
  effects_hit_megern(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                     int burn);
  int burnDamage;
};

// Defense down for ATTACK_DURATION frames on 20%, or a raised Defense taken off.
class effects_hit_crunch : public effects_fang_dash {
 public:
  static constexpr int ATTACK_DURATION = 360;
  effects_hit_crunch(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);
};

// A 30% poison.
class effects_hit_zidosh : public effects_fang_dash {
 public:
  effects_hit_zidosh(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                     int poison);
  int extraDamage;
};
