#pragma once
// What the creatures, towers, effects and path effects ask of the level they stand on. The
// level screen implements it; they stand below the level, which makes them, and so reach it
// only through this.
#include <memory>
#include <vector>

#include "platform/clip.h"

namespace plat {
class ClipPool;
}

class candy;
class path_effect;
class screen_Level;
class zorv;

class field_Host {
 public:
  virtual ~field_Host() = default;

  // The map: candies lie on it, creatures walk on it.
  virtual const plat::ClipPtr& field_Map() const = 0;
  // The walking creatures in spawn order (screen_Level::enemyList).
  virtual const std::vector<std::shared_ptr<zorv>>& field_Enemies() const = 0;
  // Candy 1 first (screen_Level::candyList).
  virtual const std::vector<std::shared_ptr<candy>>& field_Candies() const = 0;
  // Still on the field: listed among the enemies and not marked off.
  virtual bool is_On_Field(const zorv& creature) const = 0;
  // Redraws the party block of the tower's record.
  virtual void update_Block(const zorv& tower) = 0;
  virtual void remove_path_effect(const path_effect& effect) = 0;
  // The clips of hits and damage numbers, kept for the level's life; none: make them anew.
  virtual plat::ClipPool* field_Clip_Pool() { return nullptr; }
  // The level itself, for the moves and effects above the battle engine that use all of it.
  virtual std::shared_ptr<screen_Level> field_Level() = 0;
};
