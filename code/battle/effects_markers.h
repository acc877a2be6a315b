#pragma once
// Timed markers that the damage model looks for with check_Effects. Each is a timer effect
// (host, frames) made with make_effect; its presence is what counts.
#include "battle/effects_animations.h"

// Physical damage against a carrier is halved after the critical roll. Shows `do_Reflect`.
class effects_Reflect : public effects_simple_ani_wTimer {
 public:
  effects_Reflect(const std::shared_ptr<zorv>& host, int steps);
};

// A GROUND move does nothing to a carrier; any other immunity of a carrier is lifted. Shows
// `hit_telekinesis` and a lifted, blue copy of the host's sprite, with the sprite itself
// faded to 0.2 while it lasts.
class effects_hit_telekinesis : public effects_simple_ani_wTimer {
 public:
  effects_hit_telekinesis(const std::shared_ptr<zorv>& host, int steps);

  plat::ClipPtr enemyGfx;
  int particleSpeed = 12;
  int currentStep = 0;

  void init() override;
  // The copy rises 12, 9, 6 and 3 px over the first four steps.
  void run() override;
  void remove_Me() override;
};

// A GHOST carrier loses its immunities.
class effects_kregelk : public effects_simple_ani_wTimer {
 public:
  effects_kregelk(const std::shared_ptr<zorv>& host, int steps);
};

// A DARK carrier loses its immunities.
class effects_prarin : public effects_simple_ani_wTimer {
 public:
  effects_prarin(const std::shared_ptr<zorv>& host, int steps);
};

// A FLYING carrier loses its immunities.
class effects_gravity : public effects_simple_ani_wTimer {
 public:
  effects_gravity(const std::shared_ptr<zorv>& host, int steps);
};

// The markers a tower's targeting order reads (zorv_Tower::filter).

// A carrier is no target, except for the move "Feint".
class effects_protect : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A carrier goes to the front of the targeting order.
class effects_Lower_Evasiveness : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A carrier goes to the back of the targeting order.
class effects_Increase_Evasiveness : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A decoy: a carrier goes to the very front of the targeting order.
class effects_serzak : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// Counts as effects_serzak everywhere.
class effects_skimas : public effects_serzak {
 public:
  using effects_serzak::effects_serzak;
};
