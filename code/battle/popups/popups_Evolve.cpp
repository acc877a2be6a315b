/*
 * Plays a tower's evolution as a sequence led by the labels of the art. init swaps the level's
 * music for the evolution's, run flickers the picture and then evolves the tower, and mouse_Down
 * decides when the player may leave. remove_Me undoes the pause and passes the tower on to the
 * move check.
 */
#include "battle/popups/popups_Evolve.h"

#include "battle/field/zorv_Tower.h"
#include "battle/popups/level_popup_host.h"
#include "battle/popups/popup_parts.h"
#include "data/profile_zorv.h"
#include "platform/assets.h"
#include "platform/sound.h"
#include "platform/text_field.h"
#include "shell/audio_control.h"

popups_Evolve::popups_Evolve(const std::shared_ptr<level_Popup_Host>& level, std::shared_ptr<zorv_Tower> tower)
    : popups(std::dynamic_pointer_cast<_obj>(level)), currentZorv(std::move(tower)), screenLevel(level) {
  name = "popups_Evolve";
}

plat::ClipPtr popups_Evolve::get_Graphic() { return plat::assets().make_clip("focus_Evolve"); }

void popups_Evolve::init() {
  popups::init();
  const profile_zorv* record = currentZorv ? currentZorv->myProfile.get() : nullptr;
  if (!record) return;
  currentNum = record->num;
  show_Picture(currentNum);
  // Not stopping the others: the level music's position is read just below.
  audio_control::play_Music("evolveMusic", 2, 0, false);
  if (auto* who = actual_Part<plat::TextField>(gfx, "whoEvolve")) who->text = record->name + " is evolving!";
  if (auto level = screenLevel.lock()) level->pause_Level_Music();
}

void popups_Evolve::show_Picture(int num) {
  const profile_zorv* record = currentZorv ? currentZorv->myProfile.get() : nullptr;
  show_Species(actual_Part(gfx, "gfx_zorv"), num, record && record->shiny);
}

bool popups_Evolve::run() {
  if (!gfx || gfx->current_label() != "end_evolve" || !currentZorv || !currentZorv->myProfile) return true;
  auto* actual = gfx->child_as<plat::Clip>("actual");
  if (!actual) return true;
  const std::string label = actual->current_label();
  if (label == "transforming") {
    // interval counts frames: at 3 the next species appears, at 6 the old one returns. The reset
    // to 0 is followed by the increment, so the frame that restores the old picture already counts
    // as its first, and both pictures last 3 frames.
    if (interval == FLICKER) {
      show_Picture(currentNum + 1);
    } else if (interval == 2 * FLICKER) {
      show_Picture(currentNum);
      interval = 0;
    }
    ++interval;
  } else if (label == "almost_done_evolving" && !evolved_) {
    // The label can last for several frames, so the flag keeps the tower from evolving again on
    // the next one.
    evolved_ = true;
    plat::sound().stop_all();
    audio_control::play_Music("evolveDoneMusic", 2);
    profile_zorv& record = *currentZorv->myProfile;
    auto* who = actual_Part<plat::TextField>(gfx, "whoEvolve2");
    // The sentence is written in two halves around evolve(): record refers to the tower's own
    // profile, so its name is the old one here and the new one afterwards. This relies on evolve()
    // changing the profile in place.
    if (who) who->text = record.name + " evolved into ";
    currentZorv->evolve();
    if (who) who->text += record.name + "!";
    currentNum = record.num;
    show_Picture(currentNum);
  }
  return true;
}

bool popups_Evolve::mouse_Down(const plat::PointerEvent& event) {
  if (!gfx || gfx->current_label() != "end_evolve") return true;
  auto* actual = gfx->child_as<plat::Clip>("actual");
  if ((actual && actual->current_label() == "done_evolving") ||
      (event.target && event.target->name == "stop_evolving_butt"))
    remove_Me();
  return true;
}

void popups_Evolve::remove_Me() {
  if (closed_) return;
  closed_ = true;
  // Off the level first: the new-move check below may open the next popup.
  popups::remove_Me();
  // Must come before resume_Level_Music, or it would silence the level's music again.
  plat::sound().stop_all();
  auto level = screenLevel.lock();
  if (!level) return;
  level->resume_Level_Music();
  level->reset_Zorv();
  level->show_UI();
  level->hit_Play();
  // Also reached when the evolution was cancelled; the check then sees the species unchanged.
  if (currentZorv) level->check_Learn_Move(currentZorv);
}
