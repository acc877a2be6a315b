#include "moves/register_moves.h"

#include "battle/move_registry.h"
#include "moves/move_names.h"

namespace moves {

void register_moves() {
    move_registry::set_Catalogue(MOVE_NAMES);
    // Each move class adds its line here: move_registry::add<attack_NAME>(finder_Attacks::NAME);
}

}  // namespace moves
