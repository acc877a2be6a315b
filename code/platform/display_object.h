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

namespace detail {
// See tree_changes() below.
inline uint64_t tree_changes = 0;
}  // namespace detail

// What a write to a property of a display object changes.
enum class Mark { transform, look };

// A number of a display object that reads as a double and reports every change to it to its
// object, so cached matrices and bounds are trusted until something under them changed.
// A copy (auto v = obj->x) is a plain number of no object; assigning one copies the number.
template <Mark M>
class Coord {
 public:
  Coord(DisplayObject* owner, double v) : owner_(owner), v_(v) {}
  Coord(const Coord& o) : owner_(nullptr), v_(o.v_) {}
  Coord& operator=(const Coord& o) { return set(o.v_); }
  Coord& operator=(double v) { return set(v); }
  operator double() const { return v_; }
  double get() const { return v_; }
  Coord& operator+=(double d) { return set(v_ + d); }
  Coord& operator-=(double d) { return set(v_ - d); }
  Coord& operator*=(double d) { return set(v_ * d); }
  Coord& operator/=(double d) { return set(v_ / d); }

 private:
  inline Coord& set(double v);
  DisplayObject* owner_;
  double v_;
};

class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  // The fields are laid out by use, not by topic: what every walk of the tree and the
  // timeline pass read of each object comes first, then the geometry the field's frame
  // reads, and what only drawing and input read last. A walk over a field of creatures is
  // bound by the cache lines it touches per object.
  DisplayObject* parent_ = nullptr;
  std::vector<std::shared_ptr<DisplayObject>> children_;
  // How many children the timeline pass steps into: those with a timeline that can move or
  // with children of their own. Once it has stepped into that many, and nothing changed,
  // it leaves the rest of the list untouched.
  uint32_t walked_children_ = 0;

 protected:
  // Whether advance() may move the timeline (a playing clip of more than one frame); the
  // pass calls it for no other object. Beside the children list, which the pass reads with it.
  bool timeline_live_ = false;

 public:
  // Frozen objects' timelines (and those of everything below) do not advance.
  bool frozen = false;
  // Hidden objects still count in bounds, so showing or hiding one changes no cached answer.
  bool visible = true;
  bool mouse_enabled = true;   // may itself be a press target
  bool mouse_children = true;  // its children may be press targets

 private:
  // Set by a mark: the stage matrix no longer holds. A change of an object's transform or
  // parent link marks it and everything below it; a marked object has only marked
  // descendants, so the mark goes down only until it meets a marked one, and a clean one
  // has only clean ancestors, so reading it walks nothing.
  mutable bool stage_dirty_ = true;
  // Set by a mark: something at or below this object changed since its local bounds were
  // taken. A clean object has only clean descendants, so a mark climbs only until it meets
  // a marked ancestor.
  mutable bool bounds_dirty_ = true;
  mutable bool bounds_known_ = false;

 public:
  // Read and written like plain numbers (obj->x += 2); a write that changes the value marks
  // the object's cached geometry and its ancestors' cached bounds stale.
  Coord<Mark::transform> x{this, 0}, y{this, 0};
  Coord<Mark::transform> scale_x{this, 1}, scale_y{this, 1};
  Coord<Mark::transform> rotation{this, 0};  // degrees, clockwise, 0 along +x

 private:
  // A parent's bounds read the children's local bounds; only the objects whose own stage
  // answers are asked read the rest.
  mutable Rect local_;
  mutable uint64_t local_version_ = 0;
  // Unique to each computation of the stage matrix.
  mutable uint64_t stage_stamp_ = 0;
  mutable Matrix stage_;
  // The stage bounds, for the stage matrix stamp and local bounds version they came from.
  mutable uint64_t stage_bounds_stamp_ = 0, stage_bounds_version_ = 0;
  mutable Rect stage_bounds_;

 public:
  std::string name;
  double alpha = 1;
  ColorTransform color;

  DisplayObject();
  virtual ~DisplayObject();
  DisplayObject(const DisplayObject&) = delete;
  DisplayObject& operator=(const DisplayObject&) = delete;

  // multiplier 1 - amount, offset amount * channel of colour
  void tint(uint32_t rgb, double amount);
  void reset_color() { color = ColorTransform{}; }
  // Transform, alpha, visibility, press flags, colour and freeze back to what a new object
  // has (kept beside the fields above, which give the same starting values).
  void reset_properties();

  // --- tree
  DisplayObject* parent() const { return parent_; }
  const std::vector<DisplayPtr>& children() const { return children_; }
  size_t num_children() const { return children_.size(); }
  DisplayObject* child_at(size_t index) const { return index < children_.size() ? children_[index].get() : nullptr; }
  // Room for that many children, for an object whose list grows in play.
  void reserve_children(size_t n) { children_.reserve(n); }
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
  // Own look and every descendant (hidden ones too) in this object's coordinates: the own
  // bounds, with each child's local bounds mapped by the child's matrix (a rotated or skewed
  // child's subtree is mapped shape by shape, so it stays tight).
  Rect local_bounds() const;
  // The same in stage coordinates: the local bounds mapped by the stage matrix, or, for an
  // object turned or skewed on the stage, every shape below it mapped on its own.
  Rect stage_bounds() const {
    // Nothing under it and nothing above it changed since the last answer.
    if (!stage_dirty_ && !bounds_dirty_ && bounds_known_ && stage_bounds_stamp_ == stage_stamp_ &&
        stage_bounds_version_ == local_version_) [[likely]]
      return stage_bounds_;
    return restage_bounds();
  }
  // Bounds of the subtree in the coordinates of `space` (nullptr: the stage).
  Rect bounds_in(const DisplayObject* space) const;
  double width() const { return stage_bounds_in_parent().w; }
  double height() const { return stage_bounds_in_parent().h; }

  bool hit_test_point(Point stage_point, bool shape = false) const;
  bool hit_test_object(const DisplayObject& other) const;
  // The deepest visible, enabled object under a stage point, or none.
  DisplayObject* pick(Point stage_point);

  bool timeline_live() const { return timeline_live_; }
  // Whether the timeline pass steps into the object: its timeline can move, or it has children.
  bool walked() const { return timeline_live_ || !children_.empty(); }
  uint32_t walked_children() const { return walked_children_; }

  // One step of the timeline, for an object that has one (a clip); advance_timelines calls it.
  virtual void advance(uint64_t pass) {}

 protected:
  virtual bool own_hit(Point local) const;
  // The object's own bounds have changed (a new look); its and its ancestors' cached
  // bounds are stale.
  void mark_bounds() const {
    for (const DisplayObject* o = this; o && !o->bounds_dirty_; o = o->parent_) o->bounds_dirty_ = true;
  }

 private:
  template <Mark>
  friend class Coord;
  friend class Clip;
  // For a clip, which alone has a timeline, as it starts or stops: keeps the parent's count
  // of walked children and tells an open walk that something changed. The timeline pass
  // takes a live object for a clip.
  void set_timeline_live(bool live) {
    if (live == timeline_live_) return;
    const bool was = walked();
    timeline_live_ = live;
    ++detail::tree_changes;
    walked_changed_from(was);
  }
  // A write marks at most once: an object and parent marked already (the second of x and y)
  // need no call.
  void changed(Mark m) {
    if (m == Mark::transform ? !stage_dirty_ || (parent_ && !parent_->bounds_dirty_) : !bounds_dirty_) mark_changed(m);
  }
  void mark_changed(Mark m);
  void walked_changed_from(bool was) {
    if (parent_ && was != walked()) parent_->walked_children_ += walked() ? 1 : -1;
  }
  // The child's parent link changed: its stage matrix no longer holds.
  static void reparented(DisplayObject& child);
  Rect stage_bounds_in_parent() const;
  [[gnu::noinline]] Rect restage_bounds() const;
  bool own_hit_at(Point stage_point) const;
  DisplayObject* pick_inner(Point p, bool& touched);
  void subtree_bounds(const Matrix& to_space, Rect& acc) const;
  // The same walk, for a turned child inside a parent whose bounds are being taken: it
  // clears the marks below (the parent now stands on them) and forgets their own bounds.
  void subtree_bounds_taken(const Matrix& to_space, Rect& acc) const;
  const Rect& cached_local_bounds() const {
    if (!bounds_dirty_ && bounds_known_) [[likely]]
      return local_;
    return retake_local_bounds();
  }
  [[gnu::noinline]] const Rect& retake_local_bounds() const;
  // The stage matrix as last computed, trusted while the object is not marked.
  const Matrix& cached_stage_matrix(uint64_t& stamp) const {
    if (!stage_dirty_) [[likely]] {
      stamp = stage_stamp_;
      return stage_;
    }
    restage();
    stamp = stage_stamp_;
    return stage_;
  }
  // Out of line: the check above is the common case and stays small.
  [[gnu::noinline]] void restage() const;
  void mark_stage() {
    if (stage_dirty_) return;
    stage_dirty_ = true;
    for (const auto& c : children_) c->mark_stage();
  }
};

