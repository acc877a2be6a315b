#include "host/asset_check.h"

#include <algorithm>
#include <functional>
#include <map>

#include "platform/assets.h"

namespace host {
namespace {

void check_refs(const plat::ClipDef& def, const std::string& where, std::vector<std::string>& out) {
  for (const auto& c : def.children) {
    if (!c.asset.empty() && !plat::assets().has(c.asset))
      out.push_back(where + ": child '" + c.name + "' refers to unknown clip '" + c.asset + "'");
    if (c.inline_def) check_refs(*c.inline_def, where + "/" + c.name, out);
  }
  for (const auto& [frame, a] : def.actions)
    if (a.kind != plat::FrameAction::Kind::stop && !a.label.empty() && def.frame_of_label(a.label) == 0)
      out.push_back(where + ": action at frame " + std::to_string(frame) + " goes to missing label '" + a.label + "'");
}

void collect_refs(const plat::ClipDef& def, std::vector<std::string>& out) {
  for (const auto& c : def.children) {
    if (!c.asset.empty()) out.push_back(c.asset);
    if (c.inline_def) collect_refs(*c.inline_def, out);
  }
}

// A clip that contains itself through its children cannot be built whole; each loop is
// reported once, from the name where the walk met it.
void check_loops(const std::string& name, std::map<std::string, int>& state, std::vector<std::string>& path,
                 std::vector<std::string>& out) {
  auto def = plat::assets().def(name);
  if (!def) return;
  state[name] = 1;
  path.push_back(name);
  std::vector<std::string> refs;
  collect_refs(*def, refs);
  for (const auto& r : refs) {
    int s = state[r];
    if (s == 1) {
      std::string loop;
      for (auto it = std::find(path.begin(), path.end(), r); it != path.end(); ++it) loop += *it + " -> ";
      out.push_back(r + ": contains itself (" + loop + r + ")");
    } else if (s == 0) {
      check_loops(r, state, path, out);
    }
  }
  path.pop_back();
  state[name] = 2;
}

bool has_child(const plat::ClipDef& def, const std::string& name) {
  for (const auto& c : def.children)
    if (c.name == name || (c.inline_def && has_child(*c.inline_def, name))) return true;
  return false;
}

}  // namespace

std::vector<std::string> check_asset_pack(const std::string& dir) {
  auto& pack = plat::assets();
  pack.clear();
  pack.load_folder(dir);
  std::vector<std::string> out = pack.errors();
  std::map<std::string, int> walked;
  std::vector<std::string> path;
  for (const auto& name : pack.clip_names())
    if (walked[name] == 0) check_loops(name, walked, path, out);
  for (const auto& name : pack.clip_names()) {
    auto def = pack.def(name);
    check_refs(*def, name, out);
    std::string tname = pack.template_of(name);
    // The whole "use" chain's requirements apply; a chain that loops is cut (the reader reports it).
    for (int depth = 0; !tname.empty() && depth < 16; ++depth) {
      auto it = pack.templates().find(tname);
      if (it == pack.templates().end()) break;
      const auto& t = it->second;
      if (auto req = t.find("requires"); req != t.end() && req->is_object()) {
        for (const auto& l : req->value("labels", nlohmann::json::array()))
          if (l.is_string() && def->frame_of_label(l.get<std::string>()) == 0)
            out.push_back(name + ": template '" + tname + "' requires label '" + l.get<std::string>() + "'");
        for (const auto& c : req->value("children", nlohmann::json::array()))
          if (c.is_string() && !has_child(*def, c.get<std::string>()))
            out.push_back(name + ": template '" + tname + "' requires child '" + c.get<std::string>() + "'");
        // Page clips: every frame is a page that the logic goes to by its label.
        if (auto every = req->find("every_frame_labelled"); every != req->end() && *every == true)
          for (int f = 1; f <= def->total_frames; ++f)
            if (!def->labels.count(f))
              out.push_back(name + ": template '" + tname + "' requires a label on every frame; frame " +
                            std::to_string(f) + " has none");
      }
      tname = t.contains("use") && t["use"].is_string() ? t["use"].get<std::string>() : "";
    }
  }
  return out;
}

}  // namespace host
