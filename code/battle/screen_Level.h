#pragma once
// The level screen that holds the field: the parent of every creature on it. This is its
// start; the field's other lists, the frame loop, the HUD and the wave timers grow here.
#include <memory>
#include <vector>

#include "data/level_cap.h"
#include "shell/_obj.h"

class zorv;

class screen_Level : public _obj {
 public:
  explicit screen_Level(std::shared_ptr<_obj> parent = nullptr);
  ~screen_Level() override;

  // The walking creatures in spawn order. One leaves at once when it faints, escapes or is
  // caught, so code that strikes several walks a copy and skips those no longer listed.
  std::vector<std::shared_ptr<zorv>> enemyList;

  // Still on the field: listed in enemyList.
  bool is_On_Field(const zorv& creature) const;
};
