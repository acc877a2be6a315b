/*
 * Reads JSON manifests of templates, clips and sounds into definitions and builds clips from them
 * by name. A manifest is parsed, its templates are stored under a rising generation number, and
 * its clips are either read at once or kept as raw JSON until a lookup, a call that reads the next
 * one, or a redefined template needs them. Reading goes through a view that puts template
 * parameters and the clip's own keys in place without building new JSON, and falls back to real
 * expansion for chains and faults. Faults are collected as error lines and logged, while reading
 * goes on with defaults. The maps of clips, waiting clips, templates and expansions depend on each
 * other, so the order in which they change matters.
 */
#include "platform/assets.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/json_text.h"
#include "platform/log.h"

namespace plat {

using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// Logs the pieces as one line, put together on the stack when it fits: a faulty pack logs a
// line for each fault, on every read.
void log_parts(std::initializer_list<std::string_view> parts) {
  // The total is measured first, so the line is put together with at most one allocation, and with
  // none up to 256 characters.
  size_t size = 0;
  for (auto p : parts) size += p.size();
  std::array<char, 256> room;
  std::string long_line;
  char* line = room.data();
  if (size > room.size()) {
    long_line.resize(size);
    line = long_line.data();
  }
  size_t at = 0;
  for (auto p : parts) at += p.copy(line + at, p.size());
  log(std::string_view(line, size));
}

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

// A template's parameters: the clip's own keys over the template's defaults, in key order
// (the order the texts are replaced in). The values stay where they are.
class Params {
 public:
  // Keeps the items sorted by key so that lookups can use a binary search. Setting a key again
  // replaces its value, which is how a clip's own key wins over the template default set before
  // it. The address of the value is kept, so the JSON must outlive this object and must not be
  // moved from while texts are still being made.
  void set(const std::string& key, const json& value) {
    auto at = std::lower_bound(items_.begin(), items_.end(), key,
                               [](const Item& i, const std::string& k) { return i.key < k; });
    if (at != items_.end() && at->key == key)
      at->value = &value;
    else
      items_.insert(at, Item{key, &value, "", ""});
    // The prepared patterns and texts may be out of date now; the next text that holds a brace
    // builds them again.
    texts_ready_ = false;
  }

  const json* find(std::string_view key) const {
    auto at = std::lower_bound(items_.begin(), items_.end(), key,
                               [](const Item& i, std::string_view k) { return i.key < k; });
    return at != items_.end() && at->key == key ? at->value : nullptr;
  }

  // Every "{key}" inside the text replaced by the value as text.
  std::string text(std::string s) const {
    // Replacement runs key by key in sorted order, and the search goes on after the inserted text,
    // so a value that contains its own pattern does not loop. A value may still bring in the
    // pattern of a later key: with a = "{b}" and b = 5, "x{a}" becomes "x{b}" and then "x5".
    if (s.find('{') == std::string::npos) return s;  // most texts hold no parameter
    if (!texts_ready_) {
      for (auto& i : items_) {
        i.pattern = "{" + i.key + "}";
        i.value_text = number_text(*i.value);
      }
      texts_ready_ = true;
    }
    for (const auto& i : items_)
      for (size_t at = s.find(i.pattern); at != std::string::npos; at = s.find(i.pattern, at + i.value_text.size()))
        s.replace(at, i.pattern.size(), i.value_text);
    return s;
  }

 private:
  struct Item {
    std::string key;
    // Points into a template or a clip entry; not owned.
    const json* value;
    std::string pattern, value_text;
  };
  // Changed inside the const text function, which fills in the patterns on first use.
  mutable std::vector<Item> items_;
  mutable bool texts_ready_ = false;
};

// Builds a copy of the JSON with the parameters put in. A text that is just "{n}" with n = 5
// becomes the number 5, while "{n}px" becomes the text "5px". A value put in whole is not searched
// for parameters again, and an unknown name leaves the text as it is.
json substitute(const json& node, const Params& params) {
  if (node.is_string()) {
    const auto& s = node.get_ref<const std::string&>();
    if (s.size() > 2 && s.front() == '{' && s.back() == '}')
      if (const json* v = params.find(std::string_view(s).substr(1, s.size() - 2))) return *v;
    return params.text(s);
  }
  if (node.is_array()) {
    json out = json::array();
    out.get_ref<json::array_t&>().reserve(node.size());
    for (const auto& e : node) out.push_back(substitute(e, params));
    return out;
  }
  if (node.is_object()) {
    json out = json::object();
    auto& o = out.get_ref<json::object_t&>();
    // Keys may hold parameters too. When two keys come out the same, the later one in key order
    // wins; the view class below has to follow the same rule.
    for (auto it = node.begin(); it != node.end(); ++it) o[params.text(it.key())] = substitute(it.value(), params);
    return out;
  }
  return node;
}

// Both sides must be objects. Members that are objects on both sides are merged in depth, and
// anything else, arrays included, is replaced whole: {"a":{"x":1,"y":2}} with {"a":{"y":3}} over
// it gives {"a":{"x":1,"y":3}}.
void merge_into(json& base, json&& over) {
  for (auto it = over.begin(); it != over.end(); ++it) {
    auto b = base.find(it.key());
    if (it.value().is_object() && b != base.end() && b->is_object())
      merge_into(*b, std::move(it.value()));
    else
      base[it.key()] = std::move(it.value());
  }
}

// A value of a clip as the reader sees it: a manifest value as it stands, or a template's
// value with its parameters put in and the clip's own keys merged over it, read in place
// instead of being built. It stands for the same JSON that substitute and merge_into make.
class Node {
 public:
  Node() = default;
  // Holds three borrowed pointers, so the JSON and the parameters must live as long as the view.
  // Parameters apply to the value itself and not to what lies over it.
  explicit Node(const json* j, const Params* p = nullptr, const json* over = nullptr) : j_(j), p_(p), over_(over) {}
  // A text that is exactly "{name}" of a parameter is that parameter's value, as it stands.
  static Node of(const json& j, const Params* p) {
    if (p && j.is_string()) {
      const auto& s = j.get_ref<const std::string&>();
      // The result carries no parameters, because a value put in whole is not searched again, just
      // as in substitute.
      if (s.size() > 2 && s.front() == '{' && s.back() == '}')
        if (const json* v = p->find(std::string_view(s).substr(1, s.size() - 2))) return Node(v);
    }
    return Node(&j, p);
  }

