/*
 * Builds the check page from a creature's record and turns presses into a close, a purchase or a
 * new move. The set-up fills the money, price and button first, then the move pictures; presses
 * then work on the same record through active_Moves_Of, so the own and the copied set share one
 * path. Closing by done, by the back key or by a press outside ends in the overlay's resume_Game.
 * A creature without a record leaves the page bare, and the later steps test for that.
 */
#include "battle/popups/zorv_Check_Page.h"

#include <charconv>
#include <string>

#include "battle/effects/effects_timed_markers.h"
#include "battle/field/zorv.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/text_field.h"

// The result points into the record, so writing *selected changes the record itself. Fetch it anew
// for each use: it must not outlive the record and does not follow a later change of transformed.
active_Moves active_Moves_Of(profile_zorv& r) {
  if (r.transformed) return {{&r.tmove1, &r.tmove2, &r.tmove3, &r.tmove4}, &r.tmoveSelected};
  return {{&r.move1, &r.move2, &r.move3, &r.move4}, &r.moveSelected};
}

void show_Move_Frame(plat::DisplayObject* picture, int moveId) {
  auto* clip = dynamic_cast<plat::Clip*>(picture);
  if (!clip) return;
  if (moveId > 0) clip->goto_and_stop(moveId);
  else clip->goto_and_stop("empty");
}

zorv_Check_Page::zorv_Check_Page(std::shared_ptr<zorv> c, std::shared_ptr<profile> p, std::shared_ptr<_obj> parent)
    : _obj(std::move(parent)), currentProfile(std::move(p)), creature_(std::move(c)) {
  if (creature_) zorvProfile = creature_->myProfile;
}

void zorv_Check_Page::set_Up() { init(); }

void zorv_Check_Page::init() {
  gfx_BG = plat::assets().make_clip("gfx_screen_zorv_check");
  add_child(gfx_BG);
  if (!zorvProfile) {
    plat::log(name + ": the creature has no record; the page stays empty");
    return;
  }
  set_Zorv_Info();
  init_Attack_Screen_Moves();
}

int zorv_Check_Page::upgrade_Price() const { return zorvProfile ? (zorvProfile->level + 1) * 5 : 0; }

void zorv_Check_Page::set_Zorv_Info() {
  if (auto* block = gfx_BG->child_as<plat::Clip>("block_current")) {
    zorvBlock.emplace(zorvProfile, *block);
    block->visible = false;
  } else {
    plat::log(name + ": the page has no block_current");
  }
  const int money = currentProfile ? currentProfile->money : 0;
  const int price = upgrade_Price();
  if (auto* money_Text = gfx_BG->child_as<plat::TextField>("yourMoney")) money_Text->text = std::to_string(money);
  auto* button = gfx_BG->child("upgrade_butt");
  if (!button) {
    plat::log(name + ": the page has no upgrade_butt");
    return;
  }
  // Dimmed first, so only the full test below can brighten it.
  button->alpha = 0.4;
  if (auto* cost = button->child_as<plat::TextField>("upgradeCost")) cost->text = std::to_string(price);
  // Settled once, at set-up. With level 9 the price is 50, so 49 money leaves the button dimmed
  // and 50 makes it usable if the block also reports need_Upgrade.
  upgradeUsable_ = zorvBlock && zorvBlock->need_Upgrade() && price <= money;
  if (upgradeUsable_) button->alpha = 1;
}

plat::DisplayObject* zorv_Check_Page::attacks() const {
  auto* a = gfx_BG ? gfx_BG->child("attacks") : nullptr;
  if (!a) plat::log(name + ": the page has no attacks");
  return a;
}

void zorv_Check_Page::init_Attack_Screen_Moves() {
  auto* a = attacks();
  if (!a) return;
  // init has already ruled out a missing record, so it is dereferenced unchecked here.
  active_Moves set = active_Moves_Of(*zorvProfile);
  if (auto* hl = a->child_as<plat::Clip>("hl")) hl->goto_and_stop(*set.selected);
  for (int k = 1; k <= 4; ++k) show_Move_Frame(a->child("attack_" + std::to_string(k)), set.move(k));
  set_Attack_Description();
}

void zorv_Check_Page::set_Attack_Description() {
  auto* a = attacks();
  if (!a || !zorvProfile) return;
  active_Moves set = active_Moves_Of(*zorvProfile);
  show_Move_Frame(a->child("attack_description"), set.move(*set.selected));
}

bool zorv_Check_Page::mouse_Down(const plat::PointerEvent& event) {
  if (!contain_Me(event)) {
    resume_Game(false);
    return true;
  }
  if (!gfx_BG) return true;
  if (child_Contains_Target(*gfx_BG, "done_butt", event)) {
    pressed_Done();
  } else if (child_Contains_Target(*gfx_BG, "upgrade_butt", event)) {
    check_Upgrade();
  } else if (event.target) {
    check_Move_Changes(event.target->name);
  }
  return true;
}

void zorv_Check_Page::back_Pressed() { pressed_Done(); }

void zorv_Check_Page::pressed_Done() { resume_Game(false); }

// "attack_3" gives slot 3; "attack_description" has no number and "attack_3b" has a tail, so both
// are refused. "attack_7" returns true although change_Move_To then turns it down.
bool zorv_Check_Page::check_Move_Changes(std::string_view pressed) {
  const size_t cut = pressed.find('_');
  if (cut == std::string_view::npos || pressed.substr(0, cut) != "attack") return false;
  std::string_view digits = pressed.substr(cut + 1);
  int slot = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), slot);
  if (error != std::errc() || end != digits.data() + digits.size() || slot == 0) return false;
  change_Move_To(slot);
  return true;
}

void zorv_Check_Page::change_Move_To(int slot) {
  if (!creature_ || !zorvProfile) return;
  if (slot < 1 || slot > 4) {
    plat::log(name + ": no move slot " + std::to_string(slot));
    return;
  }
  // While the encore marker is on the creature its move must stay as it is, so the test comes
  // before anything is written.
  if (creature_->check_Effects<effect_hit_encore>()) return;
  active_Moves set = active_Moves_Of(*zorvProfile);
  if (*set.selected == slot) return;
  // The move factory builds nothing for an empty slot, and a creature acts only through
  // its move object.
  if (set.move(slot) == 0) return;
  *set.selected = slot;
  if (auto* a = attacks())
    if (auto* hl = a->child_as<plat::Clip>("hl")) hl->goto_and_stop(slot);
  set_Attack_Description();
  // Last, because the move is rebuilt from the selection written above.
  creature_->reset_Attack();
}
