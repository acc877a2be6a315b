#pragma once
// A small asset pack built from a compact description, for the fuzz targets of what is made
// of a loaded pack (asset_check_fuzz, asset_clip_fuzz): a few templates and clips (frames,
// labels, actions, looks, children referring to each other or described in place, captions
// and text fields, template requirements), built straight into definitions within the
// reader's bounds, so that a run costs what the checks and the clips do, not a parse. The
// reader, and the bounds of what it defines, are fuzzed by asset_manifest_fuzz;
// make_clip_seeds.py writes the seeds from clips of the pack.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/assets.h"
#include "platform/clip_def.h"

namespace pack_builder {

// The names, labels and texts a pack is made of: those the game's checks and clips look for,
// and a few that nothing looks for. make_clip_seeds.py keeps the same tables.
inline constexpr std::array<std::string_view, 12> CLIP_NAMES = {
    "gfx_level_1", "gfx_challenge_level_2", "gfx_level_3_2", "popup_Lost", "popup_note", "page_intro",
    "gfx_spot",    "gfx_candy",             "gfx_walk_point", "do_hit",   "level_block_up", "movie_scene_1"};
inline constexpr std::array<std::string_view, 12> LABELS = {"end", "start", "ready", "go", "idle", "loop",
                                                     "hit", "open",  "p1",    "p2", "25",   ""};
inline constexpr std::array<std::string_view, 22> CHILD_NAMES = {
    "hl_spot", "wp_0_right_left", "wp_1_front_left", "wp_2_back_front", "wp_1_left_right", "wq_0_left_right",
    "wp_x_left", "spot_1", "spot_2", "spot_3_rock", "spot_0", "candy_1", "candy_2", "candy_3", "candy_x", "actual",
    "butt_skip", "butt_close", "your_Name", "s", "w", "x"};
inline constexpr std::array<std::string_view, 7> TEXTS = {
    "", "OK", "What is your name?", "The cave's candies were carried off", "CANCEL", "{n}",
    "WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW"};

// The input a byte at a time; past its end every byte is 0, and lists end after their first
// member, so that a short input is a small pack.
struct Bytes {
  const uint8_t* at;
  const uint8_t* end;
  bool more() const { return at < end; }
  int u8() { return at < end ? *at++ : 0; }
  int i8() { return static_cast<int8_t>(u8()); }
  template <size_t N>
  std::string_view of(const std::array<std::string_view, N>& table) {
    return table[static_cast<size_t>(u8()) % N];
  }
};

// The pack the description gives, built as the reader would build it from a manifest: every
// value within the reader's bounds (asset_manifest_fuzz holds the reader to them), faults the
// reader lets through (a child of an unknown clip, a clip that contains itself, an action to
// a label that is not there, a template's requirement not met) left in.
class Builder {
 public:
  // Without `templates` the templates are read from the input but not made: only the checks
  // of a pack look at them, and the same input gives the same clips either way.
  explicit Builder(plat::Assets& pack, bool templates = true) : pack_(pack), make_templates_(templates) {}

  void pack(Bytes& in) {
    const int head = in.u8();
    templates_ = head % 3;
    const int clips = 1 + head / 3 % 4;
    for (int t = 0; t < templates_; ++t) template_def(in, t);  // every one, so that a "use" finds it
    for (int c = 0; c < clips && (c == 0 || in.more()); ++c) {
      std::string name(in.of(CLIP_NAMES));
      std::string use;
      if (const int u = in.u8(); templates_ > 0 && (u & 1)) use = "t" + std::to_string((u >> 1) % templates_);
      auto def = body(in, name, 0);
      // A name given twice keeps the first, as the reader refuses the second.
      pack_.add_clip(std::move(name), std::move(def), std::move(use));
    }
  }

 private:
  // A template as a manifest gives it: what every clip made from it must have, and the
  // template it is made from in turn (a chain may loop).
  void template_def(Bytes& in, int t) {
    const int req = in.u8();
    if (!make_templates_) {  // the same bytes read, nothing made
      for (int i = 0; i < (req & 3) + (req >> 2 & 3); ++i) in.u8();
      return;
    }
    // Only the lists it has, as a template may give them.
    nlohmann::json needs = nlohmann::json::object();
    if (const int n = req & 3) {
      auto& labels = needs["labels"] = nlohmann::json::array();
      labels.get_ref<nlohmann::json::array_t&>().reserve(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) labels.emplace_back(in.of(LABELS));
    }
    if (const int n = req >> 2 & 3) {
      auto& children = needs["children"] = nlohmann::json::array();
      children.get_ref<nlohmann::json::array_t&>().reserve(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) children.emplace_back(in.of(CHILD_NAMES));
    }
    if (req & 16) needs["every_frame_labelled"] = true;
    nlohmann::json entry = nlohmann::json::object();
    entry["requires"] = std::move(needs);
    if (req & 32) entry["use"] = "t" + std::to_string((req >> 6) % templates_);
    pack_.add_template("t" + std::to_string(t), std::move(entry));
  }