  // A missing member is a view with no value. Test this first, since the other queries read
  // through the pointer without a check.
  explicit operator bool() const { return j_ != nullptr; }
  bool is_object() const { return j_->is_object(); }
  bool is_array() const { return j_->is_array(); }
  bool is_string() const { return j_->is_string(); }
  bool is_number() const { return j_->is_number(); }
  bool is_number_integer() const { return j_->is_number_integer(); }
  bool is_boolean() const { return j_->is_boolean(); }
  bool is_null() const { return j_->is_null(); }
  double number() const { return j_->get<double>(); }
  long long integer() const { return j_->get<long long>(); }
  bool boolean() const { return j_->get<bool>(); }
  std::string str() const {
    const auto& s = j_->get_ref<const std::string&>();
    return p_ ? p_->text(s) : s;
  }
  size_t size() const { return j_->size(); }
  Node at(size_t i) const { return of((*j_)[i], p_); }

  // A member of an object; none for a missing key or a value that is no object.
  Node find(std::string_view key) const {
    // The clip's own keys are looked at first. If both sides hold an object, the result is again a
    // layered view, so the merge goes on one level at a time as the reader descends; otherwise the
    // own value hides the one below it.
    if (over_) {
      if (auto o = over_->find(key); o != over_->end()) {
        if (o->is_object())
          if (Node b = base(key); b && b.is_object()) return Node(b.j_, b.p_, &*o);
        return Node(&*o);
      }
    }
    return base(key);
  }

  // The members of an object in key order.
  std::vector<std::pair<std::string, Node>> members() const {
    std::vector<std::pair<std::string, Node>> out;
    // Finds the entry for a key or inserts an empty one at its sorted place, so a key seen twice
    // is overwritten and not listed twice.
    auto slot = [&](const std::string& key) {
      auto at = std::lower_bound(out.begin(), out.end(), key,
                                 [](const auto& m, const std::string& k) { return m.first < k; });
      return at != out.end() && at->first == key ? at : out.insert(at, {key, Node()});
    };
    for (auto it = j_->begin(); it != j_->end(); ++it)
      slot(p_ ? p_->text(it.key()) : it.key())->second = of(it.value(), p_);
    if (over_) {
      for (auto it = over_->begin(); it != over_->end(); ++it) {
        auto at = slot(it.key());
        // The same rule as in find: object over object is layered, and everything else replaces.
        bool merge = it.value().is_object() && at->second && at->second.is_object();
        at->second = merge ? Node(at->second.j_, at->second.p_, &it.value()) : Node(&it.value());
      }
    }
    return out;
  }

  // The JSON it stands for (for messages and for clips described in place from templates).
  json build() const {
    // The order matters: parameters go into the body first and the own keys are merged after, so
    // braces inside the own keys stay as written.
    json out = p_ ? substitute(*j_, *p_) : *j_;
    if (over_) merge_into(out, json(*over_));
    return out;
  }
  std::string dump() const { return build().dump(); }
  bool plain() const { return !p_ && !over_; }
  // The value underneath, without parameters or overlay. It stands for the whole view just when
  // plain() is true.
  const json& raw() const { return *j_; }

