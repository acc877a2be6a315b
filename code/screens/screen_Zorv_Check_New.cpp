/*
 * Draws one creature's record on a clip and turns presses into changes of that record and of the
 * player's slot, both of which are shared objects. While a popup is open, run and the pointer
 * events go to it alone. A paid level starts a chain: press_Upgrade, check_Evolve, then either the
 * evolution popup, whose closing calls check_New_Move, or check_New_Move at once. Each end of the
 * chain comes back to set_Profile, which redraws everything from the record. Of the methods here
 * only back_Pressed saves the slot.
 */
#include "screens/screen_Zorv_Check_New.h"

#include <string>

#include "data/finder_Evolve_Level.h"
#include "data/finder_Move_Level.h"
#include "data/finder_Name_Cost.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "screens/move_Display_Name.h"
#include "screens/numbered_name.h"
#include "screens/screen_Party_Select.h"
#include "screens/select_popup_Evolve.h"
#include "screens/select_popup_New_Move.h"
#include "screens/select_popup_Release.h"
#include "screens/select_popup_item.h"
#include "screens/select_popup_relearn.h"
#include "shell/audio_control.h"

screen_Zorv_Check_New::screen_Zorv_Check_New(int level, std::shared_ptr<profile> profile,
                                             std::shared_ptr<profile_zorv> record,
                                             const std::shared_ptr<_obj>& parent, int page, bool challengeMode)
    : _obj(parent),
      popup_Host<select_popup>("screen_Zorv_Check_New", second_Popup::drops_Open_One),
      currentProfile(std::move(profile)),
      zorvProfile(std::move(record)),
      currentLevel(level),
      previousPage(page),
      challengeMode(challengeMode) {
  name = "screen_Zorv_Check_New";
}

// The clip has to be made first: set_Profile reaches it through art, which uses gfx_BG without a
// null test.
void screen_Zorv_Check_New::set_Up() {
  gfx_BG = plat::assets().make_clip("gfx_screen_zorv_check_big");
  add_child(gfx_BG);
  set_Profile();
}

std::shared_ptr<screen_Zorv_Check_New> screen_Zorv_Check_New::me() {
  return std::static_pointer_cast<screen_Zorv_Check_New>(self());
}

// Gives null, with a log line, when the child is missing. Callers test for it, so a gap in the art
// leaves one part undrawn and the rest working.
plat::DisplayObject* screen_Zorv_Check_New::art(const char* child) const {
  plat::DisplayObject* found = gfx_BG->child(child);
  if (!found) plat::log("screen_Zorv_Check_New: the art has no " + std::string(child));
  return found;
}

// Logs only when the panel itself exists, because art has already logged a missing panel.
plat::DisplayObject* screen_Zorv_Check_New::move_Panel(const char* child) const {
  plat::DisplayObject* panel = art("change_move");
  plat::DisplayObject* found = panel ? panel->child(child) : nullptr;
  if (panel && !found) plat::log("screen_Zorv_Check_New: the move panel has no " + std::string(child));
  return found;
}

