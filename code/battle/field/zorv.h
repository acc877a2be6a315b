#pragma once
// A creature on the field of a level. Used by itself it is an enemy that walks a path of the
// map towards the candies; it is also the base of the placed party creature (the tower).
//
// Making one: make_obj<zorv>(level, record). The constructor only stores; set_Up (run by
// make_obj on the finished object) asks the level for the sponsor, sets the speed, builds
// the look (`init`) and the move (`reset_Attack`), so a subclass's overrides take part.
// An enemy is then put on a path with init_Location (the level's add_Enemy_Zorv does both).
//
// The effect list: `run_Effects` steps it from the first entry, reading the length afresh
// before every call, so an effect appended during the walk is stepped in the same walk, and
// the member that moves into the slot of one that left is skipped until the next frame. It
// always walks the creature's current list: `init` may replace the list mid-walk.
// An effect or move taken out of the creature (remove_Effect, end_All_Effects, init, a new
// move) is parked until the running dispatch returns, so it may remove or replace itself from
// inside its own run, remove_Me or do_Attack and go on to its follow-up work.
//
// Leaving the field: a creature that faints, escapes, is caught or is taken back is marked
// `offField` before its effects are ended; from then on damage does nothing to it, so a
// lingering effect can neither pay a second reward nor share experience again.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/effects.h"
#include "battle/field/field_host.h"
#include "platform/clip.h"
#include "shell/_obj.h"

class attack;
class candy;
class path_effect;
class profile_zorv;
class screen_Level;
class spot;

class zorv : public _obj {
  // What an enemy's every frame reads comes first and together: a frame of a field of
  // hundreds of creatures is bound by the cache lines it touches per creature.
  struct walk_Point {
    plat::ClipPtr clip;
    std::string forward, backward;
  };
  // The path's points by number, read from their names once at placement.
  std::vector<walk_Point> points_;
  std::weak_ptr<field_Host> field_;
  field_Host* fieldNow_ = nullptr;

 public:
  bool alive = true;
  // Set once the creature has left the field (see above); never cleared.
  bool offField = false;
  bool turnedAround = false;
  bool disabled = false;
  // The number of the walk point last left (or started on); `target` is the one headed for.
  int currentPoint = 0;
  int currentCoolDown = 0;
  int coolDownRate = 1;
  int coolDown = 10;
  // The displacement of one frame.
  double xSpeed = 0, ySpeed = 0;
  std::vector<std::shared_ptr<effects>> effect_List;
  std::shared_ptr<profile_zorv> myProfile;
  std::shared_ptr<candy> myCandy;
  plat::ClipPtr target;

 private:
  // The facing as the walk reads it every frame, without comparing texts; beside the
  // target, which the same test reads.
  enum class walk_Way : uint8_t { none, left, right, front, back };
  walk_Way way_ = walk_Way::front;

 public:
  // The facing; written only through set_Direction, which keeps the walk's copy of it.
  std::string dir = "front";
  std::shared_ptr<attack> myAttack;

  // The parent is the level screen; the record is shared with the party and collection.
  zorv(std::shared_ptr<_obj> parent, std::shared_ptr<profile_zorv> record);
  ~zorv() override;

  // --- the other fields
  // The sprite, a child of the creature.
  plat::ClipPtr gfx;
  // Walking speed in pixels per frame.
  double speed = 4;
  // The walk points of the creature's path (clips of the map); found by their number.
  std::vector<plat::ClipPtr> walkList;
  double multiplier = 1;
  // A tower's range clip; none for an enemy.
  plat::ClipPtr yourRange;
  int life = 0, totalLife = 0;
  plat::ClipPtr lifeBar;
  // The ball can catch a weakened creature.
  bool weakened = false;
  // The spot a tower stands on; none for an enemy.
  std::shared_ptr<spot> currentSpot;
  // The towers that hit this creature, in the order of their first hits. Held strongly: a
  // tower that has left the field since its hit still receives its share.
  std::vector<std::shared_ptr<zorv>> hit_Me_List;
  std::string sponsor;

  // --- added hooks, in their slot order
  // Builds the move of the selected slot (the transformed slot while transformed) through
  // the move registry, which writes the cooldowns; an enemy then waits 0 to 17 frames more.
  virtual void reset_Attack();
  // Faces that way: the sprite plays from the facing's label, the walking steps turn.
  virtual void set_Direction(std::string_view facing);

  void set_Up() override;
  // An enemy's frame: effects, step, candy, arrival, cooldown, self move. False when it is
  // not alive (or left the field during its effects).
  bool run() override;

  // Rebuilds the look: ends every effect, replaces the sprite by the record's (the copied
  // form while transformed) and starts an empty effect list.
  void init();
  // speed = record speed x mod_Speed / 10 (a negative multiplier counts as 0), then the
  // displacement for the current facing.
  void set_Speed();
  // A quarter turn: "cw" left -> back -> right -> front -> left, any other way the reverse.
  void rotate_Me(std::string_view way = "cw");
  // "left" and "right", "front" and "back" swapped; "" for anything else.
  static std::string get_Opposite_Dir(std::string_view facing);