 private:
  Node base(std::string_view key) const {
    if (!j_->is_object()) return Node();
    // Whether a key holds a brace is worked out once per view and remembered. Without one, the
    // direct lookup below gives the same answer as replacing parameters in each key, at far less
    // cost.
    if (p_ && keys_hold_params_ < 0) {
      keys_hold_params_ = 0;
      for (auto it = j_->begin(); it != j_->end() && !keys_hold_params_; ++it)
        keys_hold_params_ = it.key().find('{') != std::string::npos;
    }
    if (!p_ || !keys_hold_params_) {
      auto it = j_->find(key);
      return it == j_->end() ? Node() : of(*it, p_);
    }
    const json* hit = nullptr;  // the last key that reads as this one wins, as in substitute
    for (auto it = j_->begin(); it != j_->end(); ++it)
      if (p_->text(it.key()) == key) hit = &it.value();
    return hit ? of(*hit, p_) : Node();
  }

  const json* j_ = nullptr;
  const Params* p_ = nullptr;
  const json* over_ = nullptr;
  mutable int keys_hold_params_ = -1;  // not yet known
};

std::string number_text(const Node& v) {
  if (v.is_string()) return v.str();
  if (v.is_number_integer()) return std::to_string(v.integer());
  if (v.is_number()) {
    std::ostringstream s;
    s << v.number();
    return s.str();
  }
  return v.dump();
}

// Exactly "#rrggbb".
bool parse_colour(const Node& v, uint32_t& out) {
  if (!v.is_string()) return false;
  const std::string s = v.str();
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
  // Nine digits give at most 999999999, which fits in an int. A key of "0" gives 0 as well, the
  // same as a bad key, and callers treat frames below 1 as faults.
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
// Counts clips described inside children, not JSON levels. A template with a child that uses the
// same template would unfold without end, although its JSON is shallow; this limit stops it.
constexpr int kMaxInlineDepth = 16;

}  // namespace

// Turns manifest JSON into clip definitions; collects errors instead of throwing. Every
// read checks the type it wants: a wrong one is an error line and the default.
struct ManifestReader {
  // The reader is a short-lived helper: the assets object and its error list are borrowed, and the
  // clips it returns hold their own data.
  const Assets& assets;
  std::string source;
  int generation;  // templates loaded after this manifest are not known to it
  std::vector<std::string>& errors;
  int used = 0;    // the latest template generation the clip being read was made from

  // A template newer than the manifest counts as unknown. A hit raises "used", which later decides
  // for which manifests a kept expansion may serve. The second lookup relies on the template and
  // generation maps holding the same names.
  const json* find_template(const std::string& name) {
    auto g = assets.template_generation_.find(name);
    if (g == assets.template_generation_.end() || g->second > generation) return nullptr;
    used = std::max(used, g->second);
    return &assets.templates_.find(name)->second;
  }

  void error(const std::string& what) {
    std::string line;
    line.reserve(source.size() + 2 + what.size());
    line.append(source).append(": ").append(what);
    errors.push_back(std::move(line));
    // Logs the stored line, since the local one has been moved into the list.
    log_parts({"assets: ", errors.back()});
  }

  // A missing key gives the fallback silently; a value that is there but is no finite number gives
  // the fallback and an error line. The text and flag readers below follow the same pattern.
  double num(const Node& o, const char* key, double fallback) {
    Node it = o.find(key);
    if (!it) return fallback;
    if (!it.is_number() || !std::isfinite(it.number())) {
      error(std::string("'") + key + "' is not a number");
      return fallback;
    }
    return it.number();
  }

  // Truncated toward zero and kept within [lo, hi].
  int integer(const Node& o, const char* key, int fallback, int lo, int hi) {
    double v = num(o, key, fallback);
    // The range is tested before the fraction is cut off: with a range of 1..10, 3.9 gives 3, but
    // 10.5 is reported and becomes 10. Clamping first also keeps the cast within int.
    if (v < lo || v > hi) {
      error(std::string("'") + key + "' is outside " + std::to_string(lo) + ".." + std::to_string(hi));
      v = std::clamp(v, static_cast<double>(lo), static_cast<double>(hi));
    }
    return static_cast<int>(std::trunc(v));
  }

  std::string text(const Node& o, const char* key, const std::string& fallback) {
    Node it = o.find(key);
    if (!it) return fallback;
    if (!it.is_string()) {
      error(std::string("'") + key + "' is not a text");
      return fallback;
    }
    return it.str();
  }

  bool flag(const Node& o, const char* key, bool fallback) {
    Node it = o.find(key);
    if (!it) return fallback;
    if (!it.is_boolean()) {
      error(std::string("'") + key + "' is not true or false");
      return fallback;
    }
    return it.boolean();
  }

  void colour(const Node& o, const char* key, uint32_t& out) {
    // A missing or bad colour leaves the output as it was, so the default already in the field
    // stands.
    if (Node it = o.find(key); it && !parse_colour(it, out)) error("bad colour " + it.dump());
  }

