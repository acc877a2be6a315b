#include "platform/assets.h"

#include <algorithm>
#include <cctype>
#include <cmath>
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
  if (s.find('{') == std::string::npos) return s;  // most texts hold no parameter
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

// Exactly "#rrggbb".
bool parse_colour(const json& v, uint32_t& out) {
  if (!v.is_string()) return false;
  const auto& s = v.get_ref<const std::string&>();
  if (s.size() != 7 || s[0] != '#') return false;
  uint32_t c = 0;
  for (size_t i = 1; i < 7; ++i) {
    char h = static_cast<char>(std::tolower(static_cast<unsigned char>(s[i])));
    int d = h >= '0' && h <= '9' ? h - '0' : h >= 'a' && h <= 'f' ? h - 'a' + 10 : -1;
    if (d < 0) return false;
    c = c << 4 | static_cast<uint32_t>(d);
  }
  out = c;
  return true;
}

// A frame number written as a key: decimal digits only; 0 when it is anything else.
int frame_key(const std::string& key) {
  if (key.empty() || key.size() > 9) return 0;
  int f = 0;
  for (char c : key) {
    if (c < '0' || c > '9') return 0;
    f = f * 10 + (c - '0');
  }
  return f;
}

// Longer than any clip needs; it keeps frame arithmetic far from int overflow.
constexpr int kMaxFrames = 1'000'000;
// Nesting deeper than this in a manifest is not a pack but an attack on the stack.
constexpr int kMaxJsonDepth = 64;
constexpr int kMaxInlineDepth = 16;

}  // namespace

