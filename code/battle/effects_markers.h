#pragma once
// Timed markers that other parts of the battle look for with check_Effects. Each is a timer
// effect (host, clip or none, frames); its presence is what counts.
#include "battle/effects_animations.h"

// Physical damage against a carrier is halved after the critical roll.
class effects_Reflect : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A GROUND move does nothing to a carrier; any other immunity of a carrier is lifted.
class effects_hit_telekinesis : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A GHOST carrier loses its immunities.
class effects_kregelk : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A DARK carrier loses its immunities.
class effects_prarin : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
};

// A FLYING carrier loses its immunities.
class effects_gravity : public effects_simple_ani_wTimer {
 public:
  using effects_simple_ani_wTimer::effects_simple_ani_wTimer;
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
