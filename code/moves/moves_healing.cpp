/*
 * Self moves that restore life, some as a fixed share of totalLife, some by the state of the
 * level's candies or of the user's stockpile. The amounts are cut to whole numbers, life is held
 * at totalLife, and the life bar is updated after the change and before the heal clip is added.
 * The two sleep moves put the user to sleep first and then heal it. Swallow and Rest change life
 * themselves; the others go through moves::heal.
 */
#include "moves/moves_healing.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "battle/field/candy.h"
#include "battle/effects/effects_animations.h"
#include "battle/effects/effects_status.h"
#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/effects_transform.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/trunc_int.h"
#include "moves/finder_Attacks.h"
#include "moves/move_conventions.h"
#include "moves/move_looks.h"
#include "moves/move_names.h"

namespace moves {
namespace {

// The tint of the night and sun heals lasts as long as the heal clip plays.
void heal_Tint_Then_Clip(const std::shared_ptr<zorv>& user, uint32_t colour, double alpha) {
    user->add_Effect(make_effect<effects_color_Change>(user, colour, alpha, clip_Frames(HEAL_CLIP)));
    add_Clip(user, HEAL_CLIP);
}

}  // namespace

// Caps at the top only: with life 80 of 100, an amount of 50 gives 130 and is cut back to 100.
// There is no lower bound, so the amount must not be negative.
void heal(zorv& user, int amount) {
    user.life += amount;
    if (user.life > user.totalLife) user.life = user.totalLife;
    update_Life_Bar(user);
}

// Counts the candies not captured against the level's total and turns that into a share of
// totalLife. Without a level both counts stay 0, which are equal and so give the full two thirds.
int heal_By_Candies(const zorv& user) {
    int left = 0, all = 0;
    if (auto level = user.level()) {
        left = static_cast<int>(std::count_if(level->candyList.begin(), level->candyList.end(),
                                              [](const auto& c) { return c && !c->captured; }));
        all = level->get_Total_Candy();
    }
    // The order of the tests matters. With all candies left the share is two thirds, even when the
    // total is 1; otherwise exactly one left gives a quarter, and any other count, 0 included,
    // gives half. For a totalLife of 100 that is 66, 25 or 50.
    double share = left == all ? 2.0 / 3 : left != 1 ? 0.5 : 0.25;
    // A small totalLife could be cut to nothing: 3 at a quarter is 0.75, which becomes 0 and is
    // raised to 1.
    return std::max(1, trunc_int(user.totalLife * share));
}

void register_healing_moves() {
    using F = finder_Attacks;
    move_registry::add<attack_recover>(F::RECOVER);
    move_registry::add<attack_roost>(F::ROOST);
    move_registry::add<attack_moonlight>(F::MOONLIGHT);
    move_registry::add<attack_synthesis>(F::SYNTHESIS);
    move_registry::add<attack_swallow>(F::SWALLOW);
    move_registry::add<attack_vormuk>(F::VORMUK);
    move_registry::add<attack_rest>(F::REST);
}

}  // namespace moves

attack_heal::attack_heal(const std::shared_ptr<zorv>& user, int id, int cooldown) : attack(user), cooldown_(cooldown) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
    onSelf = true;
}

attack_recover::attack_recover(const std::shared_ptr<zorv>& user)
    : attack_heal(user, finder_Attacks::RECOVER, COOLDOWN_DURATION) {}

void attack_recover::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    moves::heal(*me, trunc_int(me->totalLife / 2.0));
    moves::add_Clip(me, moves::HEAL_CLIP);
}

attack_roost::attack_roost(const std::shared_ptr<zorv>& user)
    : attack_heal(user, finder_Attacks::ROOST, COOLDOWN_DURATION) {}

void attack_roost::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    moves::heal(*me, trunc_int(me->totalLife / 2.0));
    moves::add_Clip(me, moves::HEAL_CLIP);
    // The heal and its clip come on every use; only the tint and the marker are skipped while a
    // marker is on, so a running one is neither doubled nor extended.
    if (me->check_Effects<effects_do_roost>()) return;
    me->add_Effect(make_effect<effects_color_Change>(me, 0xFFFFFF, 0.4, ATTACK_DURATION));
    me->add_Effect(make_effect<effects_do_roost>(me, ATTACK_DURATION));
}

