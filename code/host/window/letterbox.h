#pragma once
// The 800 x 480 stage fitted into a window of any size: uniformly scaled, centred, with bars
// on the sides that do not fit.
#include <cmath>

#include "platform/geometry.h"
#include "platform/stage.h"

namespace host {

struct Letterbox {
  double scale = 1;
  double off_x = 0, off_y = 0;

  static Letterbox fit(double out_w, double out_h) {
    Letterbox b;
    if (out_w <= 0 || out_h <= 0) return b;
    b.scale = std::min(out_w / plat::Stage::width, out_h / plat::Stage::height);
    b.off_x = (out_w - plat::Stage::width * b.scale) / 2;
    b.off_y = (out_h - plat::Stage::height * b.scale) / 2;
    return b;
  }
  // Stage coordinates to output pixels.
  plat::Matrix matrix() const { return {scale, 0, 0, scale, off_x, off_y}; }
  plat::Point to_stage(double out_x, double out_y) const { return {(out_x - off_x) / scale, (out_y - off_y) / scale}; }
  // The stage's area in output pixels, rounded to whole pixels.
  int left() const { return static_cast<int>(std::lround(off_x)); }
  int top() const { return static_cast<int>(std::lround(off_y)); }
  int width() const { return static_cast<int>(std::lround(plat::Stage::width * scale)); }
  int height() const { return static_cast<int>(std::lround(plat::Stage::height * scale)); }
};

}  // namespace host
