/*
 * Works out the box that shapes cover and whether a point lies on them. A look unites the boxes of
 * its shapes, and its hit test stops at the first shape that holds the point. Each shape picks its
 * test by kind, with the two helpers serving polygons and lines. Fill, stroke flag and alpha are
 * not consulted, so a fully transparent shape is still hit.
 */
#include "platform/look.h"

namespace plat {
namespace {

bool in_polygon(const std::vector<Point>& pts, Point p) {
  bool inside = false;
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const Point& a = pts[i];
    const Point& b = pts[j];
    // Only an edge that straddles p.y counts, so a level edge never reaches the division by zero.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

double segment_distance(Point a, Point b, Point p) {
  double dx = b.x - a.x, dy = b.y - a.y;
  double len2 = dx * dx + dy * dy;
  // A segment whose ends coincide is measured as the point a.
  double t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0, 1.0) : 0.0;
  double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
  return std::sqrt(qx * qx + qy * qy);
}

}  // namespace

Rect Shape::bounds() const {
  if (kind == Kind::rect || kind == Kind::ellipse) return box;
  if (points.empty()) return {};
  double l = points[0].x, t = points[0].y, r = l, b = t;
  for (const auto& p : points) {
    l = std::min(l, p.x); t = std::min(t, p.y); r = std::max(r, p.x); b = std::max(b, p.y);
  }
  double pad = kind == Kind::line ? stroke_width / 2 : 0;
  // The floor of 1e-9 keeps a flat polygon from giving a box of zero height.
  return {l - pad, t - pad, std::max(r - l + 2 * pad, 1e-9), std::max(b - t + 2 * pad, 1e-9)};
}

bool Shape::hit(Point p) const {
  switch (kind) {
    case Kind::rect:
      return box.contains(p);
    case Kind::ellipse: {
      if (box.empty()) return false;
      double rx = box.w / 2, ry = box.h / 2;
      double nx = (p.x - (box.x + rx)) / rx, ny = (p.y - (box.y + ry)) / ry;
      return nx * nx + ny * ny <= 1.0;
    }
    case Kind::polygon:
      return points.size() >= 3 && in_polygon(points, p);
    case Kind::line:
      for (size_t i = 1; i < points.size(); ++i)
        if (segment_distance(points[i - 1], points[i], p) <= std::max(stroke_width / 2, 1.0)) return true;
      return false;
  }
  return false;
}

Rect Look::compute_bounds() const {
  Rect r;
  for (const auto& s : shapes) r = r.united(s.bounds());
  return r;
}

bool Look::hit(Point local) const {
  for (const auto& s : shapes)
    if (s.hit(local)) return true;
  return false;
}

}  // namespace plat
