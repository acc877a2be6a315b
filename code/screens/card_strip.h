#pragma once
// The row of cards shared by the story map, the chapter screens and the challenge select:
// a strip the player drags sideways, whose cards act on the release so that a press can
// still turn into a drag.
#include <memory>
#include <string>

#include "data/profile.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "shell/_obj.h"

class card_Strip : public _obj {
 public:
  // A press that moves further than this on either axis drags the strip instead.
  static constexpr double DRAG_START = 40;

  // `className` names the screen in the display tree and in log lines.
  card_Strip(std::string className, std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root,
             int startLevel, int totalLevels);

  plat::ClipPtr gfx_BG;
  std::shared_ptr<profile> currentProfile;
  plat::DisplayPtr levelPreview;
  // x from menuRect.x to menuRect.right(); y stays at menuRect.y.
  plat::Rect menuRect;
  int currentLevel = 0;
  bool mouseIsDown = false;
  bool draggingZorv = false;
  plat::Point originalMouse;
  const int START_LEVEL;
  const int TOTAL_LEVELS;

  void set_Up() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  bool mouse_Move(const plat::PointerEvent& event) override;
  bool mouse_Up(const plat::PointerEvent& event) override;
  void back_Pressed() override;

  // The card clip of a number, or none.
  plat::Clip* card(int number) const;
  // The x range a strip of this width may take on the stage.
  static plat::Rect drag_Bounds(double stripWidth);

 protected:
  // Hooks of each screen.
  virtual plat::ClipPtr make_Art() = 0;
  virtual bool is_Locked(int number) const = 0;
  // An open card was tapped.
  virtual void open_Card(int number) = 0;
  // The screen the back key and back_butt lead to; none leaves the player here.
  virtual std::shared_ptr<_obj> make_Back_Screen() = 0;
  // Runs after the art is made, before the locks are set.
  virtual void prepare_Art() {}

  std::shared_ptr<_obj> root() const { return parent_Obj(); }
  // Changes to the screen; a missing one (nothing of that number is built) is logged.
  void change_To(const std::shared_ptr<_obj>& next, const std::string& what);
  // A level built through the screen factory by class name.
  void open_By_Name(const std::string& className);

 private:
  void set_Locks();
  void highlight(int number, bool on);
  double dragOffset = 0;
};
