#pragma once
// Something a move lays on the level for a number of frames instead of on one creature:
// weather over the map or a patch on the path. The level keeps them in its list, tests every
// creature against them each frame and counts one frame on each at the end of the frame.
//
// Making one: std::make_shared<kind>(level, ...); the creator sets a patch's position on the
// map, then hands it to the level's add_path_effect (or sends ["add_path_effect", effect]
// from a creature of the level).
#include <memory>

#include "platform/clip.h"

class field_Host;
class zorv;

class path_effect : public plat::Clip {
 public:
  // The clip (none: an effect without a picture) is shown as the effect's child.
  path_effect(const std::shared_ptr<field_Host>& level, plat::ClipPtr clip, int duration,
              std::shared_ptr<zorv> user);
  ~path_effect() override;

  plat::ClipPtr gfx;
  int duration;
  // Frames counted so far.
  int step = 0;
  std::weak_ptr<field_Host> myParent;
  // The creature whose move laid it; kept, so its hits are still credited after it has left.
  std::shared_ptr<zorv> moveUser;
  // Only effects that affect towers are tested against them.
  bool affectTower = false;

  // --- in their slot order
  // Without a clip, everything touches it; otherwise the bounds of the two overlap.
  virtual bool isCollision(const plat::DisplayObject& clip);
  // What the effect does to a creature that touches it this frame.
  virtual void onCollision(const std::shared_ptr<zorv>& creature);

  // One frame: ends when `step` has reached `duration`, else counts one.
  void run();
  // Asks the level to take it off.
  void remove_Me();
};
