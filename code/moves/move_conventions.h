#pragma once
// The terms every move family shares: the percentage roll, the stat pairs with the raise and
// lower rules over them, the order in which a move hands an effect over, the weather and sport
// adjustment, a creature's side and the life bar after a heal. Written once here so that no
// family grows its own variant of a rule.
#include <cstddef>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "battle/effects/attack.h"
#include "battle/effects/effects.h"
#include "battle/field/zorv.h"

class screen_Level;

namespace moves {

// --- random draws: each is exactly one plat::random() draw

// 1 to 100. A p% chance passes at percent_Roll() <= p.
int percent_Roll();
// One percentage roll against p.
bool percent_Chance(int percent);
// int(random x count): an index into a list of `count`; 0 for an empty list (no draw then).
int random_Index(int count);

// --- the cooldown contract

// The user tries again: an enemy and a tower's targeted move keep the 0; a tower's self move
// has it overwritten by its full cooldown right after do_Attack.
void retry_Next_Frame(zorv& user);

// --- stat pairs

enum class stat { attack, defense, sp_Attack, sp_Defense, speed, crit, evasiveness };

struct stat_Pair {
    stat which;
    const char* name;
    effect_Kind raising;
    effect_Kind lowering;
    // A new marker of the pair for (host, frames), made with make_effect and not yet added.
    std::shared_ptr<effects> (*make_Raising)(const std::shared_ptr<zorv>& host, int frames);
    std::shared_ptr<effects> (*make_Lowering)(const std::shared_ptr<zorv>& host, int frames);
};

const stat_Pair& pair_Of(stat which);
// Every pair, in the order of `stat`.
std::span<const stat_Pair> all_Stat_Pairs();

// Something a move lays on a creature beside a marker: a tint, a clip, an after-image.
using visual = std::function<void(const std::shared_ptr<zorv>& creature)>;

// --- the stat-raise rule, single form

enum class raise_Outcome {
    already_Raised,  // nothing laid; the user's currentCoolDown is 0
    lower_Ended,     // the lowering marker ended and the raise cue played; no raise
    raised,          // a new raising marker lies on the user
};

// `before` and `after` go on around the new marker (step 3); `onLowerEnded` after the cue of
// step 2.
raise_Outcome raise_Stat(const std::shared_ptr<zorv>& user, stat which, int frames, const visual& before = {},
                         const visual& after = {}, const visual& onLowerEnded = {});

// --- the stat-raise rule, combined form (several stats at once)

// Step 1: the user carries every raising marker of the move; its currentCoolDown is then 0.
bool retry_If_All_Raised(zorv& user, std::span<const stat> stats);

enum class combined_Outcome {
    lowers_Ended,  // every stat was lowered: all lowering markers ended, one raise cue
    changed,       // at least one stat raised or one lowering ended; the extra was laid
    untouched,     // every raising marker was already on: nothing changed, no extra
};

// Steps 3 to 5: the notes are all taken first; then each stat in order ends its lowering
// marker, or gains a raising marker when it had neither; then the cue or the extra.
combined_Outcome raise_Stats(const std::shared_ptr<zorv>& user, std::span<const stat> stats, int frames,
                             const visual& extra = {});

// --- the stat-lower rule

enum class lower_Outcome {
    already_Lowered,  // nothing happens
    raise_Ended,      // the lower cue played and the raising marker ended; no lowering
    lowered,          // a new lowering marker lies on the target
};

// No step touches a cooldown. A move whose pass-over is the lowering marker itself leaves
// out the first step (`passedOver`): the tower made it, and a copying move that runs the
// move makes none, so a second marker goes on.
lower_Outcome lower_Stat(const std::shared_ptr<zorv>& target, stat which, int frames, const visual& before = {},
                         const visual& after = {}, bool passedOver = false);

// --- delivery

// Kinds (a) and (b): the effect is made (its init runs inside), the move's attackType is copied
// into it, and only then is it added to its host. `args` are the effect's constructor arguments.
template <class E, class... A>
std::shared_ptr<E> deliver(const attack_physical& move, const std::shared_ptr<zorv>& host, A&&... args) {
    auto effect = make_effect<E>(std::forward<A>(args)...);
    effect->attackType = move.attackType;
    if (host) host->add_Effect(effect);
    return effect;
}

// (a): an effect riding on the target, made as E(target, user, damage, extra...).
template <class E, class... A>
std::shared_ptr<E> deliver_On_Target(const attack_physical& move, const std::shared_ptr<zorv>& target,
                                     const std::shared_ptr<zorv>& user, A&&... args) {
    return deliver<E>(move, target, target, user, std::forward<A>(args)...);
}

// (b): an effect on the user travelling to the target, made as E(user, target, damage, extra...).
template <class E, class... A>
std::shared_ptr<E> deliver_From_User(const attack_physical& move, const std::shared_ptr<zorv>& user,
                                     const std::shared_ptr<zorv>& target, A&&... args) {
    return deliver<E>(move, user, user, target, std::forward<A>(args)...);
}

// (c): the damage at once with the move's own hit animation and the hit sound.
void immediate_Hit(attack_physical& move, zorv& target, int damage, bool playSound = true);

// --- weather and sport adjustment

// Only the moves that the rules name call this, right after get_Damage, once per value:
// WATER x1.5 under the user's rain; FIRE x0.5 once when the target carries the fire guard or
// the user the rain; ELECTRIC x0.5 when the target carries the electric guard. Truncated.
int weather_Adjust(int damage, int moveType, const zorv& user, const zorv& target);

// --- sides

// A creature's own side (or, with otherSide, the opposite one). A tower's side is a new copy of
// the level's towerList (the player's placed creatures, the user among them; never a computer
// tower), an enemy's the live enemyList. Built anew for each use. No level: empty.
class side_List {
 public:
    explicit side_List(const std::shared_ptr<zorv>& user, bool otherSide = false);

    // Read afresh on each call: a live list may grow while it is walked.
    std::size_t size() const { return live_ ? live_->size() : copy_.size(); }
    const std::shared_ptr<zorv>& operator[](std::size_t i) const { return live_ ? (*live_)[i] : copy_[i]; }
    bool is_Live() const { return live_ != nullptr; }

    // Every member by index, the length re-read before each step.
    template <class F>
    void for_Each(F&& f) const {
        for (std::size_t i = 0; i < size(); ++i) {
            std::shared_ptr<zorv> c = (*this)[i];
            f(c);
        }
    }

 private:
    // Keeps the level, and with it the live list, for as long as the walk.
    std::shared_ptr<screen_Level> level_;
    std::vector<std::shared_ptr<zorv>> copy_;
    const std::vector<std::shared_ptr<zorv>>* live_ = nullptr;
};

bool is_Tower(const zorv& creature);

// --- life

// The bar's horizontal scale is life / totalLife; a total of 0 gives 0, and a creature
// without a bar (a tower) gets nothing.
void update_Life_Bar(zorv& creature);

}  // namespace moves
