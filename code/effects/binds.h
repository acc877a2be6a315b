#pragma once
// The binds: a clip holds the target for a rolled number of ticks, and every 36 frames a
// loud blow of the whole damage lands. A bind rides on its target (the host) with its clip at
// the target's origin. One engine (effects_bind) and one table row per member; each member is
// its own class, since each binding move passes over only the targets that carry its own.
//
// Made as make_effect<E>(target, damage of each blow) by the move, which then copies its
// attackType in and adds the effect to the target. The tick count is drawn in `init`, after
// the move's critical roll. Brolkask strikes at once, as the last step of its set-up, so its
// move hands it the effectiveness with the constructor.
//
// The end, whoever asks, only takes the clip off and leaves the list: no blow follows. A blow
// that fells the host ends the bind through the host's end of all its effects.
#include <memory>
#include <span>

#include "battle/effects/effects.h"
#include "battle/field/zorv.h"
#include "effects/effect_conventions.h"
#include "platform/clip.h"

namespace fx {

struct bind_Row {
  const char* name;
  const char* clip;
  // The tick count from the count roll: the first step whose bound r does not pass, else
  // `otherwise`.
  std::span<const count_Step> ticks;
  int otherwise;
  bool blowAtSetUp;
};

}  // namespace fx

class effects_bind : public effects {
 public:
  effects_bind(const std::shared_ptr<zorv>& target, int damage, const fx::bind_Row& row);

  int interval = 0;
  int myEndStep = 0;
  int intervalStep = 0;
  plat::ClipPtr gfx;
  int damageDone;

  void init() override;
  void run() override;
  void remove_Me() override;

  const fx::bind_Row& row() const { return row_; }
  bool ended() const { return ended_; }
  // myEndStep / intervalStep.
  int ticks() const { return intervalStep > 0 ? myEndStep / intervalStep : 0; }

 private:
  void blow();

  const fx::bind_Row& row_;
  bool ended_ = false;
};

// Made by Wrap and by Bind: both pass over a target that carries one.
class effects_hit_wrap : public effects_bind {
 public:
  effects_hit_wrap(const std::shared_ptr<zorv>& target, int damage);
};

class effects_hit_bekamuth : public effects_bind {
 public:
  effects_hit_bekamuth(const std::shared_ptr<zorv>& target, int damage);
};

// `effectiveness` is the move's attackType, needed by the blow of the set-up.
class effects_hit_brolkask : public effects_bind {
 public:
  effects_hit_brolkask(const std::shared_ptr<zorv>& target, int damage, double effectiveness);
};
