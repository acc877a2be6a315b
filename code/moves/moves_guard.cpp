/*
 * These moves act on their own user: the shared base constructor sets onSelf and each do_Attack
 * ignores its target. The decoy moves run a single do_Attack in attack_serzak, which gets its
 * marker through the virtual make_Decoy, while the other two add theirs directly. Each marker is
 * given its duration when it is made, and nothing here takes one off.
 */
#include "moves/moves_guard.h"

#include <string>

#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "moves/finder_Attacks.h"
#include "moves/move_conventions.h"
#include "moves/move_names.h"

namespace moves {

void register_guard_moves() {
    using F = finder_Attacks;
    move_registry::add<attack_serzak>(F::SERZAK);
    move_registry::add<attack_taunt>(F::TAUNT);
    move_registry::add<attack_skimas>(F::SKIMAS);
    move_registry::add<attack_protect>(F::PROTECT);
    move_registry::add<attack_safeguard>(F::SAFEGUARD);
}

}  // namespace moves

attack_guard::attack_guard(const std::shared_ptr<zorv>& user, int id, int cooldown)
    : attack(user), cooldown_(cooldown) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
    onSelf = true;
}

attack_serzak::attack_serzak(const std::shared_ptr<zorv>& user) : attack_serzak(user, finder_Attacks::SERZAK) {}

// Lets a derived decoy bring its own id, and so its name, while keeping the shared cooldown of
// 540.
attack_serzak::attack_serzak(const std::shared_ptr<zorv>& user, int id) : attack_guard(user, id, COOLDOWN_DURATION) {}

std::shared_ptr<effects> attack_serzak::make_Decoy(const std::shared_ptr<zorv>& user) {
    return make_effect<effects_serzak>(user, ATTACK_DURATION);
}

void attack_serzak::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    // The test looks at the user's effects, not at the move that made them, so a decoy laid by
    // Taunt also holds back Serzak.
    if (me->check_Effects<effects_serzak>()) return moves::retry_Next_Frame(*me);
    me->add_Effect(make_Decoy(me));
}

attack_taunt::attack_taunt(const std::shared_ptr<zorv>& user) : attack_serzak(user, finder_Attacks::TAUNT) {}

attack_skimas::attack_skimas(const std::shared_ptr<zorv>& user) : attack_serzak(user, finder_Attacks::SKIMAS) {}

std::shared_ptr<effects> attack_skimas::make_Decoy(const std::shared_ptr<zorv>& user) {
    // The duration is the inherited 180; only the kind of marker differs.
    return make_effect<effects_skimas>(user, ATTACK_DURATION);
}

attack_protect::attack_protect(const std::shared_ptr<zorv>& user)
    : attack_guard(user, finder_Attacks::PROTECT, COOLDOWN_DURATION) {}

void attack_protect::do_Attack(const std::shared_ptr<zorv>&) {
    if (auto me = user()) me->add_Effect(make_effect<effects_protect>(me, ATTACK_DURATION));
}

attack_safeguard::attack_safeguard(const std::shared_ptr<zorv>& user)
    : attack_guard(user, finder_Attacks::SAFEGUARD, COOLDOWN_DURATION) {}

// No test for a running marker, unlike the decoys: a use while one is on adds another.
void attack_safeguard::do_Attack(const std::shared_ptr<zorv>&) {
    if (auto me = user()) me->add_Effect(make_effect<effects_safeguard>(me, ATTACK_DURATION));
}
