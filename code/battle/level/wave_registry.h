#pragma once
// Wave scripts live above the battle engine, yet a level of the engine itself (the
// reversed-role level) names its script. The wave layer registers its scripts here by class
// name at start-up (waves::register_waves).
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class screen_Level;
class wave;

namespace wave_registry {

using Maker = std::function<std::shared_ptr<wave>(const std::shared_ptr<screen_Level>& level)>;

// A second registration under one name replaces the first.
void add(std::string name, Maker maker);
bool has(std::string_view name);
// A new script for the level; none, with one debug line, when nothing is registered.
std::shared_ptr<wave> make(std::string_view name, const std::shared_ptr<screen_Level>& level);
// Forgets every maker (tests).
void clear();

}  // namespace wave_registry
