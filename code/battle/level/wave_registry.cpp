/*
 * Keeps one table from script names to the functions that build them; add fills it at start-up and
 * make runs the entry found.
 */
#include "battle/level/wave_registry.h"

#include <map>

#include "battle/level/wave.h"
#include "platform/log.h"

namespace wave_registry {
namespace {

// Built on first use, so registration cannot come before the table exists.
std::map<std::string, Maker, std::less<>>& makers() {
  static std::map<std::string, Maker, std::less<>> m;
  return m;
}

}  // namespace

void add(std::string name, Maker maker) { makers()[std::move(name)] = std::move(maker); }

bool has(std::string_view name) { return makers().find(name) != makers().end(); }

// An empty maker counts as unregistered, since calling it would throw.
std::shared_ptr<wave> make(std::string_view name, const std::shared_ptr<screen_Level>& level) {
  auto it = makers().find(name);
  if (it == makers().end() || !it->second) {
    plat::log("wave_registry: no wave script " + std::string(name));
    return nullptr;
  }
  return it->second(level);
}

void clear() { makers().clear(); }

}  // namespace wave_registry
