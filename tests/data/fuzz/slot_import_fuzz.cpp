// Fuzzes the slot loader with the answer of an account import: the first byte picks the
// slot that goes round the store, the rest is the URL-encoded answer whose info1..info3
// become the three slots, written as the import writes them.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "data/fuzz/slot_round_trip.h"
#include "platform/http.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    slot_fuzz::Run run;
    std::optional<plat::Form> form = plat::decode_form(slot_fuzz::body_of(data, size));
    if (!form) return 0;
    // A field as plat::Answer reads it (a name that repeats answers its first value), taken
    // out of the form rather than copied.
    auto take = [&fields = *form](std::string_view name) -> std::optional<std::string> {
        for (auto& [n, v] : fields)
            if (n == name) return std::move(v);
        return std::nullopt;
    };
    plat::MemoryStore& store = run.store();
    // The import's write: the strings as they come, the version, then the rebuilt objects.
    std::optional<std::string> info[3] = {take("info1"), take("info2"), take("info3")};
    // Every load starts as the import ends, rebuilding the three slot objects from the
    // strings, so a slot that goes round the store leaves that to its first load; the
    // strings are needed here only for the rebuild.
    const int n = slot_fuzz::slot_of(data);
    const bool round_trip = info[n - 1] && !info[n - 1]->empty();
    for (int m = 1; m <= 3; ++m) {
        std::optional<std::string>& s = info[m - 1];
        if (s) {
            store.set(slot_string::string_key(m), round_trip ? plat::Value(std::move(*s)) : plat::Value(*s));
        } else {
            store.remove(slot_string::string_key(m));
        }
    }
    store.set("gameVersion", plat::Value(profile::CURRENT_GAME_VERSION));
    if (round_trip) {
        slot_fuzz::round_trip_of_slot(store, n);
    } else {
        profile::create_Profile_From_Strings(info[0], info[1], info[2]);
    }
    return 0;
}
