/*
 * Shows an optional clip on the level, counts its frames and asks the level to take it off at the
 * end. Subclasses supply what a touch does.
 */
#include "battle/effects/path_effect.h"

#include <typeinfo>

#include "battle/field/field_host.h"
#include "battle/field/zorv.h"
#include "platform/log.h"

path_effect::path_effect(const std::shared_ptr<field_Host>& level, plat::ClipPtr clip, int duration,
                         std::shared_ptr<zorv> user)
    : gfx(std::move(clip)), duration(duration), myParent(level), moveUser(std::move(user)) {
  if (gfx) add_child(gfx);
}

path_effect::~path_effect() = default;

bool path_effect::isCollision(const plat::DisplayObject& clip) {
  if (!gfx) return true;
  return clip.hit_test_object(*gfx);
}

void path_effect::onCollision(const std::shared_ptr<zorv>& creature) {
  const path_effect& me = *this;
  plat::log(std::string("path_effect: ") + typeid(me).name() + " does nothing on a touch");
}

// With a duration of 3, three calls count up to 3 and the fourth removes the effect. Removal may
// drop the last owner, so nothing follows it.
void path_effect::run() {
  if (step == duration) {
    remove_Me();
    return;
  }
  step += 1;
}

void path_effect::remove_Me() {
  if (auto level = myParent.lock()) {
    level->remove_path_effect(*this);
  } else {
    remove_from_parent();
  }
}
