#pragma once
// Moves bought for a creature: those its species learns up to its level (relearn, 1000) and
// those that can be taught to it (10000, in pages of 20). Moves it knows are left out. A
// purchase is paid and saved first, then offered through the creature screen's new-move check.
#include <memory>
#include <vector>

#include "data/profile.h"
#include "screens/select_popup.h"

class select_popup_relearn : public select_popup {
 public:
  static constexpr int ROWS = 20;

  select_popup_relearn(const std::shared_ptr<screen_Zorv_Check_New>& screen, std::shared_ptr<profile_zorv> record,
                       std::shared_ptr<profile> slot)
      : select_popup(screen), currentProfile(std::move(slot)), zorvProfile(std::move(record)) {
    name = "select_popup_relearn";
  }

  std::shared_ptr<profile> currentProfile;
  std::shared_ptr<profile_zorv> zorvProfile;
  std::vector<int> moves;
  // 0 while nothing is on offer.
  int currentMove = 0;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  virtual void set_Moves();
  void change_Move(int moveId);
  void learn_Move();
  virtual int price() const;

 protected:
  // The species' list without the moves the creature knows.
  std::vector<int> unknown(const std::vector<int>& offered) const;
  // Rows 1..20 from list entry `first` on; offers the first of them, or hides the offer.
  void fill_Rows(size_t first);
  // The page controls of the taught-move list; nothing here.
  virtual bool press_Page(const plat::DisplayObject& pressed) { return false; }
  virtual size_t first_Entry() const { return 0; }
};

class select_popup_kazulk : public select_popup_relearn {
 public:
  select_popup_kazulk(const std::shared_ptr<screen_Zorv_Check_New>& screen, std::shared_ptr<profile_zorv> record,
                      std::shared_ptr<profile> slot)
      : select_popup_relearn(screen, std::move(record), std::move(slot)) {
    name = "select_popup_kazulk";
  }

  int currentPage = 1;

  plat::ClipPtr get_Graphic() override;
  void set_Moves() override;
  int price() const override;

 protected:
  bool press_Page(const plat::DisplayObject& pressed) override;
  size_t first_Entry() const override { return static_cast<size_t>(currentPage - 1) * ROWS; }
};
