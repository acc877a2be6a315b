#include "platform/assets.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace plat {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

std::string number_text(const json& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_number_integer()) return std::to_string(v.get<long long>());
  if (v.is_number()) {
    std::ostringstream s;
    s << v.get<double>();
    return s.str();
  }
  return v.dump();
}

std::string substitute_text(std::string s, const json& params) {
  for (auto it = params.begin(); it != params.end(); ++it) {
    std::string key = "{" + it.key() + "}";
    std::string value = number_text(it.value());
    for (size_t at = s.find(key); at != std::string::npos; at = s.find(key, at + value.size()))
      s.replace(at, key.size(), value);
  }
  return s;
}

json substitute(const json& node, const json& params) {
  if (node.is_string()) {
    const auto& s = node.get_ref<const std::string&>();
    if (s.size() > 2 && s.front() == '{' && s.back() == '}') {
      auto it = params.find(s.substr(1, s.size() - 2));
      if (it != params.end()) return *it;
    }
    return substitute_text(s, params);
  }
  if (node.is_array()) {
    json out = json::array();
    for (const auto& e : node) out.push_back(substitute(e, params));
    return out;
  }
  if (node.is_object()) {
    json out = json::object();
    for (auto it = node.begin(); it != node.end(); ++it) out[substitute_text(it.key(), params)] = substitute(it.value(), params);
    return out;
  }
  return node;
}

void merge_into(json& base, const json& over) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    if (it.value().is_object() && base.contains(it.key()) && base[it.key()].is_object())
      merge_into(base[it.key()], it.value());
    else
      base[it.key()] = it.value();
  }
}

bool parse_colour(const json& v, uint32_t& out) {
  if (!v.is_string()) return false;
  std::string s = v.get<std::string>();
  if (s.size() != 7 || s[0] != '#') return false;
  try {
    out = static_cast<uint32_t>(std::stoul(s.substr(1), nullptr, 16));
  } catch (...) {
    return false;
  }
  return true;
}

}  // namespace

// Turns manifest JSON into clip definitions; collects errors instead of throwing.
struct ManifestReader {
  Assets& assets;
  std::string source;
  const json& templates;
  std::vector<std::string>& errors;

  void error(const std::string& what) {
    errors.push_back(source + ": " + what);
    log("assets: " + source + ": " + what);
  }

