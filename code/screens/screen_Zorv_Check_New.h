#pragma once
// One creature of the collection outside battle: level-up for money, the move used in
// battle, release, and the relearn, taught-move and stone popups. Opened by a tap on the
// party screen; leaving saves and goes back there on the same storage page.
#include <memory>

#include "data/profile.h"
#include "platform/clip.h"
#include "screens/select_popup.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class screen_Zorv_Check_New : public _obj, public popup_Host<select_popup> {
 public:
  static constexpr double UPGRADE_DIM = 0.4;
  static constexpr double BUTTON_DIM = 0.2;
  static constexpr int RELEARN_PRICE = 1000;
  static constexpr int KAZULK_PRICE = 10000;

  screen_Zorv_Check_New(int level, std::shared_ptr<profile> profile, std::shared_ptr<profile_zorv> record,
                        const std::shared_ptr<_obj>& parent, int page = -1, bool challengeMode = false);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<profile> currentProfile;
  std::shared_ptr<profile_zorv> zorvProfile;
  int currentLevel;
  int previousPage;
  bool challengeMode;
  // Availability of the dimmed buttons, kept as flags rather than read off the alphas.
  bool upgradeEnabled = false;
  bool itemEnabled = true;
  bool relearnEnabled = true;
  bool kazulkEnabled = true;

  void set_Up() override;
  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  bool mouse_Up(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  // One popup at a time (popup_Host): a second drops the open one, with a debug line. The
  // art is hidden while one is open, unless keepBackground.
  void add_Popup(const std::shared_ptr<select_popup>& popup, bool keepBackground = false);
  // With no popup open, only a debug line.
  void remove_Popup();
  void set_Profile();
  void press_Upgrade();
  void check_Evolve();
  void check_New_Move(int moveId = 0);
  void show_Replace_Move(int moveId);
  // Opens the evolution with the art hidden (after a level-up, or a stone).
  void show_Evolve();
  // Selects move slot 1..4 when it holds a move and is not the selected one already.
  bool check_Move_Changes(int k) const;
  void change_Move_To(int k);

  static int upgrade_Cost(const profile_zorv& record) { return (record.level + 1) * 5; }

 private:
  // --- popup_Host: the art follows the popup.
  void popup_Shown() override;
  void popup_Closed() override;
  bool keepBackground_ = false;

  std::shared_ptr<screen_Zorv_Check_New> me();
  plat::DisplayObject* art(const char* child) const;
  plat::DisplayObject* move_Panel(const char* child) const;
};
