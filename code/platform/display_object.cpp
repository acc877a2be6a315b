/*
 * Keeps a tree of display objects and answers where they are, how large they are and what lies
 * under a point. A parent owns its children through shared pointers, while parent_ is a plain back
 * pointer that each structural edit must keep in step. Edits and property changes mark cached
 * matrices and bounds, which are rebuilt when next asked for. A global change count and a list of
 * ended objects let a walk over the tree notice edits made under it.
 */
#include "platform/display_object.h"

#include <algorithm>

namespace plat {

// Gives the transform that applies `in` first and this one second. With r_mul 0.5 and r_off 10
// here, and 0.5 and 20 in `in`, the result is 0.25 and 10 + 0.5 * 20 = 20.
ColorTransform ColorTransform::operator*(const ColorTransform& in) const {
  return {r_mul * in.r_mul, g_mul * in.g_mul, b_mul * in.b_mul, a_mul * in.a_mul,
          r_off + r_mul * in.r_off, g_off + g_mul * in.g_off, b_off + b_mul * in.b_off, a_off + a_mul * in.a_off};
}

uint32_t ColorTransform::apply_rgb(uint32_t rgb) const {
  // Clamping comes before rounding: the largest value, 255.5, truncates to 255, so no channel
  // spills into its neighbour.
  auto ch = [](double v) { return static_cast<uint32_t>(std::clamp(v, 0.0, 255.0) + 0.5); };
  double r = (rgb >> 16) & 0xff, g = (rgb >> 8) & 0xff, b = rgb & 0xff;
  return ch(r * r_mul + r_off) << 16 | ch(g * g_mul + g_off) << 8 | ch(b * b_mul + b_off);
}

namespace {
int g_walks_open = 0;
struct Ended {
  const DisplayObject* object;
  uint64_t at;  // the change count its end moved on to
};
// Addresses of objects destroyed while a walk is open, kept for comparison and not to be
// dereferenced. A new object can get an old address, hence the change count beside it.
std::vector<Ended> g_ended;
}  // namespace

void open_tree_walk() {
  // Walks nest: the outermost open and close empty the list, so an inner walk does not lose what
  // an outer one still has to ask about.
  if (g_walks_open++ == 0) g_ended.clear();
}

void close_tree_walk() {
  if (g_walks_open > 0 && --g_walks_open == 0) g_ended.clear();
}

bool ended_since(const DisplayObject* object, uint64_t since) {
  return std::any_of(g_ended.begin(), g_ended.end(),
                     [&](const Ended& e) { return e.object == object && e.at > since; });
}

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
  ++detail::tree_changes;
  if (g_walks_open > 0) g_ended.push_back({this, detail::tree_changes});
  // Children with another owner live on, so their back pointer must not be left dangling.
  for (auto& c : children_) {
    c->parent_ = nullptr;
    reparented(*c);
  }
}

// Mixes the colour towards rgb and leaves alpha alone. For 0xff0000 and amount 0.5, red becomes
// half of itself plus 127.5, and green and blue are halved.
void DisplayObject::tint(uint32_t rgb, double amount) {
  double keep = 1 - amount;
  color.r_mul = color.g_mul = color.b_mul = keep;
  color.r_off = amount * ((rgb >> 16) & 0xff);
  color.g_off = amount * ((rgb >> 8) & 0xff);
  color.b_off = amount * (rgb & 0xff);
}

void DisplayObject::reset_properties() {
  x = 0;
  y = 0;
  scale_x = 1;
  scale_y = 1;
  rotation = 0;
  alpha = 1;
  visible = true;
  mouse_enabled = true;
  mouse_children = true;
  reset_color();
  frozen = false;
}

void DisplayObject::add_child(DisplayPtr child) { add_child_at(std::move(child), children_.size()); }

void DisplayObject::add_child_at(DisplayPtr child, size_t index) {
  // Refusing an ancestor, or the object itself, keeps the tree free of cycles, which the recursive
  // walks rely on to end.
  if (!child || child.get() == this || child->contains(this)) return;
  DisplayPtr keep = child;  // removal below must not drop the last owner
  if (child->parent_) child->parent_->remove_child(child.get());
  // Clamped after the removal, which may have shortened this very list: moving A of A, B, C to
  // index 3 gives B, C, A.
  index = std::min(index, children_.size());
  child->parent_ = this;
  reparented(*child);
  mark_bounds();
  ++detail::tree_changes;
  const bool was = walked();
  // Must be asked before the insertion below moves child away.
  walked_children_ += child->walked() ? 1 : 0;
  children_.insert(children_.begin() + static_cast<long>(index), std::move(child));
  walked_changed_from(was);
}

