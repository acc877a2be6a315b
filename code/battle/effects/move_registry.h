#pragma once
// How the battle engine builds move objects without knowing the move classes, which live in
// a higher layer. The move layer fills the registry at start-up (moves::register_moves):
// the catalogue of display names by id, and a maker for each move class.
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "battle/effects/attack.h"

namespace move_registry {

using Maker = std::function<std::shared_ptr<attack>(const std::shared_ptr<zorv>& user)>;

// Display names by move id; index 0 is the empty slot. The names must outlive the registry.
void set_Catalogue(std::span<const std::string_view> names);
// A second maker for one id replaces the first; an id outside the catalogue is refused.
void add(int moveId, Maker maker);
template <class T>
void add(int moveId) {
  add(moveId, [](const std::shared_ptr<zorv>& user) -> std::shared_ptr<attack> { return make_attack<T>(user); });
}
bool has(int moveId);

// A new move object of the id's class for the user (or none: read only its name). Id 0, and
// any id outside the catalogue, gives none and writes nothing. A catalogue id without a
// class yet gives an attack_physical named by the move's display name, with a debug line.
std::shared_ptr<attack> get_Attack(int moveId, const std::shared_ptr<zorv>& user);

// Forgets the catalogue and every maker (tests).
void clear();

}  // namespace move_registry
