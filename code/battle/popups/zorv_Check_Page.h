#pragma once
// What the two check overlays of a level share: the page over the frozen level with the
// creature's four moves, the selected one highlighted and described, the money and the
// level-up button with its price. The tower's overlay (screen_Zorv_Check) buys levels; the
// reversed-role level's (screen_Zorv_Check_Attacker) only changes the move.
//
// Making one: make_obj<T>(creature, profile, parent); the set-up builds the page. The parent
// is the level's own parent (the root), so "remove_Overlay" goes straight there. The opener
// sets `pausedGame` right after. The overlay is the root's current screen while it is up:
// it takes every press and the back key.
//
// Presses, in this order: outside the page closes it, `done_butt` closes it, `upgrade_butt`
// tries the purchase, an object named "attack_<slot>" changes the move; nothing else.
#include <memory>
#include <optional>
#include <string_view>

#include "battle/field/zorv_Block.h"
#include "platform/clip.h"
#include "shell/_obj.h"

class profile;
class profile_zorv;
class level_Popup_Host;
class zorv;

// The four slots and the selection a creature fights with: the copied set while it is
// transformed, else its own.
struct active_Moves {
  int* slot[4];
  int* selected;
  // The move id in slot 1-4; 0 for an empty slot or another number.
  int move(int k) const { return k >= 1 && k <= 4 ? *slot[k - 1] : 0; }
};
active_Moves active_Moves_Of(profile_zorv& record);

// A move picture (slot, description, learn clip) to the frame of the move id, or to
// "empty" for an empty slot.
void show_Move_Frame(plat::DisplayObject* picture, int moveId);

class zorv_Check_Page : public _obj {
 public:
  zorv_Check_Page(std::shared_ptr<zorv> creature, std::shared_ptr<profile> profile, std::shared_ptr<_obj> parent);

  // --- fields, in declaration order (the creature, `whichZorv`, is each overlay's own)
  // The page gfx_screen_zorv_check.
  plat::ClipPtr gfx_BG;
  // The player's save slot, for the money.
  std::shared_ptr<profile> currentProfile;
  // The level that opened the overlay.
  std::weak_ptr<level_Popup_Host> pausedGame;
  // The party-block view on the page's hidden `block_current`: it answers whether the
  // level-up mark is shown.
  std::optional<zorv_Block> zorvBlock;
  std::shared_ptr<profile_zorv> zorvProfile;

  void set_Up() override;
  void back_Pressed() override;
  bool mouse_Down(const plat::PointerEvent& event) override;

  // Closes the overlay; true only after a purchase.
  virtual void resume_Game(bool leveled = false) = 0;

  // The level-up button is usable: its mark is shown and the money covers the price.
  bool upgrade_Usable() const { return upgradeUsable_; }
  // (level + 1) x 5, from the level before the purchase.
  int upgrade_Price() const;

  // --- the steps of the set-up and of the presses
  void init();
  void set_Zorv_Info();
  void init_Attack_Screen_Moves();
  void set_Attack_Description();
  // "attack" before the "_" and a slot number after it: that slot is chosen. True then.
  bool check_Move_Changes(std::string_view name);
  // Nothing under the encore marker, for the selected slot or for an empty one; else the
  // selection moves there and the creature rebuilds its move, which restarts its cooldown.
  void change_Move_To(int slot);
  virtual void check_Upgrade() = 0;
  void pressed_Done();

 protected:
  std::shared_ptr<zorv> creature() const { return creature_; }
  // The page's attacks container, or none.
  plat::DisplayObject* attacks() const;

 private:
  std::shared_ptr<zorv> creature_;
  bool upgradeUsable_ = false;
};
