/*
 * Carries the behaviour that online screens inherit: set_Up builds the page clip, presses are
 * routed to a popup, the back button or the subclass, and send_Call ties one request to its two
 * handlers. Page lookups go through gfx_BG and give a null, empty or false result while no clip
 * exists. A subclass supplies the art, its buttons, the answer handling and the screen to return
 * to.
 */
#include "online/online_Screen.h"

#include "platform/log.h"

// The popup host receives a copy of who and the member takes the moved string afterwards, since
// bases are initialised before members.
online_Screen::online_Screen(std::shared_ptr<_obj> parent, std::string who)
    : _obj(std::move(parent)), popup_enabled_Host(who), who(std::move(who)) {}

void online_Screen::set_Up() {
  gfx_BG = make_Art();
  add_child(gfx_BG);
  opened();
}

bool online_Screen::mouse_Down(const plat::PointerEvent& event) {
  // The popup's result is returned even when it is false, so a press never falls through to the
  // buttons behind it.
  if (auto popup = currentPopup) return popup->mouse_Down(event);
  if (!std::dynamic_pointer_cast<plat::Clip>(event.target)) return false;
  if (pressed("back_butt", event)) {
    leave();
    return true;
  }
  return press_Button(event);
}

void online_Screen::no_Internet(const std::string& error) { go_To_Page("connection_error"); }

std::string online_Screen::page() const { return gfx_BG ? gfx_BG->current_label() : std::string(); }

void online_Screen::go_To_Page(std::string_view label) {
  if (gfx_BG) gfx_BG->goto_and_stop(label);
}

bool online_Screen::pressed(std::string_view button, const plat::PointerEvent& event) const {
  return gfx_BG && child_Contains_Target(*gfx_BG, button, event);
}

plat::TextField* online_Screen::text_Field(std::string_view name) const {
  return gfx_BG ? gfx_BG->child_as<plat::TextField>(name) : nullptr;
}

std::string online_Screen::input_Text(std::string_view name) const {
  const plat::TextField* field = text_Field(name);
  return field ? field->text : std::string();
}

std::optional<stored_login> online_Screen::typed_Login() {
  stored_login typed{input_Text("email_input"), input_Text("pass_input")};
  if (typed.email.empty() || typed.pass.empty()) {
    go_To_Page("empty_error");
    return std::nullopt;
  }
  return typed;
}

bool online_Screen::send_Call(std::string link, std::string action, plat::Form fields, std::string wait_page,
                              size_t max_answer_bytes) {
  // Tested before the page changes, so a refused call leaves the running call's waiting page
  // alone.
  if (loader.busy()) {
    plat::log(who + ": a request is in flight; " + action + " not sent");
    return false;
  }
  go_To_Page(wait_page);
  // The request holds the screen; the handlers reach it through that hold.
  auto* me = this;
  loader.send(
      {std::move(link), std::move(action), std::move(fields), max_answer_bytes}, self(),
      [me](const plat::Answer& answer) {
        online_form::answer_Fields(answer).log_Result(me->who);
        me->received_Response(answer);
      },
      [me](const std::string& error) {
        plat::log(me->who + ": no answer (" + online_form::log_Text(error) + ")");
        me->no_Internet(error);
      });
  return true;
}

void online_Screen::leave() {
  auto root = parent_Obj();
  // The next screen is made before leaving() runs, so a failed return neither runs that hook nor
  // sends change_Screen.
  std::shared_ptr<_obj> next = root ? back_Screen() : nullptr;
  if (!next) {
    plat::log(who + ": no screen to go back to");
    return;
  }
  leaving();
  send_Msg(Msg("change_Screen", next));
}
