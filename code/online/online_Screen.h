#pragma once
// What every online screen shares: a page clip whose frame labels are its pages, one
// request in flight (`loader`), the login of the current call, one popup at a time, and the
// way back. The account, import, gift, trading and catalogue screens build on it.
//
// A call goes to its waiting page, then is sent; its answer (Result and Reason logged) goes
// to received_Response, an input/output error to no_Internet, both after the loader has
// stopped listening. Leaving the screen does not cancel the call unless the screen says so
// in leaving(): the answer is still handled, its pages no longer seen.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "data/stored_login.h"
#include "platform/clip.h"
#include "platform/http.h"
#include "platform/text_field.h"
#include "shell/_obj.h"
#include "shell/online_form.h"
#include "shell/popup_host.h"

class online_Screen : public _obj, public popup_enabled_Host {
 public:
  // `who` names the screen in log lines.
  online_Screen(std::shared_ptr<_obj> parent, std::string who);

  plat::ClipPtr gfx_BG;
  online_form::request_Loader loader;
  // The login sent with the current call, exactly as typed or stored.
  std::string email, pass;

  void set_Up() override;
  // An open popup takes the press; else the pressed object must be a clip; `back_butt`
  // first, then press_Button.
  bool mouse_Down(const plat::PointerEvent& event) override;
  void back_Pressed() override { leave(); }

  // The answer of the current call, already logged.
  virtual void received_Response(const plat::Answer& answer) = 0;
  // An input/output error: by default the page "connection_error".
  virtual void no_Internet(const std::string& error);

  // The current page: the label of the clip's current frame.
  std::string page() const;

 protected:
  // The screen's own buttons, after `back_butt`. True when one acted.
  virtual bool press_Button(const plat::PointerEvent& event) = 0;
  // The screen the way back leads to; none (with a log line) when it cannot be made.
  virtual std::shared_ptr<_obj> back_Screen() = 0;
  // Runs just before the screen is left.
  virtual void leaving() {}
  // The page clip, made by its literal asset name.
  virtual plat::ClipPtr make_Art() = 0;
  // Runs once the page clip is up.
  virtual void opened() {}

  void go_To_Page(std::string_view label);
  // The current page holds the button and it contains the pressed object.
  bool pressed(std::string_view button, const plat::PointerEvent& event) const;
  // A text field of the current page; none when the page does not hold it.
  plat::TextField* text_Field(std::string_view name) const;
  // Its text, "" when the page does not hold it.
  std::string input_Text(std::string_view name) const;
  // The login typed into `email_input` and `pass_input`; none, on the page "empty_error",
  // when either is empty.
  std::optional<stored_login> typed_Login();

  // Goes to `wait_page`, then sends. False (nothing sent, no page change) while a call is
  // in flight: a sending button pressed meanwhile is ignored.
  bool send_Call(std::string link, std::string action, plat::Form fields, std::string wait_page = "wait",
                 size_t max_answer_bytes = plat::kMaxAnswerBytes);

  void leave();
  const std::string who;
};
