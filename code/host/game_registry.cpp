#include "host/game_registry.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() {}

}  // namespace host