// Turns manifest JSON into clip definitions; collects errors instead of throwing. Every
// read checks the type it wants: a wrong one is an error line and the default.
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
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
      error(std::string("'") + key + "' is not a number");
      return fallback;
    }
    return it->get<double>();
  }

  // Truncated toward zero and kept within [lo, hi].
  int integer(const json& o, const char* key, int fallback, int lo, int hi) {
    double v = num(o, key, fallback);
    if (v < lo || v > hi) {
      error(std::string("'") + key + "' is outside " + std::to_string(lo) + ".." + std::to_string(hi));
      v = std::clamp(v, static_cast<double>(lo), static_cast<double>(hi));
    }
    return static_cast<int>(std::trunc(v));
  }

  std::string text(const json& o, const char* key, const std::string& fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_string()) {
      error(std::string("'") + key + "' is not a text");
      return fallback;
    }
    return it->get<std::string>();
  }

  bool flag(const json& o, const char* key, bool fallback) {
    auto it = o.find(key);
    if (it == o.end()) return fallback;
    if (!it->is_boolean()) {
      error(std::string("'") + key + "' is not true or false");
      return fallback;
    }
    return it->get<bool>();
  }

  void colour(const json& o, const char* key, uint32_t& out) {
    if (auto it = o.find(key); it != o.end() && !parse_colour(*it, out)) error("bad colour " + it->dump());
  }

  // Expands "use" chains; params are the entry's own keys over the template's "params".
  json expand(const json& entry, int depth = 0) {
    if (!entry.is_object() || !entry.contains("use")) return entry;
    json own = entry;
    own.erase("use");
    if (depth > 8) {
      error("template chain too deep");
      return json::object();
    }
    std::string use = text(entry, "use", "");
    auto t = templates.find(use);
    if (t == templates.end() || !t->is_object()) {
      error(t == templates.end() ? "unknown template '" + use + "'" : "template '" + use + "' is not an object");
      return own;
    }
    json params = json::object();
    if (auto p = t->find("params"); p != t->end()) {
      if (p->is_object())
        params = *p;
      else
        error("template '" + use + "': 'params' is not an object");
    }
    for (auto it = own.begin(); it != own.end(); ++it) params[it.key()] = it.value();
    // The template's body with its parameters put in; "params" and "requires" are not of it.
    json body = json::object();
    for (auto it = t->begin(); it != t->end(); ++it)
      if (it.key() != "params" && it.key() != "requires") body[substitute_text(it.key(), params)] = substitute(it.value(), params);
    json out = expand(body, depth + 1);
    if (!out.is_object()) out = json::object();
    merge_into(out, own);
    out["__template"] = use;
    return out;
  }

  Look read_look(const json& j) {
    Look look;
    if (!j.is_object()) {
      error("a look is not an object");
      return look;
    }
    if (auto s = j.find("shapes"); s != j.end() && s->is_array()) {
      for (const auto& sj : *s) {
        if (!sj.is_object()) {
          error("a shape is not an object: " + sj.dump());
          continue;
        }
        Shape sh;
        std::string kind = text(sj, "shape", "rect");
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
          for (size_t i = 0; i + 1 < p->size(); i += 2) {
            const json &px = (*p)[i], &py = (*p)[i + 1];
            if (px.is_number() && py.is_number() && std::isfinite(px.get<double>()) && std::isfinite(py.get<double>()))
              sh.points.push_back({px.get<double>(), py.get<double>()});
            else
              error("bad point " + px.dump() + ", " + py.dump());
          }
        }
        if (auto f = sj.find("fill"); f != sj.end()) {
          if (f->is_null() || *f == "none") sh.has_fill = false;
          else colour(sj, "fill", sh.fill);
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
        colour(*c, "color", look.caption.color);
        look.caption.at = {num(*c, "x", 0), num(*c, "y", 0)};
      } else {
        error("a caption is neither a text nor an object");
      }
    }
    return look;
  }

  bool read_target(const std::string& s, FrameAction& a) {
    if (s.empty()) return false;
    if (s[0] == '#') {
      a.frame = frame_key(s.substr(1));
      return a.frame > 0;
    }
    a.label = s;
    return true;
  }

  std::shared_ptr<ClipDef> read_clip(const std::string& name, const json& raw, int depth = 0) {
    json j = expand(raw);
    auto def = std::make_shared<ClipDef>();
    def->name = name;
    if (!j.is_object()) {
      error("clip '" + name + "' is not an object");
      return def;
    }
    def->total_frames = integer(j, "frames", 1, 1, kMaxFrames);
    if (auto l = j.find("labels"); l != j.end() && l->is_object()) {
      for (auto it = l->begin(); it != l->end(); ++it) {
        int f = frame_key(it.key());
        if (f < 1 || f > def->total_frames || !it.value().is_string())
          error("clip '" + name + "': bad label at frame '" + it.key() + "'");
        else
          def->labels[f] = it.value().get<std::string>();
      }
    }
    if (auto a = j.find("actions"); a != j.end() && a->is_object()) {
      for (auto it = a->begin(); it != a->end(); ++it) {
        int f = frame_key(it.key());
        std::string act_text = it.value().is_string() ? it.value().get<std::string>() : "";
        FrameAction act;
        bool ok = f >= 1 && f <= def->total_frames;
        if (act_text == "stop") {
          act.kind = FrameAction::Kind::stop;
        } else if (act_text.rfind("goto_and_play:", 0) == 0) {
          act.kind = FrameAction::Kind::goto_and_play;
          ok = ok && read_target(act_text.substr(14), act);
        } else if (act_text.rfind("goto_and_stop:", 0) == 0) {
          act.kind = FrameAction::Kind::goto_and_stop;
          ok = ok && read_target(act_text.substr(14), act);
        } else {
          ok = false;
        }
        if (ok)
          def->actions[f] = act;
        else
          error("clip '" + name + "': bad action " + it.value().dump() + " at frame '" + it.key() + "'");
      }
    }
    if (auto l = j.find("look"); l != j.end()) def->looks.push_back({1, 0, read_look(*l)});
    if (auto ls = j.find("looks"); ls != j.end() && ls->is_array()) {
      for (const auto& lj : *ls)
        def->looks.push_back(
            {integer(lj, "from", 1, 0, kMaxFrames), integer(lj, "to", 0, 0, kMaxFrames), read_look(lj)});
    }
    if (auto hb = j.find("hit_box"); hb != j.end()) {
      bool ok = hb->is_array() && hb->size() == 4 &&
                std::all_of(hb->begin(), hb->end(), [](const json& v) { return v.is_number(); });
      if (ok)
        def->hit_box = Rect{(*hb)[0].get<double>(), (*hb)[1].get<double>(), (*hb)[2].get<double>(),
                            (*hb)[3].get<double>()};
      else
        error("clip '" + name + "': 'hit_box' is not four numbers");
    }
    if (auto cs = j.find("children"); cs != j.end() && cs->is_array()) {
      for (const auto& cj : *cs) {
        if (!cj.is_object()) {
          error("clip '" + name + "': a child is not an object: " + cj.dump());
          continue;
        }
        ChildDef cd;
        cd.name = text(cj, "name", "");
        cd.asset = text(cj, "clip", "");
        if (auto d = cj.find("def"); d != cj.end()) {
          if (depth < kMaxInlineDepth)
            cd.inline_def = read_clip(name + "/" + cd.name, *d, depth + 1);
          else
            error("clip '" + name + "': clips described in place nest too deep");
        }
        if (auto t = cj.find("text"); t != cj.end()) {
          if (!t->is_object()) {
            error("clip '" + name + "': the text of child '" + cd.name + "' is not an object");
          } else {
            TextDef td;
            td.text = number_text(t->value("text", json("")));
            td.size = num(*t, "size", 14);
            colour(*t, "color", td.color);
            td.width = num(*t, "w", 100);
            td.height = num(*t, "h", 20);
            td.align = text(*t, "align", "left");
            td.input = flag(*t, "input", false);
            td.password = flag(*t, "password", false);
            td.max_chars = integer(*t, "max_chars", 0, 0, 1'000'000);
            cd.text = td;
          }
        }
        cd.from = integer(cj, "from", 1, 0, kMaxFrames);
        cd.to = integer(cj, "to", 0, 0, kMaxFrames);
        cd.x = num(cj, "x", 0);
        cd.y = num(cj, "y", 0);
        double s = num(cj, "scale", 1);
        cd.scale_x = num(cj, "scale_x", s);
        cd.scale_y = num(cj, "scale_y", s);
        cd.rotation = num(cj, "rotation", 0);
        cd.alpha = num(cj, "alpha", 1);
        cd.visible = flag(cj, "visible", true);
        def->children.push_back(std::move(cd));
      }
    }
    return def;
  }
};