  // --- the walk
  // Life and life bar, then stands on the point numbered `start` and heads on. Points whose
  // names break the naming contract, a numbering with a gap, no points or a start that is
  // not on the path: a debug line, and the creature stands still where it is.
  void init_Location(const std::vector<plat::ClipPtr>& walkPoints, int start = 0);
  void set_Next_Location();
  void get_Next_Location();
  // Arrived at the target for the current facing; the overshoot is kept.
  bool check_If_Hit_Target() const;
  // The walk point with that number, or none.
  plat::ClipPtr get_Target_From_Id(int number) const;
  // Reverses on the current leg; with onlyIfNotTurned, one already walking back keeps on.
  void turnAround(bool onlyIfNotTurned = false);
  // True while the creature has a whole path to walk.
  bool on_Path() const { return !points_.empty(); }

  // --- candies
  // Drops a lowered-attack creature's candy, else takes the first free candy it overlaps.
  void check_Candy(const std::vector<std::shared_ptr<candy>>& candies);
  // The carried candy goes back onto the map where the creature stands.
  void return_Candy();

  // --- the frame's other steps
  void run_Cooldown();
  // An enemy's own move on itself, when it works on its user and the cooldown is over.
  void do_Attack_On_Self();
  // The path effects of the level's list that this creature touches act on it; with
  // asTower only those that affect towers. Walked by index, its length read afresh.
  void check_Path_Effects(const std::vector<std::shared_ptr<path_effect>>& pathEffects, bool asTower = false);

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
  // Whether check_Effects finds one, without taking a share of it.
  bool has_Effect(effect_Kind kind) const { return find_Effect(kind) != nullptr; }
  template <class T>
  std::shared_ptr<T> check_Effects() const {
    return std::static_pointer_cast<T>(check_Effects(kind_of<T>()));
  }
  // Ends the first effect again and again until the list is empty, follow-ups included.
  void end_All_Effects();

  // --- damage and hits
  // amount off `life`, the hit sound for the effectiveness, then a faint at 0 or below;
  // otherwise the hit animation, the damage number, the life bar and the weakened mark.
  // A creature that fainted or left the field ignores it.
  virtual void take_Damage(int amount, std::shared_ptr<effects> hitEffect, double effectiveness = 0,
                           bool playSound = true);
  // Enters a tower as a hitter once; computer-placed towers (record id -1) are never entered.
  // True when the tower was entered now.
  bool new_Hit_Me(const std::shared_ptr<zorv>& tower);
  // base experience x level / (7 x hitters), to each hitter in the order of their hits.
  void give_Exp_To_Those_Who_Hit_Me();

  // The level the creature was made on, while it exists.
  std::shared_ptr<screen_Level> level() const { return level_.lock(); }
  // The same level, as the field sees it.
  std::shared_ptr<field_Host> field() const { return field_.lock(); }
  std::shared_ptr<zorv> self_Zorv() { return std::static_pointer_cast<zorv>(self()); }

 protected:
  // Carries the candy off the field: it counts as lost.
  void capture_Candy();
  // Leaves the field at the end of the path.
  void escape();
  // Returns the candy, shares the experience, ends the effects, tells the level.
  virtual void I_Fainted();
  // Replaces the move object; the old one stays alive until the dispatch returns.
  void set_Attack(std::shared_ptr<attack> move);
  // The move of the selected slot through the registry, without the enemy's random wait.
  void build_Attack();
  // A damage or experience number on the creature, as an effect that ends with its clip.
  void show_Number(const std::string& text, uint32_t colour, double size = 0);

 protected:
  // `dir` and the walk's way for a facing, as every set_Direction starts.
  void face(std::string_view facing);

 private:
  // The displacement of one frame for a facing at the current speed.
  void set_Steps(walk_Way way);
  void use_Move_On_Self();
  std::weak_ptr<screen_Level> level_;
  // The host of field_ for the frame's own steps, which its own list calls: it is alive
  // while the weak link holds, and reading that takes no count.
  field_Host* field_Now() const { return field_.expired() ? nullptr : fieldNow_; }
  // The list entry check_Effects answers with, or none.
  const std::shared_ptr<effects>* find_Effect(effect_Kind kind) const;
};

// Asked by every enemy every frame.
inline bool zorv::check_If_Hit_Target() const {
  if (!target) return false;
  switch (way_) {
    case walk_Way::left: return x <= target->x;
    case walk_Way::right: return x >= target->x;
    case walk_Way::front: return y >= target->y;
    case walk_Way::back: return y <= target->y;
    case walk_Way::none: break;
  }
  return false;
}
