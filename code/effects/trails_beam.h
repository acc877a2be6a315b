#pragma once
// Trails and the flame beam, both on the user (a tower).
//
// A trail moves one point, the head, from the user's origin onto its target; a ring of five
// re-used clips shows the head's last five places, the newest on top. When the head stands
// on the goal the trail ends: its burn (if any), then its hit call. It flies on to a
// fainted target's last place; a target that left the field alive (escaped, caught) or is
// gone ends it in its next frame with nothing laid and nothing dealt, and so does a user
// that was taken off the field.
//
// Made as make_effect<E>(user, target, ...) by the move, which then copies its attackType
// in and adds the effect to the user (moves::deliver_From_User).
//
// The flame beam is an effects_beam that may burn every creature it strikes, after that
// creature's damage, with the effectiveness its move rolled against its own target.
#include <memory>
#include <vector>

#include "battle/effects/effects.h"
#include "battle/effects/effects_animations.h"
#include "battle/field/zorv.h"
#include "effects/effect_conventions.h"
#include "platform/clip.h"
#include "platform/geometry.h"

class effects_trail;

namespace fx {

struct trail_Row {
  const char* name;
  const char* clip;
  // The burn: a percentage chance, or 0 for none; noRoll lays it whenever it may.
  int burnChance;
  bool noRoll;
  bool hits;
};

// Every trail's row: for the clip-name test.
std::vector<const trail_Row*> trail_Rows();

}  // namespace fx

class effects_trail : public effects {
 public:
  static constexpr int RING = 5;

  effects_trail(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage, int burn,
                const fx::trail_Row& row);

  // The ring clip in hand.
  plat::ClipPtr gfx;
  std::weak_ptr<zorv> targetZorv;
  int particleSpeed = 15;
  int xSpeed = 0, ySpeed = 0;
  std::vector<plat::ClipPtr> gfx_List;
  int maxParticles = RING;
  // The ring position the next frame takes.
  int currentParticle = 0;
  // The head, in the user's coordinates.
  plat::Point currentPoint;
  plat::Point targetPoint;
  int damageDone;
  int burnDamage;

  void init() override;
  void run() override;
  void remove_Me() override;

  void set_Target_Point();
  const fx::trail_Row& row() const { return row_; }

 private:
  const fx::trail_Row& row_;
  fx::homing goal_;
  bool ended_ = false;
};

// A burn on a 10% roll, drawn only for an unburnt target, then the hit.
class effects_hit_Ember : public effects_trail {
 public:
  effects_hit_Ember(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage, int burn);
};

// A burn with no roll and no hit.
class effects_hit_skermo : public effects_trail {
 public:
  effects_hit_skermo(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int burn);
};

// The hit alone.
class effects_hit_Frembes : public effects_trail {
 public:
  effects_hit_Frembes(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage);
};

// The beam never turns after its set-up.
class effects_hit_flamethrower : public effects_beam {
 public:
  effects_hit_flamethrower(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
                           int burn);

  int burnDamage;

  // A 10% burn, tested first, on an unburnt creature.
  void do_On_Hit(zorv& creature) override;
};
