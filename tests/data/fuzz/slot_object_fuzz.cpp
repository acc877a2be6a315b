// Fuzzes the slot loader with an old save: the input is an encoded store value taken as
// slot 1's object, with no version, so the first load converts it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "data/fuzz/slot_round_trip.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    slot_fuzz::Run run;
    const std::optional<plat::Value> raw =
        plat::decode_value(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!raw) return 0;
    plat::MemoryStore& store = run.store();
    store.set(slot_string::object_key(1), *raw);
    auto converted = make_obj<profile>(slot_fuzz::Run::root(), 1);
    fuzz_support::check_sound(slot_fuzz::WHO, *converted);
    if (!(store.get("gameVersion") == plat::Value(profile::CURRENT_GAME_VERSION))) slot_fuzz::fail("old save not converted");
    converted.reset();
    slot_fuzz::round_trip(store, 1);
    return 0;
}
