/*
 * Follows the labels of the art: run changes picture, text and record as they come up, and
 * mouse_Down decides from them which presses may close. Both ways of closing go through remove_Me,
 * which hands control back to the screen's level-up chain.
 */
#include "screens/select_popup_Evolve.h"

#include "platform/assets.h"
#include "platform/sound.h"
#include "platform/text_field.h"
#include "screens/screen_Zorv_Check_New.h"
#include "shell/audio_control.h"

plat::ClipPtr select_popup_Evolve::get_Graphic() { return plat::assets().make_clip("focus_Evolve"); }

void select_popup_Evolve::init() {
  select_popup::init();
  currentNum = currentZorv->num;
  show_Picture();
  if (auto* who = part<plat::TextField>("whoEvolve")) who->text = currentZorv->name + " is evolving!";
  audio_control::play_Music("evolveMusic", 2);
}

void select_popup_Evolve::show_Picture() { set_Picture(part("gfx_zorv"), currentNum, currentZorv->shiny); }

bool select_popup_Evolve::run() {
  if (!at_Label("end_evolve")) return false;
  auto* actual = gfx->child_as<plat::Clip>("actual");
  if (!actual) return false;
  const std::string label = actual->current_label();
  if (label == "transforming") {
    // Each picture lasts three runs: the old species while interval is 0, 1, 2, the next number
    // from 3 to 5, and at 6 the count restarts with the old one.
    if (interval == FLICKER) {
      ++currentNum;
      show_Picture();
    } else if (interval == 2 * FLICKER) {
      interval = 0;
      --currentNum;
      show_Picture();
    }
    ++interval;
  } else if (label == "almost_done_evolving" && !evolved) {
    // Set first, because the art can stay on this label for several runs and the record must
    // evolve once.
    evolved = true;
    audio_control::play_Music("evolveDoneMusic", 2);
    auto* who = part<plat::TextField>("whoEvolve2");
    if (who) who->text = currentZorv->name + " evolved into ";
    // The text is built around this call: the old name is read before it and the new one after.
    currentZorv->evolve();
    if (who) who->text += currentZorv->name + "!";
    // The flicker may have stopped on either picture, so the number is taken afresh from the
    // record.
    currentNum = currentZorv->num;
    show_Picture();
  }
  return true;
}

bool select_popup_Evolve::mouse_Down(const plat::PointerEvent& event) {
  if (!at_Label("end_evolve")) return false;
  auto* actual = gfx->child_as<plat::Clip>("actual");
  if (actual && actual->current_label() == "done_evolving") {
    remove_Me();
    return true;
  }
  if (event.target && event.target->name == "stop_evolving_butt") {
    remove_Me();
    return true;
  }
  return false;
}

// The order matters. Sound stops first, or it would cut off what check_New_Move plays. The popup
// comes off before that check, which may open another one.
void select_popup_Evolve::remove_Me() {
  plat::sound().stop_all();
  auto s = screen.lock();
  select_popup::remove_Me();
  if (s) s->check_New_Move();
}