  // Expands "use" chains; params are the entry's own keys over the template's "params".
  json expand(json entry, int depth = 0) {
    if (!entry.is_object()) return entry;
    auto u = entry.find("use");
    if (u == entry.end()) return entry;
    json use_value = std::move(*u);
    // "use" is taken out before the other keys become parameters and are merged back, or it would
    // end up in the result and name the template again.
    entry.erase(u);
    json& own = entry;
    // A template that uses itself would recurse forever. The chain is cut after nine templates,
    // and the levels above still merge their own keys over the empty object.
    if (depth > 8) {
      error("template chain too deep");
      return json::object();
    }
    std::string use;
    if (use_value.is_string())
      use = use_value.get<std::string>();
    else
      error("'use' is not a text");
    const json* t = find_template(use);
    if (!t || !t->is_object()) {
      error(!t ? "unknown template '" + use + "'" : "template '" + use + "' is not an object");
      // Without a template the entry is still read from its own keys, so a wrong name costs the
      // shared part and not the whole clip.
      return std::move(own);
    }
    const json& tj = *t;
    Params params;
    if (auto p = tj.find("params"); p != tj.end()) {
      if (p->is_object())
        for (auto it = p->begin(); it != p->end(); ++it) params.set(it.key(), it.value());
      else
        error("template '" + use + "': 'params' is not an object");
    }
    // Set after the defaults, so the entry's own keys win. They serve twice: as parameters here
    // and as plain members merged over the body below.
    for (auto it = own.begin(); it != own.end(); ++it) params.set(it.key(), it.value());
    // The template's body with its parameters put in; "params" and "requires" are not of it.
    json body = json::object();
    auto& b = body.get_ref<json::object_t&>();
    for (auto it = tj.begin(); it != tj.end(); ++it)
      if (it.key() != "params" && it.key() != "requires") b[params.text(it.key())] = substitute(it.value(), params);
    // The body may name a template itself, and this step resolves it. The own keys are merged
    // afterwards and so win over the whole chain.
    json out = expand(std::move(body), depth + 1);
    if (!out.is_object()) out = json::object();
    merge_into(out, std::move(own));
    // Written after the recursion, so it holds the first template named by the entry and not one
    // further down the chain.
    out["__template"] = use;
    return out;
  }

  // Bad parts are reported and skipped or left at their defaults, so a look comes back in any
  // case. An unknown shape name is reported too, and the shape is kept with its default kind.
  Look read_look(const Node& j) {
    Look look;
    if (!j.is_object()) {
      error("a look is not an object");
      return look;
    }
    if (Node s = j.find("shapes"); s && s.is_array()) {
      look.shapes.reserve(s.size());
      for (size_t i = 0; i < s.size(); ++i) {
        Node sj = s.at(i);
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
          // A circle is given by centre and radius and stored as an ellipse in a box: centre 50,
          // 40 with radius 10 gives a box at 40, 30 that is 20 wide and 20 high.
          double r = num(sj, "r", 10);
          sh.box = {num(sj, "cx", 0) - r, num(sj, "cy", 0) - r, 2 * r, 2 * r};
        } else {
          sh.box = {num(sj, "x", 0), num(sj, "y", 0), num(sj, "w", 0), num(sj, "h", 0)};
        }
        if (Node p = sj.find("points"); p && p.is_array()) {
          // Points are a flat list of x and y in turn. A last number without a partner is left
          // out, and a bad pair is reported without ending the list.
          for (size_t k = 0; k + 1 < p.size(); k += 2) {
            Node px = p.at(k), py = p.at(k + 1);
            if (px.is_number() && py.is_number() && std::isfinite(px.number()) && std::isfinite(py.number()))
              sh.points.push_back({px.number(), py.number()});
            else
              error("bad point " + px.dump() + ", " + py.dump());
          }
        }
        // Null or "none" turns the fill off. A missing key or a bad colour leaves the shape's
        // default fill.
        if (Node f = sj.find("fill")) {
          if (f.is_null() || (f.is_string() && f.str() == "none")) sh.has_fill = false;
          else colour(sj, "fill", sh.fill);
        }
        if (Node st = sj.find("stroke")) {
          sh.has_stroke = parse_colour(st, sh.stroke);
          if (!sh.has_stroke) error("bad colour " + st.dump());
        }
        // Placed after the fill is read, so a line has no fill even when the manifest gives one.
        if (sh.kind == Shape::Kind::line) sh.has_fill = false;
        sh.stroke_width = num(sj, "stroke_width", 1);
        sh.alpha = num(sj, "alpha", 1);
        look.shapes.push_back(std::move(sh));
      }
    }
    if (Node c = j.find("caption")) {
      if (c.is_string()) {
        look.caption.text = c.str();
      } else if (c.is_object()) {
        Node t = c.find("text");
        // Goes through number_text, so a caption may be a number, as it is when a whole-text
        // parameter puts one in.
        look.caption.text = t ? number_text(t) : "";
        look.caption.size = num(c, "size", 12);
        colour(c, "color", look.caption.color);
        look.caption.at = {num(c, "x", 0), num(c, "y", 0)};
      } else {
        error("a caption is neither a text nor an object");
      }
    }
    return look;
  }

