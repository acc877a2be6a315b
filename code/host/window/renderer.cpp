#include "host/window/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/clock.h"
#include "platform/dissolve.h"
#include "platform/log.h"
#include "platform/stage.h"

namespace host {

using plat::ColorTransform;
using plat::Matrix;
using plat::Point;

namespace {

// Offscreen layers of a dissolve are at most this many pixels on a side.
constexpr int kMaxLayer = 2048;
constexpr double kTextPad = 2;  // the gutter between a text field's box and its text
// In a triangulation: the indices after it are the rest of a self-crossing outline, drawn as a fan.
constexpr uint32_t kFanRest = 0xffffffffu;
// Frames an unused polygon's triangulation is kept.
constexpr uint64_t kKeepTriangulation = 90;

uint8_t byte(double v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0, 255.0))); }

SDL_Color colour(uint32_t rgb, double alpha, const ColorTransform& ct) {
  uint32_t c = ct.apply_rgb(rgb);
  double a = std::clamp(alpha * ct.a_mul + ct.a_off / 255.0, 0.0, 1.0);
  return {static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8), static_cast<uint8_t>(c), byte(a * 255)};
}

double cross(Point o, Point a, Point b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

bool inside_triangle(Point p, Point a, Point b, Point c) {
  double d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
  bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

void ellipse_points(const plat::Rect& box, double scale, std::vector<Point>& pts) {
  double rx = box.w / 2, ry = box.h / 2;
  double r_px = std::max(rx, ry) * scale;
  int n = static_cast<int>(std::clamp(r_px * 0.6 + 10, 12.0, 128.0));
  pts.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    double t = 2 * M_PI * i / n;
    pts[static_cast<size_t>(i)] = {box.x + rx + rx * std::cos(t), box.y + ry + ry * std::sin(t)};
  }
}

void rect_points(const plat::Rect& r, std::vector<Point>& pts) {
  pts.assign({{r.x, r.y}, {r.right(), r.y}, {r.right(), r.bottom()}, {r.x, r.bottom()}});
}

// Ear clipping: shapes from the pack may be concave (stars, arrows). Gives index triples into
// `pts`; empty when the outline crosses itself.
void ear_clip(const std::vector<Point>& pts, std::vector<uint32_t>& tris) {
  tris.clear();
  size_t n = pts.size();
  double area = 0;
  for (size_t i = 0, j = n - 1; i < n; j = i++) area += pts[j].x * pts[i].y - pts[i].x * pts[j].y;
  double orient = area >= 0 ? 1 : -1;
  std::vector<uint32_t> idx(n);
  for (size_t i = 0; i < n; ++i) idx[i] = static_cast<uint32_t>(i);
  while (idx.size() > 3) {
    bool clipped = false;
    for (size_t i = 0; i < idx.size(); ++i) {
      uint32_t ia = idx[(i + idx.size() - 1) % idx.size()], ib = idx[i], ic = idx[(i + 1) % idx.size()];
      Point a = pts[ia], b = pts[ib], cc = pts[ic];
      if (cross(a, b, cc) * orient <= 0) continue;
      bool empty = true;
      for (uint32_t j : idx)
        if (j != ia && j != ib && j != ic && inside_triangle(pts[j], a, b, cc)) {
          empty = false;
          break;
        }
      if (!empty) continue;
      tris.insert(tris.end(), {ia, ib, ic});
      idx.erase(idx.begin() + static_cast<long>(i));
      clipped = true;
      break;
    }
    if (!clipped) {
      // Self-crossing outline: a fan of what is left is the best there is.
      tris.push_back(kFanRest);
      tris.insert(tris.end(), idx.begin(), idx.end());
      return;
    }
  }
  tris.insert(tris.end(), {idx[0], idx[1], idx[2]});
}

SDL_Vertex vertex(Point p, SDL_Color c, float u = 0, float v = 0) {
  return SDL_Vertex{{static_cast<float>(p.x), static_cast<float>(p.y)}, c, {u, v}};
}

}  // namespace

