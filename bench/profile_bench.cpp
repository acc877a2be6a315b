// A slot of 500 creatures: its string read and written, the slot loaded, and a full save
// with the SQLite commit.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include "data/profile.h"
#include "data/slot_strings.h"
#include "data/species_table.h"
#include "host/backends/sqlite_store.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/_obj.h"

namespace {

constexpr int kCreatures = 500;

// Joins a header, one group of eleven fields per creature and a fixed tail with bars. The header
// carries kCreatures, the same constant that bounds the loop, so count and groups agree. Levels
// and flags vary with k: k = 40 gives 1 in the third field, and every ninth creature has 1 in the
// sixth.
std::string big_slot_string() {
    const auto rows = species_rows();
    std::string s = "Bench|2|99999|14|14|1|" + std::to_string(kCreatures);
    for (int k = 1; k <= kCreatures; ++k) {
        const int num = rows[static_cast<size_t>(k) % rows.size()].num;
        s += "|" + std::to_string(k) + "|" + std::to_string(num) + "|" + std::to_string(1 + k % 40) + "|" +
             std::to_string(k * 7) + "|4|" + (k % 9 == 0 ? "1" : "0") + "|1|33|52|10|" + std::to_string(1 + k % 4);
    }
    return s + "|3|1|2|6|4|011";
}

// Gives the big string to slot 1 and sets the other two slot keys as well, then flushes. The store
// passed in must also be the global one when a profile is to load from it.
void put_strings(plat::Store& store, const std::string& s) {
    store.set("gameVersion", plat::Value(2.5));
    store.set("timePlayed1", plat::Value(s));
    store.set("timePlayed2", plat::Value(""));
    store.set("timePlayed3", plat::Value(""));
    store.flush();
}

void BM_ReadSlotString(benchmark::State& state) {
    // Built before the loop, so the timing covers the parse and the clearing of the log, not the
    // concatenation.
    const std::string s = big_slot_string();
    plat::LogCapture quiet;
    for (auto _ : state) {
        auto r = slot_string::read(s, 1);
        benchmark::DoNotOptimize(r.object);
        quiet.clear();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(s.size()));
}
BENCHMARK(BM_ReadSlotString)->Unit(benchmark::kMicrosecond);

void BM_WriteSlotString(benchmark::State& state) {
    plat::LogCapture quiet;
    // Parsed once; each iteration turns the same object back into text.
    const plat::Value obj = slot_string::read(big_slot_string(), 1).object;
    for (auto _ : state) {
        auto w = slot_string::write(obj, 1);
        benchmark::DoNotOptimize(w.text);
        quiet.clear();
    }
}
BENCHMARK(BM_WriteSlotString)->Unit(benchmark::kMicrosecond);

// The whole load: three strings to slot objects, the flush, the slot decoded into records.
void BM_LoadProfile(benchmark::State& state) {
    plat::LogCapture quiet;
    auto store = std::make_shared<plat::MemoryStore>();
    plat::set_store(store);
    put_strings(*store, big_slot_string());
    auto root = std::make_shared<_obj>();
    for (auto _ : state) {
        // Constructing the profile does the load. The object dies at the end of each iteration, so
        // its destruction is timed too.
        auto p = make_obj<profile>(root, 1);
        benchmark::DoNotOptimize(p->zorvList.data());
        quiet.clear();
    }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

// save_Profile on the SQLite store: object, version and three strings in one commit.
void BM_SaveProfileSqlite(benchmark::State& state) {
    plat::LogCapture quiet;
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("zv_profile_bench_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    {
        // Store and profile live in this inner block so that both are gone before the directory is
        // removed below.
        auto store = std::make_shared<host::SqliteStore>(dir / "vantrel.db");
        // A store without a database behind it would give a time that leaves out the commit, so
        // the benchmark reports an error instead of a figure.
        if (!store->persistent()) {
            state.SkipWithError("no SQLite database could be opened");
            return;
        }
        plat::set_store(store);
        // The strings must be in the store before the profile is constructed, since its
        // constructor reads them.
        put_strings(*store, big_slot_string());
        auto p = make_obj<profile>(std::make_shared<_obj>(), 1);
        for (auto _ : state) {
            // A change each time, so every commit writes the slot anew.
            ++p->money;
            if (!p->save_Profile()) state.SkipWithError("save failed");
            quiet.clear();
        }
        // The global reference would otherwise keep the SQLite store open past the block and hand
        // it to whichever benchmark runs next.
        plat::set_store(std::make_shared<plat::MemoryStore>());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_SaveProfileSqlite)->Unit(benchmark::kMillisecond);

}  // namespace
