/*
 * Uploads the device's three slot strings under a typed or a stored login, and keeps that login on
 * the device once the service answers that the account is saved. The login read on opening decides
 * between the welcome and the register page. Creating and saving both fill info, email and pass
 * and then share one upload and one answer handler, so those three must stay unchanged until the
 * answer is in.
 */
#include "online/screen_Profile_Save.h"

#include "data/profile.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

screen_Profile_Save::screen_Profile_Save(std::shared_ptr<_obj> parent)
    : online_Screen(std::move(parent), "screen_Profile_Save") {}

plat::ClipPtr screen_Profile_Save::make_Art() { return plat::assets().make_clip("gfx_screen_profile_save"); }

void screen_Profile_Save::opened() {
  onlineProfile = read_Stored_Login();
  if (onlineProfile)
    init_Welcome();
  else
    go_To_Page("register");
}

void screen_Profile_Save::init_Welcome() {
  // Fills the page already shown, as opened changes page only when there is no login.
  if (plat::TextField* shown = text_Field("email_text"))
    shown->text = onlineProfile ? onlineProfile->email : std::string();
  else
    plat::log(who + ": the page has no email_text");
}

std::optional<std::array<std::string, 3>> screen_Profile_Save::get_Info() {
  return profile::convert_Profile_To_Array_Of_Strings();
}

bool screen_Profile_Save::press_Button(const plat::PointerEvent& event) {
  if (pressed("create_butt", event)) {
    create_Account();
  } else if (pressed("save_butt", event)) {
    save_Account();
  } else if (pressed("change_butt", event)) {
    change_Email();
  } else {
    return false;
  }
  return true;
}

void screen_Profile_Save::create_Account() {
  // A running upload still needs email and pass for its answer, so a second press is dropped.
  if (loader.busy()) return;
  const auto typed = typed_Login();
  if (!typed) return;
  // Gathered before the passwords are compared: a device without slots gets no_profile even when
  // the two passwords differ.
  info = get_Info();
  if (!info) {
    go_To_Page("no_profile");
    return;
  }
  if (typed->pass != input_Text("pass_2_input")) {
    go_To_Page("password_match");
    return;
  }
  email = typed->email;
  pass = typed->pass;
  send_Upload("createAccount");
}

void screen_Profile_Save::save_Account() {
  if (loader.busy()) return;
  info = get_Info();
  if (!info) {
    go_To_Page("no_profile");
    return;
  }
  if (!onlineProfile) {
    plat::log(who + ": no stored login to save to");
    return;
  }
  email = onlineProfile->email;
  pass = onlineProfile->pass;
  send_Upload("saveAccount");
}

// info must hold a value here, as it is dereferenced untested; both callers return first when
// get_Info gives none.
void screen_Profile_Save::send_Upload(const char* action) {
  send_Call(online_form::mystery_Gift_Link(), action,
            {{"Email", email}, {"Pass", pass}, {"Info1", (*info)[0]}, {"Info2", (*info)[1]}, {"Info3", (*info)[2]}});
}

void screen_Profile_Save::received_Response(const plat::Answer& answer) {
  const online_form::answer_Fields a(answer);
  const bool failure = a.is("Result", "Failure");
  if (failure && a.is("Reason", "DatabaseConnection")) {
    go_To_Page("database_error");
  } else if (failure && a.is("Reason", "EmailUsed")) {
    go_To_Page("copy_error");
  } else if (failure && a.is("Reason", "NotFound")) {
    go_To_Page("incorrect_error");
  } else if (a.is("Result", "Success") && a.is("Reason", "saved")) {
    // When the write fails, onlineProfile keeps its earlier state, although the service already
    // has the account.
    if (!write_Stored_Login(email, pass)) {
      plat::log(who + ": the account was saved but the login could not be kept on this device");
      go_To_Page("database_error");
      return;
    }
    // From here save_Account can upload again during the same visit without a typed login.
    onlineProfile = stored_login{email, pass};
    go_To_Page("saved");
  }
  // Anything else leaves the waiting page up.
}

void screen_Profile_Save::change_Email() {
  if (!forget_Stored_Login()) plat::log(who + ": the login was not forgotten everywhere");
  onlineProfile.reset();
  go_To_Page("register");
}

std::shared_ptr<_obj> screen_Profile_Save::back_Screen() {
  return screen_factory::make("screen_Profile_Menu", nullptr, parent_Obj());
}
