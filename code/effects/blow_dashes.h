#pragma once
// The multi-blow dashes: at the arrival a blow clip plays on the target. Every step in
// which it shows "end_1" to "end_4" deals a silent blow of the whole damage; the step in
// which it shows "end_" n ends the dash with the final blow, with sound. A blow that fells
// the victim ends the dash through the victim's end of all effects, and nothing follows.
// Made as make_effect<E>(target, attacker, damage).
#include <memory>

#include "effects/dashes.h"

class effects_blow_dash : public effects_dash {
 public:
  // The count, rolled at set-up: 5, 4, 3, else 2 at 12.5, 25, 62.5.
  static int roll_Blows();

  bool gotThere = false;

  void init() override;
  void run() override;
  void remove_Me() override;

  // The blow clip; none until the arrival.
  virtual plat::ClipPtr blow_Clip() const = 0;
  int blows() const { return blows_; }

 protected:
  using effects_dash::effects_dash;
  // Makes the blow clip at the target's origin; answers it.
  plat::ClipPtr arrive();
  void set_Blows(int n) { blows_ = n; }

 private:
  int blows_ = 2;
};

class effects_hit_terveth : public effects_blow_dash {
 public:
  effects_hit_terveth(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  plat::ClipPtr swipes_gfx;
  int howManySwipes = 0;

  void init() override;
  void run() override;
  plat::ClipPtr blow_Clip() const override { return swipes_gfx; }
};

class effects_hit_hedelk : public effects_blow_dash {
 public:
  effects_hit_hedelk(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  plat::ClipPtr attack_gfx;
  int howManyAttacks = 0;

  void init() override;
  void run() override;
  plat::ClipPtr blow_Clip() const override { return attack_gfx; }
};

// Two kicks and no roll: a silent one and a turn on "second_kick", the final one on "end".
class effects_hit_slenvok : public effects_blow_dash {
 public:
  effects_hit_slenvok(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  plat::ClipPtr kick_gfx;

  void init() override;
  void run() override;
  plat::ClipPtr blow_Clip() const override { return kick_gfx; }
  // The copy turns to the opposite facing and stops there.
  void reverse_Me();
};
