/*
 * Buys a tower one level and closes the check overlay. A purchase charges the profile, raises the
 * tower, then leaves through the same exit as a plain close, with leveled telling the level which
 * it was.
 */
#include "battle/popups/screen_Zorv_Check.h"

#include "battle/field/zorv_Tower.h"
#include "battle/popups/level_popup_host.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/log.h"

screen_Zorv_Check::screen_Zorv_Check(std::shared_ptr<zorv_Tower> tower, std::shared_ptr<profile> p,
                                     std::shared_ptr<_obj> parent)
    : zorv_Check_Page(tower, std::move(p), std::move(parent)), whichZorv(std::move(tower)) {
  name = "screen_Zorv_Check";
}

void screen_Zorv_Check::check_Upgrade() {
  if (!upgrade_Usable() || closed_ || !whichZorv) return;
  // Read before level_Up, since the price follows from the level: level 9 costs 50.
  const int price = upgrade_Price();
  if (currentProfile) currentProfile->money -= price;
  whichZorv->level_Up();
  resume_Game(true);
}

void screen_Zorv_Check::resume_Game(bool leveled) {
  if (closed_) return;
  closed_ = true;
  if (auto level = pausedGame.lock()) level->return_From_Check_Zorv(whichZorv, leveled);
  else plat::log("screen_Zorv_Check: the level has gone; the overlay only closes");
  send_Msg("remove_Overlay");
}
