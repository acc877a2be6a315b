#include "host/asset_check.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <charconv>
#include <string_view>
#include <utility>
#include <vector>

#include "host/layout_check.h"
#include "host/map_check.h"
#include "host/report_line.h"
#include "host/sound_check.h"
#include "host/window/text_cache.h"
#include "platform/assets.h"
#include "platform/clip.h"

namespace host {
namespace {

void check_refs(const plat::ClipDef& def, const std::string& where, std::vector<std::string>& out) {
  for (const auto& c : def.children) {
    if (!c.asset.empty() && !plat::assets().has(c.asset))
      out.push_back(report_line({where, ": child '", c.name, "' refers to unknown clip '", c.asset, "'"}));
    if (c.inline_def) check_refs(*c.inline_def, where + "/" + c.name, out);
  }
  for (const auto& [frame, a] : def.actions)
    if (a.kind != plat::FrameAction::Kind::stop && !a.label.empty() && def.frame_of_label(a.label) == 0)
      out.push_back(report_line({where, ": action at frame ", std::to_string(frame), " goes to missing label '", a.label, "'"}));
}

// Hands every clip the definition refers to (its children's, at any depth of clips
// described in place) to `ref`, in order.
template <class F>
void each_ref(const plat::ClipDef& def, F& ref) {
  for (const auto& c : def.children) {
    if (!c.asset.empty()) ref(std::string_view(c.asset));
    if (c.inline_def) each_ref(*c.inline_def, ref);
  }
}

// Where the walk for loops stands with each clip of the pack (`names`, sorted): not met yet,
// on the path now, or done. A name the pack does not hold is never met.
struct LoopWalk {
  enum State : unsigned char { unmet, on_path, done };
  const std::vector<std::string>& names;
  std::vector<State> state;
  std::vector<std::string_view> path;

  explicit LoopWalk(const std::vector<std::string>& all) : names(all), state(all.size(), unmet) {
    path.reserve(all.size());  // a name is on the path once at most
  }
  State* of(std::string_view name) {
    auto at = std::lower_bound(names.begin(), names.end(), name);
    return at != names.end() && *at == name ? &state[static_cast<size_t>(at - names.begin())] : nullptr;
  }
};

// A clip that contains itself through its children cannot be built whole; each loop is
// reported once, from the name where the walk met it.
void check_loops(std::string_view name, LoopWalk& walk, std::vector<std::string>& out) {
  auto def = plat::assets().def(name);
  LoopWalk::State* mine = walk.of(name);
  if (!def || !mine) return;
  *mine = LoopWalk::on_path;
  walk.path.push_back(name);
  // The names stay with the definition, held here until the walk below it is done.
  auto ref = [&](std::string_view r) {
    const LoopWalk::State* s = walk.of(r);
    if (s && *s == LoopWalk::on_path) {
      std::string line;
      line.append(r).append(": contains itself (");
      for (auto it = std::find(walk.path.begin(), walk.path.end(), r); it != walk.path.end(); ++it)
        line.append(*it).append(" -> ");
      line.append(r).append(")");
      out.push_back(std::move(line));
    } else if (!s || *s == LoopWalk::unmet) {
      check_loops(r, walk, out);
    }
  };
  each_ref(*def, ref);
  walk.path.pop_back();
  *mine = LoopWalk::done;
}

bool has_child(const plat::ClipDef& def, const std::string& name) {
  for (const auto& c : def.children)
    if (c.name == name || (c.inline_def && has_child(*c.inline_def, name))) return true;
  return false;
}

// A whole non-negative number, or -1.
int read_number(std::string_view text) {
  int n = -1;
  auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), n);
  return err == std::errc() && end == text.data() + text.size() && n >= 0 && !text.empty() ? n : -1;
}

// The parts of a name between '_': the first few of them, and how many there are in all, so
// that a map's every child is split without an allocation.
struct Parts {
  std::array<std::string_view, 4> first;
  size_t count = 0;
  size_t size() const { return count; }
  std::string_view operator[](size_t i) const { return first[i]; }
};