void screen_Zorv_Check_New::set_Profile() {
  for (const char* shown : {"zorv_selected", "zorv_name", "zorv_level", "money_you", "upgrade_butt", "expBar",
                            "exp_txt", "change_move"})
    if (auto* o = art(shown)) o->visible = true;

  profile_zorv& z = *zorvProfile;
  // A redraw also writes to the record: the flag is cleared each time the screen is refreshed.
  z.transformed = false;
  // Has to run before the name is shown, since it works on the same record that z.name is read
  // from below.
  finder_Name_Cost::getNameAndCost(z);
  if (auto* sprite = dynamic_cast<plat::Clip*>(art("zorv_selected")))
    sprite->goto_and_stop((z.shiny ? "s" : "") + std::to_string(z.num));
  if (auto* t = dynamic_cast<plat::TextField*>(art("zorv_name"))) t->text = z.name;
  if (auto* t = dynamic_cast<plat::TextField*>(art("zorv_level"))) t->text = "Lvl " + std::to_string(z.level);

  const int money = currentProfile->money;
  if (auto* t = dynamic_cast<plat::TextField*>(art("money_you"))) t->text = std::to_string(money);
  auto* upgrade = art("upgrade_butt");
  if (auto* cost = upgrade ? upgrade->child_as<plat::TextField>("upgradeCost") : nullptr)
    cost->text = std::to_string(upgrade_Cost(z));
  if (auto* bar = art("expBar"); auto* fill = bar ? bar->child("actual") : nullptr) fill->scale_x = z.get_Exp_Scale();
  // Needs both readiness and money, and the exact price is enough. At level 9 the price is (9 + 1)
  // * 5 = 50, so 50 enables the button and 49 does not. press_Upgrade relies on this flag and does
  // not test the money again.
  upgradeEnabled = z.ready_To_Level() && upgrade_Cost(z) <= money;
  if (upgrade) upgrade->alpha = upgradeEnabled ? 1.0 : UPGRADE_DIM;

  // The highlight's frame number is the slot number, so moveSelected is used directly.
  if (auto* hl = dynamic_cast<plat::Clip*>(move_Panel("hl"))) hl->goto_and_stop(z.moveSelected);
  for (int k = 1; k <= 4; ++k) show_Move_Picture(move_Panel(("attack_" + std::to_string(k)).c_str()), move_In_Slot(z, k));
  show_Move_Picture(move_Panel("attack_description"), move_In_Slot(z, z.moveSelected));

  // Only switches off: it never sets a flag or an alpha back. With 10000 the kazulk button is
  // live; after an upgrade costing 50 the redraw finds 9950 and dims it.
  auto dim = [&](const char* button, bool& enabled, bool unavailable) {
    if (!unavailable) return;
    enabled = false;
    if (auto* b = art(button)) b->alpha = BUTTON_DIM;
  };
  dim("item_butt", itemEnabled, currentProfile->inventory.empty());
  dim("relearn_butt", relearnEnabled, money < RELEARN_PRICE);
  dim("kazulk_butt", kazulkEnabled, money < KAZULK_PRICE);
}

bool screen_Zorv_Check_New::run() {
  // The local copy holds the popup for the length of the call, because its handler may ask the
  // screen to remove it midway.
  if (auto popup = currentPopup) return popup->run();
  return false;
}

bool screen_Zorv_Check_New::mouse_Up(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Up(event);
  return false;
}

bool screen_Zorv_Check_New::mouse_Down(const plat::PointerEvent& event) {
  if (auto popup = currentPopup) return popup->mouse_Down(event);
  auto pressed = [&](const char* control) { return child_Contains_Target(*gfx_BG, control, event); };
  // This press is taken even when the button is dimmed, as press_Upgrade tests the flag itself.
  // The kazulk, relearn and item tests include their flag, so a press on one of those when dimmed
  // falls through to the move test below.
  if (pressed("upgrade_butt")) {
    press_Upgrade();
    return true;
  }
  if (pressed("back_butt")) {
    back_Pressed();
    return true;
  }
  if (pressed("release_butt")) {
    // The popups opened from buttons here pass true and leave the creature visible behind them;
    // the evolution and new-move popups use the default and hide it.
    add_Popup(make_obj<select_popup_Release>(me(), zorvProfile), true);
    return true;
  }
  if (pressed("kazulk_butt") && kazulkEnabled) {
    add_Popup(make_obj<select_popup_kazulk>(me(), zorvProfile, currentProfile), true);
    return true;
  }
  if (pressed("relearn_butt") && relearnEnabled) {
    add_Popup(make_obj<select_popup_relearn>(me(), zorvProfile, currentProfile), true);
    return true;
  }
  if (pressed("item_butt") && itemEnabled) {
    add_Popup(make_obj<select_popup_item>(me(), zorvProfile, currentProfile), true);
    return true;
  }
  if (!event.target) return false;
  const int k = numbered_Name(event.target->name, "attack");
  // Whatever number comes back, this check turns away anything outside 1..4, an empty slot and the
  // slot already selected, and the press then counts as not handled.
  if (!check_Move_Changes(k)) return false;
  change_Move_To(k);
  return true;
}

