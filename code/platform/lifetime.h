#pragma once
// Deferred release. What is dropped while an event is being dispatched (a screen replaced
// from its own handler, an effect that ends in its own step) is parked here and released
// when the outermost dispatch returns.
#include <memory>

namespace plat {

class DispatchScope {
 public:
  DispatchScope();
  ~DispatchScope();
  DispatchScope(const DispatchScope&) = delete;
  DispatchScope& operator=(const DispatchScope&) = delete;
};

// Keeps obj alive until the outermost DispatchScope ends (or, outside any dispatch,
// until the next one ends or release_deferred is called).
void keep_alive(std::shared_ptr<void> obj);
void release_deferred();
bool in_dispatch();
size_t deferred_count();

}  // namespace plat
