/*
 * A table from names to maker functions: add fills it, and make looks a maker up and calls it.
 */
#include "shell/screen_factory.h"

#include <map>

#include "platform/log.h"
#include "shell/_obj.h"

namespace screen_factory {
namespace {

// Built on first use, so an add from another file's static initialiser finds it ready.
std::map<std::string, Maker, std::less<>>& makers() {
  static std::map<std::string, Maker, std::less<>> m;
  return m;
}

}  // namespace

void add(std::string name, Maker maker) { makers()[std::move(name)] = std::move(maker); }

bool has(std::string_view name) { return makers().find(name) != makers().end(); }

std::shared_ptr<_obj> make(std::string_view name, std::shared_ptr<_obj> profile, std::shared_ptr<_obj> parent) {
  auto it = makers().find(name);
  // An empty maker is treated as unregistered, because calling it would throw.
  if (it == makers().end() || !it->second) {
    plat::log("screen factory: no screen registered as '" + std::string(name) + "'");
    return nullptr;
  }
  return it->second(std::move(profile), std::move(parent));
}

void clear() { makers().clear(); }

}  // namespace screen_factory