bool screen_Zorv_Check_New::check_Move_Changes(int k) const {
  return k >= 1 && k <= 4 && move_In_Slot(*zorvProfile, k) != 0 && k != zorvProfile->moveSelected;
}

// Does no checking of its own, so check_Move_Changes must have accepted k. Only the highlight and
// the description depend on the selection; the four slot pictures stay as they are.
void screen_Zorv_Check_New::change_Move_To(int k) {
  zorvProfile->moveSelected = k;
  if (auto* hl = dynamic_cast<plat::Clip*>(move_Panel("hl"))) hl->goto_and_stop(k);
  show_Move_Picture(move_Panel("attack_description"), move_In_Slot(*zorvProfile, k));
}

void screen_Zorv_Check_New::press_Upgrade() {
  if (!upgradeEnabled) return;
  // The price depends on the level, so it is taken before level_Up: 50 at level 9, but 55 if it
  // were read at level 10.
  currentProfile->money -= upgrade_Cost(*zorvProfile);
  zorvProfile->level_Up();
  check_Evolve();
}

// Reaching the level exactly is enough. An evolution that was stopped leaves the species as it
// was, so the next paid level offers it again. The move check is left to the evolution popup in
// that case, so that it sees the record after any change of species.
void screen_Zorv_Check_New::check_Evolve() {
  if (finder_Evolve_Level::get_Evolve_Level(zorvProfile->num) <= zorvProfile->level)
    show_Evolve();
  else
    check_New_Move();
}

void screen_Zorv_Check_New::show_Evolve() { add_Popup(make_obj<select_popup_Evolve>(me(), zorvProfile)); }

// With 0 the move is looked up from the record; another id is used as given. If the lookup also
// yields 0 there is nothing to learn, and the chain ends with a redraw.
void screen_Zorv_Check_New::check_New_Move(int moveId) {
  if (moveId == 0) moveId = finder_Move_Level::get_Move_Level(*zorvProfile);
  if (moveId == 0) {
    set_Profile();
    return;
  }
  audio_control::play_Effect("levelUpSound");
  const std::string moveName = move_Display_Name(moveId);
  // On success the move is already in the record, so the popup needs only its name. On failure the
  // id goes along too, for the replace popup that may follow.
  if (zorvProfile->add_Attack(moveId)) {
    add_Popup(make_obj<select_popup_Learned_New_Move>(me(), zorvProfile, moveName));
    return;
  }
  plat::log("can't fit attack");
  add_Popup(make_obj<select_popup_Trying_New_Move>(me(), zorvProfile, moveName, moveId));
}

void screen_Zorv_Check_New::show_Replace_Move(int moveId) {
  add_Popup(make_obj<select_popup_Replace_Move>(me(), zorvProfile, moveId));
}

// Saves before the party screen is built. The release popup also leaves through here, so this is
// the save that makes a release last.
void screen_Zorv_Check_New::back_Pressed() {
  currentProfile->save_Profile();
  auto next = make_obj<screen_Party_Select>(currentLevel, currentProfile, parent_Obj(), false, previousPage,
                                            challengeMode);
  send_Msg(Msg("change_Screen", next));
}

void screen_Zorv_Check_New::add_Popup(const std::shared_ptr<select_popup>& popup, bool keepBackground) {
  if (!popup) return;
  // Stored before opening because popup_Shown reads it when the popup appears.
  keepBackground_ = keepBackground;
  open_Popup(popup);
}

void screen_Zorv_Check_New::remove_Popup() { close_Current_Popup(); }

void screen_Zorv_Check_New::popup_Shown() {
  if (gfx_BG) gfx_BG->visible = keepBackground_;
}

// Shows the art again whichever way the popup was opened, so no hidden state is carried over to
// the next one.
void screen_Zorv_Check_New::popup_Closed() {
  if (gfx_BG) gfx_BG->visible = true;
}
