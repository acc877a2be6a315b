/*
 * Runs a strip of level cards that can be dragged sideways or tapped. set_Up has to come before
 * any pointer event, since the handlers use the art and strip it stores. A press notes its
 * position and the card under it; moving past DRAG_START makes it a drag and forgets the card, so
 * the release opens a card only after a plain tap. A currentLevel of 0 means that no card is
 * pressed.
 */
#include "screens/card_strip.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "screens/open_screen.h"

card_Strip::card_Strip(std::string className, std::shared_ptr<profile> profile, const std::shared_ptr<_obj>& root,
                       int startLevel, int totalLevels)
    : _obj(root), currentProfile(std::move(profile)), START_LEVEL(startLevel), TOTAL_LEVELS(totalLevels) {
  name = std::move(className);
}

// Gives the range of the strip's x, from left up to 0: on a stage 640 wide, a strip of 1000 gets
// 640 - 1100 = -460.
plat::Rect card_Strip::drag_Bounds(double stripWidth) {
  // A strip narrower than the stage margin stays put rather than being pushed right.
  const double left = std::min(0.0, plat::Stage::width - (stripWidth + 100));
  return {left, 0, -left, 0};
}

void card_Strip::set_Up() {
  gfx_BG = make_Art();
  add_child(gfx_BG);
  prepare_Art();
  if (auto* strip = gfx_BG->child("level_preview")) {
    levelPreview = strip->ptr();
  } else {
    plat::log(name + ": the art has no level_preview; the cards cannot be shown");
    // An empty clip lets the width and drag code go on using levelPreview without null tests.
    levelPreview = std::make_shared<plat::Clip>();
  }
  menuRect = drag_Bounds(levelPreview->width());
  set_Locks();
}

plat::Clip* card_Strip::card(int number) const {
  return levelPreview ? levelPreview->child_as<plat::Clip>("level" + std::to_string(number)) : nullptr;
}

void card_Strip::set_Locks() {
  for (int n = START_LEVEL; n <= TOTAL_LEVELS; ++n) {
    plat::Clip* c = card(n);
    if (!c) {
      plat::log(name + ": no card level" + std::to_string(n));
      continue;
    }
    // The frame doubles as the lock state: mouse_Up opens a card only while it shows frame 1.
    c->goto_and_stop(is_Locked(n) ? 2 : 1);
  }
}

void card_Strip::highlight(int number, bool on) {
  if (plat::Clip* c = card(number))
    if (auto* bg = c->child_as<plat::Clip>("bg")) bg->goto_and_stop(on ? 2 : 1);
}

bool card_Strip::mouse_Down(const plat::PointerEvent& event) {
  draggingZorv = false;
  originalMouse = event.stage;
  if (child_Contains_Target(*gfx_BG, "back_butt", event)) {
    mouseIsDown = true;
    back_Pressed();
    return true;
  }
  if (std::dynamic_pointer_cast<plat::Clip>(event.target)) {
    for (int n = START_LEVEL; n <= TOTAL_LEVELS; ++n) {
      plat::Clip* c = card(n);
      if (c && c->contains(event.target.get())) {
        currentLevel = n;
        highlight(n, true);
        break;
      }
    }
  }
  mouseIsDown = true;
  return true;
}

bool card_Strip::mouse_Move(const plat::PointerEvent& event) {
  if (!mouseIsDown) return false;
  if (!draggingZorv) {
    if (std::abs(event.stage.x - originalMouse.x) <= DRAG_START &&
        std::abs(event.stage.y - originalMouse.y) <= DRAG_START)
      return false;
    draggingZorv = true;
    // Taken when the drag begins, so the strip does not jump: at x -50 with the pointer at 300 the
    // offset is -350, and moving to 280 puts it at -70.
    dragOffset = levelPreview->x - event.stage.x;
    if (currentLevel != 0) {
      highlight(currentLevel, false);
      currentLevel = 0;
    }
    return true;
  }
  levelPreview->x = std::clamp(event.stage.x + dragOffset, menuRect.x, menuRect.right());
  levelPreview->y = menuRect.y;
  return true;
}

bool card_Strip::mouse_Up(const plat::PointerEvent&) {
  if (!mouseIsDown) return false;
  mouseIsDown = false;
  const int pressed = currentLevel;
  // The press is cleared before open_Card runs, so nothing done there finds it still pending.
  currentLevel = 0;
  if (pressed != 0) highlight(pressed, false);
  if (draggingZorv) {
    draggingZorv = false;
    return true;
  }
  if (pressed == 0) return false;
  plat::Clip* c = card(pressed);
  if (c && c->current_frame() == 1) open_Card(pressed);
  return true;
}

void card_Strip::back_Pressed() { change_To(make_Back_Screen(), "the back screen"); }

// The leading :: is needed, as inside the class the plain name would find this member instead of
// the free function.
void card_Strip::change_To(const std::shared_ptr<_obj>& next, const std::string& what) {
  ::change_To(*this, next, name + ": " + what);
}

void card_Strip::open_By_Name(const std::string& className) {
  open_Screen(*this, className, currentProfile, root());
}
