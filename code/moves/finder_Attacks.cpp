/*
 * Hands a move id and its user unchanged to move_registry.
 */
#include "moves/finder_Attacks.h"

#include "battle/effects/move_registry.h"

std::shared_ptr<attack> finder_Attacks::get_Attack(int moveId, const std::shared_ptr<zorv>& user) {
    return move_registry::get_Attack(moveId, user);
}
