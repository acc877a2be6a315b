#include "host/game_registry.h"

#include "moves/register_moves.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() {
  moves::register_moves();
}

}  // namespace host
