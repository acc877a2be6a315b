#pragma once
// The placeholder look of a clip frame: simple shapes and a caption, in the clip's own
// coordinates. Hit tests use the shapes; the window host draws them.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace plat {

struct Shape {
  enum class Kind { rect, ellipse, polygon, line };
  Kind kind = Kind::rect;
  Rect box;                    // rect and ellipse
  std::vector<Point> points;   // polygon and line
  uint32_t fill = 0;           // 0xRRGGBB
  bool has_fill = true;
  uint32_t stroke = 0;
  bool has_stroke = false;
  double stroke_width = 1;
  double alpha = 1;

  Rect bounds() const;
  bool hit(Point local) const;
};

struct Caption {
  std::string text;
  double size = 12;
  uint32_t color = 0xffffff;
  Point at;  // centre of the text
};

struct Look {
  std::vector<Shape> shapes;
  Caption caption;
  // Taken once: a look is not changed after its first use (the pack's looks are shared
  // by every clip of their definition and stepped through every frame).
  const Rect& bounds() const {
    if (!bounds_known_) [[unlikely]] {
      bounds_ = compute_bounds();
      bounds_known_ = true;
    }
    return bounds_;
  }
  bool hit(Point local) const;
  bool empty() const { return shapes.empty() && caption.text.empty(); }

 private:
  Rect compute_bounds() const;
  mutable Rect bounds_;
  mutable bool bounds_known_ = false;
};

}  // namespace plat
