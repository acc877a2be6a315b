/*
 * Keeps one program-wide table of move names and makers and builds move objects from it. The
 * catalogue must be set before makers are added, because add checks the id against the names.
 */
#include "battle/effects/move_registry.h"

#include <map>

#include "platform/log.h"

namespace move_registry {
namespace {

struct Registry {
  std::span<const std::string_view> names;
  std::map<int, Maker> makers;
};

Registry& registry() {
  static Registry r;
  return r;
}

// With 5 names the ids 1 to 4 pass; before set_Catalogue none does. Testing for 1 first keeps a
// negative id from wrapping to a huge size_t.
bool in_Catalogue(int moveId) {
  return moveId >= 1 && static_cast<size_t>(moveId) < registry().names.size();
}

}  // namespace

void set_Catalogue(std::span<const std::string_view> names) { registry().names = names; }

void add(int moveId, Maker maker) {
  if (!in_Catalogue(moveId) || !maker) {
    plat::log("move_registry: no move " + std::to_string(moveId) + " in the catalogue; maker refused");
    return;
  }
  registry().makers[moveId] = std::move(maker);
}

bool has(int moveId) { return registry().makers.count(moveId) > 0; }

std::shared_ptr<attack> get_Attack(int moveId, const std::shared_ptr<zorv>& user) {
  if (moveId == 0) return nullptr;
  if (!in_Catalogue(moveId)) {
    plat::log("move_registry: " + std::to_string(moveId) + " is no move id; no move built");
    return nullptr;
  }
  auto& makers = registry().makers;
  // Uses find because operator[] would insert an empty maker, and has would then report the id as
  // present.
  if (auto it = makers.find(moveId); it != makers.end()) return it->second(user);
  std::string_view name = registry().names[moveId];
  plat::log("move_registry: move " + std::to_string(moveId) + " (" + std::string(name) +
            ") has no class yet; it acts as a plain physical move");
  auto move = make_attack<attack_physical>(user);
  move->myName = std::string(name);
  return move;
}

void clear() { registry() = Registry{}; }

}  // namespace move_registry
