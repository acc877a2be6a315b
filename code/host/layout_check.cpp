#include "host/layout_check.h"

#include <SDL_ttf.h>

#include <cmath>
#include <map>

#include "host/report_line.h"
#include "platform/assets.h"
#include "platform/clip_def.h"
#include "platform/stage.h"

namespace host {
namespace {

// What the window leaves between a text field's box and its text.
constexpr double kTextPad = 2;
// A caption on a shape keeps this far from the shape's edges.
constexpr double kCaptionMargin = 4;

// Hands each line of a text (split at '\n') to `line`, in order.
template <class F>
void each_line(std::string_view text, F line) {
  for (size_t nl; (nl = text.find('\n')) != std::string_view::npos; text.remove_prefix(nl + 1)) line(text.substr(0, nl));
  line(text);
}

std::string box_text(const plat::Rect& r) {
  auto n = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
  return report_line({n(r.w), " x ", n(r.h)});
}

void check_look(const std::string& where, const plat::Look& look, FontMeasure& font, std::vector<std::string>& out) {
  const plat::Caption& cap = look.caption;
  if (cap.text.empty()) return;
  // Its box: the smallest rect of the look that holds its centre.
  const plat::Rect* box = nullptr;
  for (const auto& s : look.shapes)
    if (s.kind == plat::Shape::Kind::rect && s.box.contains(cap.at) && (!box || s.box.w * s.box.h < box->w * box->h))
      box = &s.box;
  if (!box) return;
  const int px = std::max(1, static_cast<int>(std::lround(cap.size)));
  double widest = 0;
  size_t lines = 0;
  each_line(cap.text, [&](std::string_view l) {
    widest = std::max(widest, static_cast<double>(font.width(l, px)));
    ++lines;
  });
  const double tall = static_cast<double>(font.line_skip(px)) * static_cast<double>(lines);
  // Centred on its point: the nearer edge of the box decides.
  const double room_x = 2 * std::min(cap.at.x - box->x, box->right() - cap.at.x) - 2 * kCaptionMargin;
  const double room_y = 2 * std::min(cap.at.y - box->y, box->bottom() - cap.at.y);
  if (widest > room_x || tall > room_y + 1)
    out.push_back(report_line({where, ": the caption \"", cap.text, "\" at size ", std::to_string(px), " (",
                               std::to_string(static_cast<long>(widest)), " x ", std::to_string(static_cast<long>(tall)),
                               ") does not fit its box of ", box_text(*box)}));
}

// How many lines the window breaks a field's text into, and whether a word is wider than the box.
void check_field(const std::string& where, const plat::TextDef& t, FontMeasure& font, std::vector<std::string>& out) {
  if (t.text.empty()) return;
  const int px = std::max(1, static_cast<int>(std::lround(t.size)));
  const double room = t.width - 2 * kTextPad;
  int count = 0;
  bool too_wide = false;
  // The line so far and the line with the next word, kept from word to word.
  std::string line, longer;
  each_line(t.text, [&](std::string_view para) {
    line.clear();
    size_t at = 0;
    ++count;
    while (at <= para.size()) {
      size_t sp = para.find(' ', at);
      if (sp == std::string_view::npos) sp = para.size();
      const std::string_view word = para.substr(at, sp - at);
      longer.assign(line);
      if (!line.empty()) longer += ' ';
      longer.append(word);
      if (!line.empty() && font.width(longer, px) > room) {
        ++count;
        line.assign(word);
      } else {
        line.swap(longer);
      }
      if (font.width(word, px) > room) too_wide = true;
      at = sp + 1;
    }
  });
  const double skip = font.line_skip(px);
  // The window draws a line below the first only while it ends within half a line of the foot.
  const bool cut = count > 1 && kTextPad + skip * count > t.height + skip / 2;
  const bool short_box = kTextPad + skip > t.height + skip / 2;
  if (too_wide || cut || short_box)
    out.push_back(report_line({where, ": the text \"", t.text, "\" at size ", std::to_string(px),
                               " does not fit its box of ", box_text({0, 0, t.width, t.height})}));
}

// `where` is the path of the definition, lengthened by a child's name while its part is checked.
void check_def(std::string& where, const plat::ClipDef& def, FontMeasure& font, std::vector<std::string>& out) {
  for (const auto& range : def.looks) check_look(where, range.look, font, out);
  for (const auto& c : def.children) {
    if (!c.text && !c.inline_def) continue;
    const size_t own = where.size();
    where.append("/").append(c.name);
    if (c.text) check_field(where, *c.text, font, out);
    if (c.inline_def) check_def(where, *c.inline_def, font, out);
    where.resize(own);
  }
}

// The largest rect of a definition's looks smaller than the stage, moved by (dx, dy).
void largest_panel(const plat::ClipDef& def, double dx, double dy, std::optional<plat::Rect>& best) {
  for (const auto& range : def.looks)
    for (const auto& s : range.look.shapes) {
      if (s.kind != plat::Shape::Kind::rect) continue;
      if (s.box.w >= plat::Stage::width && s.box.h >= plat::Stage::height) continue;  // a dimmer
      if (!best || s.box.w * s.box.h > best->w * best->h) best = plat::Rect{s.box.x + dx, s.box.y + dy, s.box.w, s.box.h};
    }
}

}  // namespace

struct FontMeasure::Fonts {
  std::string path;
  std::map<int, TTF_Font*> by_px;
  bool ttf = false;
  // Every text measured, by size: a pack's captions share their words, and a text is shaped
  // anew at every measure.
  std::map<int, std::map<std::string, int, std::less<>>> widths;
};

FontMeasure::FontMeasure(const std::string& font_path) : fonts_(new Fonts{font_path, {}, false, {}}) {
  // A start of its own (SDL_ttf counts them), so the window's text closing down leaves the
  // faces opened here whole.
  fonts_->ttf = TTF_Init() == 0;
  ok_ = fonts_->ttf && width("A", 12) > 0;
}

FontMeasure::~FontMeasure() {
  for (auto& [px, f] : fonts_->by_px)
    if (f) TTF_CloseFont(f);
  if (fonts_->ttf) TTF_Quit();
  delete fonts_;
}

int FontMeasure::width(std::string_view text, int px) {
  if (!fonts_->ttf) return 0;
  auto& known = fonts_->widths[px];
  if (auto it = known.find(text); it != known.end()) return it->second;
  TTF_Font*& f = fonts_->by_px[px];
  if (!f) f = TTF_OpenFont(fonts_->path.c_str(), px);
  std::string measured(text);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, measured.c_str(), &w, &h) != 0) return 0;
  known.emplace(std::move(measured), w);
  return w;
}

