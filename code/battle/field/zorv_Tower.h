#pragma once
// A creature standing on a spot and attacking the enemies in its range: a party creature
// the player placed, or one the level placed itself (record id -1). It never walks.
//
// Making one: make_obj<zorv_Tower>(level, record); its own reset_Attack (no random wait)
// runs in the set-up. A party tower gets its range clip from start_Drag; the level's
// enter_Tower_On_Spot puts it on the field. A computer tower is placed by the level's
// add_Tower_At_Spot, which gives it a hidden range clip.
//
// Each frame the level calls run (cooldown, effects), then checkEnemy with its enemy list
// while there is at least one enemy.
#include <memory>
#include <string_view>
#include <vector>

#include "battle/field/zorv.h"

class zorv_Tower : public zorv {
 public:
  zorv_Tower(std::shared_ptr<_obj> parent, std::shared_ptr<profile_zorv> record);
  ~zorv_Tower() override;

  // The creature attacked last.
  std::weak_ptr<zorv> currentTarget;
  // Whether this use entered the tower in currentTarget's hitters (the answer of new_Hit_Me):
  // a move that asks "did I attack it before?" must not count the entry of this very use.
  bool enteredNow = false;

  void reset_Attack() override;
  // Faces that way; a tower does not move.
  void set_Direction(std::string_view facing) override;
  // The cooldown, then each effect once. Always true.
  bool run() override;

  // Targets in range, in the targeting order, and the move on them (or on the tower itself).
  void checkEnemy(const std::vector<std::shared_ptr<zorv>>& enemies);
  // Keeps, in order, the creatures whose sprite overlaps the range clip.
  void get_Near_Targets(std::vector<std::shared_ptr<zorv>>& candidates);
  // The targeting order: protected creatures out (unless the move is "Feint"), lowered
  // evasion to the front, raised evasion to the back, decoys to the very front.
  void filter(std::vector<std::shared_ptr<zorv>>& candidates);
  // Turns towards the creature along the longer axis; a tie faces "front" or "back".
  void get_Direction(const zorv& creature);

  // A share of a fainted enemy's experience: half as much again for a shiny record, refused
  // once the bar is full; shows the number and redraws the party block.
  void receive_Experience(int amount);
  void level_Up();
  // The next species; the sprite is replaced in place (the copied form while transformed).
  void evolve();
  // The move into the first empty slot; false when all four are taken.
  bool add_Attack(int moveId);

  // Picked up: a fresh range clip at the bottom showing "refused", then it follows the finger.
  void start_Drag();
  // Put down: the range clip is hidden and it stops following.
  void stop_Drag();

 private:
  // The range clip's stage bounds; false (one debug line the first time) without one.
  bool reach_Range(const plat::BoundsBatch& batch, plat::Rect& range);
  static bool in_Range(const plat::BoundsBatch& batch, const plat::Rect& range, const zorv* c) {
    return c && c->gfx && range.intersects(batch.stage_bounds(*c->gfx));
  }
  void add_Near_Targets(const std::vector<std::shared_ptr<zorv>>& enemies, std::vector<std::shared_ptr<zorv>>& candidates);
  // The candidate list of checkEnemy, kept between frames so a frame allocates nothing.
  std::vector<std::shared_ptr<zorv>> candidates_;
  // The list filter builds each reordering into, kept for the same reason.
  std::vector<std::shared_ptr<zorv>> sorted_;
  bool warnedNoRange_ = false;
};
