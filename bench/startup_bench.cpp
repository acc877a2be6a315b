// The parts of start-up that are the game's own: reading the asset pack, and opening the
// local store (a fresh file).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <SDL.h>

#include "host/backends/sdl_sound.h"
#include "host/backends/sqlite_store.h"
#include "host/headless.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

void BM_LoadAssetPack(benchmark::State& state) {
  const std::string dir = host::assets_folder("");
  for (auto _ : state) {
    plat::assets().clear();
    benchmark::DoNotOptimize(plat::assets().load_folder(dir));
  }
}
BENCHMARK(BM_LoadAssetPack)->Unit(benchmark::kMillisecond);

// What the window host does before its first frame: the clips are read at first use.
void BM_LoadAssetPackOnUse(benchmark::State& state) {
  const std::string dir = host::assets_folder("");
  for (auto _ : state) {
    plat::assets().clear();
    benchmark::DoNotOptimize(plat::assets().load_folder(dir, plat::Assets::Reading::on_use));
  }
}
BENCHMARK(BM_LoadAssetPackOnUse)->Unit(benchmark::kMillisecond);

void BM_OpenFreshStore(benchmark::State& state) {
  const auto dir = std::filesystem::temp_directory_path() / "zorvel-bench-store";
  plat::LogCapture quiet;
  for (auto _ : state) {
    std::filesystem::remove_all(dir);
    host::SqliteStore s(dir / "vantrel.db");
    benchmark::DoNotOptimize(s.persistent());
  }
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_OpenFreshStore)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Looking for a sound device (none on a machine without a sound card).
void BM_OpenSound(benchmark::State& state) {
  plat::LogCapture quiet;
  SDL_Init(0);
  for (auto _ : state) {
    host::SdlSound sound([](std::string_view) { return std::nullopt; });
    benchmark::DoNotOptimize(sound.device_open());
  }
  SDL_Quit();
}
BENCHMARK(BM_OpenSound)->Unit(benchmark::kMillisecond);

}  // namespace