  // "#12" means frame 12 and anything else that is not empty is a label. "#0" and "#x" fail, as
  // frame_key gives 0 for both. Labels are taken as they are, without a look at the clip's own
  // list.
  bool read_target(const std::string& s, FrameAction& a) {
    if (s.empty()) return false;
    if (s[0] == '#') {
      a.frame = frame_key(s.substr(1));
      return a.frame > 0;
    }
    a.label = s;
    return true;
  }

  // A clip made from a template: the same entry at the same depth reads to the same
  // definition, so one that read without a fault is kept and copied under the new name.
  std::shared_ptr<ClipDef> read_clip(const std::string& name, const json& raw, int depth = 0) {
    if (!raw.is_object() || !raw.contains("use")) return read_expanded(name, Node(&raw), depth);
    // The depth is part of the key because the nesting limit depends on it: an entry that reads
    // well at depth 1 may go past the limit at depth 15. Names are not part of it, so equal
    // entries share one reading.
    std::string key = std::to_string(depth) + raw.dump();
    auto seen = assets.expansions_.find(key);
    // An expansion that needed a template newer than this manifest is passed over, as that
    // template is unknown here.
    if (seen != assets.expansions_.end() && seen->second.generation <= generation) {
      used = std::max(used, seen->second.generation);
      return renamed_copy(*seen->second.def, name);
    }
    size_t errors_before = errors.size();
    // Set to zero so that the kept expansion records just the templates it needed itself. If the
    // outer clip had reached 2 and this one needs 1, the expansion is kept with 1 and the outer
    // value goes back to 2 below.
    int used_before = std::exchange(used, 0);
    auto def = read_from_template(name, raw, depth);
    // A faulty reading is not kept, so the same fault is reported again under the next clip's
    // name.
    if (errors.size() == errors_before) assets.expansions_.emplace(std::move(key), Assets::Expansion{def, used});
    used = std::max(used, used_before);
    return def;
  }

  // A clip described in place: as read_clip, without building what needs no building.
  std::shared_ptr<ClipDef> read_clip(const std::string& name, const Node& n, int depth) {
    // A view with no parameters and nothing over it is the raw JSON itself, so it can go through
    // the kept expansions without a copy.
    if (n.plain()) return read_clip(name, n.raw(), depth);
    // Expansion works on real JSON, so a layered entry that names a template has to be built
    // first.
    if (n.is_object() && n.find("use")) return read_clip(name, n.build(), depth);
    return read_expanded(name, n, depth);
  }

  // The template's body is read with the parameters put in as it goes; a chain of
  // templates, or a template that is faulty, is built by expand as written.
  std::shared_ptr<ClipDef> read_from_template(const std::string& name, const json& raw, int depth) {
    // The caller has checked that "use" is there; the const lookup would be undefined for a
    // missing key.
    const json& use = raw["use"];
    const json* t = use.is_string() ? find_template(use.get<std::string>()) : nullptr;
    auto p = t && t->is_object() ? t->find("params") : json::const_iterator();
    // Faulty cases go to expand, which reports them. Nothing has been logged up to here, so a
    // fault gives one line and not two.
    if (!t || !t->is_object() || (p != t->end() && !p->is_object())) return read_built(name, expand(raw), depth);
    Params params;
    if (p != t->end())
      for (auto it = p->begin(); it != p->end(); ++it) params.set(it.key(), it.value());
    for (auto it = raw.begin(); it != raw.end(); ++it)
      if (it.key() != "use") params.set(it.key(), it.value());
    // The clip's own keys lie over the body as they stand, with no copy: its "use" is
    // never looked up there (a template that has a "use" of its own is built above).
    Node body(t, &params, &raw);
    if (Node(t, &params).find("use")) return read_built(name, expand(raw), depth);
    return read_expanded(name, body, depth);
  }

  std::shared_ptr<ClipDef> read_built(const std::string& name, const json& j, int depth) {
    return read_expanded(name, Node(&j), depth);
  }

  // Definitions described in place carry the path of their owner in their name, so they are copied
  // as well. A kept clip "a" with an inner "a/b", copied as "c", gets an inner "c/b", and the kept
  // one stays unchanged.
  static std::shared_ptr<ClipDef> renamed_copy(const ClipDef& d, const std::string& name) {
    auto out = std::make_shared<ClipDef>(d);
    out->name = name;
    for (auto& c : out->children)
      if (c.inline_def) c.inline_def = renamed_copy(*c.inline_def, name + "/" + c.name);
    return out;
  }

