/*
 * Delivers host input to the subscribed handlers and keeps the drag and the text focus in step
 * with the display tree. A pointer event first stores position and device, which the drag and
 * make_event() read, then picks the target and runs the handler. Handlers may alter the tree, so
 * focus is settled afterwards by press, release, key and frame, and also before text is typed.
 * Focus rests on form_fields(), which finds the topmost form anew at each call.
 */
#include "platform/stage.h"

#include <algorithm>

#include "platform/lifetime.h"

namespace plat {

Stage::Stage() : root_(std::make_shared<DisplayObject>()) { root_->name = "stage"; }

void Stage::reset() {
  // Reset from inside a handler: the tree that handler works on lasts until it returns.
  if (in_dispatch()) {
    // These must be parked before the assignment below, which drops the stage's own references.
    keep_alive(root_);
    keep_alive(drag_);
    keep_alive(focus_);
  }
  *this = Stage();
}

namespace {

// A handler may replace or clear itself (new listeners set from inside it): the call runs on
// a copy, so what it captured lives until it returns.
template <class Fn, class... Args>
void call(const Fn& handler, Args&... args) {
  if (!handler) return;
  Fn copy = handler;
  copy(args...);
}

}  // namespace

PointerEvent Stage::make_event(Point p) {
  DisplayObject* hit = root_->pick(p);
  return {hit ? hit->ptr() : nullptr, p, device_};
}

// Requires every object up to the top to be visible and the top to be this stage's root, so a
// field in a detached tree does not count.
bool Stage::shown_on_stage(const DisplayObject& obj) const {
  const DisplayObject* top = &obj;
  for (const DisplayObject* o = &obj; o; o = o->parent()) {
    if (!o->visible) return false;
    top = o;
  }
  return top == root_.get();
}

namespace {

// Child indices from the root down: in drawing order, a path sorts after the paths of
// everything drawn before it.
std::vector<int> tree_path(const DisplayObject& obj) {
  std::vector<int> path;
  for (const DisplayObject* o = &obj; o->parent(); o = o->parent()) path.push_back(o->parent()->index_of(o));
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace

std::vector<TextField*> Stage::form_fields() const {
  std::vector<std::pair<std::vector<int>, TextField*>> shown;
  for (TextField* f : TextField::all())
    if (f->input && shown_on_stage(*f)) shown.emplace_back(tree_path(*f), f);
  std::vector<TextField*> out;
  if (shown.empty()) return out;
  // The registry has no order, so the paths supply it. With fields at {0, 1}, {2, 0} and {2, 3}
  // the last one is topmost, and the two sharing its parent are returned.
  std::sort(shown.begin(), shown.end());
  const DisplayObject* form = shown.back().second->parent();
  for (const auto& [path, f] : shown)
    if (f->parent() == form) out.push_back(f);
  return out;
}

void Stage::settle_focus() {
  if (focus_ && !(focus_->input && shown_on_stage(*focus_))) focus_.reset();
  const std::vector<TextField*> fields = form_fields();
  TextField* first = fields.empty() ? nullptr : fields.front();
  // Focus moves on only when the first field changes; otherwise a press that cleared the focus
  // would be undone by the next frame.
  if (first == form_first_.lock().get()) return;
  form_first_ = first ? first->ptr() : DisplayPtr();
  if (first && std::find(fields.begin(), fields.end(), focus_.get()) == fields.end())
    focus_ = std::static_pointer_cast<TextField>(first->ptr());
}

void Stage::focus_next(bool backwards) {
  const std::vector<TextField*> fields = form_fields();
  if (fields.empty()) return;
  const auto n = static_cast<std::ptrdiff_t>(fields.size());
  auto at = std::find(fields.begin(), fields.end(), focus_.get()) - fields.begin();
  // With three fields, forward from 2 gives 3 % 3 = 0 and backwards from 0 gives 2 % 3 = 2; adding
  // n - 1 keeps the remainder from going negative. When no field of the form has the focus, at
  // equals n.
  std::ptrdiff_t next = at == n ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
  focus_ = std::static_pointer_cast<TextField>(fields[static_cast<size_t>(next)]->ptr());
}

void Stage::paste(std::string_view text) {
  if (!focus_ || !focus_->input) return;
  focus_->type(text.substr(0, text.find_first_of("\r\n")));
}

std::optional<std::string> Stage::copy_text() const {
  if (!focus_ || focus_->password) return std::nullopt;
  return focus_->text;
}

void Stage::follow_pointer() {
  if (!drag_) return;
  DisplayObject* parent = drag_->parent();
  Point local = parent ? parent->stage_to_local(pointer_) : pointer_;
  double nx = drag_center_ ? local.x : local.x - drag_offset_.x;
  double ny = drag_center_ ? local.y : local.y - drag_offset_.y;
  if (drag_bounds_) {
    // std::clamp needs an upper bound no lower than its lower one, so inverted bounds pin the
    // object to their x and y.
    nx = std::clamp(nx, drag_bounds_->x, std::max(drag_bounds_->x, drag_bounds_->right()));
    ny = std::clamp(ny, drag_bounds_->y, std::max(drag_bounds_->y, drag_bounds_->bottom()));
  }
  drag_->x = nx;
  drag_->y = ny;
}

void Stage::start_drag(DisplayPtr obj, bool lock_center, std::optional<Rect> bounds) {
  drag_ = std::move(obj);
  drag_center_ = lock_center;
  drag_bounds_ = bounds;
  if (!drag_) return;
  DisplayObject* parent = drag_->parent();
  Point local = parent ? parent->stage_to_local(pointer_) : pointer_;
  // Grabbed at local x 120 with the object at 100, the offset is 20, so a pointer at 150 puts it
  // at 130.
  drag_offset_ = {local.x - drag_->x, local.y - drag_->y};
  follow_pointer();
}

void Stage::stop_drag() { drag_.reset(); }

void Stage::press(Point p, Device device) {
  DispatchScope scope;
  pointer_ = p;
  device_ = device;
  auto e = make_event(p);
  auto* field = dynamic_cast<TextField*>(e.target.get());
  // Focus changes before on_press runs, so the handler sees the new focus and may replace it.
  if (field && field->input)
    focus_ = std::static_pointer_cast<TextField>(e.target);
  else
    focus_.reset();
  call(on_press, e);
  settle_focus();
}

void Stage::move(Point p, Device device) {
  DispatchScope scope;
  pointer_ = p;
  device_ = device;
  // The dragged object moves before the pick, so the target is found with it in its new place.
  follow_pointer();
  auto e = make_event(p);
  call(on_move, e);
}

void Stage::release(Point p, Device device) {
  DispatchScope scope;
  pointer_ = p;
  device_ = device;
  follow_pointer();
  auto e = make_event(p);
  call(on_release, e);
  settle_focus();
}

bool Stage::key(Key k, int code) {
  DispatchScope scope;
  KeyEvent e{k, code};
  call(on_key, e);
  settle_focus();
  return !e.default_prevented;
}

void Stage::frame() {
  DispatchScope scope;
  call(on_frame);
  settle_focus();
}

void Stage::activate() {
  DispatchScope scope;
  call(on_activate);
}

void Stage::deactivate() {
  DispatchScope scope;
  call(on_deactivate);
}

void Stage::type_text(std::string_view text) {
  settle_focus();
  if (focus_ && focus_->input) focus_->type(text);
}

void Stage::type_backspace() {
  if (focus_ && focus_->input) focus_->backspace();
}

Stage& stage() {
  static Stage s;
  return s;
}

}  // namespace plat
