#pragma once
// The base of the creature screen's popups. A popup's clip plays its opening and stops at an
// end label; its texts and buttons sit in the clip's child `actual`.
#include <memory>
#include <string_view>

#include "platform/clip.h"
#include "shell/_obj.h"

class profile_zorv;
class screen_Zorv_Check_New;

class select_popup : public _obj {
 public:
  // Only stores the host; make_obj then runs init once the subclass's fields are in place.
  explicit select_popup(const std::shared_ptr<screen_Zorv_Check_New>& screen);

  std::weak_ptr<screen_Zorv_Check_New> screen;
  plat::ClipPtr gfx;

  // --- in their slot order
  // 1. Fetches the clip and shows it.
  virtual void init();
  // 2.
  virtual plat::ClipPtr get_Graphic() { return nullptr; }
  // 3. Asks the screen to take this popup off.
  virtual void remove_Me();

  void set_Up() final { init(); }

 protected:
  // True once the clip has reached its end label: presses count only from then on.
  bool at_Label(std::string_view label) const;
  // The pressed clip of a list popup, its name logged, once the clip is at "end"; none
  // before that or for a press on something else.
  const plat::Clip* pressed_In_List(const plat::PointerEvent& event) const;
  // The named child of the clip's `actual`, or none (with a log line).
  template <class T = plat::Clip>
  T* part(std::string_view child) const {
    return dynamic_cast<T*>(find_Part(child));
  }
  plat::DisplayObject* find_Part(std::string_view child) const;
  // The species picture: "s" for the shiny form, then the species number.
  static void set_Picture(plat::DisplayObject* picture, int num, bool shiny);
};

// Sends a move picture to the frame of the move, or to "empty" for an empty slot.
void show_Move_Picture(plat::DisplayObject* picture, int moveId);
// Move slot 1..4 of a record; none for another number.
int* move_Slot(profile_zorv& record, int k);
int move_In_Slot(const profile_zorv& record, int k);
