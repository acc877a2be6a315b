#include "host/game_registry.h"

#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "moves/register_moves.h"
#include "online/online_screens.h"
#include "screens/creature_screens.h"
#include "screens/register_screens.h"
#include "screens/selection_screens.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() {
  moves::register_moves();
  fx::register_carriers();
  fx::register_status_carriers();
  screens::register_screens();
  register_selection_screens();
  register_creature_screens();
  register_online_screens();
}

}  // namespace host
