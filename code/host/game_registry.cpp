/*
 * Runs the registration functions of the game's layers one after another, from the level attack to
 * the online screens. It keeps no state, so a repeated call runs them all again and relies on each
 * one to accept that.
 */
#include "host/game_registry.h"

#include "battle/level/screen_Level_attack.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "levels/register_levels.h"
#include "moves/register_moves.h"
#include "online/online_screens.h"
#include "screens/creature_screens.h"
#include "screens/register_screens.h"
#include "screens/selection_screens.h"
#include "waves/register_waves.h"

// Each layer adds its own registration call here, in layer order.
namespace host {

void register_game() {
  register_level_attack();
  moves::register_moves();
  fx::register_carriers();
  fx::register_status_carriers();
  waves::register_waves();
  levels::register_levels();
  screens::register_screens();
  register_selection_screens();
  register_creature_screens();
  register_online_screens();
}

}  // namespace host
