#pragma once
// What a tower shows on itself after it has acted (its move's user animation), made as
// make_effect<E>(user) and added to the user by the engine; each first steps in the next
// frame. The user hop effects_hit_magnitude lives with the hops.
//
//   effects_do_bromposh: the user faces away from its target and shakes for ten steps, then
//     faces the way it did again.
//   effects_do_frives: a whip clip turned to the user's facing.
//   effects_vedomum: the self-destruction. Its move sets the record's `exploded` before it
//     makes the effect; when the explosion clip ends, or the user's effects are all ended,
//     the tower leaves the field and its party slot. Nothing is saved then: the record stays
//     in the collection and the next save writes it as before.
#include <memory>
#include <string>

#include "battle/effects/effects.h"
#include "battle/effects/effects_animations.h"
#include "battle/field/zorv.h"

class profile_zorv;

class effects_do_bromposh : public effects {
 public:
  explicit effects_do_bromposh(const std::shared_ptr<zorv>& user);

  std::string oldDir;

  void init() override;
  void run() override;
  void remove_Me() override;
  // Turns the user to the opposite facing.
  void get_Opposite_Dir();

 private:
  bool ended_ = false;
};

class effects_do_frives : public effects_simple_ani {
 public:
  explicit effects_do_frives(const std::shared_ptr<zorv>& user);

  // Clockwise by the user's facing: "front" 0, "left" 90, "back" 180, "right" 270.
  void init() override;
};

class effects_vedomum : public effects_simple_ani {
 public:
  explicit effects_vedomum(const std::shared_ptr<zorv>& user);

  void init() override;
  // The clip's own end, then eliminate_Fight_Zorv.
  void remove_Me() override;

  // Only a tower that still stands in its level's towerList leaves, once, in this order:
  // return_Zorv, the end of its remaining effects (so a transformation, a type copy or a
  // roost is undone before its record goes back), remove_From_Party, `exploded` cleared,
  // reset_Zorv. A tower already taken off loses only this clip; a computer tower only has
  // `exploded` cleared.
  virtual void eliminate_Fight_Zorv();
  // Empties the first party slot holding this very record; a debug line when none does.
  virtual void remove_From_Party(const std::shared_ptr<profile_zorv>& record);

 private:
  bool ended_ = false;
};