  double num(const json& o, const char* key, double fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_number()) {
      error(std::string("'") + key + "' is not a number");
      return fallback;
    }
    return it->get<double>();
  }

  // Expands "use" chains; params are the entry's own keys over the template's "params".
  json expand(const json& entry, int depth = 0) {
    if (!entry.is_object() || !entry.contains("use")) return entry;
    if (depth > 8) {
      error("template chain too deep");
      return json::object();
    }
    std::string use = entry["use"].is_string() ? entry["use"].get<std::string>() : "";
    auto t = templates.find(use);
    if (t == templates.end()) {
      error("unknown template '" + use + "'");
      json copy = entry;
      copy.erase("use");
      return copy;
    }
    json params = t->contains("params") ? (*t)["params"] : json::object();
    for (auto it = entry.begin(); it != entry.end(); ++it)
      if (it.key() != "use") params[it.key()] = it.value();
    json body = *t;
    body.erase("params");
    body.erase("requires");
    json out = expand(substitute(body, params), depth + 1);
    json own = entry;
    own.erase("use");
    merge_into(out, own);
    out["__template"] = use;
    return out;
  }

  Look read_look(const json& j) {
    Look look;
    if (!j.is_object()) return look;
    if (auto s = j.find("shapes"); s != j.end() && s->is_array()) {
      for (const auto& sj : *s) {
        Shape sh;
        std::string kind = sj.value("shape", "rect");
        if (kind == "rect") sh.kind = Shape::Kind::rect;
        else if (kind == "ellipse" || kind == "circle") sh.kind = Shape::Kind::ellipse;
        else if (kind == "polygon") sh.kind = Shape::Kind::polygon;
        else if (kind == "line") sh.kind = Shape::Kind::line;
        else error("unknown shape '" + kind + "'");
        if (kind == "circle") {
          double r = num(sj, "r", 10);
          sh.box = {num(sj, "cx", 0) - r, num(sj, "cy", 0) - r, 2 * r, 2 * r};
        } else {
          sh.box = {num(sj, "x", 0), num(sj, "y", 0), num(sj, "w", 0), num(sj, "h", 0)};
        }
        if (auto p = sj.find("points"); p != sj.end() && p->is_array()) {
          for (size_t i = 0; i + 1 < p->size(); i += 2)
            if ((*p)[i].is_number() && (*p)[i + 1].is_number())
              sh.points.push_back({(*p)[i].get<double>(), (*p)[i + 1].get<double>()});
        }
        if (auto f = sj.find("fill"); f != sj.end()) {
          if (f->is_null() || *f == "none") sh.has_fill = false;
          else if (!parse_colour(*f, sh.fill)) error("bad colour " + f->dump());
        }
        if (auto st = sj.find("stroke"); st != sj.end()) {
          sh.has_stroke = parse_colour(*st, sh.stroke);
          if (!sh.has_stroke) error("bad colour " + st->dump());
        }
        if (sh.kind == Shape::Kind::line) sh.has_fill = false;
        sh.stroke_width = num(sj, "stroke_width", 1);
        sh.alpha = num(sj, "alpha", 1);
        look.shapes.push_back(std::move(sh));
      }
    }
    if (auto c = j.find("caption"); c != j.end()) {
      if (c->is_string()) {
        look.caption.text = c->get<std::string>();
      } else if (c->is_object()) {
        look.caption.text = number_text(c->value("text", json("")));
        look.caption.size = num(*c, "size", 12);
        if (c->contains("color")) parse_colour((*c)["color"], look.caption.color);
        look.caption.at = {num(*c, "x", 0), num(*c, "y", 0)};
      }
    }
    return look;
  }

  bool read_target(const std::string& s, FrameAction& a) {
    if (s.empty()) return false;
    if (s[0] == '#') {
      try {
        a.frame = std::stoi(s.substr(1));
      } catch (...) {
        return false;
      }
      return true;
    }
    a.label = s;
    return true;
  }

  std::shared_ptr<ClipDef> read_clip(const std::string& name, const json& raw) {
    json j = expand(raw);
    auto def = std::make_shared<ClipDef>();
    def->name = name;
    if (!j.is_object()) {
      error("clip '" + name + "' is not an object");
      return def;
    }
    def->total_frames = std::max(1, static_cast<int>(num(j, "frames", 1)));
    if (auto l = j.find("labels"); l != j.end() && l->is_object()) {
      for (auto it = l->begin(); it != l->end(); ++it) {
        int f = std::atoi(it.key().c_str());
        if (f < 1 || f > def->total_frames || !it.value().is_string())
          error("clip '" + name + "': bad label at frame '" + it.key() + "'");
        else
          def->labels[f] = it.value().get<std::string>();
      }
    }
    if (auto a = j.find("actions"); a != j.end() && a->is_object()) {
      for (auto it = a->begin(); it != a->end(); ++it) {
        int f = std::atoi(it.key().c_str());
        std::string text = it.value().is_string() ? it.value().get<std::string>() : "";
        FrameAction act;
        bool ok = f >= 1 && f <= def->total_frames;
        if (text == "stop") {
          act.kind = FrameAction::Kind::stop;
        } else if (text.rfind("goto_and_play:", 0) == 0) {
          act.kind = FrameAction::Kind::goto_and_play;
          ok = ok && read_target(text.substr(14), act);
        } else if (text.rfind("goto_and_stop:", 0) == 0) {
          act.kind = FrameAction::Kind::goto_and_stop;
          ok = ok && read_target(text.substr(14), act);
        } else {
          ok = false;
        }
        if (ok)
          def->actions[f] = act;
        else
          error("clip '" + name + "': bad action '" + text + "' at frame '" + it.key() + "'");
      }
    }
    if (auto l = j.find("look"); l != j.end()) def->looks.push_back({1, 0, read_look(*l)});
    if (auto ls = j.find("looks"); ls != j.end() && ls->is_array()) {
      for (const auto& lj : *ls)
        def->looks.push_back({static_cast<int>(num(lj, "from", 1)), static_cast<int>(num(lj, "to", 0)), read_look(lj)});
    }
    if (auto hb = j.find("hit_box"); hb != j.end() && hb->is_array() && hb->size() == 4)
      def->hit_box = Rect{(*hb)[0].get<double>(), (*hb)[1].get<double>(), (*hb)[2].get<double>(), (*hb)[3].get<double>()};
    if (auto cs = j.find("children"); cs != j.end() && cs->is_array()) {
      for (const auto& cj : *cs) {
        ChildDef cd;
        cd.name = cj.value("name", "");
        if (auto c = cj.find("clip"); c != cj.end() && c->is_string()) cd.asset = c->get<std::string>();
        if (auto d = cj.find("def"); d != cj.end()) cd.inline_def = read_clip(name + "/" + cd.name, *d);
        if (auto t = cj.find("text"); t != cj.end() && t->is_object()) {
          TextDef td;
          td.text = number_text(t->value("text", json("")));
          td.size = num(*t, "size", 14);
          if (t->contains("color")) parse_colour((*t)["color"], td.color);
          td.width = num(*t, "w", 100);
          td.height = num(*t, "h", 20);
          td.align = t->value("align", "left");
          td.input = t->value("input", false);
          td.password = t->value("password", false);
          td.max_chars = static_cast<int>(num(*t, "max_chars", 0));
          cd.text = td;
        }
        cd.from = static_cast<int>(num(cj, "from", 1));
        cd.to = static_cast<int>(num(cj, "to", 0));
        cd.x = num(cj, "x", 0);
        cd.y = num(cj, "y", 0);
        double s = num(cj, "scale", 1);
        cd.scale_x = num(cj, "scale_x", s);
        cd.scale_y = num(cj, "scale_y", s);
        cd.rotation = num(cj, "rotation", 0);
        cd.alpha = num(cj, "alpha", 1);
        cd.visible = cj.value("visible", true);
        def->children.push_back(std::move(cd));
      }
    }
    return def;
  }
};

