#pragma once
// The game's root object. The window host makes it once its services are installed and the
// asset pack is loaded, and adds it to the stage. Until the game registers its factory the
// root is the test scene.
#include <functional>
#include <memory>

#include "platform/display_object.h"

namespace host {

using RootFactory = std::function<std::shared_ptr<plat::DisplayObject>()>;

void set_root_factory(RootFactory factory);
bool has_root_factory();
// The registered factory's root, or the test scene when none is registered (or it makes none).
std::shared_ptr<plat::DisplayObject> make_root();

}  // namespace host
