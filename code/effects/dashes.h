#pragma once
// The dashes: a copy of the attacking creature runs from the attacker's place onto its
// target and strikes there. Every dash rides on its target (the host): the copy and the
// clips it brings are the target's children, so they follow a walking target and go with
// its effects. One chase engine (effects_dash) and one table row per member (speed, the
// copy's look, the second clip, the secondary change); each member is its own class so
// that "does it carry a scratch" finds a slash too.
//
// Made as make_effect<E>(target, attacker, damage[, tick damage]) by the move, which then
// copies its attackType in and adds the effect to the target. The first step comes in the
// frame in which the move acted, since the level steps its walkers after its towers.
//
// The end runs once, whoever asks: the copy and clips come off and the attacker's sprite
// is opaque again, the dash leaves the target's list, then its secondary change, then its
// hit call. Leaving before the hit keeps an end of all effects set off by that hit from
// reaching the dash again. The attacker is held weakly: one that is gone is left alone.
#include <cstdint>
#include <memory>
#include <string>

#include "battle/effects/effects.h"
#include "battle/field/zorv.h"
#include "platform/clip.h"

class effects_dash;

namespace fx {

// How a member's copy looks beside the plain sprite.
struct copy_Look {
  uint32_t tint = 0;
  double amount = 0;  // 0: not tinted
  double alpha = 1;
  const char* child = nullptr;  // a clip the copy carries as it runs
};

using secondary_Change = void (*)(effects_dash& dash, const std::shared_ptr<zorv>& victim);

struct dash_Row {
  const char* name;
  int speed;
  copy_Look look;
  // The member's second clip: the fangs, the blow clip, the overlay, or the clip its end
  // adds to the target.
  const char* clip = nullptr;
  // The overlay hangs on the copy instead of the target.
  bool onCopy = false;
  secondary_Change change = nullptr;
};

}  // namespace fx

// The chase engine every dash shares. It only ever moves its copy toward the target's
// origin; the members decide what the arrival does and how the dash ends.
class effects_dash : public effects {
 public:
  effects_dash(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
               const fx::dash_Row& row);

  // The attacker copy.
  plat::ClipPtr gfx;
  std::weak_ptr<zorv> originalZorv;
  int particleSpeed;
  int xSpeed = 0, ySpeed = 0;
  int totalDamage;

  const fx::dash_Row& row() const { return row_; }
  bool ended() const { return ended_; }

 protected:
  enum class facing { toward, away, none };

  // The copy from the attacker's record, its look from the row; the attacker dimmed.
  void make_Copy();
  // On the target, at the attacker's place relative to it.
  void place_Copy();
  bool copy_Arrived() const;
  // Snap, facing by direction, move; the speeds of the step are kept.
  void chase(facing how = facing::toward);
  // The first half of every end: false when the dash has already ended. Otherwise the
  // attacker's sprite is opaque again, the copy (with what it carries) leaves the target,
  // and the dash leaves the target's list. Answers the target through `victim`.
  bool leave(std::shared_ptr<zorv>& victim);
  void change(const std::shared_ptr<zorv>& victim);
  void hit(const std::shared_ptr<zorv>& victim, bool playSound = true);

  // Extra facing clips turned with the copy (the tail).
  plat::ClipPtr turnsWith_;

 private:
  const fx::dash_Row& row_;
  bool ended_ = false;
};

// --- the template and its variants: the hit as soon as the copy stands on the target

class effects_hit_tackle : public effects_dash {
 public:
  effects_hit_tackle(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  void init() override;
  void run() override;
  void remove_Me() override;
  // Between leaving the list and the hit; nothing by default.
  virtual void do_At_End() {}

 protected:
  effects_hit_tackle(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                     const fx::dash_Row& row);
};

#define ZV_TACKLE_VARIANT(NAME)                                                                         \
  class NAME : public effects_hit_tackle {                                                             \
   public:                                                                                             \
    NAME(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);      \
  };

ZV_TACKLE_VARIANT(effects_hit_sputizov)
ZV_TACKLE_VARIANT(effects_hit_daverk)
ZV_TACKLE_VARIANT(effects_hit_pursuit)
ZV_TACKLE_VARIANT(effects_hit_shombal)
ZV_TACKLE_VARIANT(effects_hit_reversal)
ZV_TACKLE_VARIANT(effects_hit_dinkarn)
ZV_TACKLE_VARIANT(effects_hit_grirnel)
ZV_TACKLE_VARIANT(effects_hit_spobas)
ZV_TACKLE_VARIANT(effects_hit_nelzasez)
#undef ZV_TACKLE_VARIANT

// Adds a do_gurdim clip to the target before the template's end.
class effects_hit_gurdim : public effects_hit_tackle {
 public:
  effects_hit_gurdim(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);
  void remove_Me() override;
};

// Its 30% flinch comes before the template's end.
class effects_hit_astonish : public effects_hit_tackle {
 public:
  effects_hit_astonish(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);
  void remove_Me() override;
};

// Draws its 30% first, then poisons a target not yet poisoned.
class effects_hit_donvos : public effects_hit_tackle {
 public:
  effects_hit_donvos(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                     int poison);

  int poisonDamage;

  void do_At_End() override;
};

// --- the stand-alone dashes

// Adds a hit_thrash clip to the target between leaving the list and the hit.
class effects_hit_thrash : public effects_dash {
 public:
  effects_hit_thrash(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  void init() override;
  void run() override;
  void remove_Me() override;
};

// Spins a quarter through "front", "left", "back", "right" every step instead of facing.
class effects_hit_tisolk : public effects_dash {
 public:
  effects_hit_tisolk(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  void init() override;
  void run() override;
  void remove_Me() override;
};

// A flame clip on a tinted copy; 10% burn at the end.
class effects_hit_dilmend : public effects_dash {
 public:
  effects_hit_dilmend(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage,
                      int burn);

  plat::ClipPtr attack_gfx;
  bool gotThere = false;
  int burnDamage;

  void init() override;
  void run() override;
  void remove_Me() override;
};

// A tail clip on the copy; both face away from the target as they run.
class effects_hit_lelkur : public effects_dash {
 public:
  effects_hit_lelkur(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);

  plat::ClipPtr attack_gfx;
  bool gotThere = false;

  void init() override;
  void run() override;
  void remove_Me() override;
};

// The quick dashes: nothing shows at first while the attacker jitters; the copy appears in
// the fourth step, runs in the fifth and sixth, and the hit lands in the seventh wherever
// the copy stands.
class effects_quick_dash : public effects_dash {
 public:
  void init() override {}
  void run() override;
  void remove_Me() override;

 protected:
  using effects_dash::effects_dash;
};

class effects_hit_selmis : public effects_quick_dash {
 public:
  effects_hit_selmis(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);
};

class effects_hit_sonkere : public effects_quick_dash {
 public:
  effects_hit_sonkere(const std::shared_ptr<zorv>& target, const std::shared_ptr<zorv>& attacker, int damage);
};
