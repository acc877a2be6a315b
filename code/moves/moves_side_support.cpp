/*
 * Runs the moves that give something to a whole side in one pass. The shared do_Attack walks the
 * list of creatures and calls the subclass's give on each; give reports whether that creature was
 * newly reached. One such report is enough for the pass to count, and without any the user is told
 * to retry on the next frame. The subclasses therefore differ only in their constructor arguments
 * and in give, whose return value steers the retry.
 */
#include "moves/moves_side_support.h"

#include <string>

#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_markers.h"
#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "moves/finder_Attacks.h"
#include "moves/move_conventions.h"
#include "moves/move_looks.h"
#include "moves/move_names.h"
#include "shell/sound_stat_change.h"

namespace moves {

void register_side_support_moves() {
    using F = finder_Attacks;
    move_registry::add<attack_reflect>(F::REFLECT);
    move_registry::add<attack_nenosh>(F::NENOSH);
    move_registry::add<attack_barvond>(F::BARVOND);
    move_registry::add<attack_teldiris>(F::TELDIRIS);
    move_registry::add<attack_tailwind>(F::TAILWIND);
    move_registry::add<attack_terzago>(F::TERZAGO);
    move_registry::add<attack_disable>(F::DISABLE);
}

}  // namespace moves

attack_side_Support::attack_side_Support(const std::shared_ptr<zorv>& user, int id, int frames, int cooldown,
                                         side which, std::string_view clipWhenSomeone)
    : attack(user), frames_(frames), cooldown_(cooldown), side_(which), clip_(clipWhenSomeone) {
    // The id is used as an index with no range check, so it must be a valid position in
    // MOVE_NAMES.
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
    // Only a move for the other side counts as aimed at something else; both forms of the own side
    // are marked as used on the user itself.
    onSelf = which != side::other;
}

// The target passed in is ignored, since the side decides who is reached.
void attack_side_Support::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    const moves::side_List list(me, side_ == side::other);
    bool someone = false;
    list.for_Each([&](const std::shared_ptr<zorv>& c) {
        // Skips empty entries, and the user itself for own_Without_User. A skipped user does not
        // count as someone, so terzago with no companions to raise goes on to the retry.
        if (!c || (side_ == side::own_Without_User && c == me)) return;
        if (give(c)) someone = true;
    });
    if (!someone) return moves::retry_Next_Frame(*me);
    if (!clip_.empty()) moves::add_Clip(me, clip_);
}

namespace {

// A marker already present is left to run out and not renewed, and the false keeps it from
// counting. When the whole side still carries the marker, the pass ends in a retry.
template <class Marker>
bool give_Marker(const std::shared_ptr<zorv>& c, int frames) {
    if (c->check_Effects<Marker>()) return false;
    c->add_Effect(make_effect<Marker>(c, frames));
    return true;
}

}  // namespace

attack_reflect::attack_reflect(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::REFLECT, ATTACK_DURATION, COOLDOWN_DURATION, side::own) {}

bool attack_reflect::give(const std::shared_ptr<zorv>& c) { return give_Marker<effects_Reflect>(c, frames()); }

attack_nenosh::attack_nenosh(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::NENOSH, ATTACK_DURATION, COOLDOWN_DURATION, side::own) {}

bool attack_nenosh::give(const std::shared_ptr<zorv>& c) { return give_Marker<effects_nenosh>(c, frames()); }

attack_barvond::attack_barvond(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::BARVOND, ATTACK_DURATION, COOLDOWN_DURATION, side::own) {}

bool attack_barvond::give(const std::shared_ptr<zorv>& c) { return give_Marker<effects_barvond>(c, frames()); }

attack_teldiris::attack_teldiris(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::TELDIRIS, ATTACK_DURATION, COOLDOWN_DURATION, side::own) {}

bool attack_teldiris::give(const std::shared_ptr<zorv>& c) {
    if (!give_Marker<effects_Teldiris>(c, frames())) return false;
    // Added only along with a new marker and for the same number of frames, so the tint and the
    // marker run out together.
    c->add_Effect(make_effect<effects_color_Change>(c, 0x009900, 0.5, frames()));
    return true;
}

attack_tailwind::attack_tailwind(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::TAILWIND, ATTACK_DURATION, COOLDOWN_DURATION, side::own) {}

bool attack_tailwind::give(const std::shared_ptr<zorv>& c) {
    if (c->check_Effects<effects_Increase_Speed>()) return false;
    // Ending the lowering counts as reaching someone although no raise is laid. With one creature
    // raised, one slowed and one plain, the first is passed over, the second loses its slowing,
    // the third is raised, and there is no retry.
    if (auto lowered = c->check_Effects<effects_Lower_Speed>()) {
        sound_stat_change{sound_stat_change::INCREASE_STAT};
        lowered->remove_Me();
        return true;
    }
    c->add_Effect(make_effect<effects_Increase_Speed>(c, frames()));
    moves::add_Clip(c, moves::TAILWIND_CLIP);
    return true;
}

attack_terzago::attack_terzago(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::TERZAGO, ATTACK_DURATION, COOLDOWN_DURATION, side::own_Without_User,
                          "do_terzago") {}

bool attack_terzago::give(const std::shared_ptr<zorv>& c) {
    static constexpr moves::stat stats[] = {moves::stat::sp_Attack, moves::stat::attack};
    // Passed over only when both raises are on. A creature with just one of them still goes to
    // raise_Stats with both stats and counts as someone.
    if (c->check_Effects<effects_Increase_Attack>() && c->check_Effects<effects_Increase_Sp_Attack>()) return false;
    moves::raise_Stats(c, stats, frames(), moves::as_Visual(moves::tint(0xFF0000, 0.7, ATTACK_DURATION)));
    return true;
}

attack_disable::attack_disable(const std::shared_ptr<zorv>& user)
    : attack_side_Support(user, finder_Attacks::DISABLE, ATTACK_DURATION, COOLDOWN_DURATION, side::other,
                          "do_Disable") {}

bool attack_disable::give(const std::shared_ptr<zorv>& c) { return give_Marker<effects_Disabled>(c, frames()); }
