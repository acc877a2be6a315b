/*
 * Holds the rules that moves share: random draws, raising and lowering stats, weather scaling,
 * side lists and the life bar. A stat change is a marker effect on the creature, and the pair
 * table links each stat to its two marker kinds and their makers. An opposite marker is ended
 * rather than stacked upon, which uses up that stat's change for this call.
 */
#include "moves/move_conventions.h"

#include <array>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/trunc_int.h"
#include "platform/random.h"
#include "shell/sound_stat_change.h"

namespace moves {

// A draw of 0 gives 1 and 0.5 gives 51; since the draw stays below 1, the highest result is 100.
int percent_Roll() { return trunc_int(plat::random().next() * 100 + 1); }

// A percent of 0 can never pass and 100 always does, yet both still use up a draw.
bool percent_Chance(int percent) { return percent_Roll() <= percent; }

int random_Index(int count) {
    if (count <= 0) return 0;
    int i = trunc_int(plat::random().next() * count);
    // The source is clamped below 1, but a product may still round up to count.
    return i < count ? i : count - 1;
}

void retry_Next_Frame(zorv& user) { user.currentCoolDown = 0; }

namespace {

template <class T>
std::shared_ptr<effects> make_Marker(const std::shared_ptr<zorv>& host, int frames) {
    return make_effect<T>(host, frames);
}

// The raising class comes first and the lowering class second. Both makers have the same type, so
// swapped arguments would compile and silently invert the stat.
template <class R, class L>
stat_Pair pair(stat which, const char* name) {
    return {which, name, kind_of<R>(), kind_of<L>(), &make_Marker<R>, &make_Marker<L>};
}

const std::array<stat_Pair, 7>& pairs() {
    // Rows must stand in the order of the stat enum, because pair_Of uses the enum value as an
    // index without a bounds check. A new stat needs its row here and a larger array size.
    static const std::array<stat_Pair, 7> table = {
        pair<effects_Increase_Attack, effects_Lower_Attack>(stat::attack, "Attack"),
        pair<effects_Increase_Defense, effects_Lower_Defense>(stat::defense, "Defense"),
        pair<effects_Increase_Sp_Attack, effects_Lower_Sp_Attack>(stat::sp_Attack, "Special Attack"),
        pair<effects_Increase_Sp_Defense, effects_Lower_Sp_Defense>(stat::sp_Defense, "Special Defense"),
        pair<effects_Increase_Speed, effects_Lower_Speed>(stat::speed, "Speed"),
        pair<effects_Increase_Crit, effects_Lower_Crit>(stat::crit, "critical-hit chance"),
        pair<effects_Increase_Evasiveness, effects_Lower_Evasiveness>(stat::evasiveness, "evasion"),
    };
    return table;
}

void lay(const visual& v, const std::shared_ptr<zorv>& creature) {
    if (v) v(creature);
}

void raise_Cue() { sound_stat_change{sound_stat_change::INCREASE_STAT}; }

}  // namespace

const stat_Pair& pair_Of(stat which) { return pairs()[static_cast<std::size_t>(which)]; }

std::span<const stat_Pair> all_Stat_Pairs() { return pairs(); }

raise_Outcome raise_Stat(const std::shared_ptr<zorv>& user, stat which, int frames, const visual& before,
                         const visual& after, const visual& onLowerEnded) {
    const stat_Pair& p = pair_Of(which);
    // This test comes first, so a creature carrying both markers counts as already raised and
    // keeps its lowering marker.
    if (user->check_Effects(p.raising)) {
        retry_Next_Frame(*user);
        return raise_Outcome::already_Raised;
    }
    if (auto lowered = user->check_Effects(p.lowering)) {
        lowered->remove_Me();
        raise_Cue();
        lay(onLowerEnded, user);
        return raise_Outcome::lower_Ended;
    }
    lay(before, user);
    user->add_Effect(p.make_Raising(user, frames));
    lay(after, user);
    return raise_Outcome::raised;
}

bool retry_If_All_Raised(zorv& user, std::span<const stat> stats) {
    // One missing raising marker is enough to let the move go ahead. An empty list counts as all
    // raised and resets the cooldown.
    for (stat s : stats)
        if (!user.check_Effects(pair_Of(s).raising)) return false;
    retry_Next_Frame(user);
    return true;
}

// With Attack lowered and Defense unmarked, Attack only loses its lowering marker, Defense gains a
// raising one, and the result is changed with the extra laid. Had both been lowered, both markers
// would end and only the cue would play.
combined_Outcome raise_Stats(const std::shared_ptr<zorv>& user, std::span<const stat> stats, int frames,
                             const visual& extra) {
    struct note {
        bool lowered, raised;
    };
    // Each stat is judged by its state before the first change, so ending or adding a marker in
    // the loop cannot alter how a later stat is treated.
    std::vector<note> notes;
    notes.reserve(stats.size());
    for (stat s : stats) {
        const stat_Pair& p = pair_Of(s);
        notes.push_back({user->check_Effects(p.lowering) != nullptr, user->check_Effects(p.raising) != nullptr});
    }
    // Without the empty check, a call with no stats would count as all lowered and play the cue;
    // it returns untouched instead.
    bool allLowered = !stats.empty(), anyChange = false;
    for (std::size_t i = 0; i < stats.size(); ++i) {
        const stat_Pair& p = pair_Of(stats[i]);
        if (notes[i].lowered) {
            // A marker already gone by now (ended by one of the steps before) needs no end.
            if (auto lowered = user->check_Effects(p.lowering)) lowered->remove_Me();
            anyChange = true;
        } else {
            allLowered = false;
            if (!notes[i].raised) {
                user->add_Effect(p.make_Raising(user, frames));
                anyChange = true;
            }
        }
    }
    if (allLowered) {
        raise_Cue();
        return combined_Outcome::lowers_Ended;
    }
    if (!anyChange) return combined_Outcome::untouched;
    lay(extra, user);
    return combined_Outcome::changed;
}

lower_Outcome lower_Stat(const std::shared_ptr<zorv>& target, stat which, int frames, const visual& before,
                         const visual& after, bool passedOver) {
    const stat_Pair& p = pair_Of(which);
    // passedOver skips only this test; a raising marker is still ended first, in place of the
    // lowering.
    if (!passedOver && target->check_Effects(p.lowering)) return lower_Outcome::already_Lowered;
    if (auto raised = target->check_Effects(p.raising)) {
        sound_stat_change{sound_stat_change::LOWER_STAT};
        raised->remove_Me();
        return lower_Outcome::raise_Ended;
    }
    lay(before, target);
    target->add_Effect(p.make_Lowering(target, frames));
    lay(after, target);
    return lower_Outcome::lowered;
}

void immediate_Hit(attack_physical& move, zorv& target, int damage, bool playSound) {
    move.do_Damage(target, damage, move.get_Target_Hit_Animation(target.self_Zorv()), playSound);
}

int weather_Adjust(int damage, int moveType, const zorv& user, const zorv& target) {
    // The factor is assigned, not multiplied, so FIRE under both rain and the guard is halved
    // once: 41 becomes 20, not 10. WATER at 41 in rain gives 61.5, cut to 61.
    double factor = 1;
    const bool rain = user.check_Effects<effects_kanvux>() != nullptr;
    if (moveType == finder_Name_Cost::WATER && rain) factor = 1.5;
    if (moveType == finder_Name_Cost::FIRE && (rain || target.check_Effects<effects_barvond>())) factor = 0.5;
    if (moveType == finder_Name_Cost::ELECTRIC && target.check_Effects<effects_nenosh>()) factor = 0.5;
    return factor == 1 ? damage : trunc_int(damage * factor);
}

bool is_Tower(const zorv& creature) { return dynamic_cast<const zorv_Tower*>(&creature) != nullptr; }

side_List::side_List(const std::shared_ptr<zorv>& user, bool otherSide) {
    if (!user) return;
    level_ = user->level();
    if (!level_) return;
    // The inequality flips the side when otherSide is set: a tower asking for the other side gets
    // the enemies, and an enemy asking for it gets the towers.
    const bool towerSide = is_Tower(*user) != otherSide;
    if (towerSide) {
        copy_.assign(level_->towerList.begin(), level_->towerList.end());
    } else {
        live_ = &level_->enemyList;
    }
}

void update_Life_Bar(zorv& creature) {
    if (!creature.lifeBar) return;
    // The cast keeps the division from being done in integers: 30 of 120 gives 0.25, not 0.
    creature.lifeBar->scale_x = creature.totalLife > 0 ? static_cast<double>(creature.life) / creature.totalLife : 0;
}

}  // namespace moves
