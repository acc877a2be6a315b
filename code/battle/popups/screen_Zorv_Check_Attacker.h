#pragma once
// The check overlay of an attacker on the reversed-role level: the move choice only. Its
// level-up button is set up as on the tower's overlay, then dimmed; it buys nothing.
// Closing hands back to the level's return_From_Check_Zorv_Attacker.
#include <memory>

#include "battle/popups/zorv_Check_Page.h"

// The level that opens attacker overlays.
class attacker_Check_Host {
 public:
  virtual ~attacker_Check_Host() = default;
  virtual void return_From_Check_Zorv_Attacker(const std::shared_ptr<zorv>& creature) = 0;
};

class screen_Zorv_Check_Attacker : public zorv_Check_Page {
 public:
  screen_Zorv_Check_Attacker(std::shared_ptr<zorv> creature, std::shared_ptr<profile> profile,
                             std::shared_ptr<_obj> parent);

  std::shared_ptr<zorv> whichZorv;

  void set_Up() override;
  // The level's return_From_Check_Zorv_Attacker, then "remove_Overlay"; once.
  void resume_Game(bool leveled = false) override;
  // This overlay buys no level.
  void check_Upgrade() override {}

 private:
  bool closed_ = false;
};
