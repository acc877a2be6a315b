/*
 * Carries out the moves that borrow from elsewhere. Metronome and Zintiza pick a move id and pass
 * it to use_Copy, which builds that move for the user and fires it once. Flontok and Transform
 * instead put a timed effect on the user that does the borrowing. A counter shared by the copying
 * moves stops chains of copies.
 */
#include "moves/moves_copying.h"

#include <string>

#include "battle/effects/effects_transform.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "moves/move_looks.h"
#include "moves/move_names.h"
#include "platform/log.h"
#include "platform/random.h"
#include "data/trunc_int.h"

namespace moves {

void register_copying_moves() {
    move_registry::add<attack_metronome>(finder_Attacks::METRONOME);
    move_registry::add<attack_zintiza>(finder_Attacks::ZINTIZA);
    move_registry::add<attack_flontok>(finder_Attacks::FLONTOK);
    move_registry::add<attack_transform>(finder_Attacks::TRANSFORM);
}

}  // namespace moves

namespace {

std::string name_Of(int id) { return std::string(MOVE_NAMES[static_cast<std::size_t>(id)]); }

// One count for all users, because a chain runs through a newly built move object at each step and
// a count inside the object would start again.
int running_Copies = 0;

// Takes the count back on any way out of the scope, an exception included. It cannot be copied,
// since a copy would count down without having counted up.
struct nesting_Guard {
    nesting_Guard() { ++running_Copies; }
    ~nesting_Guard() { --running_Copies; }
    nesting_Guard(const nesting_Guard&) = delete;
    nesting_Guard& operator=(const nesting_Guard&) = delete;
};

}  // namespace

attack_copying::attack_copying(const std::shared_ptr<zorv>& user, int id) : attack_physical(user) {
    myName = name_Of(id);
}

int attack_copying::nesting() { return running_Copies; }

void attack_copying::use_Copy(int moveId, const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!me || !target) return;
    // Four copies may run inside each other: they see counts of 0 to 3 here, and a fifth sees 4
    // and stops.
    if (running_Copies >= MAX_NESTING) {
        plat::log(myName + ": moves built by copying already nest " + std::to_string(MAX_NESTING) +
                  " deep; this one does nothing");
        return;
    }
    std::shared_ptr<attack> built = finder_Attacks::get_Attack(moveId, me);
    if (!built) return;
    plat::log(myName + " uses " + built->myName);
    nesting_Guard inside;
    built->do_Attack(target);
}

attack_metronome::attack_metronome(const std::shared_ptr<zorv>& user)
    : attack_copying(user, finder_Attacks::METRONOME) {}

void attack_metronome::do_Attack(const std::shared_ptr<zorv>& target) {
    // For a draw from 0 up to but not including 1 this gives the ids 1 to TOTAL_MOVES, so the
    // empty slot 0 is not picked.
    const int id = trunc_int(1 + plat::random().next() * finder_Attacks::TOTAL_MOVES);
    if (id == finder_Attacks::METRONOME) return;
    use_Copy(id, target);
}

attack_zintiza::attack_zintiza(const std::shared_ptr<zorv>& user) : attack_copying(user, finder_Attacks::ZINTIZA) {}

int attack_zintiza::get_Move_Type() { return finder_Name_Cost::FLYING; }

void attack_zintiza::do_Attack(const std::shared_ptr<zorv>& target) {
    if (!target || !target->myProfile) return;
    const int first = target->myProfile->move1;
    if (first == 0) return;
    // Catches just the direct loop. One that comes back by way of Metronome is ended by the
    // nesting limit.
    if (first == finder_Attacks::ZINTIZA) {
        plat::log("Zintiza: the target's first move is Zintiza; copying it would never end, nothing happens");
        return;
    }
    use_Copy(first, target);
}

attack_flontok::attack_flontok(const std::shared_ptr<zorv>& user) : attack_physical(user) {
    myName = name_Of(finder_Attacks::FLONTOK);
}

void attack_flontok::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!me || !target) return;
    moves::add_Clip(target, moves::FLONTOK_CLIP);
    // The target comes first in the arguments, yet the effect lives on the user. It lasts 40
    // attack times against a cooldown of 42.
    me->add_Effect(make_effect<effects_do_flontok>(target, me, FRAMES));
}

attack_transform::attack_transform(const std::shared_ptr<zorv>& user) : attack_physical(user) {
    myName = name_Of(finder_Attacks::TRANSFORM);
}

void attack_transform::do_Attack(const std::shared_ptr<zorv>& target) {
    auto me = user();
    if (!me || !target) return;
    // Its start rebuilds the user's move (this object's owner) before the add.
    me->add_Effect(make_effect<effects_transform>(target, me, FRAMES));
}
