// Fuzzes the asset pack's manifest reader with what a player may put in the folder given to
// --assets: one or two manifests (split at a line "---"), read as the checker reads them (all
// at once, even first byte) or as the game's start does (each clip at its first use, odd).
// A faulty manifest is refused with error lines, and every clip it lists has a definition.
// The checks of a loaded pack and the clips made from it have their own target
// (asset_clip_fuzz), on packs small enough to be made thousands of times a second.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

constexpr const char* WHO = "asset manifest";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static plat::LogCapture quiet;
  plat::Assets& pack = plat::assets();
  // The pack and the log go with the run, which must free what it made.
  struct Reset {
    plat::Assets& pack;
    ~Reset() {
      pack.clear();
      quiet.clear();
    }
  } reset{pack};
  const auto reading = data[0] % 2 == 0 ? plat::Assets::Reading::now : plat::Assets::Reading::on_use;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = body.find("\n---\n");
  bool ok = pack.load_text(body.substr(0, cut), "first.json", "", reading);
  if (cut != std::string_view::npos) ok = pack.load_text(body.substr(cut + 5), "second.json", "", reading) && ok;
  if (!ok && pack.errors().empty()) fuzz_support::fail(WHO, "a refused manifest without an error line");
  if (reading == plat::Assets::Reading::on_use)
    for (int n = 0; n < 100000 && pack.read_next_pending(); ++n) {
    }
  for (const std::string& name : pack.clip_names())
    if (!pack.def(name)) fuzz_support::fail(WHO, "a listed clip without a definition");
  return 0;
}