  std::shared_ptr<ClipDef> read_expanded(const std::string& name, const Node& j, int depth) {
    auto def = std::make_shared<ClipDef>();
    def->name = name;
    if (!j.is_object()) {
      error("clip '" + name + "' is not an object");
      return def;
    }
    // Read first, because labels and actions are checked against the number of frames.
    def->total_frames = integer(j, "frames", 1, 1, kMaxFrames);
    if (Node l = j.find("labels"); l && l.is_object()) {
      for (const auto& [key, v] : l.members()) {
        int f = frame_key(key);
        if (f < 1 || f > def->total_frames || !v.is_string())
          error("clip '" + name + "': bad label at frame '" + key + "'");
        else
          def->labels[f] = v.str();
      }
    }
    if (Node a = j.find("actions"); a && a.is_object()) {
      // An action is "stop", or a jump with its target after the colon, such as "goto_and_play:#5"
      // or "goto_and_stop:intro"; both prefixes are 14 characters long. A value that is no text
      // becomes empty here and ends up as a bad action.
      for (const auto& [key, v] : a.members()) {
        int f = frame_key(key);
        std::string act_text = v.is_string() ? v.str() : "";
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
          error("clip '" + name + "': bad action " + v.dump() + " at frame '" + key + "'");
      }
    }
    // A single look gets the same range, 1 and 0, that an entry of "looks" gets by default. When
    // both keys are there, this one comes first in the list.
    if (Node l = j.find("look")) def->looks.push_back({1, 0, read_look(l)});
    if (Node ls = j.find("looks"); ls && ls.is_array()) {
      def->looks.reserve(def->looks.size() + ls.size());
      for (size_t i = 0; i < ls.size(); ++i) {
        Node lj = ls.at(i);
        def->looks.push_back(
            {integer(lj, "from", 1, 0, kMaxFrames), integer(lj, "to", 0, 0, kMaxFrames), read_look(lj)});
      }
    }
    def->off_centre = flag(j, "off_centre", false);
    if (Node hb = j.find("hit_box")) {
      // Exactly four numbers are needed, and the loop ends at the first one that is not. A bad box
      // is left unset.
      bool ok = hb.is_array() && hb.size() == 4;
      for (size_t i = 0; ok && i < 4; ++i) ok = hb.at(i).is_number();
      if (ok)
        def->hit_box = Rect{hb.at(0).number(), hb.at(1).number(), hb.at(2).number(), hb.at(3).number()};
      else
        error("clip '" + name + "': 'hit_box' is not four numbers");
    }
    if (Node cs = j.find("children"); cs && cs.is_array()) {
      for (size_t i = 0; i < cs.size(); ++i) {
        Node cj = cs.at(i);
        if (!cj.is_object()) {
          error("clip '" + name + "': a child is not an object: " + cj.dump());
          continue;
        }
        ChildDef cd;
        // Read before "def", because the inner clip's name is built from it as owner/child.
        cd.name = text(cj, "name", "");
        cd.asset = text(cj, "clip", "");
        if (Node d = cj.find("def")) {
          // Past the limit the child is kept without an inner definition, so its place and text
          // still count.
          if (depth < kMaxInlineDepth)
            cd.inline_def = read_clip(name + "/" + cd.name, d, depth + 1);
          else
            error("clip '" + name + "': clips described in place nest too deep");
        }
        if (Node t = cj.find("text")) {
          if (!t.is_object()) {
            error("clip '" + name + "': the text of child '" + cd.name + "' is not an object");
          } else {
            TextDef td;
            Node tt = t.find("text");
            td.text = tt ? number_text(tt) : "";
            td.size = num(t, "size", 14);
            colour(t, "color", td.color);
            td.width = num(t, "w", 100);
            td.height = num(t, "h", 20);
            td.align = text(t, "align", "left");
            td.input = flag(t, "input", false);
            td.password = flag(t, "password", false);
            td.max_chars = integer(t, "max_chars", 0, 0, 1'000'000);
            cd.text = td;
          }
        }
        cd.from = integer(cj, "from", 1, 0, kMaxFrames);
        cd.to = integer(cj, "to", 0, 0, kMaxFrames);
        cd.x = num(cj, "x", 0);
        cd.y = num(cj, "y", 0);
        // The common scale is the default for both axes: a scale of 2 with a scale_x of 3 gives 3
        // across and 2 down.
        double s = num(cj, "scale", 1);
        cd.scale_x = num(cj, "scale_x", s);
        cd.scale_y = num(cj, "scale_y", s);
        cd.rotation = num(cj, "rotation", 0);
        cd.alpha = num(cj, "alpha", 1);
        cd.visible = flag(cj, "visible", true);
        def->children.push_back(std::move(cd));
      }
    }
    // A template may fix where a named child of every clip made from it stands.
    if (Node pl = j.find("place"); pl) {
      if (!pl.is_object()) error("clip '" + name + "': 'place' is not an object");
      // Runs after the children exist. An empty list stands in for a faulty value, as members()
      // needs an object.
      for (const auto& [child_name, where] : pl.is_object() ? pl.members() : decltype(pl.members())()) {
        if (!where.is_object()) {
          error("clip '" + name + "': the place of '" + child_name + "' is not an object");
          continue;
        }
        // Goes through the whole list, so children that share the name all move. A coordinate left
        // out keeps the child's own: a place with just x = 5 moves a child from 1, 2 to 5, 2.
        for (ChildDef& cd : def->children)
          if (cd.name == child_name) {
            cd.x = num(where, "x", cd.x);
            cd.y = num(where, "y", cd.y);
          }
      }
    }
    return def;
  }
};

bool Assets::load_text(std::string_view text, std::string_view source, const std::string& base_dir, Reading reading) {
  return load_manifest(text, source, base_dir, reading);
}

