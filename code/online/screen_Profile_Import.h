#pragma once
// The import screen: downloads the slots of an account and puts them, with the login, in
// place of the device's three slots.
#include <memory>
#include <optional>
#include <string>

#include "online/online_Screen.h"

class screen_Profile_Import : public online_Screen {
 public:
  explicit screen_Profile_Import(std::shared_ptr<_obj> parent);

  void import_Account();
  // Checks the three downloaded strings and writes them with the login of this call; false
  // (and a log line) when a string was refused or the store could not keep them.
  bool save_Info(const std::optional<std::string>& info1, const std::optional<std::string>& info2,
                 const std::optional<std::string>& info3);

  void received_Response(const plat::Answer& answer) override;

 protected:
  plat::ClipPtr make_Art() override;
  bool press_Button(const plat::PointerEvent& event) override;
  std::shared_ptr<_obj> back_Screen() override;
  // Slots written after the player has gone elsewhere would surprise them: the import is
  // the one call dropped on leaving.
  void leaving() override { loader.cancel(); }
};
