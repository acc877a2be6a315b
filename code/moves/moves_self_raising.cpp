/*
 * Raises one or more stats of the user itself, driven by two tables: one for single-stat moves,
 * one for moves that raise several. Each move class looks up its row by id in its constructor, and
 * the shared do_Attack of its base hands the row's stats, frames and looks to the raising rules.
 * The multi-stat path adds two hooks around the raise, a cost before it and a follow-up after it,
 * which Zogosh and Stockpile fill in.
 */
#include "moves/moves_self_raising.h"

#include <array>

#include "battle/effects/effects_timed_markers.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv.h"
#include "data/trunc_int.h"
#include "moves/finder_Attacks.h"
#include "moves/move_names.h"

namespace moves {
namespace {

using F = finder_Attacks;

// Built on the first call and kept until the program ends, so spans and references to its rows
// stay valid. The fields are given by position, which is why unused looks are filled with
// no_Look(). The array size must follow the number of rows: too small does not compile, too large
// leaves zeroed rows at the end that a search for id 0 would match.
const std::array<self_Raise_Row, 13>& single_Rows() {
    static const std::array<self_Raise_Row, 13> rows = {{
        {F::HARDEN, stat::defense, attack_harden::ATTACK_DURATION, attack_harden::COOLDOWN_DURATION,
         tint(0xCCCCCC, 0.7, 360), no_Look(), no_Look()},
        {F::WITHDRAW, stat::defense, attack_withdraw::ATTACK_DURATION, attack_withdraw::COOLDOWN_DURATION,
         clip("do_withdraw"), no_Look(), clip("do_withdraw")},
        {F::PLULEST, stat::defense, attack_plulest::ATTACK_DURATION, attack_plulest::COOLDOWN_DURATION,
         clip("do_plulest"), no_Look(), clip("do_plulest")},
        {F::BARRIER, stat::defense, attack_barrier::ATTACK_DURATION, attack_barrier::COOLDOWN_DURATION,
         clip("do_barrier"), no_Look(), clip("do_barrier")},
        {F::NASKIZUV, stat::defense, attack_naskizuv::ATTACK_DURATION, attack_naskizuv::COOLDOWN_DURATION,
         held_Clip("do_Reflect", 360), no_Look(), no_Look()},
        {F::RAGE, stat::attack, attack_rage::ATTACK_DURATION, attack_rage::COOLDOWN_DURATION,
         tint(0xFF0000, 0.7, 792), no_Look(), no_Look()},
        {F::FLALZOS, stat::attack, attack_flalzos::ATTACK_DURATION, attack_flalzos::COOLDOWN_DURATION, no_Look(),
         clip("do_flalzos"), clip("do_flalzos")},
        {F::BETIRN, stat::sp_Attack, attack_betirn::ATTACK_DURATION, attack_betirn::COOLDOWN_DURATION, no_Look(),
         clip("do_betirn"), no_Look()},
        {F::STIRIK, stat::crit, attack_stirik::ATTACK_DURATION, attack_stirik::COOLDOWN_DURATION, no_Look(), nudge(),
         no_Look()},
        {F::GINKOX, stat::speed, attack_ginkox::ATTACK_DURATION, attack_ginkox::COOLDOWN_DURATION,
         tint(0xFFFFFF, 0.5, 54), no_Look(), no_Look()},
        {F::AGILITY, stat::speed, attack_agility::ATTACK_DURATION, attack_agility::COOLDOWN_DURATION, no_Look(),
         after_Image(18), no_Look()},
        {F::GRARKUSK, stat::evasiveness, attack_grarkusk::ATTACK_DURATION, attack_grarkusk::COOLDOWN_DURATION,
         after_Image(90), no_Look(), no_Look()},
        {F::MINIMIZE, stat::evasiveness, attack_minimize::ATTACK_DURATION, attack_minimize::COOLDOWN_DURATION,
         half_Size(180), no_Look(), no_Look()},
    }};
    return rows;
}

// The stats of a row are raised together by one raise_Stats call. The last field is the retry
// flag: Stockpile turns it off, so it can still gain a level while both its stats are already
// raised.
const std::vector<multi_Raise_Row>& multi_Rows() {
    static const std::vector<multi_Raise_Row> rows = {
        {F::GROWTH, {stat::sp_Attack, stat::attack}, attack_growth::ATTACK_DURATION,
         attack_growth::COOLDOWN_DURATION, tint(0xFFFFFF, 0.7, 792), true},
        {F::ZARZIREX, {stat::sp_Defense, stat::defense}, attack_zarzirex::ATTACK_DURATION,
         attack_zarzirex::COOLDOWN_DURATION, clip("do_zarzirex"), true},
        {F::ZOGOSH, {stat::sp_Defense, stat::defense, stat::speed}, attack_zogosh::ATTACK_DURATION,
         attack_zogosh::COOLDOWN_DURATION, clip("do_zogosh"), true},
        {F::STOCKPILE, {stat::sp_Defense, stat::defense}, attack_stockpile::ATTACK_DURATION,
         attack_stockpile::COOLDOWN_DURATION, no_Look(), false},
    };
    return rows;
}

}  // namespace

// The spans look straight into the static tables and copy nothing.
std::span<const self_Raise_Row> self_Raise_Table() { return single_Rows(); }
std::span<const multi_Raise_Row> multi_Raise_Table() { return multi_Rows(); }

const self_Raise_Row& self_Raise_Row_Of(int id) {
    for (const auto& r : single_Rows())
        if (r.id == id) return r;
    // An unknown id silently becomes the first row, Harden. Since the move's name is taken from
    // the row, such a move is Harden in name as well as in effect; putting another row first would
    // change this.
    return single_Rows().front();
}

const multi_Raise_Row& multi_Raise_Row_Of(int id) {
    for (const auto& r : multi_Rows())
        if (r.id == id) return r;
    // Falls back to Growth in the same way.
    return multi_Rows().front();
}

// Ties each id to its class. The constructors below look up their rows by their own ids, so both
// places must name the same move.
void register_self_raising_moves() {
    move_registry::add<attack_harden>(F::HARDEN);
    move_registry::add<attack_withdraw>(F::WITHDRAW);
    move_registry::add<attack_plulest>(F::PLULEST);
    move_registry::add<attack_barrier>(F::BARRIER);
    move_registry::add<attack_naskizuv>(F::NASKIZUV);
    move_registry::add<attack_rage>(F::RAGE);
    move_registry::add<attack_flalzos>(F::FLALZOS);
    move_registry::add<attack_betirn>(F::BETIRN);
    move_registry::add<attack_stirik>(F::STIRIK);
    move_registry::add<attack_ginkox>(F::GINKOX);
    move_registry::add<attack_agility>(F::AGILITY);
    move_registry::add<attack_grarkusk>(F::GRARKUSK);
    move_registry::add<attack_minimize>(F::MINIMIZE);
    move_registry::add<attack_growth>(F::GROWTH);
    move_registry::add<attack_zarzirex>(F::ZARZIREX);
    move_registry::add<attack_zogosh>(F::ZOGOSH);
    move_registry::add<attack_stockpile>(F::STOCKPILE);
}

}  // namespace moves

