#pragma once
// Screens of the higher layers are made by class name, so that a lower layer (the title
// opening the hub, a level returning to its selection screen, the hub opening an online
// screen) never includes them. Each layer registers its makers at start-up.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class _obj;

namespace screen_factory {

// `profile` is the current slot (none where the screen takes none); `parent` is the
// screen's logical parent, usually the root.
using Maker = std::function<std::shared_ptr<_obj>(std::shared_ptr<_obj> profile, std::shared_ptr<_obj> parent)>;

// A second registration under one name replaces the first.
void add(std::string name, Maker maker);
bool has(std::string_view name);
// The new screen; none, with one debug line, when nothing is registered under `name`.
std::shared_ptr<_obj> make(std::string_view name, std::shared_ptr<_obj> profile, std::shared_ptr<_obj> parent);
// Forgets every maker (tests).
void clear();

}  // namespace screen_factory
