// Fuzzes the asset pack loader with what a player may put in the folder given to --assets:
// one or two manifests (split at a line "---"), read as the checker reads them (all at once,
// even first byte) or as the game's start does (each clip at its first use, odd), then
// checked as --check-assets checks them, and every clip made and played through its pages.
// A faulty pack is refused with error lines; a clip made is whole: every frame can be
// shown, every label reached, every child there.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/asset_check.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clip_def.h"
#include "platform/log.h"

namespace {

constexpr const char* WHO = "asset pack";

// The most frames of one clip played through: what the check of a page clip walks.
constexpr int FRAMES_PLAYED = 64;

void check_clip(plat::Assets& pack, const std::string& name) {
  const plat::ClipPtr clip = pack.make_clip(name);
  if (!clip) fuzz_support::fail(WHO, "a clip made as nothing");
  const int total = clip->total_frames();
  if (total < 1) fuzz_support::fail(WHO, "a clip without a frame");
  const auto def = pack.def(name);
  if (!def) fuzz_support::fail(WHO, "a listed clip without a definition");
  for (const auto& [frame, label] : def->labels) {
    clip->goto_and_stop(label);
    if (clip->current_frame() < 1 || clip->current_frame() > total) fuzz_support::fail(WHO, "a label outside the clip");
  }
  clip->goto_and_play(1);
  for (int f = 0; f < FRAMES_PLAYED && f < total + 1; ++f) {
    clip->next_frame();
    if (clip->current_frame() < 1 || clip->current_frame() > total) fuzz_support::fail(WHO, "a frame outside the clip");
  }
}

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
  host::check_loaded_pack(pack);
  for (const std::string& name : pack.clip_names()) {
    check_clip(pack, name);
    if (host::is_level_map(name)) host::check_level_map(name, *pack.def(name));
  }
  return 0;
}
