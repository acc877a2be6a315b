// Fuzzes the asset pack's manifest reader with what a player may put in the folder given to
// --assets: one or two manifests (split at a line "---"), read as the checker reads them (all
// at once, even first byte) or as the game's start does (each clip at its first use, odd).
// A faulty manifest is refused with error lines, and every clip it lists has a definition
// within the reader's bounds: the frames, labels, actions, ranges and numbers that the
// checks of a pack and the clips made from it may count on. Those have their own targets
// (asset_check_fuzz, asset_clip_fuzz), on packs built within the same bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "host/fuzz/pack_run.h"
#include "platform/assets.h"
#include "platform/clip_def.h"

namespace {

constexpr const char* WHO = "asset manifest";

// The reader's bounds: frame numbers and counts, and clips described in place.
constexpr int MAX_FRAMES = 1'000'000;
constexpr int MAX_INLINE_DEPTH = 16;

void finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) fuzz_support::fail(WHO, "a number that is not finite");
}

void in_range(int v, int lo, int hi, const char* what) {
  if (v < lo || v > hi) fuzz_support::fail(WHO, what);
}

void check_look(const plat::Look& look) {
  for (const auto& s : look.shapes) {
    finite({s.box.x, s.box.y, s.box.w, s.box.h, s.stroke_width, s.alpha});
    for (const auto& p : s.points) finite({p.x, p.y});
  }
  finite({look.caption.size, look.caption.at.x, look.caption.at.y});
}

void check_bounds(const plat::ClipDef& def, int depth) {
  if (depth > MAX_INLINE_DEPTH) fuzz_support::fail(WHO, "clips described in place nested past the bound");
  const int total = def.total_frames;
  in_range(total, 1, MAX_FRAMES, "a frame count outside the bound");
  for (const auto& [frame, label] : def.labels) in_range(frame, 1, total, "a label outside the clip");
  for (const auto& [frame, action] : def.actions) {
    in_range(frame, 1, total, "an action outside the clip");
    if (action.kind != plat::FrameAction::Kind::stop && action.frame <= 0 && action.label.empty())
      fuzz_support::fail(WHO, "a go-to action without a target");
  }
  for (const auto& range : def.looks) {
    in_range(range.from, 0, MAX_FRAMES, "a look's frames outside the bound");
    in_range(range.to, 0, MAX_FRAMES, "a look's frames outside the bound");
    check_look(range.look);
  }
  if (def.hit_box) finite({def.hit_box->x, def.hit_box->y, def.hit_box->w, def.hit_box->h});
  for (const auto& c : def.children) {
    in_range(c.from, 0, MAX_FRAMES, "a child's frames outside the bound");
    in_range(c.to, 0, MAX_FRAMES, "a child's frames outside the bound");
    finite({c.x, c.y, c.scale_x, c.scale_y, c.rotation, c.alpha});
    if (c.text) {
      finite({c.text->size, c.text->width, c.text->height});
      in_range(c.text->max_chars, 0, MAX_FRAMES, "a text's length outside the bound");
    }
    if (c.inline_def) check_bounds(*c.inline_def, depth + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const pack_run::Run run;
  plat::Assets& pack = run.pack;
  const auto reading = data[0] % 2 == 0 ? plat::Assets::Reading::now : plat::Assets::Reading::on_use;
  const std::string_view body(reinterpret_cast<const char*>(data + 1), size - 1);
  const size_t cut = body.find("\n---\n");
  bool ok = pack.load_text(body.substr(0, cut), "first.json", "", reading);
  if (cut != std::string_view::npos) ok = pack.load_text(body.substr(cut + 5), "second.json", "", reading) && ok;
  if (!ok && pack.errors().empty()) fuzz_support::fail(WHO, "a refused manifest without an error line");
  if (reading == plat::Assets::Reading::on_use)
    for (int n = 0; n < 100000 && pack.read_next_pending(); ++n) {
    }
  for (const std::string& name : pack.clip_names()) {
    const auto def = pack.def(name);
    if (!def) fuzz_support::fail(WHO, "a listed clip without a definition");
    check_bounds(*def, 0);
  }
  return 0;
}