// Hands each part of a name between '_' to `part`, in order, until it answers false.
template <class F>
bool each_part(std::string_view text, F part) {
  for (;;) {
    const size_t cut = text.find('_');
    if (!part(text.substr(0, cut))) return false;
    if (cut == std::string_view::npos) return true;
    text.remove_prefix(cut + 1);
  }
}

Parts split(std::string_view text) {
  Parts parts;
  each_part(text, [&](std::string_view p) {
    if (parts.count < parts.first.size()) parts.first[parts.count] = p;
    ++parts.count;
    return true;
  });
  return parts;
}

bool is_facing(std::string_view f) { return f == "left" || f == "right" || f == "front" || f == "back"; }

// Sorted numbers: "1 2 3" and "2" give nothing; numbers a gap or a repeat apart give the
// first number missing.
std::string gaps(const std::vector<int>& numbers, int first) {
  std::string out;
  int expect = first;
  for (int n : numbers) {
    if (n == expect - 1) return "number " + std::to_string(n) + " twice";
    if (n != expect) return "number " + std::to_string(expect) + " missing";
    ++expect;
  }
  return out;
}

// Captions that fit their boxes in the window's font, and popup panels in the middle.
void check_layout(const std::vector<std::string>& names, std::vector<std::string>& out) {
  // Opened once: a pack checked again (the fuzzer checks thousands) need not read the font
  // file and build its faces every time.
  static FontMeasure font(kDefaultFont);
  if (!font.ok()) out.push_back(std::string("layout: cannot open the font ") + kDefaultFont + " to measure captions");
  for (const auto& name : names) {
    auto def = plat::assets().def(name);
    if (font.ok())
      for (auto& line : check_caption_fit(name, *def, font)) out.push_back(std::move(line));
    for (auto& line : check_popup_centred(name, *def)) out.push_back(std::move(line));
  }
}

}  // namespace

bool is_level_map(std::string_view name) {
  std::string_view rest;
  if (name.starts_with("gfx_level_")) rest = name.substr(10);
  else if (name.starts_with("gfx_challenge_level_")) rest = name.substr(20);
  else return false;
  return each_part(rest, [](std::string_view part) { return read_number(part) >= 0; });
}

std::vector<std::string> check_level_map(const std::string& name, const plat::ClipDef& def) {
  std::vector<std::string> out;
  std::vector<std::pair<char, int>> points;  // each walk point's path and number
  std::vector<int> candies;
  bool highlight = false;
  for (const auto& c : def.children) {
    const std::string& n = c.name;
    auto where = [&](std::string_view what) { return report_line({name, ": child '", n, "'", what}); };
    if (n == "hl_spot") {
      highlight = true;
    } else if (!n.empty() && n[0] == 'w') {
      auto parts = split(n);
      if (parts.size() != 4 || parts[0].size() != 2 || read_number(parts[1]) < 0) {
        out.push_back(where(" begins with 'w' but is no walk point w<path>_<n>_<forward>_<backward>"));
        continue;
      }
      if (!is_facing(parts[2]) || !is_facing(parts[3]))
        out.push_back(where(": the facings must be left, right, front or back"));
      points.emplace_back(parts[0][1], read_number(parts[1]));
    } else if (!n.empty() && n[0] == 's') {
      auto parts = split(n);
      bool spot = parts[0] == "spot" && (parts.size() == 2 || (parts.size() == 3 && parts[2] == "rock")) &&
                  parts.size() >= 2 && read_number(parts[1]) > 0;
      if (!spot) out.push_back(where(" begins with 's' but is no spot spot_<n> or spot_<n>_rock"));
    } else if (n.starts_with("candy_")) {
      int k = read_number(std::string_view(n).substr(6));
      if (k > 0) candies.push_back(k);
      else out.push_back(where(" is no candy candy_<n>"));
    }
  }
  if (!highlight) out.push_back(report_line({name, ": the map has no hl_spot"}));
  std::sort(points.begin(), points.end());
  if (std::none_of(points.begin(), points.end(), [](const auto& p) { return p.first == 'p'; }))
    out.push_back(report_line({name, ": the map has no walk points of the path 'p'"}));
  // The paths in order, each with its numbers in order.
  std::vector<int> numbers;
  for (auto at = points.begin(); at != points.end();) {
    const char path = at->first;
    numbers.clear();
    for (; at != points.end() && at->first == path; ++at) numbers.push_back(at->second);
    if (auto g = gaps(numbers, 0); !g.empty())
      out.push_back(report_line({name, ": the walk points of the path '", std::string_view(&path, 1),
                                 "' are not numbered from 0 on: ", g}));
  }
  std::sort(candies.begin(), candies.end());
  if (auto g = gaps(candies, 1); !g.empty())
    out.push_back(report_line({name, ": the candies are not numbered from 1 on: ", g}));
  return out;
}

