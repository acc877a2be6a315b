/*
 * Hands the move registry its catalogue of names, then runs one registration call for each family
 * of moves. The families keep their move lists to themselves, so this function holds no more than
 * the sequence.
 */
#include "moves/register_moves.h"

#include "battle/effects/move_registry.h"
#include "moves/move_names.h"
#include "moves/moves_area.h"
#include "moves/moves_copying.h"
#include "moves/moves_damaging.h"
#include "moves/moves_field.h"
#include "moves/moves_guard.h"
#include "moves/moves_healing.h"
#include "moves/moves_lowering.h"
#include "moves/moves_repositioning.h"
#include "moves/moves_self_raising.h"
#include "moves/moves_side_changes.h"
#include "moves/moves_side_support.h"
#include "moves/moves_special_rules.h"
#include "moves/moves_status.h"

namespace moves {

void register_moves() {
    // The names go in before the first family adds its makers. A new family needs both its include
    // and its own call below.
    move_registry::set_Catalogue(MOVE_NAMES);
    // One call per move family; each adds move_registry::add<attack_NAME>(finder_Attacks::NAME)
    // for its own classes.
    register_self_raising_moves();
    register_healing_moves();
    register_guard_moves();
    register_side_support_moves();
    register_repositioning_moves();
    register_damaging_moves();
    register_side_change_moves();
    register_special_rule_moves();
    register_copying_moves();
    register_field_moves();
    register_area_moves();
    register_lowering_moves();
    register_status_moves();
}

}  // namespace moves
