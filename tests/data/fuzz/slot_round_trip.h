#pragma once
// What the slot loader targets check once the store holds what their input made: every
// profile that loads holds only sound records, its save loads back to the same slot, and
// the slot strings settle after at most two saves.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "data/profile.h"
#include "data/slot_strings.h"
#include "fuzz_support.h"
#include "platform/log.h"
#include "platform/store.h"
#include "platform/value.h"
#include "shell/_obj.h"

namespace slot_fuzz {

inline constexpr const char* WHO = "slot";

[[noreturn]] inline void fail(const char* what) { fuzz_support::fail(WHO, what); }

// The slot a run's first byte picks, and the rest of the input.
inline int slot_of(const uint8_t* data) { return data[0] % 3 + 1; }
inline std::string_view body_of(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data + 1), size - 1};
}

// One store and one root for every run, the store emptied after each: a run must free
// what it made, or libFuzzer stops to look for a leak.
class Run {
public:
    Run() : store_(shared_store()) { quiet_.keep = false; }
    ~Run() {
        store_.clear();
        store_.flush();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    plat::MemoryStore& store() { return store_; }
    static const std::shared_ptr<_obj>& root() {
        static const std::shared_ptr<_obj> r = std::make_shared<_obj>();
        return r;
    }

private:
    static plat::MemoryStore& shared_store() {
        static const std::shared_ptr<plat::MemoryStore> s = [] {
            auto made = std::make_shared<plat::MemoryStore>();
            plat::set_store(made);
            return made;
        }();
        return *s;
    }

    plat::MemoryStore& store_;
    plat::LogCapture quiet_;
};

// The three slot strings as the store holds them now; a save stores every one as a text.
using Strings = std::array<std::shared_ptr<const plat::Value>, 3>;
inline Strings strings_now(plat::Store& store) {
    Strings all;
    for (int n = 1; n <= 3; ++n) all[n - 1] = store.snapshot(slot_string::string_key(n));
    return all;
}
inline bool same_strings(const Strings& a, const Strings& b) {
    for (int n = 0; n < 3; ++n)
        if (!(*a[n] == *b[n])) return false;
    return true;
}

// Loads slot n and saves it, twice (three times for a collection that loses every
// creature to repair). The slot must have a slot object, or a slot string that its first
// load rebuilds the object from.
inline void round_trip_of_slot(plat::Store& store, int n) {
    const std::shared_ptr<_obj>& root = Run::root();
    const std::string key = slot_string::object_key(n);
    auto first = make_obj<profile>(root, n);
    fuzz_support::check_sound(WHO, *first);
    // A save stores the slot object as encode_Slot_Object makes it; the store's copy is
    // compared below rather than a second encoding.
    if (!first->save_Profile()) fail("save failed on a memory store");
    const std::shared_ptr<const plat::Value> first_slot = store.snapshot(key);
    const Strings saved = strings_now(store);

    auto second = make_obj<profile>(root, n);
    fuzz_support::check_sound(WHO, *second);
    if (!second->save_Profile()) fail("save failed on a memory store");
    // A collection that lost every creature to repair loads as a fresh slot next time,
    // so only a non-empty one must come back whole at once.
    if (!first->zorvList.empty()) {
        if (!(*store.snapshot(key) == *first_slot)) fail("saved slot loads back different");
        if (second->latestID != first->latestID) fail("latestID changed over a save");
    }
    const Strings resaved = strings_now(store);
    if (!first->zorvList.empty() && !same_strings(resaved, saved)) fail("strings changed over a save and reload");

    // A collection that came back whole left the store as the first save did, so a third
    // load could only repeat the second; an emptied one must settle by then.
    if (first->zorvList.empty()) {
        auto third = make_obj<profile>(root, n);
        if (!third->save_Profile()) fail("save failed on a memory store");
        if (!same_strings(strings_now(store), resaved)) fail("strings still changing after two saves");
    }
}

// The same for a slot that has a slot object; nothing happens for one without.
inline void round_trip(plat::Store& store, int n) {
    if (store.snapshot(slot_string::object_key(n))->is_object()) round_trip_of_slot(store, n);
}

}  // namespace slot_fuzz
