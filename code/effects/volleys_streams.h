#pragma once
// Volleys and streams: clips fired from the user's origin that home in on one target and
// vanish on arrival. A volley fires every second or third frame and may strike per shot; a
// stream fires every frame and strikes once at its end. Both live on the user (a tower), so
// their first step comes in the frame after the move fired. One shot engine
// (effects_shots) and one table row per member; each member is its own class so that
// check_Effects can tell them apart.
//
// Made as make_effect<E>(user, target, damage[, extra]) by the move, which then copies its
// attackType in and adds the effect to the user (moves::deliver_From_User does all three).
//
// The edge of the field: a target that has left the field (fainted, escaped, caught) or is
// gone ends the effect in its next frame. One that left alive (escaped, caught) gets no hit
// and no end action, since its record goes back to the collection; only the rock and spike
// patches are still laid where it was last. An effect whose user has left the field (taken
// back) lands nothing either. At the level's end the towers are still on the field, so what
// they have in flight lands then.
#include <memory>
#include <vector>

#include "battle/effects/effects.h"
#include "battle/field/zorv.h"
#include "effects/effect_conventions.h"
#include "platform/clip.h"
#include "platform/geometry.h"

class effects_shots;

namespace fx {

// How much of damageDone a hit call carries, and when.
enum class shot_Hits { quarter, half, whole, at_End, none };

// What a fired clip looks like beside the plain clip.
enum class shot_Look { plain, swift_Star, bubble };

using shot_End = void (*)(effects_shots& e, const std::shared_ptr<zorv>& target);

struct shot_Row {
  const char* name;
  const char* clip;
  // 0: rolled in init by the count roll (2 to 5).
  int shots;
  // Frames between two firings; a stream fires every frame.
  int period;
  int speed;
  bool rotated;
  shot_Hits hits;
  bool loud;
  bool stream;
  shot_End end = nullptr;
  shot_Look look = shot_Look::plain;
  // The hit animation's clip.
  const char* hitClip = "gfx_hit";
};

// The shot count of a rolled volley for a count roll r.
int rolled_Shots(double r);

}  // namespace fx

class effects_shots : public effects {
 public:
  effects_shots(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
                const fx::shot_Row& row);

  // The shot being made or moved.
  plat::ClipPtr gfx;
  std::weak_ptr<zorv> targetZorv;
  int particleSpeed;
  int xSpeed = 0, ySpeed = 0;
  // In flight, in firing order.
  std::vector<plat::ClipPtr> gfx_List;
  int maxParticles = 0;
  int currentParticle = 0;
  // The target's place in the user's coordinates.
  plat::Point targetPoint;
  int damageDone;

  void init() override;
  void run() override;
  void remove_Me() override;

  void set_Target_Point();
  // Along the goal vector, the same for every shot in flight.
  void set_Angle(plat::DisplayObject& shot) const;

  const fx::shot_Row& row() const { return row_; }
  std::shared_ptr<zorv> target() const { return targetZorv.lock(); }
  // The target's last place on the map: where a patch is laid.
  plat::Point target_Place() const;

 private:
  void fire();
  // Moves every shot in flight; false when the effect ended on the way.
  void move_And_Land();
  void hit(const std::shared_ptr<zorv>& target, int amount);
  int per_Shot() const;

  const fx::shot_Row& row_;
  fx::homing goal_;
  bool ended_ = false;
};

// Stat-drop streams keep their marker's frames (and the tint's) here.
#define ZV_SHOT_MEMBER(NAME)                                                                          \
  class NAME : public effects_shots {                                                                 \
   public:                                                                                            \
    NAME(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage);         \
  };
#define ZV_DROP_STREAM(NAME, FRAMES)                                                                  \
  class NAME : public effects_shots {                                                                 \
   public:                                                                                            \
    static constexpr int ATTACK_DURATION = FRAMES;                                                    \
    NAME(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage);         \
  };

// --- volleys
ZV_SHOT_MEMBER(effects_do_ploziz)
ZV_SHOT_MEMBER(effects_do_flordosk)
ZV_SHOT_MEMBER(effects_do_dronkez)
ZV_SHOT_MEMBER(effects_do_kleniri)
ZV_SHOT_MEMBER(effects_do_mirzes)
ZV_SHOT_MEMBER(effects_do_Buskasaz)
ZV_SHOT_MEMBER(effects_do_fampem)
ZV_SHOT_MEMBER(effects_do_polvir)
ZV_SHOT_MEMBER(effects_do_Bernure)
ZV_SHOT_MEMBER(effects_do_kumbil)
ZV_SHOT_MEMBER(effects_do_Drokoz)
ZV_SHOT_MEMBER(effects_do_mimper)
// Hosted on the user like every volley, whatever its prefix says.
ZV_SHOT_MEMBER(effects_hit_Lerzosk)
ZV_SHOT_MEMBER(effects_do_swift)
ZV_SHOT_MEMBER(effects_do_vespakur)
ZV_SHOT_MEMBER(effects_do_revamosk)
ZV_SHOT_MEMBER(effects_do_pezumul)
ZV_SHOT_MEMBER(effects_do_brerkith)
ZV_SHOT_MEMBER(effects_do_delkox)
ZV_SHOT_MEMBER(effects_do_trigulus)
ZV_SHOT_MEMBER(effects_do_vornonik)
ZV_SHOT_MEMBER(effects_do_wonvelk)
ZV_SHOT_MEMBER(effects_do_stolor)

class effects_do_reltak : public effects_shots {
 public:
  effects_do_reltak(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target, int damage,
                    int confusion);
  // Per self-hit of the confusion it may give.
  int confusionDamage;
};

// --- streams
ZV_DROP_STREAM(effects_do_Bubble, 180)
ZV_SHOT_MEMBER(effects_do_glortan)
ZV_SHOT_MEMBER(effects_do_trazav)
ZV_SHOT_MEMBER(effects_do_Spibas)
ZV_DROP_STREAM(effects_do_wembegiv, 36)
ZV_DROP_STREAM(effects_do_acid, 180)
ZV_DROP_STREAM(effects_do_viskex, 180)

// Deals nothing: it only takes one raise away.
class effects_do_nerzavon : public effects_shots {
 public:
  effects_do_nerzavon(const std::shared_ptr<zorv>& user, const std::shared_ptr<zorv>& target);
};

#undef ZV_SHOT_MEMBER
#undef ZV_DROP_STREAM

namespace fx {
// Every member's row, volleys first, in the order above: for the clip-name test.
std::vector<const shot_Row*> shot_Rows();
}  // namespace fx
