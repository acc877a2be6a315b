#pragma once
// One candy of the map. Enemies carry it off; the level is lost when every one is captured.
#include <memory>

#include "platform/clip.h"

class candy {
 public:
  explicit candy(plat::ClipPtr clip) : gfx(std::move(clip)) {}

  plat::ClipPtr gfx;
  // An enemy carries it.
  bool taken = false;
  // Carried off the field: lost.
  bool captured = false;
};