attack_moonlight::attack_moonlight(const std::shared_ptr<zorv>& user)
    : attack_heal(user, finder_Attacks::MOONLIGHT, COOLDOWN_DURATION) {}

void attack_moonlight::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    moves::heal(*me, moves::heal_By_Candies(*me));
    moves::heal_Tint_Then_Clip(me, 0xFFFFFF, 0.8);
}

attack_synthesis::attack_synthesis(const std::shared_ptr<zorv>& user)
    : attack_heal(user, finder_Attacks::SYNTHESIS, COOLDOWN_DURATION) {}

void attack_synthesis::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    moves::heal(*me, moves::heal_By_Candies(*me));
    moves::heal_Tint_Then_Clip(me, 0xFFFFCC, 0.5);
}

attack_swallow::attack_swallow(const std::shared_ptr<zorv>& user)
    : attack_heal(user, finder_Attacks::SWALLOW, COOLDOWN_DURATION) {}

void attack_swallow::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    // Holds the stockpile effect that was found, not the battle level. It is kept so that the same
    // effect can be removed once it is spent.
    std::shared_ptr<effects> level;
    int amount = 0;
    if ((level = me->check_Effects<effects_stockpile_1>())) {
        amount = trunc_int(me->totalLife / 4.0);
    } else if ((level = me->check_Effects<effects_stockpile_2>())) {
        amount = trunc_int(me->totalLife / 2.0);
    } else if ((level = me->check_Effects<effects_stockpile_3>())) {
        amount = me->totalLife;
    }
    // Reached with 0 when no stockpile is on, and then the pointer is null, so this return must
    // stay ahead of remove_Me. A totalLife below 4 with the first stockpile also gives 0, and that
    // stockpile is kept.
    if (amount == 0) return;
    me->life += amount;
    if (me->life > me->totalLife) me->life = me->totalLife;
    level->remove_Me();
    moves::update_Life_Bar(*me);
    moves::add_Clip(me, moves::HEAL_CLIP);
}

attack_sleep_Heal::attack_sleep_Heal(const std::shared_ptr<zorv>& user, int id, int cooldown)
    : attack_physical(user), cooldown_(cooldown) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(id)]);
    onSelf = true;
}

// Answers PHYSIC for both sleep moves.
int attack_sleep_Heal::get_Move_Type() { return finder_Name_Cost::PHYSIC; }

attack_vormuk::attack_vormuk(const std::shared_ptr<zorv>& user)
    : attack_sleep_Heal(user, finder_Attacks::VORMUK, COOLDOWN_DURATION) {}

void attack_vormuk::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    // A user already asleep keeps its running sleep instead of getting a second one, and the
    // quarter heal follows either way.
    if (!me->check_Effects<effects_Sleep>()) me->add_Effect(make_effect<effects_Sleep>(me, SLEEP_DURATION));
    moves::heal(*me, trunc_int(me->totalLife / 4.0));
    moves::add_Clip(me, moves::HEAL_CLIP);
}

attack_rest::attack_rest(const std::shared_ptr<zorv>& user)
    : attack_sleep_Heal(user, finder_Attacks::REST, COOLDOWN_DURATION) {}

void attack_rest::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    if (!me->check_Effects<effects_Sleep>()) me->add_Effect(make_effect<effects_Sleep>(me, SLEEP_DURATION));
    // Every one of them ends: walk a copy, since an end shifts the live list under the walk.
    const std::vector<std::shared_ptr<effects>> snapshot = me->effect_List;
    for (const auto& e : snapshot) {
        const bool cured = kind_of<effects_Frozen>().is(*e) || kind_of<effects_Paralysis>().is(*e) ||
                           kind_of<effects_Poison>().is(*e) || kind_of<effects_Burn>().is(*e);
        if (!cured) continue;
        // Ending one effect may already have taken a later one of the copy off the live list. Such
        // an entry is skipped so that it isn't ended twice; the copy's shared pointers keep it
        // valid until then.
        if (std::find(me->effect_List.begin(), me->effect_List.end(), e) == me->effect_List.end()) continue;
        e->remove_Me();
    }
    // Set straight to the maximum, so no cap is needed. The sleep added above stays, as it is not
    // among the four kinds tested in the loop.
    me->life = me->totalLife;
    moves::update_Life_Bar(*me);
    moves::add_Clip(me, moves::HEAL_CLIP);
}
