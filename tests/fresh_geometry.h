#pragma once
// Geometry of a display tree computed from scratch, from the transforms and looks alone, for
// tests that hold the cached answers of the display tree against it. The rules are the ones
// docs/design.md gives for bounds: a child's local bounds mapped by its matrix, a turned or
// skewed one shape by shape; on the stage, the local bounds mapped by the stage matrix, or
// shape by shape under a turned one.
#include <bit>
#include <cstdint>
#include <functional>

#include "platform/display_object.h"

namespace fresh {

inline bool axis_aligned(const plat::Matrix& m) { return m.b == 0 && m.c == 0; }

inline plat::Matrix stage_matrix(const plat::DisplayObject& o) {
  plat::Matrix local = o.local_matrix();
  return o.parent() ? stage_matrix(*o.parent()) * local : local;
}

inline plat::Rect own(const plat::DisplayObject& o) { return o.own_bounds(); }

inline void shapes(const plat::DisplayObject& o, const plat::Matrix& m, plat::Rect& acc) {
  acc = acc.united(m.map(own(o)));
  for (const auto& c : o.children()) shapes(*c, m * c->local_matrix(), acc);
}

inline plat::Rect local_bounds(const plat::DisplayObject& o) {
  plat::Rect r = plat::Rect{}.united(plat::Matrix{}.map(own(o)));
  for (const auto& c : o.children()) {
    plat::Matrix m = c->local_matrix();
    if (axis_aligned(m)) r = r.united(m.map(local_bounds(*c)));
    else shapes(*c, m, r);
  }
  return r;
}

inline plat::Rect stage_bounds(const plat::DisplayObject& o) {
  plat::Matrix m = stage_matrix(o);
  if (axis_aligned(m)) return m.map(local_bounds(o));
  plat::Rect r;
  shapes(o, m, r);
  return r;
}

// Bit for bit: the cache must give the very answer, not a close one.
inline bool same(const plat::Rect& a, const plat::Rect& b) {
  auto v = [](double d) { return std::bit_cast<uint64_t>(d); };
  return v(a.x) == v(b.x) && v(a.y) == v(b.y) && v(a.w) == v(b.w) && v(a.h) == v(b.h);
}

inline bool same(const plat::Matrix& a, const plat::Matrix& b) {
  auto v = [](double d) { return std::bit_cast<uint64_t>(d); };
  return v(a.a) == v(b.a) && v(a.b) == v(b.b) && v(a.c) == v(b.c) && v(a.d) == v(b.d) && v(a.tx) == v(b.tx) &&
         v(a.ty) == v(b.ty);
}

inline void each(const plat::DisplayObject& o, const std::function<void(const plat::DisplayObject&)>& f) {
  f(o);
  for (const auto& c : o.children()) each(*c, f);
}

// Every object of the tree whose cached stage matrix, local or stage bounds differ from the
// fresh ones; 0 when all agree. The first disagreement is described in `what`.
inline int disagreements(const plat::DisplayObject& root, std::string* what = nullptr) {
  int bad = 0;
  each(root, [&](const plat::DisplayObject& o) {
    const char* wrong = nullptr;
    if (!same(o.stage_matrix(), stage_matrix(o))) wrong = "stage matrix";
    else if (!same(o.local_bounds(), local_bounds(o))) wrong = "local bounds";
    else if (!same(o.stage_bounds(), stage_bounds(o))) wrong = "stage bounds";
    if (!wrong) return;
    if (bad++ == 0 && what) *what = std::string(wrong) + " of '" + o.name + "'";
  });
  return bad;
}

}  // namespace fresh
