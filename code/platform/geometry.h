#pragma once
// Points, rectangles and 2D affine transforms in stage pixels (y grows downwards).
#include <algorithm>
#include <cmath>

namespace plat {

struct Point {
  double x = 0, y = 0;
};

struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool contains(Point p) const { return !empty() && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  bool intersects(const Rect& o) const {
    return !empty() && !o.empty() && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
  }
  // Smallest rectangle holding both; an empty side is ignored.
  Rect united(const Rect& o) const {
    if (empty()) return o;
    if (o.empty()) return *this;
    double l = std::min(x, o.x), t = std::min(y, o.y);
    return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
  }
};

// x' = a*x + c*y + tx ; y' = b*x + d*y + ty
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix from(double x, double y, double sx, double sy, double rotation_deg) {
    if (rotation_deg == 0) return {sx, 0, 0, sy, x, y};
    double r = rotation_deg * M_PI / 180.0;
    double cs = std::cos(r), sn = std::sin(r);
    return {cs * sx, sn * sx, -sn * sy, cs * sy, x, y};
  }
  // this applied after `inner`
  Matrix operator*(const Matrix& inner) const {
    return {a * inner.a + c * inner.b,  b * inner.a + d * inner.b,  a * inner.c + c * inner.d,
            b * inner.c + d * inner.d,  a * inner.tx + c * inner.ty + tx, b * inner.tx + d * inner.ty + ty};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // False for a transform that flattens everything onto a line or a point (a scale of 0).
  bool invertible() const {
    double det = a * d - b * c;
    return det != 0 && std::isfinite(det);
  }
  // Of a transform that is not invertible: all zeros.
  Matrix inverted() const {
    double det = a * d - b * c;
    if (det == 0) return {0, 0, 0, 0, 0, 0};
    double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned bounds of a transformed rectangle.
  Rect map(const Rect& r) const {
    if (r.empty()) return {};
    // Without rotation or skew the corners pair up: two products per axis instead of eight.
    // With finite corners (their sum is finite only then) the terms left out are zeros, so
    // the answer is the one the four corners give.
    if (b == 0 && c == 0 && std::isfinite((r.x + r.y) + (r.right() + r.bottom()))) {
      double x0 = a * r.x + tx, x1 = a * r.right() + tx;
      double y0 = d * r.y + ty, y1 = d * r.bottom() + ty;
      double l = std::min(x0, x1), t = std::min(y0, y1);
      return {l, t, std::max(x0, x1) - l, std::max(y0, y1) - t};
    }
    return map_corners(r);
  }
  [[gnu::noinline]] Rect map_corners(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.right(), r.y}), apply({r.x, r.bottom()}), apply({r.right(), r.bottom()})};
    double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
    for (auto& q : p) {
      l = std::min(l, q.x); t = std::min(t, q.y); rr = std::max(rr, q.x); bb = std::max(bb, q.y);
    }
    return {l, t, rr - l, bb - t};
  }
};

}  // namespace plat
