/*
 * Keeps one mark for each of the three save slots, naming the profile loaded last, and uses it to
 * decide where a late grant lands. Marking a profile replaces the slot's previous mark; retiring
 * keeps the marks but stops them from being trusted until the slot is marked again. The marks are
 * shared by the whole program and are not locked.
 */
#include "data/live_profile.h"

#include <array>
#include <string>

#include "data/profile.h"
#include "data/slot_strings.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

struct slot_Mark {
    // Weak: the live mark never keeps a left slot in memory.
    std::weak_ptr<profile> latest;
    // The store's slot is newer than every copy loaded so far.
    bool retired = false;
};

std::array<slot_Mark, 3>& marks() {
    static std::array<slot_Mark, 3> m;
    return m;
}

// Compares ownership instead of locking, so the test still tells copies apart after the marked
// profile has been destroyed.
bool same_Copy(const std::weak_ptr<profile>& mark, const std::shared_ptr<profile>& p) {
    return !mark.owner_before(p) && !p.owner_before(mark);
}

// An empty weak pointer shares ownership with null, but an expired one does not, so a slot whose
// profile is gone still counts as marked.
bool ever_Marked(const std::weak_ptr<profile>& mark) { return !same_Copy(mark, nullptr); }

}  // namespace

void mark_Live_Profile(const std::shared_ptr<profile>& p) {
    if (!p || p->myID < 1 || p->myID > 3) return;
    // Also clears `retired`, so a slot loaded after an import is live again.
    marks()[p->myID - 1] = {p, false};
}

std::shared_ptr<profile> live_Profile(int slot) {
    if (slot < 1 || slot > 3) return nullptr;
    const slot_Mark& m = marks()[slot - 1];
    return m.retired ? nullptr : m.latest.lock();
}

std::shared_ptr<profile> live_Profile_For(const std::shared_ptr<profile>& held) {
    if (!held) return nullptr;
    if (held->myID < 1 || held->myID > 3) return held;
    const int slot = held->myID;
    const slot_Mark& m = marks()[slot - 1];
    if (!m.retired) {
        if (auto live = m.latest.lock()) {
            if (live != held)
                plat::log("profile: slot " + std::to_string(slot) + " was loaded again; the grant goes to the live copy");
            return live;
        }
        // No live copy is in memory here. If A was marked, then B, and B has been released, a held
        // A fails both tests and goes on to the store.
        if (!ever_Marked(m.latest) || same_Copy(m.latest, held)) return held;
    }
    // Saving held now would undo what its successors saved.
    if (!plat::store().get(slot_string::object_key(slot)).is_object()) {
        plat::log("profile: slot " + std::to_string(slot) + " is gone from the store; the grant is dropped");
        return nullptr;
    }
    plat::log("profile: slot " + std::to_string(slot) + " changed since this copy was loaded; the grant goes to the stored slot");
    return make_obj<profile>(held->parent_Obj(), slot);
}

void retire_Live_Profiles() {
    // `latest` stays set, so ever_Marked remains true, and live_Profile_For skips even a copy
    // still in memory.
    for (auto& m : marks()) m.retired = true;
}

void forget_Live_Profiles() {
    for (auto& m : marks()) m = {};
}
