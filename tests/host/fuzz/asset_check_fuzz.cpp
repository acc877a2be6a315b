// Fuzzes the checks --check-assets makes of a loaded asset pack (references, loops, captions
// and popup panels, level maps and their walk points, spots and candies, template
// requirements) on small packs built from a compact description (host/fuzz/pack_builder.h).
// A faulty pack gets its lines and the checks carry on: no crash, no sanitizer report, no
// leak, no hang. The clips made from a pack have their own target (asset_clip_fuzz).
#include <cstddef>
#include <cstdint>

#include "host/asset_check.h"
#include "host/fuzz/pack_builder.h"
#include "host/fuzz/pack_run.h"
#include "platform/assets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const pack_run::Run run;
  plat::Assets& pack = run.pack;
  pack_builder::Bytes in{data, data + size};
  pack_builder::Builder(pack).pack(in);
  // The level map contract is part of it: every map of the pack is checked there.
  host::check_loaded_pack(pack);
  return 0;
}
