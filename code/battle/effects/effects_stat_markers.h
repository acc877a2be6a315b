#pragma once
// Stat markers: timed effects that raise or lower one battle stat of their host's record for
// a number of frames; while on they are also flags that moves look for. All take (host,
// frames) and are made with make_effect. The factor goes on at `init` (with the stat cue)
// and comes off at every end, early ones included. Factors multiply, so markers of one stat
// stack and end in any order; the raise and the lower of one stat never look at each other.
#include <memory>

#include "battle/effects/effects_animations.h"

class profile_zorv;

// The common part of the multiplying markers: one record field times `factor` at the start,
// divided by it at the end (every factor is a power of two or 1.5, so the round trip is exact).
class effects_stat_Change : public effects_simple_ani_wTimer {
 public:
  enum class Cue { none, raise, lower };

  effects_stat_Change(const std::shared_ptr<zorv>& host, plat::ClipPtr clip, int steps, double profile_zorv::*field,
                      double factor, Cue cue);

  void init() override;
  void remove_Me() override;

 protected:
  void play_Cue() const;

 private:
  double profile_zorv::*field_;
  double factor_;
  Cue cue_;
  // The speed markers make the host walk at its new speed at once.
  bool speedField_;
};

class effects_Increase_Attack : public effects_stat_Change {
 public:
  effects_Increase_Attack(const std::shared_ptr<zorv>& host, int steps);
};

// Plays no cue. A walker under it drops its candy and takes none.
class effects_Lower_Attack : public effects_stat_Change {
 public:
  effects_Lower_Attack(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Increase_Defense : public effects_stat_Change {
 public:
  effects_Increase_Defense(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Lower_Defense : public effects_stat_Change {
 public:
  effects_Lower_Defense(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Increase_Sp_Attack : public effects_stat_Change {
 public:
  effects_Increase_Sp_Attack(const std::shared_ptr<zorv>& host, int steps);
};

// Nothing lays one; the raising moves test for it before raising special attack.
class effects_Lower_Sp_Attack : public effects_simple_ani_wTimer {
 public:
  effects_Lower_Sp_Attack(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Increase_Sp_Defense : public effects_stat_Change {
 public:
  effects_Increase_Sp_Defense(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Lower_Sp_Defense : public effects_stat_Change {
 public:
  effects_Lower_Sp_Defense(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Increase_Speed : public effects_stat_Change {
 public:
  effects_Increase_Speed(const std::shared_ptr<zorv>& host, int steps);
};

class effects_Lower_Speed : public effects_stat_Change {
 public:
  effects_Lower_Speed(const std::shared_ptr<zorv>& host, int steps);
};

// crit_Chance x4. While a lowered chance is on, the factor goes into (and comes out of) the
// chance that marker will write back.
class effects_Increase_Crit : public effects_simple_ani_wTimer {
 public:
  effects_Increase_Crit(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
  void remove_Me() override;
};

// crit_Chance 0 while it lasts, the saved chance back at the end. A second one started
// meanwhile saves the first one's chance, not the 0, and only the last to end writes it.
class effects_Lower_Crit : public effects_simple_ani_wTimer {
 public:
  effects_Lower_Crit(const std::shared_ptr<zorv>& host, int steps);

  double oldCrit = 0;

  void init() override;
  void remove_Me() override;
};

// No number changes: the towers' target order puts a carrier at the back.
class effects_Increase_Evasiveness : public effects_simple_ani_wTimer {
 public:
  effects_Increase_Evasiveness(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
};

// No number changes: the towers' target order puts a carrier at the front.
class effects_Lower_Evasiveness : public effects_simple_ani_wTimer {
 public:
  effects_Lower_Evasiveness(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
};
