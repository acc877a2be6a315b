#pragma once
// One tower spot of the map: "spot_<n>", or "spot_<n>_rock" for a spot only rock creatures
// may stand on. Any other name with more parts admits nobody.
#include <memory>

#include "platform/clip.h"

class profile_zorv;

class spot {
 public:
  // Reads the limit from the clip's name.
  explicit spot(plat::ClipPtr clip);

  plat::ClipPtr gfx;
  // A creature stands on it.
  bool full = false;
  bool limited = false;
  // The one type a limited spot admits; 0 (no creature's type) admits nobody.
  int limitedType = 0;

  void set_Limited();
  bool check_Limited(const profile_zorv& record) const;
  // A free spot whose clip's stage bounds overlap the given clip's.
  bool isCollision(const plat::DisplayObject& clip) const;
};
