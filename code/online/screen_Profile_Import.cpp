/*
 * A press of import_butt sends the typed login to the service, and a successful answer replaces
 * the device's slots with the three strings it carries. The login waits in email and pass from the
 * request until the answer, because save_Info writes it together with the slots. The strings pass
 * a check as a set before the write begins.
 */
#include "online/screen_Profile_Import.h"

#include <utility>

#include "online/slot_import.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "shell/screen_factory.h"

screen_Profile_Import::screen_Profile_Import(std::shared_ptr<_obj> parent)
    : online_Screen(std::move(parent), "screen_Profile_Import") {}

plat::ClipPtr screen_Profile_Import::make_Art() { return plat::assets().make_clip("gfx_screen_profile_import"); }

bool screen_Profile_Import::press_Button(const plat::PointerEvent& event) {
  if (!pressed("import_butt", event)) return false;
  import_Account();
  return true;
}

void screen_Profile_Import::import_Account() {
  // email and pass belong to the call in flight; a second press must not change them before its
  // answer stores them.
  if (loader.busy()) return;
  const auto typed = typed_Login();
  if (!typed) return;
  email = typed->email;
  pass = typed->pass;
  send_Call(online_form::mystery_Gift_Link(), "importAccount", {{"Email", email}, {"Pass", pass}}, "wait",
            online_form::LARGE_ANSWER_BYTES);
}

void screen_Profile_Import::received_Response(const plat::Answer& answer) {
  const online_form::answer_Fields a(answer);
  // A failure with a reason not tested below matches no branch, so it changes no page.
  const bool failure = a.is("Result", "Failure");
  if (failure && a.is("Reason", "DatabaseConnection")) {
    go_To_Page("database_error");
  } else if (failure && a.is("Reason", "NotFound")) {
    go_To_Page("incorrect_error");
  } else if (a.is("Result", "Success")) {
    // The answer's names are in lower case, unlike the upload's.
    go_To_Page(save_Info(a.text("info1"), a.text("info2"), a.text("info3")) ? "imported" : "database_error");
  }
  // Anything else leaves the waiting page up.
}

bool screen_Profile_Import::save_Info(const std::optional<std::string>& info1, const std::optional<std::string>& info2,
                                      const std::optional<std::string>& info3) {
  // A field absent from the answer arrives here as an empty optional. One refusal ends the import
  // before the write, so the present slots stay.
  auto checked = slot_import::check_Slot_Strings({info1, info2, info3});
  if (!checked) return false;
  switch (slot_import::write_Checked_Slots(std::move(*checked), email, pass)) {
    case slot_import::write_Result::written:
      return true;
    case slot_import::write_Result::login_refused:
      plat::log(who + ": the login could not be kept on this device; nothing imported");
      return false;
    case slot_import::write_Result::flush_failed:
      return false;
  }
  // Reached only by a value outside the three enumerators; it counts as a failure.
  return false;
}

std::shared_ptr<_obj> screen_Profile_Import::back_Screen() {
  return screen_factory::make("screen_Profile_Menu", nullptr, parent_Obj());
}