std::vector<std::string> check_asset_pack(const std::string& dir) {
  auto& pack = plat::assets();
  pack.clear();
  pack.load_folder(dir);
  return check_loaded_pack(pack, dir);
}

std::vector<std::string> check_loaded_pack(plat::Assets& pack, const std::string& dir) {
  std::vector<std::string> out = pack.errors();
  // Room for the lines of a pack with a fault or two, so that the list is not grown line by line.
  out.reserve(out.size() + 32);
  const std::vector<std::string> names = pack.clip_names();
  LoopWalk walk(names);
  for (size_t i = 0; i < names.size(); ++i)
    if (walk.state[i] == LoopWalk::unmet) check_loops(names[i], walk, out);
  check_layout(names, out);
  for (const auto& name : names) {
    auto def = pack.def(name);
    check_refs(*def, name, out);
    if (is_level_map(name)) {
      for (auto& line : check_level_map(name, *def)) out.push_back(std::move(line));
      for (auto& line : check_map_cover(name, *pack.make_clip(name))) out.push_back(std::move(line));
      for (auto& line : check_map_candies(name, *def, candies_needed(name))) out.push_back(std::move(line));
    }
    std::string tname = pack.template_of(name);
    // The whole "use" chain's requirements apply; a chain that loops is cut (the reader reports it).
    for (int depth = 0; !tname.empty() && depth < 16; ++depth) {
      auto it = pack.templates().find(tname);
      if (it == pack.templates().end()) break;
      const auto& t = it->second;
      if (auto req = t.find("requires"); req != t.end() && req->is_object()) {
        // A list as it stands in the template, read in place.
        auto list = [&](const char* key) -> const nlohmann::json& {
          static const nlohmann::json none = nlohmann::json::array();
          auto it = req->find(key);
          return it != req->end() ? *it : none;
        };
        for (const auto& l : list("labels"))
          if (l.is_string() && def->frame_of_label(l.get_ref<const std::string&>()) == 0)
            out.push_back(report_line({name, ": template '", tname, "' requires label '", l.get_ref<const std::string&>(), "'"}));
        for (const auto& c : list("children"))
          if (c.is_string() && !has_child(*def, c.get_ref<const std::string&>()))
            out.push_back(report_line({name, ": template '", tname, "' requires child '", c.get_ref<const std::string&>(), "'"}));
        // Page clips: every frame is a page that the logic goes to by its label.
        if (auto every = req->find("every_frame_labelled"); every != req->end() && *every == true)
          for (int f = 1; f <= def->total_frames; ++f)
            if (!def->labels.count(f))
              out.push_back(report_line({name, ": template '", tname, "' requires a label on every frame; frame ",
                                 std::to_string(f), " has none"}));
      }
      tname = t.contains("use") && t["use"].is_string() ? t["use"].get<std::string>() : "";
    }
  }
  if (dir.empty()) return out;
  for (auto& line : check_sound_files(pack)) out.push_back(std::move(line));
  // A pack beside the game's code must declare every sound the code creates.
  for (auto& line : check_code_sounds(pack, std::filesystem::path(dir) / ".." / "code")) out.push_back(std::move(line));
  return out;
}

}  // namespace host
