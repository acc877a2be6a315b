#pragma once
// The base node of the screen tree: every screen, popup, profile and field creature.
// It is a display node (a clip its children hang from) with a logical parent, the frame
// and input hooks the root drives, and the message bus that bubbles up `my_Parent`.
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/clip.h"
#include "platform/stage.h"
#include "platform/value.h"

class _obj;

// What a message carries and what an answer is: none, a plain value (bool, number, text,
// list, object of the store's kind), or a node of the display tree (a screen, a creature,
// a path effect). Objects are held shared, so an argument stays alive while it travels.
class msg_Value {
 public:
  msg_Value() = default;
  msg_Value(std::nullptr_t) {}
  msg_Value(plat::Value v) : value_(std::move(v)) {}
  msg_Value(bool b) : value_(b) {}
  template <class N>
    requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>)
  msg_Value(N n) : value_(n) {}
  msg_Value(const char* s) : value_(s) {}
  msg_Value(std::string s) : value_(std::move(s)) {}
  msg_Value(std::string_view s) : value_(s) {}
  template <class T>
    requires std::derived_from<T, plat::DisplayObject>
  msg_Value(std::shared_ptr<T> obj) : object_(std::move(obj)) {}
  // A stray raw pointer must not quietly become a bool.
  template <class T>
  msg_Value(T*) = delete;

  bool is_none() const { return !object_ && value_.is_none(); }
  bool is_object() const { return object_ != nullptr; }
  std::optional<bool> as_bool() const { return object_ ? std::nullopt : value_.as_bool(); }
  std::optional<double> as_number() const { return object_ ? std::nullopt : value_.as_number(); }
  const std::string* as_text() const { return object_ ? nullptr : value_.as_text(); }
  // The plain value; none for an object.
  const plat::Value& value() const { return value_; }
  // The object when it is one of type T, else none.
  template <class T = plat::DisplayObject>
  std::shared_ptr<T> as_object() const {
    return std::dynamic_pointer_cast<T>(object_);
  }

  // True only for the bool true (the root's usual "done").
  bool is_true() const { return as_bool().value_or(false); }
  std::string describe() const;

 private:
  plat::Value value_;
  plat::DisplayPtr object_;
};

using Answer = msg_Value;

// A message: the text of its name alone, or the list [name, argument]. Lists of any other
// shape and values that are neither a text nor a list can be sent too; they name nothing
// and every receiver answers them with none.
class Msg {
 public:
  enum class Form { text, list, other };

  Msg(const char* name) : form_(Form::text), text_(name ? name : "") {}
  Msg(std::string name) : form_(Form::text), text_(std::move(name)) {}
  Msg(std::string name, msg_Value arg) : form_(Form::list) {
    items_.emplace_back(std::move(name));
    items_.push_back(std::move(arg));
  }
  static Msg list(std::vector<msg_Value> items);
  // A text value gives a text message and a list value a list; anything else stays other.
  static Msg of(msg_Value v);

  Form form() const { return form_; }
  // The text, or element 0 of a list when that is a text; "" when the message names nothing.
  std::string_view name() const;
  // Element 1 of a list; none for every other form.
  const msg_Value& arg() const;
  const std::vector<msg_Value>& items() const { return items_; }
  std::string describe() const;

 private:
  Msg() = default;
  Form form_ = Form::other;
  std::string text_;
  std::vector<msg_Value> items_;
  msg_Value other_;
};

class _obj : public plat::Clip {
 public:
  // The node's own art is `def` (none: an empty node). The logical parent is set here and
  // never changed afterwards, except by a popup's base set-up (it is then the host).
  explicit _obj(std::shared_ptr<_obj> parent = nullptr, std::shared_ptr<const plat::ClipDef> def = nullptr);
  ~_obj() override;

  // Non-owning: a node never keeps its parent alive, and never follows it once it is gone.
  std::weak_ptr<_obj> my_Parent;

  // --- the hooks, in their slot order
  // 1. Hands the message to `my_Parent`; none without one.
  virtual Answer send_Msg(const Msg& message);
  // 2.
  virtual void back_Pressed() {}
  // 3. One frame.
  virtual bool run() { return false; }
  // 4. Any key but the back key (on key-down).
  virtual void key_Up(plat::KeyEvent& event) {}
  // 5.-8. Reached only through the defaults of 9, 10, 12 and 14.
  virtual bool mouse_Up_On_Me(const plat::PointerEvent& event) { return true; }
  virtual bool touch_Begin_On_Me(const plat::PointerEvent& event) { return true; }
  virtual bool touch_End_On_Me(const plat::PointerEvent& event) { return true; }
  virtual bool mouse_Down_On_Me(const plat::PointerEvent& event) { return true; }
  // 9.-14.
  virtual bool mouse_Down(const plat::PointerEvent& event);
  virtual bool mouse_Up(const plat::PointerEvent& event);
  virtual bool mouse_Move(const plat::PointerEvent& event) { return false; }
  virtual bool touch_Begin(const plat::PointerEvent& event);
  virtual bool touch_Move(const plat::PointerEvent& event) { return false; }
  virtual bool touch_End(const plat::PointerEvent& event);
  // 15. Whether the event's target lies in this node's display subtree (itself included).
  virtual bool contain_Me(const plat::PointerEvent& event);

  // Second phase of construction, run by make_obj on the finished object: subclasses whose
  // set-up calls overridable hooks (or needs shared_from_this) do that work here.
  virtual void set_Up() {}

  std::shared_ptr<_obj> self();
  // The logical parent, when it is still there.
  std::shared_ptr<_obj> parent_Obj() const { return my_Parent.lock(); }
};

// How screens recognise a button: the press's target is the named child of `art` or lies
// inside it. False when the art does not hold that child on the frame it shows.
bool child_Contains_Target(const plat::DisplayObject& art, std::string_view child, const plat::PointerEvent& event);

// Two-phase construction: the constructors of T and its bases only store fields; set_Up
// then runs on the finished object, so a base's set-up reaches the subclass's hooks with
// the subclass's fields already in place.
template <class T, class... A>
  requires std::derived_from<T, _obj>
std::shared_ptr<T> make_obj(A&&... args) {
  auto obj = std::make_shared<T>(std::forward<A>(args)...);
  obj->set_Up();
  return obj;
}
