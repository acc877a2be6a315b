#pragma once
// The check overlay of a tower: its moves, and one level bought for (level + 1) x 5 money
// when the creature is below the level cap with a full experience bar. The level opens it
// (check_Zorv) and takes over on closing (return_From_Check_Zorv), where a purchase goes on
// to the evolution and new-move checks.
#include <memory>

#include "battle/popups/zorv_Check_Page.h"

class zorv_Tower;

class screen_Zorv_Check : public zorv_Check_Page {
 public:
  screen_Zorv_Check(std::shared_ptr<zorv_Tower> tower, std::shared_ptr<profile> profile, std::shared_ptr<_obj> parent);

  std::shared_ptr<zorv_Tower> whichZorv;

  // The level's return_From_Check_Zorv, then "remove_Overlay"; once.
  void resume_Game(bool leveled = false) override;
  // Only while the button is usable: the money is charged, the tower levels up, and the
  // overlay closes.
  void check_Upgrade() override;

 private:
  bool closed_ = false;
};
