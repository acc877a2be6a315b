#include "host/game_registry.h"

#include "screens/creature_screens.h"
#include "screens/selection_screens.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() {
  register_selection_screens();
  register_creature_screens();
}

}  // namespace host
