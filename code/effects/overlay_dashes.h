#pragma once
// The overlay dashes: the copy runs onto the target as in the template; at the arrival the
// member's overlay clip (a slap, a punch, a chop, a kick, a scratch, a lick) is made at the
// origin, on the copy or on the target above the copy; the first step in which it shows
// "end" ends the dash with the member's secondary change and its hit. Made as
// make_effect<E>(target, attacker, damage[, confusion damage]).
#include <memory>

#include "effects/dashes.h"

class effects_overlay_dash : public effects_dash {
 public:
  // The overlay; none until the arrival.
  plat::ClipPtr attack_gfx;
  bool gotThere = false;

  void init() override;
  void run() override;
  void remove_Me() override;

 protected:
  using effects_dash::effects_dash;
};

#define ZV_OVERLAY_DASH(NAME)                                                                      \
  class NAME : public effects_overlay_dash {                                                       \
   public:                                                                                         \
    NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage); \
  };

ZV_OVERLAY_DASH(effects_hit_zivist)
ZV_OVERLAY_DASH(effects_hit_assurance)
ZV_OVERLAY_DASH(effects_hit_zerzokix)
ZV_OVERLAY_DASH(effects_hit_thelvor)
ZV_OVERLAY_DASH(effects_hit_zolazus)
ZV_OVERLAY_DASH(effects_hit_grorumux)
ZV_OVERLAY_DASH(effects_hit_grelzend)
ZV_OVERLAY_DASH(effects_hit_lick)
ZV_OVERLAY_DASH(effects_hit_vezolev)
ZV_OVERLAY_DASH(effects_hit_sornel)
ZV_OVERLAY_DASH(effects_hit_zistesar)
ZV_OVERLAY_DASH(effects_hit_gelkesav)
#undef ZV_OVERLAY_DASH

// Confuses a target not yet confused, without a roll.
class effects_hit_ferduli : public effects_overlay_dash {
 public:
  effects_hit_ferduli(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                      int confusion);
  int confusionDamage;
};

class effects_hit_scratch : public effects_overlay_dash {
 public:
  effects_hit_scratch(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

 protected:
  effects_hit_scratch(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                      const fx::dash_Row& row);
};

// A scratch with a whitened copy.
class effects_hit_slash : public effects_hit_scratch {
 public:
  effects_hit_slash(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);
  void init() override;
};
