#pragma once
// The gift screen: a code typed by the player becomes a gift for the slot. Two codes are
// known on the device; any other is checked with the account and gift service, whose claim
// page then sends the code again to use it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "online/online_Screen.h"

class profile;
class profile_zorv;

class screen_Mystery_Gift : public online_Screen {
 public:
  screen_Mystery_Gift(std::shared_ptr<profile> currentProfile, std::shared_ptr<_obj> parent);

  // The first frame of the page clip.
  static constexpr std::string_view ENTRY_PAGE = "entry";

  std::shared_ptr<profile> currentProfile;
  // The last entry after normalisation; a claim sends it.
  std::string myCode;
  // The collection record the shiny gift is for, chosen by the check.
  std::shared_ptr<profile_zorv> starterZorv;

  void check_Code();
  void use_Code();
  void received_Response(const plat::Answer& answer) override;
  // Back to the entry page; the remembered code stays.
  void no_Internet(const std::string& error) override;
  void set_Up_Shiny();
  void get_Shiny();

  std::shared_ptr<profile_zorv> get_Blegix();
  std::shared_ptr<profile_zorv> get_Punezosk();
  std::shared_ptr<profile_zorv> get_Sterkun();
  std::shared_ptr<profile_zorv> get_Dombish();
  // Also sets the challenge-1 prize flag, before the save.
  std::shared_ptr<profile_zorv> get_Derzov();
  std::shared_ptr<profile_zorv> get_Skanvol();

 protected:
  plat::ClipPtr make_Art() override;
  bool press_Button(const plat::PointerEvent& event) override;
  std::shared_ptr<_obj> back_Screen() override;

 private:
  // Where a gift lands: the slot's live profile, which is this screen's own until the slot
  // is loaded again after leaving.
  std::shared_ptr<profile> gift_Profile() const;
  // A new record appended to the gift profile and saved.
  std::shared_ptr<profile_zorv> grant(int species, int level, const std::vector<int>& moves, bool shiny,
                                      bool prize_Flag = false);
};
