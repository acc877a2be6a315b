#pragma once
// The hops: a copy of a creature's sprite jumps up and falls back on its host in eight
// steps while the creature's own sprite is dimmed, and the ninth step ends the hop. The copy
// stands 20, 35, 45, 50, 45, 35, 20 and 0 px above the host's origin after steps 1 to 8.
//
//   effects_hit_psychic(target, damage): on the target; a blue copy; a 10% Special Defense
//     drop of 180 frames, then the hit.
//   effects_hit_magnitude(user): on the user, as its move's user animation; a crack clip at
//     the end and no damage.
//   effects_hit_blarun(target, attacker, damage): on the target; the target and the
//     attacker hop side by side, then the hit with whatever effectiveness the move set.
//
// The end runs once, whoever asks: the own sprites opaque again, the copies off, the hop out
// of its host's list, then what it does at its end.
#include <memory>
#include <string_view>

#include "battle/effects/effects.h"
#include "battle/field/zorv.h"
#include "platform/clip.h"

// The jump every hop shares; the members hold their copies.
class effects_hop : public effects {
 public:
  int particleSpeed = 20;
  int currentStep = 0;

  bool ended() const { return ended_; }

 protected:
  using effects::effects;

  // A fresh sprite of the creature's own species and shiny flag, stopped at `label`.
  static plat::ClipPtr make_Copy(const zorv& of, std::string_view label);
  // One step of the jump for the copies given; true on the step that ends the hop.
  bool hop(plat::DisplayObject* a, plat::DisplayObject* b = nullptr);
  // The first half of every end; false when the hop has already ended.
  bool begin_End();

 private:
  bool ended_ = false;
};

class effects_hit_psychic : public effects_hop {
 public:
  static constexpr int DROP_FRAMES = 180;

  effects_hit_psychic(const std::shared_ptr<zorv>& target, int damage);

  plat::ClipPtr enemyGfx;
  int totalDamage;

  void init() override;
  void run() override;
  void remove_Me() override;
};

class effects_hit_magnitude : public effects_hop {
 public:
  explicit effects_hit_magnitude(const std::shared_ptr<zorv>& user);

  plat::ClipPtr gfx;

  void init() override;
  void run() override;
  void remove_Me() override;
};

class effects_hit_blarun : public effects_hop {
 public:
  effects_hit_blarun(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  // The attacker's copy, and the host's.
  plat::ClipPtr gfx;
  plat::ClipPtr enemyGfx;
  std::weak_ptr<zorv> originalZorv;
  int totalDamage;

  void init() override;
  void run() override;
  void remove_Me() override;
};
