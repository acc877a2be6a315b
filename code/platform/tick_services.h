#pragma once
// Per-tick services of the platform layer (the pixel dissolve, and any later one that must
// step once a tick). The hosts run them once per tick, after the due timers and before the
// timelines, in the order they were registered.
#include <functional>
#include <string_view>

namespace plat {

// Registers a service under a name; a name that is already registered keeps its first
// registration, so a service may register itself lazily on first use.
void add_tick_service(std::string_view name, std::function<void()> step);
bool has_tick_service(std::string_view name);
void remove_tick_service(std::string_view name);
// Steps every registered service once, in registration order.
void run_tick_services();

}  // namespace plat
