/*
 * Plays the opening story as one movie clip and takes the player's choice of edition and starter
 * from it. The clip's current label is the state: mouse_Up and next_Pressed read it to learn what
 * a button means, then jump to a label or let the clip play on. The choices are gathered in
 * whichVersion, whichZorv and starterConfirmed, and are written to the profile only on the last
 * page, by init_Profile.
 */
#include "screens/screen_Tutorial.h"

#include <string_view>

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "screens/open_screen.h"
#include "shell/audio_control.h"

namespace {

// One row ties a starter's button to the label of its confirmation page, its species and its first
// two moves. mouse_Up and init_Profile both work from these rows, so a new starter needs a row
// here and the matching button and label in the art.
struct starter {
  const char* button;
  const char* page;
  int species;
  int move1, move2;
};

constexpr starter STARTERS[] = {
    {"butt_dinork", "choose_dinork", finder_Name_Cost::DINORK, finder_Attacks::TACKLE, finder_Attacks::GROWL},
    {"butt_timpuv", "choose_timpuv", finder_Name_Cost::TIMPUV, finder_Attacks::SCRATCH, finder_Attacks::GROWL},
    {"butt_kirzemo", "choose_kirzemo", finder_Name_Cost::KIRZEMO, finder_Attacks::TACKLE, finder_Attacks::BROMPOSH},
};

const starter* starter_of(int species) {
  for (const starter& s : STARTERS)
    if (s.species == species) return &s;
  return nullptr;
}

constexpr int STARTER_LEVEL = 5;
constexpr double TWEEN_TO_Y = -200;
constexpr double TWEEN_SECONDS = 4;

}  // namespace

screen_Tutorial::screen_Tutorial(std::shared_ptr<profile> currentProfile, const std::shared_ptr<_obj>& parent)
    : _obj(parent), currentProfile(std::move(currentProfile)) {}

void screen_Tutorial::set_Up() {
  gfx_BG = plat::assets().make_clip("movie_scene_tutorial_1");
  add_child(gfx_BG);
  // Taken at the start so that run reacts only to labels entered later.
  lastLabel = gfx_BG->current_label();
  play_Velmoth_Lab_Music();
}

void screen_Tutorial::play_Velmoth_Lab_Music() { audio_control::play_Music("velmoth_lab", 10); }

void screen_Tutorial::play_Team_Skarra_Music() { audio_control::play_Music("team_skarra_music", 10); }

void screen_Tutorial::play_Cry(int number) { audio_control::play_Cry(number); }

void screen_Tutorial::explosion_Effects() {
  plat::sound().stop_all();
  audio_control::play_Effect("superEffectiveSound");
}

void screen_Tutorial::sound_Done() {
  // An earlier tween is stopped first, so that two never move y at once. The new one starts from
  // wherever the clip stands now.
  if (myTween) myTween->stop();
  myTween = plat::Tween::start(gfx_BG, plat::TweenProp::y, {plat::Ease::regular, plat::EaseMode::out}, gfx_BG->y,
                               TWEEN_TO_Y, TWEEN_SECONDS);
}

// The clip can stay on one label for many calls. Comparing with lastLabel makes the cry sound once
// on entering bundasul_show, not on each call.
bool screen_Tutorial::run() {
  const std::string label = gfx_BG->current_label();
  if (label != lastLabel && label == "bundasul_show") play_Cry(finder_Name_Cost::BUNDASUL);
  lastLabel = label;
  return false;
}

bool screen_Tutorial::mouse_Up(const plat::PointerEvent& event) {
  if (!event.target || !gfx_BG->contains(event.target.get())) return false;
  const std::string_view button = event.target->name;
  const std::string label = gfx_BG->current_label();
  if (button == "butt_next") {
    next_Pressed();
    return true;
  }
  if (button == "butt_ostrel") {
    gfx_BG->goto_and_stop("choose_ostrel");
    return true;
  }
  if (button == "butt_marisk") {
    gfx_BG->goto_and_stop("choose_marisk");
    return true;
  }
  if (button == "butt_yes") {
    // The same yes button answers two questions, and the label tells which. On an edition page it
    // sets the version; elsewhere it confirms the starter, but only if the page shown belongs to
    // the species in whichZorv.
    if (label == "choose_ostrel" || label == "choose_marisk") {
      whichVersion = label == "choose_ostrel" ? profile::OSTREL_VERSION : profile::MARISK_VERSION;
      gfx_BG->goto_and_stop("before_explosion");
    } else {
      if (const starter* shown = starter_of(whichZorv); shown && label == shown->page) starterConfirmed = true;
      gfx_BG->goto_and_stop("done_choosing");
    }
    return true;
  }
  if (button == "butt_no") {
    gfx_BG->goto_and_stop(label == "choose_ostrel" || label == "choose_marisk" ? "choose_version" : "choose_zorvel");
    return true;
  }
  for (const starter& s : STARTERS) {
    if (button != s.button) continue;
    whichZorv = s.species;
    // Looking at another starter takes back an earlier yes, so the new one has to be confirmed as
    // well.
    starterConfirmed = false;
    gfx_BG->goto_and_stop(s.page);
    return true;
  }
  return false;
}

void screen_Tutorial::next_Pressed() {
  const std::string label = gfx_BG->current_label();
  if (label == "last_screen") {
    init_Profile();
    return;
  }
  // The sound or movement belongs to the page being left, so the label is read before play moves
  // the clip on.
  if (label == "before_explosion")
    explosion_Effects();
  else if (label == "ready_To_Tween")
    sound_Done();
  else if (label == "done_choosing")
    play_Team_Skarra_Music();
  else if (label == "kelzex_next")
    play_Cry(96);
  else if (label == "show_kelzex")
    play_Cry(97);
  else if (label == "bundasul_done")
    play_Velmoth_Lab_Music();
  gfx_BG->play();
}

void screen_Tutorial::init_Profile() {
  auto root = parent_Obj();
  // The starter is made once. If the last page's button is pressed again, this block is skipped
  // and only the screen change is tried again, so no second starter joins the collection.
  if (!starterMade) {
    // 0 means that no edition has been confirmed. Each missing choice sends the clip back to its
    // own question, with the profile still untouched.
    if (whichVersion == 0) {
      plat::log("screen_Tutorial: the last page was reached with no edition confirmed; back to the choice");
      gfx_BG->goto_and_stop("choose_version");
      return;
    }
    const starter* chosen = starter_of(whichZorv);
    if (!chosen || !starterConfirmed) {
      plat::log("screen_Tutorial: the last page was reached with no starter confirmed; back to the choice");
      gfx_BG->goto_and_stop("choose_zorvel");
      return;
    }
    if (!currentProfile) {
      plat::log("screen_Tutorial: no profile to give the starter to");
      return;
    }
    currentProfile->currentVersion = whichVersion;
    auto rec = std::make_shared<profile_zorv>();
    rec->num = chosen->species;
    rec->level = STARTER_LEVEL;
    rec->experience = 0;
    rec->move1 = chosen->move1;
    rec->move2 = chosen->move2;
    rec->numMoves = 2;
    rec->moveSelected = 1;
    rec->shiny = false;
    // The counter goes up first and the new value is used, so a latestID of 0 gives the starter id
    // 1.
    rec->id = ++currentProfile->latestID;
    finder_Name_Cost::getNameAndCost(*rec);
    currentProfile->zorvList.push_back(std::move(rec));
    // Saved before the next screen opens, so the starter is passed to the save even if that screen
    // cannot be opened.
    currentProfile->save_Profile();
    starterMade = true;
  }
  open_Screen(*this, "screen_Level_Select", currentProfile, root);
}
