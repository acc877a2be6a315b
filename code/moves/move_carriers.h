#pragma once
// The effects that carry a damaging move's hit live a layer above the moves, so a move asks
// for one by its class name and the effects layer fills this list at start-up
// (fx::register_carriers), the way the moves fill the engine's move registry.
#include <functional>
#include <memory>
#include <string_view>

#include "battle/effects/effects.h"

namespace moves {

// (first, second, damage, extra): for an effect on the target first is the target and second
// the user; for one on the user the other way round; one made with (target, damage) gets no
// second. Members that take no extra ignore it.
using carrier_Maker = std::function<std::shared_ptr<effects>(const std::shared_ptr<zorv>& first,
                                                             const std::shared_ptr<zorv>& second, int damage,
                                                             int extra)>;

// A second maker for one name replaces the first.
void add_Carrier(std::string_view name, carrier_Maker maker);
bool has_Carrier(std::string_view name);
// A new effect of that class (its init has run), not yet in any list; none with a debug line
// for a name nobody registered.
std::shared_ptr<effects> make_Carrier(std::string_view name, const std::shared_ptr<zorv>& first,
                                      const std::shared_ptr<zorv>& second, int damage, int extra = 0);

}  // namespace moves
