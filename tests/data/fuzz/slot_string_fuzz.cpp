// Fuzzes the slot string reader and writer with what a damaged store or a hostile server can
// hand them: the first byte picks the slot, the rest is its string. Whatever the reader
// makes, the writer turns into a string that reads back as is. How slots loaded from such
// strings go round the store is the import target's: an import leaves the store just as a
// load of strings already there finds it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "data/slot_strings.h"
#include "platform/log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    plat::LogCapture quiet;
    quiet.keep = false;
    const int n = data[0] % 3 + 1;
    const std::string_view s(reinterpret_cast<const char*>(data + 1), size - 1);
    // The reader has mostly written its object already, to compare; that is the same text.
    auto written = [n](slot_string::read_result& r) {
        return r.written.empty() ? slot_string::write(r.object, n, true).text : std::move(r.written);
    };
    slot_string::read_result r = slot_string::read(s, n);
    if (!r.object.is_object()) return 0;
    const std::string w = written(r);
    slot_string::read_result again = slot_string::read(w, n);
    if (written(again) != w) {
        std::fprintf(stderr, "slot string fuzz: written string does not read back\n");
        std::abort();
    }
    return 0;
}
