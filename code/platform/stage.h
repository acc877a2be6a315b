#pragma once
// The 800 x 480 stage: the root of the display tree, input delivery, dragging, the back
// key, the application's life cycle. The host feeds it; the game subscribes to it.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display_object.h"
#include "platform/text_field.h"

namespace plat {

// What made a pointer event: a finger on a touch screen, or a mouse.
enum class Device { touch, mouse };

struct PointerEvent {
  DisplayPtr target;  // the deepest visible, enabled object under the pointer, or none
  Point stage;
  Device device = Device::touch;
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
  void press(Point p, Device device = Device::touch);
  void move(Point p, Device device = Device::touch);
  void release(Point p, Device device = Device::touch);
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
  // The device of the pointer event being handled, or of the last one.
  Device device() const { return device_; }

  // --- text input focus. A press on an input field focuses it, a press elsewhere takes the
  // focus away; the input fields of the topmost form (the visible input fields that share a
  // parent with the topmost one) get the focus on their first when they appear; a field that
  // leaves the tree or is hidden loses it.
  void set_focus(std::shared_ptr<TextField> field) { focus_ = std::move(field); }
  TextField* focus() const { return focus_.get(); }
  // Tab and Shift+Tab: the next or previous field of the topmost form, round.
  void focus_next(bool backwards = false);
  // The text's first line typed into the focused field (cut to its max_chars).
  void paste(std::string_view text);
  // The focused field's text, or nothing for a password field or without a focus.
  std::optional<std::string> copy_text() const;
  // The topmost form's input fields in their order in the tree.
  std::vector<TextField*> form_fields() const;

 private:
  PointerEvent make_event(Point p);
  void follow_pointer();
  void settle_focus();
  bool shown_on_stage(const DisplayObject& obj) const;
  DisplayPtr root_;
  bool exit_requested_ = false;
  bool keep_awake_ = false;
  Point pointer_;
  DisplayPtr drag_;
  bool drag_center_ = false;
  Point drag_offset_;
  std::optional<Rect> drag_bounds_;
  std::shared_ptr<TextField> focus_;
  std::weak_ptr<DisplayObject> form_first_;
  Device device_ = Device::touch;
};

Stage& stage();

}  // namespace plat