bool Assets::load_text(std::string_view text, std::string_view source, const std::string& base_dir) {
  size_t errors_before = errors_.size();
  std::string src(source);
  bool too_deep = false;
  json doc = json::parse(
      text.begin(), text.end(),
      [&](int depth, json::parse_event_t, json&) {
        if (depth <= kMaxJsonDepth) return true;
        too_deep = true;
        return false;
      },
      false);
  if (doc.is_discarded() || !doc.is_object() || too_deep) {
    std::string why =
        too_deep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : "not a JSON object";
    errors_.push_back(src + ": " + why);
    log("assets: " + src + ": " + why);
    return false;
  }
  json all_templates = json::object();
  ManifestReader reader{*this, src, all_templates, errors_};
  auto section = [&](const char* key) -> const json* {
    auto it = doc.find(key);
    if (it == doc.end()) return nullptr;
    if (!it->is_object()) {
      reader.error(std::string("'") + key + "' is not an object");
      return nullptr;
    }
    return &*it;
  };
  // The reader checks every type it reads; this only keeps a slip in it from taking the
  // game down with a manifest.
  try {
    // Templates are shared by every manifest loaded after them.
    if (const json* t = section("templates"))
      for (auto it = t->begin(); it != t->end(); ++it) templates_[it.key()] = it.value();
    for (const auto& [k, v] : templates_) all_templates[k] = v;
    if (const json* c = section("clips")) {
      for (auto it = c->begin(); it != c->end(); ++it) {
        if (clips_.count(it.key())) {
          reader.error("clip '" + it.key() + "' defined twice");
          continue;
        }
        clips_[it.key()] = reader.read_clip(it.key(), it.value());
        if (auto use = it.value().find("use"); use != it.value().end() && use->is_string())
          template_of_[it.key()] = use->get<std::string>();
      }
    }
    if (const json* s = section("sounds")) {
      for (auto it = s->begin(); it != s->end(); ++it) {
        if (sounds_.count(it.key())) {
          reader.error("sound '" + it.key() + "' defined twice");
          continue;
        }
        if (!it.value().is_object()) {
          reader.error("sound '" + it.key() + "' is not an object");
          continue;
        }
        SoundInfo info;
        info.length_ms = reader.integer(it.value(), "length_ms", 0, 0, 1'000'000'000);
        std::string file = reader.text(it.value(), "file", "");
        if (!file.empty()) {
          fs::path p = fs::path(base_dir) / file;
          std::error_code ec;
          if (fs::exists(p, ec)) info.file = fs::absolute(p, ec).string();
        }
        sounds_[it.key()] = info;
      }
    }
  } catch (const json::exception& e) {
    reader.error(std::string("malformed manifest: ") + e.what());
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
  // The names being built right now: one that comes round again would contain itself. The
  // definitions being built hold the names' text.
  static std::vector<std::string_view> building;
  auto d = def(name);
  bool loops = d && std::find(building.begin(), building.end(), name) != building.end();
  if (!d || loops) {
    log(d ? "assets: clip '" + std::string(name) + "' nests itself; the inner one is left empty"
          : "assets: no clip '" + std::string(name) + "'");
    if (on_missing_) on_missing_(name);
    auto empty = std::make_shared<Clip>();
    empty->name = std::string(name);
    return empty;
  }
  building.push_back(d->name);
  auto clip = std::make_shared<Clip>(d);
  building.pop_back();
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