// A walk over the tree that visits objects by plain address (the timeline pass) cannot hold
// them all; it asks these instead. Every change of a children list, every start or stop of a
// timeline and every object's end moves the count on; while a walk is open, objects that end
// are listed, with the count their end moved it to, until the walk closes. An address alone
// does not tell an object from a later one built where it was, but one alive at a count and
// gone since is told by its address: whatever was built there later came after its end.
// Inline: the timeline pass asks it twice for every object.
inline uint64_t tree_changes() { return detail::tree_changes; }
void open_tree_walk();
void close_tree_walk();
// Whether the object at that address, alive when the count stood at `since`, has ended.
bool ended_since(const DisplayObject* object, uint64_t since);

template <Mark M>
Coord<M>& Coord<M>::set(double v) {
  if (std::bit_cast<uint64_t>(v) != std::bit_cast<uint64_t>(v_)) {
    v_ = v;
    if (owner_) owner_->changed(M);
  }
  return *this;
}


// Bounds asked many times over, such as one range against every enemy. The display tree
// keeps them by its marks, so a batch only forwards to stage_bounds; it stays for the callers
// that open one around such a loop.
class BoundsBatch {
 public:
  BoundsBatch() = default;
  BoundsBatch(const BoundsBatch&) = delete;
  BoundsBatch& operator=(const BoundsBatch&) = delete;
  // The same answer as object.stage_bounds().
  Rect stage_bounds(const DisplayObject& object) const { return object.stage_bounds(); }
};

}  // namespace plat
