#pragma once
// Beside the carriers by class name (move_carriers.h): the question "does this creature carry
// one of that class" for an effect of the effects layer, which a binding move needs for its
// pass-over, and the one carrier that needs the move's effectiveness before its own set-up
// (a bind whose first blow lands while it is made). The effects layer fills both at start-up.
#include <functional>
#include <memory>
#include <string_view>

#include "battle/effects/effects.h"

namespace moves {

void add_Carrier_Kind(std::string_view name, effect_Kind kind);
// The registered kind; an empty one (no pass-over) with a debug line when nobody registered it.
effect_Kind carrier_Kind(std::string_view name);

using graded_Maker = std::function<std::shared_ptr<effects>(const std::shared_ptr<zorv>& target, int damage,
                                                            double effectiveness)>;
void add_Graded_Carrier(std::string_view name, graded_Maker maker);
// None with a debug line for a name nobody registered.
std::shared_ptr<effects> make_Graded_Carrier(std::string_view name, const std::shared_ptr<zorv>& target, int damage,
                                             double effectiveness);

}  // namespace moves
