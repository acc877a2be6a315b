#pragma once
// A small scene from the pack ("test_scene") that shows what the window host draws and
// takes input: a button that logs "test scene: button pressed", turns the page clip and
// plays a one-shot effect, and an input field that takes the focus when pressed.
#include <memory>

#include "platform/display_object.h"

namespace host {

// Made from the installed pack; subscribes to the stage's press and frame events.
std::shared_ptr<plat::DisplayObject> make_test_scene();

}  // namespace host