bool DisplayObject::remove_child(const DisplayObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](const DisplayPtr& c) { return c.get() == child; });
  if (it == children_.end()) return false;
  // The list may be the last owner; the child has to outlive the erase and the uses of it on the
  // way.
  DisplayPtr keep = *it;
  keep->parent_ = nullptr;
  reparented(*keep);
  mark_bounds();
  ++detail::tree_changes;
  const bool was = walked();
  walked_children_ -= keep->walked() ? 1 : 0;
  children_.erase(it);
  walked_changed_from(was);
  return true;
}

void DisplayObject::remove_from_parent() {
  if (parent_) parent_->remove_child(this);
}

void DisplayObject::remove_all_children() {
  const bool was = walked();
  // The list is emptied before any child is released, so a child's destructor finds this object
  // already without children.
  auto old = std::move(children_);
  children_.clear();
  walked_children_ = 0;
  walked_changed_from(was);
  mark_bounds();
  ++detail::tree_changes;
  for (auto& c : old) {
    c->parent_ = nullptr;
    reparented(*c);
  }
}

int DisplayObject::index_of(const DisplayObject* child) const {
  for (size_t i = 0; i < children_.size(); ++i)
    if (children_[i].get() == child) return static_cast<int>(i);
  return -1;
}

// The index counts positions after the child is taken out: moving A of A, B, C to 1 gives B, A, C.
void DisplayObject::set_child_index(const DisplayObject* child, size_t index) {
  int at = index_of(child);
  if (at < 0) return;
  DisplayPtr keep = children_[static_cast<size_t>(at)];
  children_.erase(children_.begin() + at);
  index = std::min(index, children_.size());
  children_.insert(children_.begin() + static_cast<long>(index), std::move(keep));
  ++detail::tree_changes;
  // The union of the children's bounds is taken in z order.
  mark_bounds();
}

DisplayObject* DisplayObject::child(std::string_view n) const {
  for (const auto& c : children_)
    if (c->name == n) return c.get();
  return nullptr;
}

// Searches depth first, so a match deep inside an earlier child wins over a later direct child.
DisplayObject* DisplayObject::find(std::string_view n) const {
  for (const auto& c : children_) {
    if (c->name == n) return c.get();
    if (DisplayObject* d = c->find(n)) return d;
  }
  return nullptr;
}

// An object contains itself; null is contained in nothing.
bool DisplayObject::contains(const DisplayObject* other) const {
  for (const DisplayObject* o = other; o; o = o->parent_)
    if (o == this) return true;
  return false;
}

DisplayObject* DisplayObject::root() {
  DisplayObject* o = this;
  while (o->parent_) o = o->parent_;
  return o;
}

namespace {
// One counter for all objects, so a stamp names a single rebuild of a single matrix.
uint64_t next_stage_stamp = 0;

// Under such a matrix the mapped box of a union is the union of the mapped boxes. Under rotation
// it can be larger, so callers then map the objects one by one.
bool axis_aligned(const Matrix& m) { return m.b == 0 && m.c == 0; }
}  // namespace

void DisplayObject::mark_changed(Mark m) {
  if (m == Mark::transform) {
    mark_stage();
    // Its own bounds are in its own coordinates; its parent's hold it where it was.
    if (parent_) parent_->mark_bounds();
  } else {
    mark_bounds();
  }
}

// The cached stage matrix was built through the former parent.
void DisplayObject::reparented(DisplayObject& child) { child.mark_stage(); }

void DisplayObject::restage() const {
  Matrix local = local_matrix();
  if (parent_) {
    uint64_t above = 0;
    // Asking the parent for its cached matrix brings stale ancestors up to date first.
    stage_ = parent_->cached_stage_matrix(above) * local;
  } else {
    stage_ = local;
  }
  stage_stamp_ = ++next_stage_stamp;
  stage_dirty_ = false;
}

Matrix DisplayObject::stage_matrix() const {
  uint64_t stamp = 0;
  return cached_stage_matrix(stamp);
}

Rect DisplayObject::own_bounds() const {
  const Look* l = look();
  return l ? l->bounds() : Rect{};
}

bool DisplayObject::own_hit(Point local) const {
  const Look* l = look();
  return l && l->hit(local);
}

void DisplayObject::subtree_bounds(const Matrix& to_space, Rect& acc) const {
  acc = acc.united(to_space.map(own_bounds()));
  for (const auto& c : children_) c->subtree_bounds(to_space * c->local_matrix(), acc);
}

