#include "platform/stage.h"

#include <algorithm>

#include "platform/lifetime.h"

namespace plat {

Stage::Stage() : root_(std::make_shared<DisplayObject>()) { root_->name = "stage"; }

void Stage::reset() {
  // Reset from inside a handler: the tree that handler works on lasts until it returns.
  if (in_dispatch()) {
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
  return {hit ? hit->ptr() : nullptr, p};
}

void Stage::follow_pointer() {
  if (!drag_) return;
  DisplayObject* parent = drag_->parent();
  Point local = parent ? parent->stage_to_local(pointer_) : pointer_;
  double nx = drag_center_ ? local.x : local.x - drag_offset_.x;
  double ny = drag_center_ ? local.y : local.y - drag_offset_.y;
  if (drag_bounds_) {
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
  drag_offset_ = {local.x - drag_->x, local.y - drag_->y};
  follow_pointer();
}

void Stage::stop_drag() { drag_.reset(); }

void Stage::press(Point p) {
  DispatchScope scope;
  pointer_ = p;
  auto e = make_event(p);
  call(on_press, e);
}

void Stage::move(Point p) {
  DispatchScope scope;
  pointer_ = p;
  follow_pointer();
  auto e = make_event(p);
  call(on_move, e);
}

void Stage::release(Point p) {
  DispatchScope scope;
  pointer_ = p;
  follow_pointer();
  auto e = make_event(p);
  call(on_release, e);
}

bool Stage::key(Key k, int code) {
  DispatchScope scope;
  KeyEvent e{k, code};
  call(on_key, e);
  return !e.default_prevented;
}

void Stage::frame() {
  DispatchScope scope;
  call(on_frame);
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