bool Assets::load_manifest(std::string_view text, std::string_view source, const std::string& base_dir,
                           Reading reading) {
  // The result is true when no error line was added during the call. A false result does not undo
  // what was loaded, and with later reading, faults inside waiting clips show up when those are
  // read.
  size_t errors_before = errors_.size();
  std::string src(source);
  bool too_deep = false;
  json doc = parse_json_text(text, kMaxJsonDepth, too_deep);
  if (doc.is_discarded() || !doc.is_object() || too_deep) {
    std::string why =
        too_deep ? "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels" : "not a JSON object";
    std::string line;
    line.reserve(src.size() + 2 + why.size());
    line.append(src).append(": ").append(why);
    errors_.push_back(std::move(line));
    log_parts({"assets: ", errors_.back()});
    return false;
  }
  // Starts at the current generation, so a manifest without templates of its own knows the
  // templates loaded so far.
  ManifestReader reader{*this, src, generation_, errors_};
  // A missing section is no fault and is skipped; one of the wrong type is reported and skipped.
  auto section = [&](const char* key) -> json* {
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
    // Templates are shared by every manifest loaded after them. A new one cannot change a
    // clip already read or kept without a fault; one defined again can, so the clips left
    // for later are read first.
    if (json* t = section("templates")) {
      reader.generation = ++generation_;
      for (auto it = t->begin(); it != t->end(); ++it) {
        auto [at, added] = templates_.try_emplace(it.key());
        if (!added) {
          // Must come before the new body and generation are stored: waiting clips need the old
          // body, and after the change their older generation could no longer find the template.
          // Kept expansions of the old body are dropped next.
          read_all_pending();
          expansions_.clear();
        }
        at->second = std::move(it.value());
        template_generation_[it.key()] = generation_;
      }
    }
    if (json* c = section("clips")) {
      for (auto it = c->begin(); it != c->end(); ++it) {
        // The first definition stands, whether it has been read already or is still waiting.
        if (clips_.count(it.key()) || pending_.count(it.key())) {
          reader.error("clip '" + it.key() + "' defined twice");
          continue;
        }
        if (auto use = it.value().find("use"); use != it.value().end() && use->is_string())
          template_of_[it.key()] = use->get<std::string>();
        if (reading == Reading::now) {
          clips_[it.key()] = reader.read_clip(it.key(), it.value());
        } else {
          // Clips of one manifest share one source entry, and the waiting clip holds its index.
          // Entries must not be removed while clips wait.
          if (sources_.empty() || sources_.back() != src) sources_.push_back(src);
          pending_.emplace(it.key(), Pending{std::move(it.value()), sources_.size() - 1, generation_});
        }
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
        // Wrapped as a plain view, so the typed readers for clips serve here too.
        info.length_ms = reader.integer(Node(&it.value()), "length_ms", 0, 0, 1'000'000'000);
        std::string file = reader.text(Node(&it.value()), "file", "");
        if (!file.empty()) {
          fs::path p = fs::path(base_dir) / file;
          // The error code keeps file system failures from throwing. A file that is not found
          // leaves the path empty, and the sound is still listed with its length.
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

std::shared_ptr<const ClipDef> Assets::read_pending(PendingMap::iterator it) const {
  // Taken out of the waiting map first. The extracted node keeps the name and the JSON alive
  // during the reading, and the name is moved on only in the last step.
  auto node = pending_.extract(it);
  // Uses the source and generation stored with the clip, so late reading sees the templates that
  // were known when its manifest was loaded.
  ManifestReader reader{*this, sources_[node.mapped().source], node.mapped().generation, errors_};
  std::shared_ptr<const ClipDef> def;
  try {
    def = reader.read_clip(node.key(), node.mapped().entry);
  } catch (const json::exception& e) {
    reader.error("clip '" + node.key() + "' is malformed: " + e.what());
    // An empty clip takes the place of a malformed one, so later lookups find it and do not repeat
    // the failure.
    auto empty = std::make_shared<ClipDef>();
    empty->name = node.key();
    def = empty;
  }
  return clips_.emplace(std::move(node.key()), std::move(def)).first->second;
}

// Each reading removes its entry before anything else, so the loop comes to an end even when clips
// are faulty.
void Assets::read_all_pending() {
  while (!pending_.empty()) read_pending(pending_.begin());
}

// Lets a caller spread the reading over time: with three clips waiting it returns true three times
// and then false.
bool Assets::read_next_pending() {
  if (pending_.empty()) return false;
  read_pending(pending_.begin());
  return true;
}

bool Assets::load_folder(const std::string& dir, Reading reading) {
  std::error_code ec;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.path().extension() == ".json") files.push_back(e.path());
  // If the folder cannot be opened, the iterator equals the end and the loop does nothing, so the
  // error is looked at here.
  if (ec) {
    errors_.push_back(dir + ": " + ec.message());
    log_fatal("assets: cannot read folder " + dir + ": " + ec.message());
    return false;
  }
  // Directory order is unspecified. Sorting makes the result repeatable, above all which file wins
  // when two define the same clip.
  std::sort(files.begin(), files.end());
  // Templates first, so that any manifest may use any template.
  bool ok = true;
  for (int round = 0; round < 2; ++round) {
    for (const auto& f : files) {
      bool is_templates = f.filename().string().rfind("templates", 0) == 0;
      // The first round takes files with names that begin with "templates" and the second takes
      // the others.
      if ((round == 0) != is_templates) continue;
      std::ifstream in(f);
      std::stringstream buf;
      buf << in.rdbuf();
      // The load stands on the left of the "and", so an earlier failure does not skip the files
      // that follow.
      ok = load_manifest(buf.str(), f.filename().string(), dir, reading) && ok;
    }
  }
  return ok;
}

// These go together: waiting clips hold indexes into the sources, and kept expansions hold
// generation numbers that start again at 0. Definitions already handed out live on through their
// shared pointers.
void Assets::clear() {
  clips_.clear();
  sounds_.clear();
  errors_.clear();
  pending_.clear();
  sources_.clear();
  templates_.clear();
  template_generation_.clear();
  generation_ = 0;
  template_of_.clear();
  expansions_.clear();
}

// Refuses a name that is loaded or waiting and changes nothing then. The template name is recorded
// before the clip name is moved away.
bool Assets::add_clip(std::string name, std::shared_ptr<const ClipDef> def, std::string template_name) {
  if (has(name)) return false;
  if (!template_name.empty()) template_of_[name] = std::move(template_name);
  clips_.emplace(std::move(name), std::move(def));
  return true;
}

bool Assets::add_template(std::string name, nlohmann::json entry) {
  auto [at, added] = templates_.try_emplace(std::move(name), std::move(entry));
  // Takes the current generation without raising it, so clips still waiting from the latest
  // generation can use the template too. A name already taken keeps its old body.
  if (added) template_generation_[at->first] = generation_;
  return added;
}

// Counts waiting clips as well, without reading them.
bool Assets::has(std::string_view name) const {
  return clips_.find(name) != clips_.end() || pending_.find(name) != pending_.end();
}

// The first lookup of a waiting clip reads it, so its faults are logged at that moment. An unknown
// name gives null.
std::shared_ptr<const ClipDef> Assets::def(std::string_view name) const {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  if (auto it = pending_.find(name); it != pending_.end()) return read_pending(it);
  return nullptr;
}

ClipPtr Assets::make_clip(std::string_view name) {
  // The names being built right now: one that comes round again would contain itself. The
  // definitions being built hold the names' text.
  static std::vector<std::string_view> building;
  auto d = def(name);
  // If "a" contains "b" and "b" contains "a", the list holds a and b when the inner "a" is asked
  // for, and that one is made empty.
  bool loops = d && std::find(building.begin(), building.end(), name) != building.end();
  if (!d || loops) {
    // A pack that refers to a missing clip logs it at every make of the clip around it.
    if (d)
      log_parts({"assets: clip '", name, "' nests itself; the inner one is left empty"});
    else
      log_parts({"assets: no clip '", name, "'"});
    // Called for a missing name and for one that nests itself. The caller gets an empty clip with
    // the asked name in both cases, and not null.
    if (on_missing_) on_missing_(name);
    auto empty = std::make_shared<Clip>();
    empty->name = std::string(name);
    return empty;
  }
  // The name is pushed from the definition, which the local pointer keeps alive during the build,
  // and not from the caller's text.
  building.push_back(d->name);
  auto clip = std::make_shared<Clip>(d);
  building.pop_back();
  return clip;
}

std::optional<SoundInfo> Assets::sound_info(std::string_view name) const {
  if (const SoundInfo* info = find_sound(name)) return *info;
  return std::nullopt;
}

// Points into the sound table, so the pointer is no longer valid after clear().
const SoundInfo* Assets::find_sound(std::string_view name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

std::vector<std::string> Assets::clip_names() const {
  std::vector<std::string> out;
  out.reserve(clips_.size() + pending_.size());
  for (const auto& [k, v] : clips_) out.push_back(k);
  for (const auto& [k, v] : pending_) out.push_back(k);
  // The merge needs both halves in order, which walking the two maps by key gives. A name moves
  // from the waiting map to the loaded one when read, so it is not listed twice.
  std::inplace_merge(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(clips_.size()), out.end());
  return out;
}

std::vector<std::string> Assets::sound_names() const {
  std::vector<std::string> out;
  for (const auto& [k, v] : sounds_) out.push_back(k);
  return out;
}

// Gives the template named by the clip's own entry, even if that template is unknown, and an empty
// text when none was named.
std::string Assets::template_of(std::string_view clip) const {
  auto it = template_of_.find(clip);
  return it == template_of_.end() ? std::string() : it->second;
}

Assets& assets() {
  // Built at the first call and shared by all callers.
  static Assets a;
  return a;
}

}  // namespace plat
