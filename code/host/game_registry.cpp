#include "host/game_registry.h"

#include "online/online_screens.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() {
  register_online_screens();
}

}  // namespace host