attack_self_Raise::attack_self_Raise(const std::shared_ptr<zorv>& user, const moves::self_Raise_Row& row)
    : attack(user), row_(row) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(row.id)]);
    // Marks the move as aimed at its user, in line with do_Attack ignoring the target it is given.
    onSelf = true;
}

void attack_self_Raise::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    // The three looks are only handed over here; raise_Stat decides when they show. Their lengths
    // are separate from the raise's: Rage's tint carries its own 792 frames beside
    // ATTACK_DURATION.
    moves::raise_Stat(me, row_.which, row_.frames, moves::as_Visual(row_.before), moves::as_Visual(row_.after),
                      moves::as_Visual(row_.onLowerEnded));
}

attack_multi_Raise::attack_multi_Raise(const std::shared_ptr<zorv>& user, const moves::multi_Raise_Row& row)
    : attack(user), row_(row) {
    myName = std::string(MOVE_NAMES[static_cast<std::size_t>(row.id)]);
    onSelf = true;
}

// The order matters. The retry check comes first, so a user with every listed stat already raised
// pays nothing; the cost comes next, and a refusal stops the raise; the follow-up runs only once
// the raise has been requested.
void attack_multi_Raise::do_Attack(const std::shared_ptr<zorv>&) {
    auto me = user();
    if (!me) return;
    if (row_.retryWhenRaised && moves::retry_If_All_Raised(*me, row_.stats)) return;
    if (!pay_Cost(*me)) return;
    moves::raise_Stats(me, row_.stats, row_.frames, moves::as_Visual(row_.extra));
    after_Raise(me);
}

