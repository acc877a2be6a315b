#pragma once
// A node of the display tree: transform, colour, visibility and children in z order.
#include <bit>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/look.h"

namespace plat {

class DisplayObject;
using DisplayPtr = std::shared_ptr<DisplayObject>;

// Per channel: out = in * mul + off (channels 0..255, alpha 0..1 scale for a_off/255).
struct ColorTransform {
  double r_mul = 1, g_mul = 1, b_mul = 1, a_mul = 1;
  double r_off = 0, g_off = 0, b_off = 0, a_off = 0;

  bool is_identity() const {
    return r_mul == 1 && g_mul == 1 && b_mul == 1 && a_mul == 1 && r_off == 0 && g_off == 0 && b_off == 0 &&
           a_off == 0;
  }
  // outer applied after inner
  ColorTransform operator*(const ColorTransform& inner) const;
  uint32_t apply_rgb(uint32_t rgb) const;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
 public:
  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  std::string name;
  double x = 0, y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation = 0;  // degrees, clockwise, 0 along +x
  double alpha = 1;
  bool visible = true;
  bool mouse_enabled = true;   // may itself be a press target
  bool mouse_children = true;  // its children may be press targets
  ColorTransform color;
  // Frozen objects' timelines (and those of everything below) do not advance.
  bool frozen = false;

  // multiplier 1 - amount, offset amount * channel of colour
  void tint(uint32_t rgb, double amount);
  void reset_color() { color = ColorTransform{}; }

  // --- tree
  DisplayObject* parent() const { return parent_; }
  const std::vector<DisplayPtr>& children() const { return children_; }
  size_t num_children() const { return children_.size(); }
  DisplayObject* child_at(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Adding an object that has a parent moves it. Indices past the end add on top.
  void add_child(DisplayPtr child);
  void add_child_at(DisplayPtr child, size_t index);
  bool remove_child(const DisplayObject* child);
  void remove_from_parent();
  void remove_all_children();
  int index_of(const DisplayObject* child) const;  // -1 when not a child
  void set_child_index(const DisplayObject* child, size_t index);
  void raise_to_top(const DisplayObject* child) { set_child_index(child, children_.size()); }
  DisplayObject* child(std::string_view child_name) const;
  DisplayObject* find(std::string_view descendant_name) const;  // depth first, in z order
  template <class T>
  T* child_as(std::string_view n) const { return dynamic_cast<T*>(child(n)); }
  template <class T>
  T* find_as(std::string_view n) const { return dynamic_cast<T*>(find(n)); }
  // Ancestry test, the object itself included.
  bool contains(const DisplayObject* other) const;
  DisplayObject* root();
  DisplayPtr ptr() { return shared_from_this(); }

  // --- geometry
  Matrix local_matrix() const { return Matrix::from(x, y, scale_x, scale_y, rotation); }
  Matrix stage_matrix() const;  // to the coordinates of the topmost ancestor
  Point local_to_stage(Point p) const { return stage_matrix().apply(p); }
  Point stage_to_local(Point p) const { return stage_matrix().inverted().apply(p); }
  // The object's own look in its own coordinates (none for a plain container).
  virtual const Look* look() const { return nullptr; }
  virtual Rect own_bounds() const;
  // Own look and every descendant (hidden ones too) in this object's coordinates.
  Rect local_bounds() const;
  // The same in stage coordinates.
  Rect stage_bounds() const;
  // Bounds of the subtree in the coordinates of `space` (nullptr: the stage).
  Rect bounds_in(const DisplayObject* space) const;
  double width() const { return stage_bounds_in_parent().w; }
  double height() const { return stage_bounds_in_parent().h; }

  bool hit_test_point(Point stage_point, bool shape = false) const;
  bool hit_test_object(const DisplayObject& other) const;
  // The deepest visible, enabled object under a stage point, or none.
  DisplayObject* pick(Point stage_point);

  // One step of the timeline, for an object that has one (a clip); advance_timelines calls it.
  virtual void advance(uint64_t pass) {}

 protected:
  virtual bool own_hit(Point local) const;

 private:
  Rect stage_bounds_in_parent() const;
  bool own_hit_at(Point stage_point) const;
  DisplayObject* pick_inner(Point p, bool& touched);
  void subtree_bounds(const Matrix& to_space, Rect& acc) const;
  // The stage matrix as last computed, with what it was computed from: still good while the
  // object's transform, its parent and the parent's own matrix are the same. Range tests of
  // every tower against every enemy then walk the ancestors comparing, not multiplying.
  struct StageCache {
    double x = 0, y = 0, sx = 1, sy = 1, rotation = 0;
    const DisplayObject* parent = nullptr;
    uint64_t parent_stamp = 0;
    uint64_t stamp = 0;  // 0: never computed
    uint64_t checked_in = 0;  // the bounds batch that last checked it
    Matrix stage;
    // Bit for bit, so the test is a few integer operations; a zero of the other sign only
    // costs a recomputation.
    bool same_as(const DisplayObject& o, uint64_t above) const {
      auto b = [](double v) { return std::bit_cast<uint64_t>(v); };
      return ((b(x) ^ b(o.x)) | (b(y) ^ b(o.y)) | (b(sx) ^ b(o.scale_x)) | (b(sy) ^ b(o.scale_y)) |
              (b(rotation) ^ b(o.rotation)) | (parent_stamp ^ above) |
              (reinterpret_cast<uintptr_t>(parent) ^ reinterpret_cast<uintptr_t>(o.parent_))) == 0;
    }
  };
  // The stage bounds of the last question, for a leaf: good while its stage matrix (the
  // stamp) and own bounds are the same.
  struct LeafBounds {
    uint64_t stamp = 0;
    Rect own, stage;
  };
  mutable LeafBounds leaf_;
  Rect stage_bounds_checked(uint64_t batch) const;
  // With a batch token, an ancestor already checked in that batch is taken as it stands.
  const Matrix& cached_stage_matrix(uint64_t& stamp, uint64_t batch = 0) const;
  // Out of line: the check above is the common case and stays small.
  [[gnu::noinline]] void restage(const Matrix* outer, uint64_t above) const;
  friend class BoundsBatch;
  mutable StageCache cache_;
  DisplayObject* parent_ = nullptr;
  std::vector<DisplayPtr> children_;
};

// Bounds asked many times over while nothing in the tree changes, such as one range against
// every enemy: the ancestors that the objects asked share are checked once per batch, not
// once per question. Nothing may move, reparent or change frame while a batch is open, so
// open one around a loop that only asks.
class BoundsBatch {
 public:
  BoundsBatch();
  BoundsBatch(const BoundsBatch&) = delete;
  BoundsBatch& operator=(const BoundsBatch&) = delete;
  // The same answer as object.stage_bounds().
  Rect stage_bounds(const DisplayObject& object) const;

 private:
  uint64_t token_;
};

}  // namespace plat
