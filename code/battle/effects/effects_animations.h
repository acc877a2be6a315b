#pragma once
// The seven animation bases. Moves use them directly; statuses, markers and the move
// effects build on them. All are made with make_effect (see effects.h).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "battle/effects/effects.h"
#include "platform/clip.h"
#include "platform/geometry.h"

// A clip for an effect on the creature: from the pool of the level it stands on, else new.
// Only for a clip that the effect alone holds and never tweens: the pool hands it out again
// once nothing holds it.
plat::ClipPtr effect_Clip(const zorv& on, std::string_view asset);

// A clip on the host until the clip's current label is "end". The clip plays on its own
// timeline, so it must reach that label by itself (art contract).
class effects_simple_ani : public effects {
 public:
  effects_simple_ani(const std::shared_ptr<zorv>& host, plat::ClipPtr clip);

  // Owned while the effect lives; absent only under the timer base.
  plat::ClipPtr gfx;

  // Adds the clip on top of the host's children where the clip stands; no nudge.
  void init() override;
  void run() override;
  // Takes the clip off the host, then the effect out of the list.
  void remove_Me() override;

 protected:
  void remove_Clip();
};

// Stepped `stepEndTime` times and removed on the next step, whatever its clip shows: 0
// removes it on its first step. The base of every timed marker and most statuses.
class effects_simple_ani_wTimer : public effects_simple_ani {
 public:
  effects_simple_ani_wTimer(const std::shared_ptr<zorv>& host, plat::ClipPtr clip, int steps);

  int stepEndTime;

  void run() override;
};

// Turns its host a quarter clockwise on its first step and every other step after, until
// its clip reaches "end"; the host gets its first facing back at the end.
class effects_simple_ani_wSpin : public effects_simple_ani {
 public:
  effects_simple_ani_wSpin(const std::shared_ptr<zorv>& host, plat::ClipPtr clip);

  std::string originalDir;

  void init() override;
  void run() override;
  void remove_Me() override;
};

// A tint of the host's graphic for `endStepTime` steps, removed on the next. A tint replaces
// any tint the graphic had, and every end clears all tints of the graphic, another
// effect's included: the first of two overlapping tints to end leaves the graphic clear.
class effects_color_Change : public effects {
 public:
  effects_color_Change(const std::shared_ptr<zorv>& host, uint32_t colour, double strength, int steps);

  uint32_t whichColor;
  int endStepTime;
  double alphaValue;

  void init() override;
  void run() override;
  void remove_Me() override;

 private:
  // The graphic this tint went on: a rebuilt host has a new one, and neither may stay tinted.
  std::weak_ptr<plat::Clip> tinted_;
};

// Ten steps of sideways jitter (0, +6, 0, +6 ... ending at +6), back at x = 0 on step 11.
class effects_shake : public effects {
 public:
  explicit effects_shake(const std::shared_ptr<zorv>& host);

  void init() override;
  void run() override;
};

// The same along y (-6, 0, -6, 0 ... ending at 0), with the host nudged 6 px right throughout.
class effects_shake_vertical : public effects {
 public:
  explicit effects_shake_vertical(const std::shared_ptr<zorv>& host);

  void init() override;
  void run() override;
};

// A beam clip from a tower toward its target that strikes twice, at steps 5 and 11, for
// half the damage each: the target (loud, also when it has fainted: it then takes nothing),
// then every other enemy of the tower's level whose graphic overlaps the beam clip's
// bounding rectangle at that moment (silent, entered as hit by the tower). The others are
// taken from a copy of the enemy list, so one that faints does not hide the one behind it.
// do_On_Hit follows each struck creature. It ends on step 15; ended early it only takes its
// clip off. The host is the tower; the level is the tower's my_Parent.
class effects_beam : public effects {
 public:
  // `following`: the beam is turned toward the target again on every step.
  effects_beam(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
               plat::ClipPtr clip, bool following = false);

  plat::ClipPtr attackGfx;
  // Not owned: a target that is gone is simply not struck.
  std::weak_ptr<zorv> targetZorv;
  plat::Point targetPoint;
  int damageDone;
  bool followTarget;

  void init() override;
  void run() override;
  void remove_Me() override;

  // After each struck creature's damage, also when that damage made it faint.
  virtual void do_On_Hit(zorv& creature) {}

  void set_Target_Point();
  void set_Angle();

 private:
  void pulse();
};