  std::shared_ptr<plat::ClipDef> body(Bytes& in, const std::string& name, int depth) {
    auto def = std::make_shared<plat::ClipDef>();
    def->name = name;
    const int frames_byte = in.u8();
    // Few frames: every rule of a page clip or a frame action holds for a frame as for the next.
    def->total_frames = 1 + frames_byte % 16;
    const int frames = def->total_frames;
    const int flags = in.u8();
    if (flags & 1) {
      for (int i = 0, n = 1 + in.u8() % 4; i < n && (i == 0 || in.more()); ++i) {
        const int f = frame(in, frames);
        def->labels[f] = std::string(in.of(LABELS));
      }
    }
    if (flags & 2) {
      for (int i = 0, n = 1 + in.u8() % 3; i < n && (i == 0 || in.more()); ++i) {
        const int f = frame(in, frames);
        const int kind = in.u8();
        plat::FrameAction act;
        act.kind = kind % 4 == 0   ? plat::FrameAction::Kind::stop
                   : (kind & 2)    ? plat::FrameAction::Kind::goto_and_stop
                                   : plat::FrameAction::Kind::goto_and_play;
        if (kind % 4 == 3) {
          act.frame = 1 + in.u8() % (frames + 1);  // one past the end now and then, as "#N" may be
        } else if (kind % 4 != 0) {
          act.label = std::string(in.of(LABELS));
          if (act.label.empty()) act.label = "end";  // the reader refuses an empty target
        }
        def->actions[f] = act;
      }
    }
    if (flags & 12) def->looks.reserve(3);  // at most one look and two ranges
    if (flags & 4) def->looks.push_back({1, 0, look(in)});
    if (flags & 8) {
      for (int i = 0, n = 1 + in.u8() % 2; i < n && (i == 0 || in.more()); ++i) {
        const int from = in.u8() % (frames + 1), to = in.u8() % (frames + 1);
        plat::Look l;
        l.shapes.push_back(shape(in));
        def->looks.push_back({from, to, std::move(l)});
      }
    }
    if (flags & 16) children(in, *def, frames, depth);
    if (flags & 32) {
      const double x = in.i8() * 4, y = in.i8() * 4, w = in.i8() * 4, h = in.i8() * 4;
      def->hit_box = plat::Rect{x, y, w, h};
    }
    def->off_centre = (flags & 64) != 0;
    if (flags & 128) {
      const std::string_view child = in.of(CHILD_NAMES);
      const double x = in.i8() * 8, y = in.i8() * 8;
      for (auto& c : def->children)
        if (c.name == child) c.x = x, c.y = y;
    }
    return def;
  }

  static int frame(Bytes& in, int frames) { return 1 + in.u8() % frames; }

  static uint32_t colour(Bytes& in, bool& has) {
    const int c = in.u8() % 6;
    has = c != 4;
    static constexpr uint32_t COLOURS[] = {0x000000, 0xffffff, 0x5a6a7a, 0xffd000, 0, 0xffffff};
    return COLOURS[c];
  }

  static plat::Shape shape(Bytes& in) {
    plat::Shape sh;
    const int kind = in.u8() % 5;
    const double x = in.i8() * 4, y = in.i8() * 4, w = in.u8() * 4, h = in.u8() * 4;
    if (kind == 3 || kind == 4) {
      sh.kind = kind == 3 ? plat::Shape::Kind::polygon : plat::Shape::Kind::line;
      sh.points = {{x, y}, {x + w, y + h}};
    } else if (kind == 2) {
      sh.kind = plat::Shape::Kind::ellipse;  // a circle: r = w
      sh.box = {x - w, y - w, 2 * w, 2 * w};
    } else {
      sh.kind = kind == 1 ? plat::Shape::Kind::ellipse : plat::Shape::Kind::rect;
      sh.box = {x, y, w, h};
    }
    sh.fill = colour(in, sh.has_fill);
    if (sh.kind == plat::Shape::Kind::line) sh.has_fill = false;
    if (const int a = in.u8(); a & 1) sh.alpha = (a >> 1) / 127.0;
    return sh;
  }

  static plat::Look look(Bytes& in) {
    plat::Look l;
    const int shapes = in.u8() % 4;
    l.shapes.reserve(static_cast<size_t>(shapes));
    for (int i = 0; i < shapes && in.more(); ++i) l.shapes.push_back(shape(in));
    if (const int caption = in.u8(); caption % 3 != 0) {
      l.caption.text = std::string(in.of(TEXTS));
      if (caption % 3 == 2) {
        l.caption.size = 8 + in.u8() % 40;
        l.caption.at = {in.i8() * 8.0, in.i8() * 8.0};
      }
    }
    return l;
  }

  void children(Bytes& in, plat::ClipDef& def, int frames, int depth) {
    const int n = 1 + in.u8() % 6;
    def.children.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n && (i == 0 || in.more()); ++i) {
      plat::ChildDef cd;
      cd.name = std::string(in.of(CHILD_NAMES));
      const int kind = in.u8();
      if (kind % 4 == 0 || (kind % 4 == 1 && depth >= 2)) {
        cd.asset = std::string(in.of(CLIP_NAMES));
      } else if (kind % 4 == 1) {
        std::string inner;
        inner.reserve(def.name.size() + 1 + cd.name.size());
        inner.append(def.name).append("/").append(cd.name);
        cd.inline_def = body(in, inner, depth + 1);
      } else if (kind % 4 == 2) {
        plat::TextDef td;
        td.text = std::string(in.of(TEXTS));
        td.size = 8 + in.u8() % 40;
        td.width = in.u8() * 4;
        td.height = in.u8() % 64;
        td.input = (kind & 4) != 0;
        td.password = (kind & 8) != 0;
        td.max_chars = kind >> 4;
        cd.text = td;
      }
      cd.x = in.i8() * 8;
      cd.y = in.i8() * 8;
      const int range = in.u8();
      if (range & 1) cd.from = 1 + (range >> 2) % frames;
      if (range & 2) cd.to = (range >> 2) % (frames + 1);
      if (range & 4) cd.scale_x = cd.scale_y = 0.5;
      if (range & 8) cd.rotation = 90;
      def.children.push_back(std::move(cd));
    }
  }

  plat::Assets& pack_;
  bool make_templates_;
  int templates_ = 0;
};

}  // namespace pack_builder
