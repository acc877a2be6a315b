#pragma once
// The view of one party block of the HUD: draws a record into the block clip at once. Nobody
// keeps it; every redraw makes a new one.
#include <memory>
#include <string>

#include "platform/clip.h"

class profile_zorv;

class zorv_Block {
 public:
  zorv_Block(std::shared_ptr<profile_zorv> record, plat::Clip& block);

  plat::Clip* block;
  std::shared_ptr<profile_zorv> zorvProfile;
  std::string status = "normal";

  // The picture, "Lvl N", the level-up mark and (on frame 1) the experience bar.
  void reset();
  // The level-up mark is shown.
  bool need_Upgrade() const;
};