bool Assets::load_text(std::string_view text, std::string_view source, const std::string& base_dir) {
  size_t errors_before = errors_.size();
  json doc = json::parse(text.begin(), text.end(), nullptr, false);
  std::string src(source);
  if (doc.is_discarded() || !doc.is_object()) {
    errors_.push_back(src + ": not a JSON object");
    log("assets: " + src + ": not a JSON object");
    return false;
  }
  static const json no_templates = json::object();
  const json& templates = doc.contains("templates") ? doc["templates"] : no_templates;
  // Templates are shared by every manifest loaded after them.
  for (auto it = templates.begin(); it != templates.end(); ++it) templates_[it.key()] = it.value();
  json all_templates = json::object();
  for (const auto& [k, v] : templates_) all_templates[k] = v;
  ManifestReader reader{*this, src, all_templates, errors_};
  if (auto c = doc.find("clips"); c != doc.end() && c->is_object()) {
    for (auto it = c->begin(); it != c->end(); ++it) {
      if (clips_.count(it.key())) {
        reader.error("clip '" + it.key() + "' defined twice");
        continue;
      }
      clips_[it.key()] = reader.read_clip(it.key(), it.value());
      if (it.value().is_object() && it.value().contains("use") && it.value()["use"].is_string())
        template_of_[it.key()] = it.value()["use"].get<std::string>();
    }
  }
  if (auto s = doc.find("sounds"); s != doc.end() && s->is_object()) {
    for (auto it = s->begin(); it != s->end(); ++it) {
      if (sounds_.count(it.key())) {
        reader.error("sound '" + it.key() + "' defined twice");
        continue;
      }
      SoundInfo info;
      info.length_ms = static_cast<int>(reader.num(it.value(), "length_ms", 0));
      std::string file = it.value().is_object() ? it.value().value("file", "") : "";
      if (!file.empty()) {
        fs::path p = fs::path(base_dir) / file;
        std::error_code ec;
        if (fs::exists(p, ec)) info.file = fs::absolute(p, ec).string();
      }
      sounds_[it.key()] = info;
    }
  }
  return errors_.size() == errors_before;
}

bool Assets::load_folder(const std::string& dir) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  if (ec) {
    errors_.push_back(dir + ": " + ec.message());
    log("assets: cannot read folder " + dir + ": " + ec.message());
    return false;
  }
  std::sort(files.begin(), files.end());
  // Templates first, so that any manifest may use any template.
  bool ok = true;
  for (int round = 0; round < 2; ++round) {
    for (const auto& f : files) {
      bool is_templates = f.filename().string().rfind("templates", 0) == 0;
      if ((round == 0) != is_templates) continue;
      std::ifstream in(f);
      std::stringstream buf;
      buf << in.rdbuf();
      ok = load_text(buf.str(), f.filename().string(), dir) && ok;
    }
  }
  return ok;
}

void Assets::clear() {
  clips_.clear();
  sounds_.clear();
  errors_.clear();
  templates_.clear();
  template_of_.clear();
}

bool Assets::has(std::string_view name) const { return clips_.find(name) != clips_.end(); }

std::shared_ptr<const ClipDef> Assets::def(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

ClipPtr Assets::make_clip(std::string_view name) {
  static int depth = 0;
  auto d = def(name);
  if (!d || depth > 32) {
    log(d ? "assets: clip '" + std::string(name) + "' nests itself" : "assets: no clip '" + std::string(name) + "'");
    if (on_missing_) on_missing_(name);
    auto empty = std::make_shared<Clip>();
    empty->name = std::string(name);
    return empty;
  }
  ++depth;
  auto clip = std::make_shared<Clip>(d);
  --depth;
  return clip;
}

std::optional<SoundInfo> Assets::sound_info(std::string_view name) const {
  auto it = sounds_.find(name);
  if (it == sounds_.end()) return std::nullopt;
  return it->second;
}

std::vector<std::string> Assets::clip_names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : clips_) out.push_back(k);
  return out;
}

std::vector<std::string> Assets::sound_names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : sounds_) out.push_back(k);
  return out;
}

std::string Assets::template_of(std::string_view clip) const {
  auto it = template_of_.find(clip);
  return it == template_of_.end() ? std::string() : it->second;
}

Assets& assets() {
  static Assets a;
  return a;
}

}  // namespace plat
