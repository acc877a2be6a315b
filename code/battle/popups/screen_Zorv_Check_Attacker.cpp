/*
 * Lets an attacker's move be changed on the shared page, keeps the purchase button dimmed and
 * hands the creature back to the level on closing.
 */
#include "battle/popups/screen_Zorv_Check_Attacker.h"

#include "battle/field/zorv.h"
#include "battle/popups/level_popup_host.h"
#include "platform/log.h"

screen_Zorv_Check_Attacker::screen_Zorv_Check_Attacker(std::shared_ptr<zorv> creature, std::shared_ptr<profile> p,
                                                       std::shared_ptr<_obj> parent)
    : zorv_Check_Page(creature, std::move(p), std::move(parent)), whichZorv(std::move(creature)) {
  name = "screen_Zorv_Check_Attacker";
}

void screen_Zorv_Check_Attacker::set_Up() {
  zorv_Check_Page::set_Up();
  // Comes after the base set-up, which sets alpha to 1 when a level is affordable.
  if (gfx_BG)
    if (auto* button = gfx_BG->child("upgrade_butt")) button->alpha = 0.4;
}

void screen_Zorv_Check_Attacker::resume_Game(bool) {
  if (closed_) return;
  closed_ = true;
  auto level = pausedGame.lock();
  // A null level also casts to null and ends in the log.
  if (auto* host = dynamic_cast<attacker_Check_Host*>(level.get())) host->return_From_Check_Zorv_Attacker(whichZorv);
  else plat::log("screen_Zorv_Check_Attacker: no reversed-role level to return to; the overlay only closes");
  send_Msg("remove_Overlay");
}
