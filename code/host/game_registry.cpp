#include "host/game_registry.h"

#include "screens/register_screens.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() { screens::register_screens(); }

}  // namespace host
