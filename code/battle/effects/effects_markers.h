#pragma once
// Timed markers that the damage model looks for with check_Effects. Each is a timer effect
// (host, frames) made with make_effect; its presence is what counts.
#include "battle/effects/effects_animations.h"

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
