#pragma once
// The new-move popups of the creature screen: a move learned, a move that does not fit
// (learn it in place of another, or stop), and the choice of the move to give up.
#include <memory>
#include <string>

#include "data/profile_zorv.h"
#include "screens/select_popup.h"

class select_popup_Learned_New_Move : public select_popup {
 public:
  select_popup_Learned_New_Move(const std::shared_ptr<screen_Zorv_Check_New>& screen,
                                std::shared_ptr<profile_zorv> zorv, std::string moveName)
      : select_popup(screen), currentZorv(std::move(zorv)), moveName(std::move(moveName)) {
    name = "select_popup_Learned_New_Move";
  }

  std::shared_ptr<profile_zorv> currentZorv;
  std::string moveName;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;
};

class select_popup_Trying_New_Move : public select_popup {
 public:
  select_popup_Trying_New_Move(const std::shared_ptr<screen_Zorv_Check_New>& screen,
                               std::shared_ptr<profile_zorv> zorv, std::string moveName, int moveNum)
      : select_popup(screen), currentZorv(std::move(zorv)), moveName(std::move(moveName)), moveNum(moveNum) {
    name = "select_popup_Trying_New_Move";
  }

  std::shared_ptr<profile_zorv> currentZorv;
  std::string moveName;
  int moveNum;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;
};

// Tapping slot k swaps its move with the pending one; done drops whatever is pending then.
class select_popup_Replace_Move : public select_popup {
 public:
  select_popup_Replace_Move(const std::shared_ptr<screen_Zorv_Check_New>& screen,
                            std::shared_ptr<profile_zorv> zorv, int moveNum)
      : select_popup(screen), zorvProfile(std::move(zorv)), moveNum(moveNum) {
    name = "select_popup_Replace_Move";
  }

  std::shared_ptr<profile_zorv> zorvProfile;
  int moveNum;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;
  void Replace_Move(int k);

 private:
  plat::DisplayObject* panel(const std::string& child) const;
};
