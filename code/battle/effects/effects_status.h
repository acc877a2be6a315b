#pragma once
// Status conditions: effects that moves lay on a creature for a while. They slow its walk,
// hurt it in ticks, or are flags that moves and markers look for. None refuses a second one
// of its kind: the creator decides. A status that deals damage uses the `attackType` its
// creator copies in after make_effect. Every end, early or not, undoes what it changed.
//
// Stopping a walker: sleep, flinch and frozen scale the record's mod_Speed by STOP_FACTOR
// and call set_Speed, so a walker creeps at the speed the walk reads from xSpeed/ySpeed.
// No status stops attacks; only the disable marker (the host's `disabled` flag) does.
#include <memory>
#include <string>

#include "battle/effects/effects_animations.h"

// Paralysis: a 180-frame slow-down to half speed and the `gfx_paralysis` clip, both laid as
// effects of their own at `init` that run to their own end; on steps 55, 109 and 163 one
// chance in four of an 18-frame flinch unless one is on. Removed on step 181; its own end
// only takes it out of the list.
class effects_Paralysis : public effects {
 public:
  static constexpr int ATTACK_DURATION = 180;
  static constexpr int INTERVAL_DURATION = 54;

  explicit effects_Paralysis(const std::shared_ptr<zorv>& host);

  int interval = 0;

  void init() override;
  void run() override;
  void remove_Me() override;
};

// Six ticks of `damageDone`, on steps 36, 72 ... 216, each with a hit clip; removed on 217.
class effects_damage_Tick : public effects {
 public:
  effects_damage_Tick(const std::shared_ptr<zorv>& host, int tickDamage);

  int interval = 0;
  int myEndStep = 0;
  int intervalStep = 0;
  int damageDone;

  // Sets the two constants.
  void init() override;
  void run() override;

 protected:
  virtual plat::ClipPtr tick_Clip() = 0;
};

// Ticks with `hit_Burn`; tints the host red while it lasts.
class effects_Burn : public effects_damage_Tick {
 public:
  effects_Burn(const std::shared_ptr<zorv>& host, int tickDamage);

  void init() override;
  void remove_Me() override;

 protected:
  plat::ClipPtr tick_Clip() override;
};

// Ticks with `hit_Poison`; tints the host purple while it lasts.
class effects_Poison : public effects_damage_Tick {
 public:
  effects_Poison(const std::shared_ptr<zorv>& host, int tickDamage);

  void init() override;
  void remove_Me() override;

 protected:
  plat::ClipPtr tick_Clip() override;
};

// The sprout the seed flight plants: ticks with `hit_Seed` under its `gfx_hit_beskivun`
// clip. It heals nobody.
class effects_Sprout_Beskivun : public effects_damage_Tick {
 public:
  effects_Sprout_Beskivun(const std::shared_ptr<zorv>& host, int tickDamage);

  plat::ClipPtr gfx;

  void init() override;
  void remove_Me() override;

 protected:
  plat::ClipPtr tick_Clip() override;
};

// The `confused` clip for 90 steps; on steps 18, 36 ... 90 one chance in two that the host
// hurts itself for `damageDone`. Removed on step 91.
class effects_Confusion : public effects {
 public:
  static constexpr int END_STEP = 90;
  static constexpr int INTERVAL_STEP = 18;

  effects_Confusion(const std::shared_ptr<zorv>& host, int selfHitDamage);

  int interval = 0;
  plat::ClipPtr gfx;
  int damageDone;

  void init() override;
  void run() override;
  void remove_Me() override;
};

// The seed of the seed move flying from its user to the victim (the host) at 20 px per axis
// per step. However it ends, it plants an effects_Sprout_Beskivun with its attackType.
class effects_hit_Beskivun : public effects {
 public:
  effects_hit_Beskivun(const std::shared_ptr<zorv>& victim, const std::shared_ptr<zorv>& user, int tickDamage);

  plat::ClipPtr gfx;
  // Not owned; only its position at the start counts.
  std::weak_ptr<zorv> originalZorv;
  int particleSpeed = 20;
  int xSpeed = 0, ySpeed = 0;
  int damageDone;

  void init() override;
  void run() override;
  void remove_Me() override;
};

// The base of the three statuses that all but stop a walker for `steps` frames (removed on
// step steps + 1), under the `hit_Decrease_Speed` clip.
class effects_stop_Status : public effects_simple_ani_wTimer {
 public:
  // About a ten-thousandth, and a power of two so that any order of ends restores the speed
  // multiplier exactly.
  static constexpr double STOP_FACTOR = 1.0 / 8192;

  effects_stop_Status(const std::shared_ptr<zorv>& host, int steps);

  void init() override;
  void remove_Me() override;
};

// Also shows `sleep`; ends on its next step once the host carries effects_Teldiris.
class effects_Sleep : public effects_stop_Status {
 public:
  effects_Sleep(const std::shared_ptr<zorv>& host, int steps);

  plat::ClipPtr sleep_gfx;

  void init() override;
  void run() override;
  void remove_Me() override;
};

class effects_Flinch : public effects_stop_Status {
 public:
  using effects_stop_Status::effects_stop_Status;
};

// Also shows `frozen`.
class effects_Frozen : public effects_stop_Status {
 public:
  effects_Frozen(const std::shared_ptr<zorv>& host, int steps);

  plat::ClipPtr attack_gfx;

  void init() override;
  void remove_Me() override;
};
