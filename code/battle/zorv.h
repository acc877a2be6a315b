#pragma once
// A creature on the field of a level. Used by itself it is an enemy; it is also the base of
// the placed party creature (the tower). This is the part the moves and effects stand on:
// the record, the sprite and facing, the move object and cooldowns, the effect list, the
// hitters list and taking damage.
//
// Making one: make_obj<zorv>(level, record). The constructor only stores; set_Up (run by
// make_obj on the finished object) asks the level for the sponsor, sets the speed, builds
// the look (`init`) and the move (`reset_Attack`), so a subclass's overrides take part.
//
// The effect list: `run_Effects` steps it from the first entry, reading the length afresh
// before every call, so an effect appended during the walk is stepped in the same walk, and
// the member that moves into the slot of one that left is skipped until the next frame. It
// always walks the creature's current list: `init` may replace the list mid-walk.
// An effect or move taken out of the creature (remove_Effect, end_All_Effects, init, a new
// move) is parked until the running dispatch returns, so it may remove or replace itself from
// inside its own run, remove_Me or do_Attack and go on to its follow-up work.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects.h"
#include "platform/clip.h"
#include "shell/_obj.h"

class attack;
class profile_zorv;

class zorv : public _obj {
 public:
  // The parent is the level screen; the record is shared with the party and collection.
  zorv(std::shared_ptr<_obj> parent, std::shared_ptr<profile_zorv> record);
  ~zorv() override;

  // --- fields, in declaration order
  // The sprite, a child of the creature.
  plat::ClipPtr gfx;
  // Walking speed in pixels per frame, and the displacement of one frame.
  double speed = 4;
  double xSpeed = 0, ySpeed = 0;
  double multiplier = 1;
  int life = 0, totalLife = 0;
  std::vector<std::shared_ptr<effects>> effect_List;
  std::shared_ptr<profile_zorv> myProfile;
  // The towers that hit this creature, in the order of their first hits.
  std::vector<std::shared_ptr<zorv>> hit_Me_List;
  std::string dir = "front";
  bool alive = true;
  std::shared_ptr<attack> myAttack;
  int currentCoolDown = 0;
  int coolDown = 10;
  int coolDownRate = 1;
  bool disabled = false;
  std::string sponsor;

  // --- added hooks, in their slot order
  // Builds the move of the selected slot (the transformed slot while transformed) through
  // the move registry, which writes the cooldowns; an enemy then waits 0 to 17 frames more.
  virtual void reset_Attack();
  // Faces that way: the sprite plays from the facing's label, the walking steps turn.
  virtual void set_Direction(std::string_view facing);

  void set_Up() override;

  // Rebuilds the look: ends every effect, replaces the sprite by the record's (the copied
  // form while transformed) and starts an empty effect list.
  void init();
  // speed = record speed x mod_Speed / 10 (a negative multiplier counts as 0), then the
  // displacement for the current facing.
  void set_Speed();
  // A quarter turn: "cw" left -> back -> right -> front -> left, any other way the reverse.
  void rotate_Me(std::string_view way = "cw");

  // Steps every effect once (see above). With stopWhenFainted, stops at once when the
  // creature faints during a step and answers false.
  bool run_Effects(bool stopWhenFainted = true);

  // --- the effect list
  // Appends; none is ignored.
  void add_Effect(std::shared_ptr<effects> effect);
  // Takes out the first entry that is this very effect; a debug line when it is not listed.
  void remove_Effect(const effects* effect);
  // The first effect of that kind or of a kind derived from it; none without a match.
  std::shared_ptr<effects> check_Effects(effect_Kind kind) const;
  template <class T>
  std::shared_ptr<T> check_Effects() const {
    return std::static_pointer_cast<T>(check_Effects(kind_of<T>()));
  }
  // Ends the first effect again and again until the list is empty, follow-ups included.
  void end_All_Effects();

  // --- damage and hits
  // amount off `life`; a creature that is no longer alive ignores it. At 0 or below it
  // faints and the hit animation is dropped; otherwise the hit animation is added.
  virtual void take_Damage(int amount, std::shared_ptr<effects> hitEffect, double effectiveness = 0,
                           bool playSound = true);
  // Enters a tower as a hitter once; computer-placed towers (record id -1) are never entered.
  void new_Hit_Me(const std::shared_ptr<zorv>& tower);

  std::shared_ptr<zorv> self_Zorv() { return std::static_pointer_cast<zorv>(self()); }

 protected:
  // Marks the creature fainted, ends its effects and tells the level (["fainted", self]).
  virtual void I_Fainted();
  // Replaces the move object; the old one stays alive until the dispatch returns.
  void set_Attack(std::shared_ptr<attack> move);
};