// Adds up the same boxes as subtree_bounds, but also records that they went into an ancestor's
// cache: not dirty, yet not known, since local_ was not retaken here.
void DisplayObject::subtree_bounds_taken(const Matrix& to_space, Rect& acc) const {
  bounds_dirty_ = false;
  bounds_known_ = false;
  acc = acc.united(to_space.map(own_bounds()));
  for (const auto& c : children_) c->subtree_bounds_taken(to_space * c->local_matrix(), acc);
}

const Rect& DisplayObject::retake_local_bounds() const {
  Rect r = Matrix{}.map(own_bounds());
  for (const auto& c : children_) {
    Matrix m = c->local_matrix();
    if (axis_aligned(m)) r = r.united(m.map(c->cached_local_bounds()));
    else c->subtree_bounds_taken(m, r);
  }
  bounds_dirty_ = false;
  bounds_known_ = true;
  // Tells restage_bounds that a stage box computed from the previous local box is out of date.
  ++local_version_;
  local_ = r;
  return local_;
}

Rect DisplayObject::local_bounds() const { return cached_local_bounds(); }

// A null space gives stage coordinates; otherwise the path goes up to the stage and back down into
// space.
Rect DisplayObject::bounds_in(const DisplayObject* space) const {
  Matrix to = stage_matrix();
  if (space) to = space->stage_matrix().inverted() * to;
  Rect r;
  subtree_bounds(to, r);
  return r;
}

Rect DisplayObject::restage_bounds() const {
  uint64_t stamp = 0;
  const Matrix& to = cached_stage_matrix(stamp);
  const Rect& local = cached_local_bounds();
  // Both lookups above must come first, as they can renew the stamp and the version compared here.
  // A move changes the former, new content the latter.
  if (stage_bounds_stamp_ == stamp && stage_bounds_version_ == local_version_) [[likely]]
    return stage_bounds_;
  if (axis_aligned(to)) {
    stage_bounds_ = to.map(local);
  } else {
    Rect r;
    subtree_bounds(to, r);
    stage_bounds_ = r;
  }
  stage_bounds_stamp_ = stamp;
  stage_bounds_version_ = local_version_;
  return stage_bounds_;
}

Rect DisplayObject::stage_bounds_in_parent() const {
  Matrix m = local_matrix();
  if (axis_aligned(m)) return m.map(cached_local_bounds());
  Rect r;
  subtree_bounds(m, r);
  return r;
}

// An object flattened to nothing (scaled to 0) covers no point; without this check every
// stage point would map onto its registration point.
bool DisplayObject::own_hit_at(Point stage_point) const {
  Matrix m = stage_matrix();
  return m.invertible() && own_hit(m.inverted().apply(stage_point));
}

bool DisplayObject::hit_test_point(Point stage_point, bool shape) const {
  // Without shape the bounding box decides, so empty corners of a round look count as hits.
  if (!shape) return stage_bounds().contains(stage_point);
  if (own_hit_at(stage_point)) return true;
  for (const auto& c : children_)
    if (c->hit_test_point(stage_point, true)) return true;
  return false;
}

bool DisplayObject::hit_test_object(const DisplayObject& other) const {
  const BoundsBatch both;  // the two usually share most of their ancestors
  return both.stage_bounds(*this).intersects(both.stage_bounds(other));
}

DisplayObject* DisplayObject::pick(Point stage_point) {
  // The flag serves the recursion; a touch that found no enabled target ends as null here.
  bool touched = false;
  return pick_inner(stage_point, touched);
}

// A hit on something that cannot be a target makes its nearest enabled ancestor the target.
DisplayObject* DisplayObject::pick_inner(Point p, bool& touched) {
  if (!visible) return nullptr;
  // Later children lie on top, so they are asked first, and all of them before the object's own
  // look.
  for (size_t i = children_.size(); i-- > 0;) {
    bool child_touched = false;
    DisplayObject* hit = children_[i]->pick_inner(p, child_touched);
    // A touched child ends the search even without a target, so disabled objects still cover the
    // siblings below them.
    if (hit || child_touched) {
      touched = true;
      if (hit && mouse_children) return hit;
      // For a disabled label on an enabled button, the label reports touched and null, and the
      // button becomes the target. If this object is disabled too, null goes up with touched set
      // and its parent decides in turn.
      return mouse_enabled ? this : nullptr;
    }
  }
  if (own_hit_at(p)) {
    touched = true;
    return mouse_enabled ? this : nullptr;
  }
  return nullptr;
}

}  // namespace plat
