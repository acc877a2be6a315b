/*
 * Maps effect class names to the functions that build them, so a move can have its hit carried
 * without knowing the effect's type. make_Carrier passes its arguments on unchanged, and its
 * caller must be ready for null.
 */
#include "moves/move_carriers.h"

#include <map>
#include <string>
#include <utility>

#include "platform/log.h"

namespace moves {
namespace {

std::map<std::string, carrier_Maker, std::less<>>& carriers() {
    static std::map<std::string, carrier_Maker, std::less<>> all;
    return all;
}

}  // namespace

void add_Carrier(std::string_view name, carrier_Maker maker) { carriers()[std::string(name)] = std::move(maker); }

// Tests only that the name is registered; make_Carrier also needs a non-empty maker.
bool has_Carrier(std::string_view name) { return carriers().find(name) != carriers().end(); }

std::shared_ptr<effects> make_Carrier(std::string_view name, const std::shared_ptr<zorv>& first,
                                      const std::shared_ptr<zorv>& second, int damage, int extra) {
    auto it = carriers().find(name);
    if (it == carriers().end() || !it->second) {
        plat::log("moves: no effect class '" + std::string(name) + "' to carry the hit; nothing delivered");
        return nullptr;
    }
    return it->second(first, second, damage, extra);
}

}  // namespace moves
