/*
 * Gives messages their forms and screen nodes their default behaviour. A message that a node does
 * not override climbs my_Parent until some node answers it or the chain ends in an empty answer.
 * Presses, releases and touches reach the _On_Me hooks only when the event's target lies inside
 * the node.
 */
#include "shell/_obj.h"

std::string msg_Value::describe() const {
  if (object_) return "object '" + object_->name + "'";
  return value_.describe();
}

Msg Msg::list(std::vector<msg_Value> items) {
  Msg m;
  m.form_ = Form::list;
  m.items_ = std::move(items);
  return m;
}

Msg Msg::of(msg_Value v) {
  if (const std::string* t = v.as_text()) return Msg(*t);
  if (const plat::Value::List* l = v.value().as_list()) {
    std::vector<msg_Value> items(l->begin(), l->end());
    return list(std::move(items));
  }
  Msg m;
  m.other_ = std::move(v);
  return m;
}

// The view points into this message, so it must not outlive it.
std::string_view Msg::name() const {
  if (form_ == Form::text) return text_;
  if (form_ == Form::list && !items_.empty())
    if (const std::string* t = items_[0].as_text()) return *t;
  return {};
}

const msg_Value& Msg::arg() const {
  // Shared empty value, so that a reference can be returned even when there is no argument.
  static const msg_Value none;
  return form_ == Form::list && items_.size() > 1 ? items_[1] : none;
}

std::string Msg::describe() const {
  switch (form_) {
    case Form::text:
      return "\"" + text_ + "\"";
    case Form::list: {
      std::string out = "[";
      for (size_t i = 0; i < items_.size(); ++i) out += (i ? ", " : "") + items_[i].describe();
      return out + "]";
    }
    case Form::other:
      break;
  }
  return other_.describe();
}

_obj::_obj(std::shared_ptr<_obj> parent, std::shared_ptr<const plat::ClipDef> def)
    : plat::Clip(std::move(def)), my_Parent(parent) {}

_obj::~_obj() = default;

Answer _obj::send_Msg(const Msg& message) {
  // The lock keeps the parent alive during the call; a parent that is gone counts as none.
  if (auto parent = my_Parent.lock()) return parent->send_Msg(message);
  return {};
}

bool _obj::mouse_Down(const plat::PointerEvent& event) { return contain_Me(event) && mouse_Down_On_Me(event); }
bool _obj::mouse_Up(const plat::PointerEvent& event) { return contain_Me(event) && mouse_Up_On_Me(event); }
bool _obj::touch_Begin(const plat::PointerEvent& event) { return contain_Me(event) && touch_Begin_On_Me(event); }
bool _obj::touch_End(const plat::PointerEvent& event) { return contain_Me(event) && touch_End_On_Me(event); }

bool _obj::contain_Me(const plat::PointerEvent& event) { return event.target && contains(event.target.get()); }

// Works only once a shared_ptr owns the node, so not in a constructor; set_Up is the place for
// such work.
std::shared_ptr<_obj> _obj::self() { return std::static_pointer_cast<_obj>(shared_from_this()); }

bool child_Contains_Target(const plat::DisplayObject& art, std::string_view child, const plat::PointerEvent& event) {
  const plat::DisplayObject* c = art.child(child);
  return c && event.target && c->contains(event.target.get());
}
