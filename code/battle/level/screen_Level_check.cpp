// The level's side of the check overlay: opening it on a tower, the return, and the
// evolution and new-move checks after a bought level.
#include "battle/effects/attack.h"
#include "battle/effects/move_registry.h"
#include "battle/field/zorv_Tower.h"
#include "battle/level/screen_Level.h"
#include "battle/level/wave.h"
#include "battle/popups/popups_Evolve.h"
#include "battle/popups/popups_New_Move.h"
#include "battle/popups/screen_Zorv_Check.h"
#include "data/finder_Evolve_Level.h"
#include "data/finder_Move_Level.h"
#include "data/profile_zorv.h"
#include "platform/log.h"
#include "shell/audio_control.h"

void screen_Level::check_Zorv(const std::shared_ptr<zorv_Tower>& tower) {
  if (!tower || !tower->myProfile) {
    plat::log("screen_Level: check_Zorv without a creature");
    return;
  }
  // The map stays where this moves it. The range and the fading set next are undone by
  // return_From_Check_Zorv.
  center_Screen_On_Tower(*tower);
  if (tower->yourRange) tower->yourRange->visible = true;
  fade_All_Zorv_Tower_But_Not_This_One(*tower);
  if (currentWave) currentWave->pause_Wave();
  hide_UI();
  init_Zorv_Blocks();
  auto overlay = make_obj<screen_Zorv_Check>(tower, currentProfile, parent_Obj());
  overlay->pausedGame = std::static_pointer_cast<screen_Level>(self());
  if (!send_Msg(Msg("overlay_Screen", std::shared_ptr<_obj>(overlay))).is_true()) {
    // Never left with a hidden HUD and stopped waves behind an overlay that is not there.
    plat::log("screen_Level: the check overlay could not go up; the level plays on");
    return_From_Check_Zorv(tower);
  }
}

void screen_Level::center_Screen_On_Tower(const zorv_Tower& tower) {
  if (!gfx_BG) return;
  // The tower's stage position is its own plus the map's, and the map is shifted until that equals
  // (400, 200). With tower.x 300 and the map at -50 the tower shows at 250, so dx is 150 and the
  // map goes to 100, which puts the tower at 400.
  const double dx = 400 - (tower.x + gfx_BG->x), dy = 200 - (tower.y + gfx_BG->y);
  move_Screen(gfx_BG->x + dx, gfx_BG->y + dy, 0.2);
}

void screen_Level::fade_All_Zorv_Tower_But_Not_This_One(const zorv_Tower& tower) {
  for (const auto& t : towerList) t->alpha = t.get() == &tower ? 1 : 0.2;
}

void screen_Level::unfade_All_Zorv_Tower() {
  for (const auto& t : towerList) t->alpha = 1;
}

void screen_Level::return_From_Check_Zorv(const std::shared_ptr<zorv_Tower>& tower, bool leveled) {
  // The tower may be null; the rest of the clean-up runs all the same, so the field is released in
  // each case.
  if (tower && tower->yourRange) tower->yourRange->visible = false;
  unfade_All_Zorv_Tower();
  reset_Zorv();
  if (currentWave) currentWave->unpause_Wave();
  show_UI();
  if (!leveled || !tower || !tower->myProfile) return;
  const profile_zorv& record = *tower->myProfile;
  // Evolution goes first, and the move check is then skipped here. For an evolve level of 16, a
  // record at 16 evolves while one at 15 goes on to check_Learn_Move.
  if (finder_Evolve_Level::get_Evolve_Level(record.num) <= record.level) show_Evolve(tower);
  else check_Learn_Move(tower);
}

void screen_Level::show_Evolve(const std::shared_ptr<zorv_Tower>& tower) {
  hit_Play(true);
  // The return from the overlay has just shown the HUD, so it is hidden again for the popup.
  hide_UI();
  add_Popup(make_popup<popups_Evolve>(std::static_pointer_cast<screen_Level>(self()), tower));
}

void screen_Level::check_Learn_Move(const std::shared_ptr<zorv_Tower>& tower) {
  if (!tower || !tower->myProfile) return;
  const int moveId = finder_Move_Level::get_Move_Level(*tower->myProfile);
  // 0 stands for no new move at this level.
  if (moveId == 0) return;
  audio_control::play_Effect("levelUpSound");
  show_Learn_Move(tower, moveId);
}

void screen_Level::show_Learn_Move(const std::shared_ptr<zorv_Tower>& tower, int moveId) {
  if (!tower) return;
  hit_Play();
  hide_UI();
  std::string moveName;
  // The move is made without an owner, just to read its name. If that fails the popup still opens,
  // with an empty name.
  if (auto move = move_registry::get_Attack(moveId, nullptr)) moveName = move->myName;
  else plat::log("screen_Level: the move factory has no move " + std::to_string(moveId) + " to name");
  auto level = std::static_pointer_cast<screen_Level>(self());
  // add_Attack both tries and reports. True means the creature already has the move and the popup
  // just announces it; false leads to the popup that also gets moveId, since the move is still to
  // be placed.
  if (tower->add_Attack(moveId))
    add_Popup(make_popup<popups_Learned_New_Move>(level, tower, moveName));
  else
    add_Popup(make_popup<popups_Trying_New_Move>(level, tower, moveName, moveId));
}

void screen_Level::show_Replace_Move(const std::shared_ptr<zorv_Tower>& tower, int moveId) {
  hit_Play(true);
  hide_UI();
  add_Popup(make_popup<popups_Replace_Move>(std::static_pointer_cast<screen_Level>(self()), tower, moveId));
}
