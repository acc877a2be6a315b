/*
 * Moves the user tower to another spot, either by trading places with a tower on a random occupied
 * spot or by jumping to a random free one. Both attacks ignore the target, gather the candidate
 * spots from the level, draw one and let stand_On update the tower. A spot's full flag and the
 * towers' currentSpot describe the same occupation, so they have to change together.
 */
#include "moves/moves_repositioning.h"

#include <string>
#include <vector>

#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "moves/finder_Attacks.h"
#include "moves/move_conventions.h"
#include "moves/move_names.h"
#include "platform/log.h"

namespace moves {

void register_repositioning_moves() {
    move_registry::add<attack_dospamel>(finder_Attacks::DOSPAMEL);
    move_registry::add<attack_teleport>(finder_Attacks::TELEPORT);
}

}  // namespace moves

namespace {

// Sets the tower's side only; the spot's full flag is left to the caller. A spot without graphics
// still becomes the current one, but the tower keeps its old coordinates.
void stand_On(zorv& tower, const std::shared_ptr<spot>& where) {
    tower.currentSpot = where;
    if (!where->gfx) return;
    tower.x = where->gfx->x;
    tower.y = where->gfx->y;
}

}  // namespace

attack_reposition::attack_reposition(const std::shared_ptr<zorv>& user, int id) : attack(user) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
}

attack_dospamel::attack_dospamel(const std::shared_ptr<zorv>& user)
    : attack_reposition(user, finder_Attacks::DOSPAMEL) {}

void attack_dospamel::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    auto level = me ? me->level() : nullptr;
    if (!level || !me->currentSpot) return;
    std::vector<std::shared_ptr<spot>> taken;
    // The user's own spot is left out, so the tower found below can never be the user itself.
    for (const auto& s : level->spotList)
        if (s && s->full && s != me->currentSpot) taken.push_back(s);
    if (taken.empty()) return;
    const auto& picked = taken[static_cast<std::size_t>(moves::random_Index(static_cast<int>(taken.size())))];
    for (const auto& other : level->towerList) {
        if (other->currentSpot != picked) continue;
        std::shared_ptr<spot> mine = me->currentSpot;
        // Both spots stay occupied after a swap, so neither full flag changes.
        stand_On(*other, mine);
        stand_On(*me, picked);
        return;
    }
    plat::log("attack_dospamel: the picked spot holds no tower of the player's; nothing moves");
}

attack_teleport::attack_teleport(const std::shared_ptr<zorv>& user)
    : attack_reposition(user, finder_Attacks::TELEPORT) {}

void attack_teleport::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    auto level = me ? me->level() : nullptr;
    if (!level) return;
    std::vector<std::shared_ptr<spot>> free;
    for (const auto& s : level->spotList)
        if (s && !s->full) free.push_back(s);
    if (free.empty()) return;
    const auto& picked = free[static_cast<std::size_t>(moves::random_Index(static_cast<int>(free.size())))];
    picked->full = true;
    // A user that stood on no spot has none to release and can still jump.
    if (me->currentSpot) me->currentSpot->full = false;
    stand_On(*me, picked);
}