// Writes a constructor that finds the row by id and passes it to the base. The base and the lookup
// must belong together: single-stat moves use self_Raise_Row_Of, multi-stat moves
// multi_Raise_Row_Of.
#define ZV_SELF_RAISE_CTOR(cls, base, table, id) \
    cls::cls(const std::shared_ptr<zorv>& user) : base(user, moves::table(finder_Attacks::id)) {}

ZV_SELF_RAISE_CTOR(attack_harden, attack_self_Raise, self_Raise_Row_Of, HARDEN)
ZV_SELF_RAISE_CTOR(attack_withdraw, attack_self_Raise, self_Raise_Row_Of, WITHDRAW)
ZV_SELF_RAISE_CTOR(attack_plulest, attack_self_Raise, self_Raise_Row_Of, PLULEST)
ZV_SELF_RAISE_CTOR(attack_barrier, attack_self_Raise, self_Raise_Row_Of, BARRIER)
ZV_SELF_RAISE_CTOR(attack_naskizuv, attack_self_Raise, self_Raise_Row_Of, NASKIZUV)
ZV_SELF_RAISE_CTOR(attack_rage, attack_self_Raise, self_Raise_Row_Of, RAGE)
ZV_SELF_RAISE_CTOR(attack_flalzos, attack_self_Raise, self_Raise_Row_Of, FLALZOS)
ZV_SELF_RAISE_CTOR(attack_betirn, attack_self_Raise, self_Raise_Row_Of, BETIRN)
ZV_SELF_RAISE_CTOR(attack_stirik, attack_self_Raise, self_Raise_Row_Of, STIRIK)
ZV_SELF_RAISE_CTOR(attack_ginkox, attack_self_Raise, self_Raise_Row_Of, GINKOX)
ZV_SELF_RAISE_CTOR(attack_agility, attack_self_Raise, self_Raise_Row_Of, AGILITY)
ZV_SELF_RAISE_CTOR(attack_grarkusk, attack_self_Raise, self_Raise_Row_Of, GRARKUSK)
ZV_SELF_RAISE_CTOR(attack_minimize, attack_self_Raise, self_Raise_Row_Of, MINIMIZE)
ZV_SELF_RAISE_CTOR(attack_growth, attack_multi_Raise, multi_Raise_Row_Of, GROWTH)
ZV_SELF_RAISE_CTOR(attack_zarzirex, attack_multi_Raise, multi_Raise_Row_Of, ZARZIREX)
ZV_SELF_RAISE_CTOR(attack_zogosh, attack_multi_Raise, multi_Raise_Row_Of, ZOGOSH)
ZV_SELF_RAISE_CTOR(attack_stockpile, attack_multi_Raise, multi_Raise_Row_Of, STOCKPILE)
#undef ZV_SELF_RAISE_CTOR

bool attack_zogosh::pay_Cost(zorv& user) {
    // The exact quarter: a total with a fraction in its quarter costs the next whole point.
    const double quarter = user.totalLife / 4.0;
    // Life equal to the quarter is not enough. With a total of 100, a life of 25 is refused and
    // nothing is raised, while 26 pays 25 and keeps 1.
    if (user.life <= quarter) return false;
    // The cut is made after the subtraction, so the fraction goes against the user: a total of 10
    // has a quarter of 2.5, and a life of 10 becomes 7.5 and then 7.
    user.life = trunc_int(user.life - quarter);
    moves::update_Life_Bar(user);
    return true;
}

// Moves the stockpile up one level for each use, with the tint's alpha rising from 0.2 to 0.5 to
// 0.8. The old marker is removed before the next is added, so the user carries one level at a
// time, and each new level starts a full ATTACK_DURATION. The else-if chain matters: separate
// checks would find the marker just added and climb several levels in one use.
void attack_stockpile::after_Raise(const std::shared_ptr<zorv>& user) {
    if (auto one = user->check_Effects<effects_stockpile_1>()) {
        one->remove_Me();
        user->add_Effect(make_effect<effects_stockpile_2>(user, STOCKPILE_COLOUR, 0.5, ATTACK_DURATION));
    } else if (auto two = user->check_Effects<effects_stockpile_2>()) {
        two->remove_Me();
        user->add_Effect(make_effect<effects_stockpile_3>(user, STOCKPILE_COLOUR, 0.8, ATTACK_DURATION));
    } else if (!user->check_Effects<effects_stockpile_3>()) {
        user->add_Effect(make_effect<effects_stockpile_1>(user, STOCKPILE_COLOUR, 0.2, ATTACK_DURATION));
    }
}
