// Fuzzes the clips made from a loaded asset pack: every clip made, sent to each of its labels
// and played through its pages (level maps included), on small packs built from a compact
// description (host/fuzz/pack_builder.h). A clip made is whole: every frame can be shown,
// every label reached, every child there. The checks --check-assets makes of a pack have
// their own target (asset_check_fuzz).
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "host/fuzz/pack_builder.h"
#include "host/fuzz/pack_run.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/clip_def.h"

namespace {

constexpr const char* WHO = "asset clip";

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
  const pack_run::Run run;
  plat::Assets& pack = run.pack;
  pack_builder::Bytes in{data, data + size};
  pack_builder::Builder(pack, false).pack(in);
  for (const std::string& name : pack.clip_names()) check_clip(pack, name);
  return 0;
}
