#pragma once
// The 800 x 480 stage: the root of the display tree, input delivery, dragging, the back
// key, the application's life cycle. The host feeds it; the game subscribes to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display_object.h"
#include "platform/text_field.h"

namespace plat {

struct PointerEvent {
  DisplayPtr target;  // the deepest visible, enabled object under the pointer, or none
  Point stage;
};

enum class Key { back, enter, other };

struct KeyEvent {
  Key key = Key::other;
  int code = 0;
  bool default_prevented = false;
  void prevent_default() { default_prevented = true; }
};

class Stage {
 public:
  static constexpr double width = 800;
  static constexpr double height = 480;

  Stage();
  DisplayObject& root() { return *root_; }
  const DisplayPtr& root_ptr() const { return root_; }
  // Clears subscriptions, the tree and every flag (tests start from a fresh stage).
  void reset();

  // --- what the game subscribes to
  std::function<void(const PointerEvent&)> on_press, on_release, on_move;
  std::function<void()> on_frame;
  std::function<void(KeyEvent&)> on_key;
  std::function<void()> on_activate, on_deactivate;

  // --- what the host calls (each is one dispatch)
  void press(Point p);
  void move(Point p);
  void release(Point p);
  // Returns true when the key's default should run (for the back key: leave the application).
  bool key(Key k, int code = 0);
  void frame();
  void activate();
  void deactivate();
  void type_text(std::string_view text);
  void type_backspace();

  // --- application life cycle
  void request_exit() { exit_requested_ = true; }
  bool exit_requested() const { return exit_requested_; }
  void set_keep_awake(bool on) { keep_awake_ = on; }
  bool keep_awake() const { return keep_awake_; }

  // --- dragging: the object follows the pointer, its registration point on the pointer
  // when lock_center, else keeping its offset; bounds are in its parent's coordinates.
  void start_drag(DisplayPtr obj, bool lock_center = false, std::optional<Rect> bounds = std::nullopt);
  void stop_drag();
  DisplayObject* dragged() const { return drag_.get(); }
  Point pointer() const { return pointer_; }

  // --- text input focus
  void set_focus(std::shared_ptr<TextField> field) { focus_ = std::move(field); }
  TextField* focus() const { return focus_.get(); }

 private:
  PointerEvent make_event(Point p);
  void follow_pointer();
  DisplayPtr root_;
  bool exit_requested_ = false;
  bool keep_awake_ = false;
  Point pointer_;
  DisplayPtr drag_;
  bool drag_center_ = false;
  Point drag_offset_;
  std::optional<Rect> drag_bounds_;
  std::shared_ptr<TextField> focus_;
};

Stage& stage();

}  // namespace plat
