#include "data/live_profile.h"

#include <array>

#include "data/profile.h"
#include "platform/log.h"

namespace {

// Weak: the live mark never keeps a left slot in memory.
std::array<std::weak_ptr<profile>, 3>& marks() {
    static std::array<std::weak_ptr<profile>, 3> m;
    return m;
}

}  // namespace

void mark_Live_Profile(const std::shared_ptr<profile>& p) {
    if (!p || p->myID < 1 || p->myID > 3) return;
    marks()[p->myID - 1] = p;
}

std::shared_ptr<profile> live_Profile(int slot) {
    if (slot < 1 || slot > 3) return nullptr;
    return marks()[slot - 1].lock();
}

std::shared_ptr<profile> live_Profile_For(const std::shared_ptr<profile>& held) {
    if (!held) return nullptr;
    auto live = live_Profile(held->myID);
    if (!live) return held;
    if (live != held)
        plat::log("profile: slot " + std::to_string(held->myID) + " was loaded again; the grant goes to the live copy");
    return live;
}

void forget_Live_Profiles() {
    for (auto& m : marks()) m.reset();
}
