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
