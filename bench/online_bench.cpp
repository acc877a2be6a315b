// The import of three 500-creature slots (the checks, the writes and the SQLite commit), and
// the upload strings made from them.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/profile.h"
#include "data/species_table.h"
#include "host/backends/sqlite_store.h"
#include "online/slot_import.h"
#include "platform/credentials.h"
#include "platform/log.h"
#include "platform/store.h"

namespace {

constexpr int kCreatures = 500;

// Builds one slot as text joined by bars: a header ending in the creature count, eleven fields per
// creature, then a fixed tail. The count must match the number of groups the loop appends. For k =
// 9 the group starts with 9, a species number and 10, then has 63, 4 and 1, and ends with 2.
std::string big_slot_string(const std::string& name) {
  const auto rows = species_rows();
  std::string s = name + "|2|99999|14|14|1|" + std::to_string(kCreatures);
  for (int k = 1; k <= kCreatures; ++k) {
    // The modulo repeats the species table when it is shorter than the collection; it needs at
    // least one row.
    const int num = rows[static_cast<size_t>(k) % rows.size()].num;
    s += "|" + std::to_string(k) + "|" + std::to_string(num) + "|" + std::to_string(1 + k % 40) + "|" +
         std::to_string(k * 7) + "|4|" + (k % 9 == 0 ? "1" : "0") + "|1|33|52|10|" + std::to_string(1 + k % 4);
  }
  return s + "|3|1|2|6|4|011";
}

// Holds the global store on a SQLite file for the length of a benchmark. The process id in the
// directory name keeps two simultaneous runs apart, and the constructor removes leftovers before
// creating the directory.
struct Sqlite_Device {
  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("zv_online_bench_" + std::to_string(::getpid()));
  Sqlite_Device() {
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    plat::set_store(std::make_shared<host::SqliteStore>(dir / "vantrel.db"));
    plat::set_credentials(std::make_shared<plat::MemoryCredentials>());
  }
  ~Sqlite_Device() {
    // The global store is replaced first, so it no longer refers to the database when the
    // directory is deleted.
    plat::set_store(std::make_shared<plat::MemoryStore>());
    std::filesystem::remove_all(dir);
  }
};

void BM_ImportThreeBigSlots(benchmark::State& state) {
  plat::LogCapture quiet;
  Sqlite_Device device;
  // The strings are built once, outside the loop; each iteration checks them and writes the same
  // three slots again.
  const slot_import::slot_Strings info = {big_slot_string("One"), big_slot_string("Two"), big_slot_string("Three")};
  for (auto _ : state) {
    auto checked = slot_import::check_Slot_Strings(info);
    if (!checked) state.SkipWithError("the import was refused");
    auto r = slot_import::write_Checked_Slots(*checked, "bench@x.org", "bench-pass");
    if (r != slot_import::write_Result::written) state.SkipWithError("the import was not written");
    // Captured log lines are dropped each round so that they do not pile up over the iterations.
    quiet.clear();
  }
  // Throughput is counted on the three input strings, not on what the database writes.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(info[0]->size() + info[1]->size() + info[2]->size()));
}
BENCHMARK(BM_ImportThreeBigSlots)->Unit(benchmark::kMillisecond);

void BM_UploadStringsOfThreeBigSlots(benchmark::State& state) {
  plat::LogCapture quiet;
  Sqlite_Device device;
  auto checked = slot_import::check_Slot_Strings({big_slot_string("One"), big_slot_string("Two"),
                                                  big_slot_string("Three")});
  // The conversion in the loop takes no arguments and works on stored state, so the import has to
  // come first.
  slot_import::write_Checked_Slots(*checked, "bench@x.org", "bench-pass");
  for (auto _ : state) {
    auto info = profile::convert_Profile_To_Array_Of_Strings();
    benchmark::DoNotOptimize(info);
    quiet.clear();
  }
}
BENCHMARK(BM_UploadStringsOfThreeBigSlots)->Unit(benchmark::kMillisecond);

}  // namespace
