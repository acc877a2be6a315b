#pragma once
// The popups of the new-move check after a bought level, each hosted by the level. Presses
// count only once the clip stands at its closing label; each closing shows the HUD and
// resumes play with the toggle.
//
// - popups_Learned_New_Move: the move went into a free slot; any press closes it.
// - popups_Trying_New_Move: all four slots are taken. `stop_learning_butt` gives the move
//   up; `learn_butt` goes on to the level's show_Replace_Move.
// - popups_Replace_Move: a press on "attack_<slot>" swaps the pending move into that slot
//   of the creature's own moves (also while transformed) and the displaced move becomes the
//   pending one; `done_butt` forgets whatever is pending.
#include <memory>
#include <string>

#include "shell/popups.h"

class profile_zorv;
class level_Popup_Host;
class zorv;
class zorv_Tower;

class popups_Learned_New_Move : public popups {
 public:
  popups_Learned_New_Move(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv> creature,
                          std::string moveName);

  std::shared_ptr<zorv> currentZorv;
  std::string moveName;
  std::weak_ptr<level_Popup_Host> screenLevel;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;

 private:
  bool closed_ = false;
};

class popups_Trying_New_Move : public popups {
 public:
  popups_Trying_New_Move(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv_Tower> tower,
                         std::string moveName, int moveNum);

  std::shared_ptr<zorv_Tower> currentZorv;
  std::string moveName;
  int moveNum = 0;
  std::weak_ptr<level_Popup_Host> screenLevel;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;

 private:
  bool closed_ = false;
};

class popups_Replace_Move : public popups {
 public:
  popups_Replace_Move(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv_Tower> tower, int moveNum);

  std::shared_ptr<zorv_Tower> currentZorv;
  // The pending move: first the new one, then the one last swapped out.
  int moveNum = 0;
  std::shared_ptr<profile_zorv> zorvProfile;
  std::weak_ptr<level_Popup_Host> screenLevel;

  void init() override;
  plat::ClipPtr get_Graphic() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  void remove_Me() override;
  // The pending move into slot 1-4 of the record's own moves.
  void Replace_Move(int slot);

 private:
  plat::DisplayObject* screen_Part(std::string_view child) const;
  void show_Pending();
  bool closed_ = false;
};
