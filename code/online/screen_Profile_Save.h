#pragma once
// The account screen: creates an account from the device's slots, uploads them again to
// the stored account, or forgets the stored login. Opened from the profile menu before a
// slot is chosen.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "data/stored_login.h"
#include "online/online_Screen.h"

class screen_Profile_Save : public online_Screen {
 public:
  explicit screen_Profile_Save(std::shared_ptr<_obj> parent);

  // The login read when the screen opened.
  std::optional<stored_login> onlineProfile;
  // The three slot strings of the last upload.
  std::optional<std::array<std::string, 3>> info;

  // The three upload strings from the slot objects, each logged; none without any slot.
  static std::optional<std::array<std::string, 3>> get_Info();
  void init_Welcome();
  void create_Account();
  void save_Account();
  void change_Email();

  void received_Response(const plat::Answer& answer) override;

 protected:
  plat::ClipPtr make_Art() override;
  void opened() override;
  bool press_Button(const plat::PointerEvent& event) override;
  std::shared_ptr<_obj> back_Screen() override;

 private:
  void send_Upload(const char* action);
};