double output_scale(const Matrix& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

Renderer::Renderer(SDL_Renderer* sdl, std::string font_path) : sdl_(sdl), text_(sdl, std::move(font_path)) {
  batch_.reserve(4096);
  SDL_RendererInfo info{};
  // SDL's software renderer blends each triangle through a scratch surface of its own;
  // translucent shapes go to it as runs of pixels instead, which it blends in place.
  spans_ = SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::string(info.name) == "software";
}

Renderer::~Renderer() {
  for (auto& t : targets_)
    if (t.texture) SDL_DestroyTexture(t.texture);
}

void Renderer::draw_stage(const plat::DisplayObject& root, const Letterbox& box) {
  stats_ = {};
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  SDL_Rect area{box.left(), box.top(), box.width(), box.height()};
  SDL_SetRenderDrawColor(sdl_, static_cast<uint8_t>(background_ >> 16), static_cast<uint8_t>(background_ >> 8),
                         static_cast<uint8_t>(background_), 255);
  SDL_RenderFillRect(sdl_, &area);
  SDL_RenderSetClipRect(sdl_, &area);
  draw_tree(root, box.matrix());
  SDL_RenderSetClipRect(sdl_, nullptr);
  text_.end_frame();
  if (++frame_ % 30 == 0)
    std::erase_if(triangulations_, [&](const auto& e) { return frame_ - e.second.used > kKeepTriangulation; });
}

void Renderer::draw_tree(const plat::DisplayObject& root, const Matrix& to_output) {
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  node(root, to_output, ColorTransform{});
  flush();
}

void Renderer::node(const plat::DisplayObject& obj, const Matrix& parent, const ColorTransform& parent_color) {
  if (!obj.visible) return;
  ColorTransform own = obj.color;
  own.a_mul *= obj.alpha;
  ColorTransform c = parent_color * own;
  // Nothing below can show through a fully transparent transform.
  if (c.a_mul <= 0 && c.a_off <= 0) return;
  Matrix m = parent * obj.local_matrix();
  if (!(output_scale(m) > 0) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;  // scaled to nothing
  ++stats_.objects;
  if (const plat::Dissolve* d = plat::dissolve_of(obj)) {
    dissolved(obj, *d, m, c);
    return;
  }
  contents(obj, m, c);
}

void Renderer::contents(const plat::DisplayObject& obj, const Matrix& m, const ColorTransform& c) {
  if (const auto* field = dynamic_cast<const plat::TextField*>(&obj))
    text_field(*field, m, c);
  else if (const plat::Look* l = obj.look())
    look(*l, m, c);
  for (const auto& child : obj.children()) node(*child, m, c);
}

void Renderer::look(const plat::Look& l, const Matrix& m, const ColorTransform& c) {
  for (const auto& s : l.shapes) shape(s, m, c);
  const plat::Caption& cap = l.caption;
  if (cap.text.empty()) return;
  SDL_Color col = colour(cap.color, 1, c);
  if (col.a == 0) return;
  // Centred on its point, line by line.
  const std::string_view text = cap.text;
  const double count = static_cast<double>(std::count(text.begin(), text.end(), '\n') + 1);
  double scale = output_scale(m);
  int px = std::clamp(static_cast<int>(std::lround(cap.size * scale)), 1, 256);
  double skip = text_.line_skip(px) * cap.size / px;
  double y = cap.at.y - skip * count / 2;
  for (size_t start = 0;;) {
    size_t nl = text.find('\n', start);
    std::string_view line = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
    double w = text_line(line, cap.size, 0, 0, m, col, true);
    text_line(line, cap.size, cap.at.x - w / 2, y, m, col);
    y += skip;
    if (nl == std::string_view::npos) break;
    start = nl + 1;
  }
}

void Renderer::shape(const plat::Shape& s, const Matrix& m, const ColorTransform& c) {
  SDL_Color fill = colour(s.fill, s.alpha, c);
  SDL_Color stroke = colour(s.stroke, s.alpha, c);
  double scale = output_scale(m);
  // Strokes scale with the object but never get thinner than one output pixel.
  double half = scale > 0 ? std::max(s.stroke_width / 2, 0.5 / scale) : s.stroke_width / 2;
  switch (s.kind) {
    case plat::Shape::Kind::rect: {
      if (s.box.empty()) return;
      if (s.has_fill && fill.a) fill_rect(s.box, m, fill);
      if (s.has_stroke && stroke.a) {
        rect_points(s.box, outline_);
        stroke_path(outline_, true, half, m, stroke);
      }
      return;
    }
    case plat::Shape::Kind::ellipse: {
      if (s.box.empty()) return;
      ellipse_points(s.box, scale, outline_);
      if (s.has_fill && fill.a) fill_convex(outline_, m, fill);
      if (s.has_stroke && stroke.a) stroke_path(outline_, true, half, m, stroke);
      return;
    }
    case plat::Shape::Kind::polygon:
      if (s.has_fill && fill.a) fill_polygon(s.points, m, fill);
      if (s.has_stroke && stroke.a) stroke_path(s.points, true, half, m, stroke);
      return;
    case plat::Shape::Kind::line: {
      // A line has no fill; one given only a fill colour is drawn in it.
      SDL_Color col = s.has_stroke ? stroke : fill;
      if (col.a) stroke_path(s.points, false, half, m, col);
      return;
    }
  }
}

void Renderer::text_field(const plat::TextField& f, const Matrix& m, const ColorTransform& c) {
  SDL_Color col = colour(f.text_color, 1, c);
  bool focused = f.input && plat::stage().focus() == &f;
  if (f.input) {
    SDL_Color edge = colour(f.text_color, 0.45, c);
    double scale = output_scale(m);
    if (edge.a && scale > 0) {
      rect_points({0, 0, f.box_width, f.box_height}, outline_);
      stroke_path(outline_, true, 0.5 / scale, m, edge);
    }
  }
  if (col.a == 0) return;
  double scale = output_scale(m);
  int px = std::clamp(static_cast<int>(std::lround(f.size * scale)), 1, 256);
  double k = f.size / px;  // local units per text pixel
  int wrap_px = static_cast<int>((f.box_width - 2 * kTextPad) / k);
  static const std::vector<std::string> no_text{""};
  const auto& lines = f.text.empty() ? no_text : text_.wrap(f.display_text(), px, wrap_px);
  double skip = text_.line_skip(px) * k;
  double y = kTextPad;
  double end_x = kTextPad;
  double end_y = kTextPad;
  for (const auto& line : lines) {
    // Lines below the box are cut, as the box clips its text.
    if (y > kTextPad && y + skip > f.box_height + skip / 2) break;
    double w = text_.measure(line, px) * k;
    double x = kTextPad;
    if (f.align == "center") x = (f.box_width - w) / 2;
    else if (f.align == "right") x = f.box_width - kTextPad - w;
    text_line(line, f.size, x, y, m, col);
    end_x = x + w;
    end_y = y;
    y += skip;
  }
  if (focused && (plat::clock().now_ms() / 530) % 2 == 0) {
    double caret_x = end_x + 1;
    stroke_path({{caret_x, end_y + skip * 0.1}, {caret_x, end_y + skip * 0.9}}, false, std::max(0.5 / scale, 0.5), m,
                col);
  }
}

double Renderer::text_line(std::string_view text, double size, double x, double y, const Matrix& m, SDL_Color c,
                           bool measure_only) {
  if (text.empty()) return 0;
  double scale = output_scale(m);
  int px = std::clamp(static_cast<int>(std::lround(size * scale)), 1, 256);
  const TextCache::Line* l = text_.line(text, px);
  if (!l) return 0;
  double k = size / px;
  double w = l->w * k, h = l->h * k;
  if (measure_only) return w;
  Point corners[4] = {m.apply({x, y}), m.apply({x + w, y}), m.apply({x + w, y + h}), m.apply({x, y + h})};
  // Unrotated text is drawn texel for pixel at a whole output pixel (its glyphs were made at
  // the output size): two triangles at a fractional place sample different texels on each
  // side of their diagonal and break glyphs.
  if (m.b == 0 && m.c == 0 && m.a > 0 && std::abs(m.a - m.d) <= 1e-9 * m.a) {
    flush();
    SDL_SetTextureScaleMode(l->texture, SDL_ScaleModeNearest);
    SDL_SetTextureColorMod(l->texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(l->texture, c.a);
    const SDL_Rect dst{static_cast<int>(std::lround(corners[0].x)), static_cast<int>(std::lround(corners[0].y)), l->w,
                       l->h};
    SDL_RenderCopy(sdl_, l->texture, nullptr, &dst);
    ++stats_.text_lines;
    return w;
  }
  // Rotated or scaled text is resampled: linear sampling keeps its strokes whole.
  SDL_SetTextureScaleMode(l->texture, SDL_ScaleModeLinear);
  SDL_SetTextureColorMod(l->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(l->texture, 255);
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  textured_quad(l->texture, corners, uv, c);
  ++stats_.text_lines;
  return w;
}

// A fan around the centre: the software rasteriser walks each triangle's bounding box, and
// slim triangles spanning the whole shape would cost many times its area.
void Renderer::fill_convex(const std::vector<Point>& pts, const Matrix& m, SDL_Color c) {
  if (pts.size() < 3) return;
  if (spans_ && c.a != 255) {
    std::vector<Point>& q = mapped_;
    q.resize(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) q[i] = m.apply(pts[i]);
    spans(q.data(), q.size(), c);
    stats_.triangles += pts.size() - 2;
    return;
  }
  if (pts.size() == 4) {
    Point q[4] = {m.apply(pts[0]), m.apply(pts[1]), m.apply(pts[2]), m.apply(pts[3])};
    triangle(q[0], q[1], q[2], c);
    triangle(q[0], q[2], q[3], c);
    return;
  }
  Point mid;
  for (const auto& p : pts) mid = {mid.x + p.x, mid.y + p.y};
  mid = m.apply({mid.x / static_cast<double>(pts.size()), mid.y / static_cast<double>(pts.size())});
  Point first = m.apply(pts[0]);
  Point prev = first;
  for (size_t i = 1; i <= pts.size(); ++i) {
    Point cur = i == pts.size() ? first : m.apply(pts[i]);
    triangle(mid, prev, cur, c);
    prev = cur;
  }
}

void Renderer::fill_rect(const plat::Rect& box, const Matrix& m, SDL_Color c) {
  // Unturned rectangles go to the renderer's rectangle fill, much faster than triangles.
  if (m.b != 0 || m.c != 0) {
    std::vector<Point> corners;
    rect_points(box, corners);
    fill_convex(corners, m, c);
    return;
  }
  Point a = m.apply({box.x, box.y}), b = m.apply({box.right(), box.bottom()});
  SDL_FRect r{static_cast<float>(std::min(a.x, b.x)), static_cast<float>(std::min(a.y, b.y)),
              static_cast<float>(std::abs(b.x - a.x)), static_cast<float>(std::abs(b.y - a.y))};
  if (!(r.w > 1e-6f && r.h > 1e-6f)) return;
  flush();
  SDL_SetRenderDrawBlendMode(sdl_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderFillRectF(sdl_, &r);
  stats_.triangles += 2;
}

// A polygon's outline does not change from frame to frame: its triangles are worked out once
// and kept while it is drawn (checked against a copy, so a changed outline is done again).
void Renderer::fill_polygon(const std::vector<Point>& pts, const Matrix& m, SDL_Color c) {
  if (pts.size() < 3) return;
  auto [it, fresh] = triangulations_.try_emplace(&pts);
  Triangulation& t = it->second;
  auto same = [](const std::vector<Point>& a, const std::vector<Point>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const Point& p, const Point& q) { return p.x == q.x && p.y == q.y; });
  };
  if (fresh || !same(t.points, pts)) {
    t.points = pts;
    ear_clip(pts, t.triangles);
  }
  t.used = frame_;
  const auto& tri = t.triangles;
  for (size_t i = 0; i < tri.size(); i += 3) {
    if (tri[i] == kFanRest) {
      std::vector<Point> rest;
      for (size_t j = i + 1; j < tri.size(); ++j) rest.push_back(pts[tri[j]]);
      fill_convex(rest, m, c);
      return;
    }
    triangle(m.apply(pts[tri[i]]), m.apply(pts[tri[i + 1]]), m.apply(pts[tri[i + 2]]), c);
  }
}

// A band of half_width on each side of the path, with mitred corners (square ends when open).
void Renderer::stroke_path(const std::vector<Point>& raw, bool closed, double hw, const Matrix& m, SDL_Color c) {
  std::vector<Point>& p = path_;
  p.clear();
  for (const auto& q : raw)
    if (p.empty() || std::hypot(q.x - p.back().x, q.y - p.back().y) > 1e-9) p.push_back(q);
  if (closed && p.size() > 2 && std::hypot(p.front().x - p.back().x, p.front().y - p.back().y) <= 1e-9) p.pop_back();
  size_t n = p.size();
  if (n < 2) return;
  if (n == 2) closed = false;
  auto dir = [&](size_t from, size_t to) {
    double dx = p[to].x - p[from].x, dy = p[to].y - p[from].y, len = std::hypot(dx, dy);
    return Point{dx / len, dy / len};
  };
  std::vector<Point>& outer = outer_;
  std::vector<Point>& inner = inner_;
  outer.resize(n);
  inner.resize(n);
  for (size_t i = 0; i < n; ++i) {
    bool has_prev = closed || i > 0, has_next = closed || i + 1 < n;
    Point dp = has_prev ? dir((i + n - 1) % n, i) : dir(i, i + 1);
    Point dn = has_next ? dir(i, (i + 1) % n) : dp;
    Point np{-dp.y, dp.x}, nn{-dn.y, dn.x};
    Point mid{np.x + nn.x, np.y + nn.y};
    double ml = std::hypot(mid.x, mid.y);
    if (ml < 1e-9) mid = np, ml = 1;
    mid = {mid.x / ml, mid.y / ml};
    double len = hw / std::max(mid.x * np.x + mid.y * np.y, 0.25);
    Point at = p[i];
    if (!closed && i == 0) at = {at.x - dn.x * hw, at.y - dn.y * hw};
    if (!closed && i + 1 == n) at = {at.x + dp.x * hw, at.y + dp.y * hw};
    outer[i] = m.apply({at.x + mid.x * len, at.y + mid.y * len});
    inner[i] = m.apply({at.x - mid.x * len, at.y - mid.y * len});
  }
  size_t segments = closed ? n : n - 1;
  for (size_t i = 0; i < segments; ++i) {
    size_t j = (i + 1) % n;
    triangle(outer[i], outer[j], inner[j], c);
    triangle(outer[i], inner[j], inner[i], c);
  }
}

void Renderer::triangle(Point a, Point b, Point c, SDL_Color col) {
  if (spans_ && col.a != 255) {
    Point t[3] = {a, b, c};
    spans(t, 3, col);
    ++stats_.triangles;
    return;
  }
  flush_spans();
  // Opaque colour needs no blending, which the software renderer does per pixel.
  bool opaque = col.a == 255;
  if (!batch_.empty() && opaque != batch_opaque_) flush();
  batch_opaque_ = opaque;
  batch_.push_back(vertex(a, col));
  batch_.push_back(vertex(b, col));
  batch_.push_back(vertex(c, col));
  ++stats_.triangles;
}

void Renderer::textured_quad(SDL_Texture* tex, const Point corners[4], const SDL_FPoint uv[4], SDL_Color c) {
  flush();
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = vertex(corners[i], c, uv[i].x, uv[i].y);
  static const int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(sdl_, tex, v, 4, idx, 6);
}

// Rows of pixels whose centres lie inside a convex outline (output coordinates), half-open
// so that neighbouring pieces of one shape never cover a pixel twice.
void Renderer::spans(const Point* q, size_t n, SDL_Color col) {
  if (!span_rects_.empty() && std::memcmp(&col, &span_colour_, sizeof col) != 0) flush_spans();
  if (!batch_.empty()) flush();
  span_colour_ = col;
  double top = q[0].y, bottom = q[0].y;
  for (size_t i = 1; i < n; ++i) top = std::min(top, q[i].y), bottom = std::max(bottom, q[i].y);
  // Only the rows and columns of the target: a shape blown up far past it costs no more
  // than the target, and its coordinates never overflow an int.
  SDL_Rect view{};
  SDL_RenderGetViewport(sdl_, &view);
  auto row = [&](double v) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5), 0.0, static_cast<double>(view.h)));
  };
  auto column = [&](double v) {
    return static_cast<int>(std::clamp(std::ceil(v - 0.5), -1.0, static_cast<double>(view.w) + 1));
  };
  int y0 = row(top), y1 = row(bottom);
  for (int y = y0; y < y1; ++y) {
    double yc = y + 0.5, left = 1e30, right = -1e30;
    for (size_t i = 0; i < n; ++i) {
      const Point& p = q[i];
      const Point& r = q[(i + 1) % n];
      if ((p.y <= yc) == (r.y <= yc)) continue;
      double x = p.x + (yc - p.y) * (r.x - p.x) / (r.y - p.y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    int x0 = column(left), x1 = column(right);
    if (x1 > x0)
      span_rects_.push_back({static_cast<float>(x0), static_cast<float>(y), static_cast<float>(x1 - x0), 1.0f});
  }
}

void Renderer::flush_spans() {
  if (span_rects_.empty()) return;
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(sdl_, span_colour_.r, span_colour_.g, span_colour_.b, span_colour_.a);
  SDL_RenderFillRectsF(sdl_, span_rects_.data(), static_cast<int>(span_rects_.size()));
  span_rects_.clear();
}

void Renderer::flush() {
  flush_spans();
  if (batch_.empty()) return;
  SDL_SetRenderDrawBlendMode(sdl_, batch_opaque_ ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_RenderGeometry(sdl_, nullptr, batch_.data(), static_cast<int>(batch_.size()), nullptr, 0);
  batch_.clear();
}

SDL_Texture* Renderer::target_for(int depth, int w, int h, int& tex_w, int& tex_h) {
  if (targets_.size() <= static_cast<size_t>(depth)) targets_.resize(static_cast<size_t>(depth) + 1);
  Target& t = targets_[static_cast<size_t>(depth)];
  if (!t.texture || t.w < w || t.h < h) {
    if (t.texture) SDL_DestroyTexture(t.texture);
    t.w = std::max(t.w, w);
    t.h = std::max(t.h, h);
    t.texture = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, t.w, t.h);
    if (!t.texture) {
      plat::log(std::string("renderer: no layer for a dissolve: ") + SDL_GetError());
      t = {};
      return nullptr;
    }
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  }
  tex_w = t.w;
  tex_h = t.h;
  return t.texture;
}

// The object is drawn into a layer in its own coordinates, then only the shown blocks of the
// layer are put on the output, each mapped through the object's transform.
void Renderer::dissolved(const plat::DisplayObject& obj, const plat::Dissolve& d, const Matrix& m,
                         const ColorTransform& c) {
  const plat::Rect& area = d.area();
  if (d.switched() == 0 && d.reveals()) return;
  double k = output_scale(m);
  if (!(k > 0)) return;
  k = std::min({k, kMaxLayer / area.w, kMaxLayer / area.h});
  int w = std::max(1, static_cast<int>(std::ceil(area.w * k)));
  int h = std::max(1, static_cast<int>(std::ceil(area.h * k)));
  flush();
  int tw = 0, th = 0;
  SDL_Texture* layer = target_for(dissolve_depth_, w, h, tw, th);
  if (!layer) {
    contents(obj, m, c);
    return;
  }
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  SDL_Rect clip{};
  bool clipped = SDL_RenderIsClipEnabled(sdl_);
  SDL_RenderGetClipRect(sdl_, &clip);
  SDL_SetRenderTarget(sdl_, layer);
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
  ++dissolve_depth_;
  contents(obj, Matrix{k, 0, 0, k, -area.x * k, -area.y * k}, c);
  flush();
  --dissolve_depth_;
  SDL_SetRenderTarget(sdl_, before);
  SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);

  std::vector<SDL_Vertex>& v = blocks_;
  std::vector<int>& idx = block_indices_;
  v.clear();
  idx.clear();
  double bw = d.block_width(), bh = d.block_height();
  SDL_Color white{255, 255, 255, 255};
  for (int row = 0; row < d.rows(); ++row) {
    for (int col = 0; col < d.columns(); ++col) {
      if (!d.shows(col, row)) continue;
      double x0 = area.x + col * bw, y0 = area.y + row * bh;
      double x1 = std::min(x0 + bw, area.right()), y1 = std::min(y0 + bh, area.bottom());
      auto u = [&](double x) { return static_cast<float>((x - area.x) * k / tw); };
      auto t = [&](double y) { return static_cast<float>((y - area.y) * k / th); };
      int base = static_cast<int>(v.size());
      v.push_back(vertex(m.apply({x0, y0}), white, u(x0), t(y0)));
      v.push_back(vertex(m.apply({x1, y0}), white, u(x1), t(y0)));
      v.push_back(vertex(m.apply({x1, y1}), white, u(x1), t(y1)));
      v.push_back(vertex(m.apply({x0, y1}), white, u(x0), t(y1)));
      for (int i : {0, 1, 2, 0, 2, 3}) idx.push_back(base + i);
    }
  }
  if (!v.empty())
    SDL_RenderGeometry(sdl_, layer, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
  // The layer is reused by the next dissolve at this depth: draw these blocks first.
  SDL_RenderFlush(sdl_);
}

}  // namespace host
