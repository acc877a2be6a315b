/*
 * Keeps two tables keyed by effect class name, one of effect kinds and one of makers that also
 * take the effectiveness. Entries must be added before a move asks, since a missing name yields
 * only a log line and an empty result.
 */
#include "moves/carrier_kinds.h"

#include <map>
#include <string>
#include <utility>

#include "platform/log.h"

namespace moves {
namespace {

// A function-local static is built on first use, so registering does not depend on the order in
// which files are initialised.
std::map<std::string, effect_Kind, std::less<>>& kinds() {
    static std::map<std::string, effect_Kind, std::less<>> all;
    return all;
}

std::map<std::string, graded_Maker, std::less<>>& graded() {
    static std::map<std::string, graded_Maker, std::less<>> all;
    return all;
}

}  // namespace

void add_Carrier_Kind(std::string_view name, effect_Kind kind) { kinds()[std::string(name)] = kind; }

effect_Kind carrier_Kind(std::string_view name) {
    auto it = kinds().find(name);
    if (it != kinds().end()) return it->second;
    plat::log("moves: no effect class '" + std::string(name) + "' to pass over; every target stays eligible");
    return {};
}

void add_Graded_Carrier(std::string_view name, graded_Maker maker) { graded()[std::string(name)] = std::move(maker); }

std::shared_ptr<effects> make_Graded_Carrier(std::string_view name, const std::shared_ptr<zorv>& target, int damage,
                                             double effectiveness) {
    auto it = graded().find(name);
    // An empty maker counts as missing, because calling an empty std::function throws.
    if (it == graded().end() || !it->second) {
        plat::log("moves: no effect class '" + std::string(name) + "' to carry the hit; nothing delivered");
        return nullptr;
    }
    return it->second(target, damage, effectiveness);
}

}  // namespace moves