int FontMeasure::line_skip(int px) {
  width("", px);
  TTF_Font* f = fonts_->by_px[px];
  return f ? TTF_FontLineSkip(f) : px;
}

std::vector<std::string> check_caption_fit(const std::string& name, const plat::ClipDef& def, FontMeasure& font) {
  std::vector<std::string> out;
  std::string where = name;
  check_def(where, def, font, out);
  return out;
}

std::vector<std::string> check_popup_centred(const std::string& name, const plat::ClipDef& def) {
  if (!name.starts_with("popup_") || def.off_centre) return {};
  std::optional<plat::Rect> panel;
  largest_panel(def, 0, 0, panel);
  for (const auto& c : def.children) {
    if (c.name != "actual") continue;
    auto inner = c.inline_def ? c.inline_def : plat::assets().def(c.asset);
    if (inner) largest_panel(*inner, c.x, c.y, panel);
  }
  if (!panel) return {};
  const double cx = panel->x + panel->w / 2, cy = panel->y + panel->h / 2;
  if (std::abs(cx - plat::Stage::width / 2) <= 1 && std::abs(cy - plat::Stage::height / 2) <= 1) return {};
  auto n = [](double v) { return std::to_string(static_cast<long>(std::lround(v))); };
  std::vector<std::string> out;
  out.push_back(report_line({name, ": the popup's panel (x ", n(panel->x), " to ", n(panel->right()), ", y ",
                             n(panel->y), " to ", n(panel->bottom()),
                             ") is not centred on the stage; mark the clip \"off_centre\": true if it is meant so"}));
  return out;
}

}  // namespace host
