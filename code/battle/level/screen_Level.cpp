/*
 * Runs one level: it builds the map, the candies and the party HUD, steps the field each frame and
 * decides when the level is lost, won or left. set_Up builds it and shows the intro; start_Level
 * makes the wave script and sets play going. From then on run steps either the open popup or the
 * field, and creatures report through send_Msg to be paid for and removed. A step can change the
 * lists it walks or end the level, so levelEnded and offField are tested between steps. Whatever
 * may still the field is followed by refresh_Field_Freeze.
 */
#include "battle/level/screen_Level.h"

#include <algorithm>

#include "battle/effects/path_effect.h"
#include "battle/field/candy.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Block.h"
#include "battle/field/zorv_Tower.h"
#include "battle/level/wave.h"
#include "battle/popups/popups_Exit_Confirm.h"
#include "battle/popups/popups_Lost.h"
#include "battle/popups/popups_Ready_Go.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/assets.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/text_field.h"
#include "shell/audio_control.h"
#include "shell/screen_factory.h"

screen_Level::screen_Level(std::shared_ptr<profile> p, std::shared_ptr<_obj> parent)
    // The one open stays: closing it for a newcomer would run its follow-up (play resumed, HUD
    // shown) under the newcomer, and the newcomer's own resume would then pause the level.
    : _obj(std::move(parent)),
      popup_enabled_Host("screen_Level", second_Popup::refused),
      currentProfile(std::move(p)) {}

screen_Level::~screen_Level() {
  // No tick of the script may reach a level that is gone.
  if (currentWave) currentWave->destroy_Wave();
}

void screen_Level::set_Up() {
  // The answer is kept: its text lives in it.
  const Answer edition = send_Msg("sponsor");
  if (const std::string* s = edition.as_text()) sponsor = *s;
  usingPhone = send_Msg("usingPhone").is_true();
  init();
}

// The order matters: the HUD's place is counted from the map, the party blocks and the money need
// the HUD, and the spots, walk points, candies and scroll bounds are read from the map.
void screen_Level::init() {
  towerList.clear();
  if (gfx_BG) gfx_BG->remove_from_parent();
  gfx_BG = get_Level_BG();
  if (!gfx_BG) {
    plat::log("screen_Level: the level gave no map; an empty one stands in");
    gfx_BG = std::make_shared<plat::Clip>();
  }
  add_child_at(gfx_BG, 0);
  if (gfx_UI) gfx_UI->remove_from_parent();
  gfx_UI = plat::assets().make_clip("gfx_ui_Level");
  add_child_at(gfx_UI, static_cast<size_t>(index_of(gfx_BG.get()) + 1));
  reset_Zorv();
  update_Money();
  init_Map();
  init_Candy();
  level_Rect = scroll_Bounds(gfx_BG->local_bounds());
  if (auto* hl = gfx_BG->child("hl_spot")) hl->visible = false;
  else plat::log("screen_Level: the map has no hl_spot");
  if (auto* audio = gfx_UI->child("audio_butt")) audio->visible = false;
  do_Intro();
}

void screen_Level::do_Intro() {
  if (auto intro = get_Intro_Popup()) add_Popup(intro);
}

// The cast gives null when the factory returns nothing or something that is no popup; do_Intro
// then shows none.
std::shared_ptr<popups> screen_Level::get_Intro_Popup() {
  return std::dynamic_pointer_cast<popups>(screen_factory::make("popups_Level_1_Intro", currentProfile, self()));
}

std::shared_ptr<popups> screen_Level::get_Win_Popup() {
  return std::dynamic_pointer_cast<popups>(screen_factory::make("popups_Level_1_Win", currentProfile, self()));
}

std::shared_ptr<popups> screen_Level::get_Lost_Popup() {
  return make_popup<popups_Lost>(std::static_pointer_cast<screen_Level>(self()),
                                 plat::assets().make_clip("popup_Lost"));
}

std::shared_ptr<plat::Sound> screen_Level::get_Level_Music() { return plat::sound().create("battleWildMusic"); }

void screen_Level::update_Wave_Info(int wave, int total) {
  auto* info = gfx_UI ? gfx_UI->child_as<plat::TextField>("waveInfo") : nullptr;
  if (info) info->text = "Wave " + std::to_string(wave) + " of " + std::to_string(total);
}

std::shared_ptr<_obj> screen_Level::get_Back_Screen() {
  const int n = get_Level_Num();
  // Level 7 goes back to the second chapter. A number outside 1 to 14 gets the general level
  // select.
  const char* name = n >= 1 && n <= 5     ? "screen_Level_Select_Chapter_1"
                     : n >= 6 && n <= 11  ? "screen_Level_Select_Chapter_2"
                     : n >= 12 && n <= 14 ? "screen_Level_Select_Chapter_3"
                                          : "screen_Level_Select";
  auto parent = parent_Obj();
  std::shared_ptr<_obj> back;
  if (screen_factory::has(name)) back = screen_factory::make(name, currentProfile, parent);
  if (!back) {
    plat::log(std::string("screen_Level: no screen ") + name + " to go back to; the title follows");
    back = screen_factory::make("screen_Main", currentProfile, parent);
  }
  return back;
}

// --- starting

void screen_Level::set_Level_Attempted() {
  // Only ever raised: playing level 2 again after level 5 leaves it at 5.
  if (currentProfile && currentProfile->lastLevelVisited < get_Level_Num())
    currentProfile->lastLevelVisited = get_Level_Num();
}

// With readyGo it only shows the popup and returns; the wave script is made by a call without it.
void screen_Level::start_Level(bool readyGo, bool) {
  if (levelEnded) return;
  set_Level_Attempted();
  if (readyGo) {
    add_Popup(make_popup<popups_Ready_Go>(std::static_pointer_cast<screen_Level>(self())));
    return;
  }
  // A script from an earlier start is ended first, or its ticks would go on beside those of the
  // new one.
  if (currentWave) currentWave->destroy_Wave();
  currentWave = get_Level_Wave();
  if (currentWave) currentWave->start_Wave();
  else plat::log("screen_Level: the level has no wave script");
  // After start_Wave, because hit_Play toggles: a level standing still goes into play here and
  // passes unpause_Wave to the new script.
  hit_Play();
  start_Level_Music();
}

// --- the end

bool screen_Level::check_For_End_Of_Game() {
  if (levelEnded) return true;
  std::shared_ptr<popups> popup;
  // The loss is tested first, so a level whose last candy goes together with its last enemy is
  // lost, not won.
  if (candyCaptured()) {
    popup = get_Lost_Popup();
  } else if (currentWave && currentWave->finished && enemyList.empty()) {
    popup = i_Win();
  } else if (enemyListMade && enemyList.empty() && currentWave) {
    // enemyListMade is set by the first enemy, so an empty field before that does not count as a
    // wave beaten.
    currentWave->wave_Gone();
  }
  // i_Win ends the level itself when there is no win popup. The saving is then already done, and
  // no popup may be added.
  if (levelEnded) return true;
  if (!popup) return false;
  // i_Win has unlocked the level by now, so the progress is saved before the player sees the
  // popup.
  if (currentProfile) currentProfile->save_Profile();
  add_Popup(popup);
  return true;
}

// The unlocking comes first so that the save which follows, in check_For_End_Of_Game or in
// end_Level, contains it.
std::shared_ptr<popups> screen_Level::i_Win() {
  unlock_Next_Level();
  if (currentWave) currentWave->destroy_Wave();
  auto popup = get_Win_Popup();
  if (!popup && !levelEnded) {
    plat::log("screen_Level: the level was won but has no win popup; it ends here");
    end_Level();
  }
  return popup;
}

void screen_Level::unlock_Next_Level() {
  if (currentProfile && currentProfile->levelUnlocked < get_Level_Num()) currentProfile->levelUnlocked = get_Level_Num();
}

// --- popups

void screen_Level::popup_Shown() {
  // With a popup open mouse_Up returns before it stops the map drag, so the drag has to end here.
  stop_Map_Drag();
  refresh_Field_Freeze();
}

void screen_Level::popup_Closed() { refresh_Field_Freeze(); }

// --- play and pause

void screen_Level::hit_Play(bool force) {
  // With force it always pauses, even a level already paused; without it, it switches between play
  // and pause.
  if (levelPlaying || force) {
    levelPlaying = false;
    if (currentWave) currentWave->pause_Wave();
  } else {
    levelPlaying = true;
    if (currentWave) currentWave->unpause_Wave();
  }
  refresh_Field_Freeze();
}

void screen_Level::hide_UI() {
  if (gfx_UI) gfx_UI->visible = false;
}

void screen_Level::show_UI() {
  update_Money();
  if (gfx_UI) gfx_UI->visible = true;
}

// --- music

void screen_Level::start_Level_Music(double position) {
  // Silences everything, not just the old level music, so two tracks never overlap.
  // resume_Level_Music comes through here as well.
  plat::sound().stop_all();
  levelMusicChannel = nullptr;
  levelMusic = get_Level_Music();
  if (!levelMusic) {
    plat::log("screen_Level: the level music could not be made");
    return;
  }
  // The platform plays nothing from the very end on.
  if (position >= levelMusic->length_ms() || position < 0) position = 0;
  levelMusicChannel = levelMusic->play(position, 10, audio_control::MUSIC_VOL_SETTING);
  if (!levelMusicChannel) {
    plat::log("screen_Level: the level music got no channel");
    return;
  }
  levelMusicChannel->set_volume(audio_control::MUSIC_VOL_SETTING);
}

void screen_Level::pause_Level_Music() {
  if (!levelMusicChannel) return;
  // Read before the channel is let go. The sound is dropped too, and resume_Level_Music makes it
  // anew and continues from this position.
  levelMusicPosition = levelMusicChannel->position_ms();
  levelMusicChannel->stop();
  levelMusicChannel = nullptr;
  levelMusic = nullptr;
}

void screen_Level::resume_Level_Music() {
  start_Level_Music(levelMusicPosition);
  levelMusicPosition = 0;
}

// --- the camera

plat::Rect screen_Level::scroll_Bounds(const plat::Rect& map) {
  const double w = map.empty() ? 0 : map.w, h = map.empty() ? 0 : map.h;
  // The range the map's x and y may take on an 800 by 480 stage. A map of 1000 by 600 gives -200,
  // -120, 200, 120: x runs from -200 to 0 and y from -120 to 0, so no edge comes into view.
  return {800 - w, 480 - h, w - 800, h - 480};
}

plat::Point screen_Level::check_Screen_Position(double x, double y) const {
  // Normalised: a map smaller than the stage has its edge on the other side of 0.
  const double left = std::min(level_Rect.x, level_Rect.right()), right = std::max(level_Rect.x, level_Rect.right());
  const double top = std::min(level_Rect.y, level_Rect.bottom()), bottom = std::max(level_Rect.y, level_Rect.bottom());
  // A map 700 wide has bounds at x 100 with width -100, and so may stand anywhere from 0 to 100.
  // clamp needs its lower limit first, hence the min and max above.
  return {std::clamp(x, left, right), std::clamp(y, top, bottom)};
}

void screen_Level::stop_Map_Tweens() {
  if (tweenX_) tweenX_->stop();
  if (tweenY_) tweenY_->stop();
  tweenX_ = tweenY_ = nullptr;
}

void screen_Level::move_Screen(double x, double y, double seconds) {
  if (!gfx_BG) return;
  plat::Point to = check_Screen_Position(x, y);
  // Two glides on the same property would pull the map both ways, so the old pair goes before the
  // new one starts.
  stop_Map_Tweens();
  const plat::Easing strong{plat::Ease::strong, plat::EaseMode::out};
  tweenY_ = plat::Tween::start(gfx_BG, plat::TweenProp::y, strong, gfx_BG->y, to.y, seconds);
  tweenX_ = plat::Tween::start(gfx_BG, plat::TweenProp::x, strong, gfx_BG->x, to.x, seconds);
}

// --- leaving

void screen_Level::end_Level(std::shared_ptr<_obj> next) {
  if (levelEnded) {
    plat::log("screen_Level: end_Level again; the level has already been left");
    return;
  }
  // Set before the clean-up, because ending effects can send messages back here. With the flag
  // set, a second end_Level is refused and step_Field stops its loops.
  levelEnded = true;
  stop_Map_Drag();
  // A glide of the map still under way would hold the map of a level already left.
  stop_Map_Tweens();
  // A creature or the ball still held lands nowhere: the release will not reach this level.
  cancel_Drag();
  // An ending effect can lay a new one on a tower already done: a stream that lands as it
  // ends fells an enemy, and its hitters show their experience. So again until all are bare.
  bool bare = false;
  for (int round = 0; round < 4 && !bare; ++round) {
    each_Tower([](const std::shared_ptr<zorv_Tower>& t) { t->end_All_Effects(); });
    bare = true;
    each_Tower([&bare](const std::shared_ptr<zorv_Tower>& t) { bare = bare && t->effect_List.empty(); });
  }
  if (!bare) plat::log("screen_Level: towers still carry effects after four rounds of ending them");
  // The kept clips go with the level; those still shown stay with their effects.
  effectClips_.clear();
  if (currentProfile) {
    // Before the save, so that the profile is not stored with creatures still listed as fighting.
    currentProfile->reset_Fight_List();
    currentProfile->save_Profile();
  }
  if (currentWave) currentWave->destroy_Wave();
  refresh_Field_Freeze();
  // Without a next screen the music stops and the chapter's level select follows. A caller that
  // gives a screen keeps the music as it is.
  if (!next) {
    plat::sound().stop_all();
    levelMusicChannel = nullptr;
    next = get_Back_Screen();
  }
  if (!next) {
    plat::log("screen_Level: no screen to leave the level for");
    return;
  }
  // send_Msg has no case for this name and hands it on to _obj.
  send_Msg(Msg("change_Screen", next));
}

// --- input

bool screen_Level::mouse_Down(const plat::PointerEvent& event) {
  if (levelEnded) return true;
  // The local copy keeps the popup alive through a press that closes it.
  if (auto popup = currentPopup) {
    popup->mouse_Down(event);
    refresh_Field_Freeze();
    return true;
  }
  // A press goes to the HUD first, then to the towers, and only one that neither takes begins a
  // drag of the map. Nothing is picked up while paused or while something is already held.
  if (levelPlaying && !currentDrag && !ballHeld_ && gfx_BG && !press_HUD(event) && !press_Towers(event)) {
    // A glide still running would move the map away from under the finger.
    stop_Map_Tweens();
    mapDrag_ = {true, event.stage, {gfx_BG->x, gfx_BG->y}};
  }
  refresh_Field_Freeze();
  return true;
}

bool screen_Level::mouse_Move(const plat::PointerEvent& event) {
  if (mapDrag_.active && !currentPopup && gfx_BG) {
    // Worked out from where the drag began, not from the last move: a map at -100 with the finger
    // gone from 300 to 340 stands at -60. Pulling past an edge and back therefore leaves no offset
    // between finger and map.
    plat::Point to = check_Screen_Position(mapDrag_.map.x + event.stage.x - mapDrag_.finger.x,
                                           mapDrag_.map.y + event.stage.y - mapDrag_.finger.y);
    gfx_BG->x = to.x;
    gfx_BG->y = to.y;
  }
  return true;
}

bool screen_Level::mouse_Up(const plat::PointerEvent& event) {
  // Before the popup test, so that whatever is held is let go even when a popup has opened
  // meanwhile.
  release_Drag();
  if (currentPopup) return true;
  stop_Map_Drag();
  refresh_Field_Freeze();
  return true;
}

void screen_Level::back_Pressed() {
  // An exit question over another popup would leave that one shown with no way to close,
  // and a drag's release expects the level still paused by the drag.
  if (levelEnded || currentPopup || currentDrag || currentBallDrag) return;
  // The script is made by start_Level, so before the first start the back button does nothing.
  if (!currentWave) return;
  add_Popup(make_popup<popups_Exit_Confirm>(std::static_pointer_cast<screen_Level>(self())));
}

// --- the frozen field

bool screen_Level::field_Still() const {
  // Any one of these is enough to still the field. Closing a popup on a paused level, for example,
  // leaves it frozen.
  return !levelPlaying || currentPopup || currentDrag || currentBallDrag || levelEnded;
}

void screen_Level::freeze_One(plat::DisplayObject* object) const {
  if (object) object->frozen = fieldFrozen_;
}

void screen_Level::refresh_Field_Freeze() {
  const bool still = field_Still();
  // Objects are touched only when the state changes. One that joins the field in between gets the
  // present state from freeze_One as it is added.
  if (still == fieldFrozen_) return;
  fieldFrozen_ = still;
  for (const auto& e : enemyList) freeze_One(e.get());
  for (const auto& t : towerList) freeze_One(t.get());
  for (const auto& t : npcTowerList) freeze_One(t.get());
  for (const auto& p : pathEffectList) freeze_One(p.get());
  for (const auto& c : candyList) freeze_One(c->gfx.get());
}

plat::ClipPtr screen_Level::get_Level_BG() { return plat::assets().make_clip("gfx_level_1"); }

// Sorts the map's children by the first letter of their name: 'w' for walk points, 's' for spots.
// These clips only mark places and are hidden. "hl_spot" begins with 'h' and is left alone.
void screen_Level::init_Map() {
  walkPointList.clear();
  spotList.clear();
  for (const auto& child : gfx_BG->children()) {
    auto clip = std::dynamic_pointer_cast<plat::Clip>(child);
    if (!clip || clip->name.empty()) continue;
    if (clip->name[0] == 'w') {
      clip->visible = false;
      walkPointList.push_back(clip);
    } else if (clip->name[0] == 's') {
      clip->visible = false;
      spotList.push_back(std::make_shared<spot>(clip));
    }
  }
}

void screen_Level::init_Candy() {
  candyList.clear();
  int n = get_Total_Candy();
  int missing = 0;
  // Candies are named from candy_1 up. A missing one is counted and skipped, so with candy_2
  // absent out of 3 the level still gets candy_1 and candy_3.
  for (int i = 1; i <= n; ++i) {
    std::string name = "candy_" + std::to_string(i);
    auto clip = std::dynamic_pointer_cast<plat::Clip>(gfx_BG->child(name) ? gfx_BG->child(name)->ptr() : nullptr);
    if (!clip) {
      ++missing;
      continue;
    }
    candyList.push_back(std::make_shared<candy>(clip));
  }
  if (missing > 0)
    plat::log("screen_Level: the map holds " + std::to_string(n - missing) + " of the level's " + std::to_string(n) +
              " candies; the level plays with those");
}

bool screen_Level::run() {
  if (levelEnded) return true;
  // While a popup is open it alone is run: no drag, no shake and no field. The copy keeps it alive
  // if it closes during its own run.
  if (auto popup = currentPopup) {
    bool answer = popup->run();
    refresh_Field_Freeze();
    return answer;
  }
  step_Shake();
  // It runs while paused: a drag pauses the level.
  step_Drag();
  if (!levelPlaying) {
    refresh_Field_Freeze();
    return true;
  }
  // Before the field is stepped, so that a popup opened by the test stops the field in this same
  // frame.
  if (check_For_End_Of_Game()) {
    refresh_Field_Freeze();
    return true;
  }
  step_Field();
  refresh_Field_Freeze();
  return true;
}

void screen_Level::step_Shake() {
  if (!shake || !gfx_BG) return;
  // The shift alternates between 10 and -10, so two steps cancel out and the map does not wander.
  shakeValue = shakeValue == 10 ? -10 : 10;
  gfx_BG->x += shakeValue;
}

// Towers go first, then the computer's towers, the enemies and the path effects. The loops go by
// index and read the size anew each time, because a step can add or remove entries, which would
// make iterators invalid.
void screen_Level::step_Field() {
  // A level left during the frame pays nothing more into the profile the next screen carries.
  for (size_t i = 0; i < towerList.size() && !levelEnded; ++i) step_Tower(towerList[i]);
  for (size_t i = 0; i < npcTowerList.size() && !levelEnded; ++i) step_Tower(npcTowerList[i]);
  for (size_t i = 0; i < enemyList.size() && !levelEnded; ++i) {
    // Not held: the list is the one place that lets go of a creature, and remove_Enemy
    // keeps it alive until the dispatch returns.
    zorv* e = enemyList[i].get();
    e->run();
    // An enemy that fainted or escaped during its own run no longer meets the effects on the path.
    if (!pathEffectList.empty() && e->alive && !e->offField) e->check_Path_Effects(pathEffectList);
  }
  for (size_t i = 0; i < pathEffectList.size() && !levelEnded; ++i) {
    // Held here because remove_path_effect may take the effect off the list while it runs.
    std::shared_ptr<path_effect> p = pathEffectList[i];
    p->run();
  }
}

void screen_Level::step_Tower(const std::shared_ptr<zorv_Tower>& listed) {
  // Held here: the list may drop it during its own step.
  std::shared_ptr<zorv_Tower> tower = listed;
  tower->run();
  // Its own effects can take the tower off the field, and so can its attack below; after either it
  // takes no further part in the frame.
  if (tower->offField) return;
  if (!enemyList.empty()) tower->checkEnemy(enemyList);
  if (tower->offField) return;
  if (!pathEffectList.empty()) tower->check_Path_Effects(pathEffectList, true);
}

// Creatures and moves reach the level through here. It handles "fainted", "escape" and
// "add_path_effect" itself, and everything else goes on to _obj.
Answer screen_Level::send_Msg(const Msg& message) {
  std::string_view name = message.name();
  if (name == "fainted") {
    auto creature = message.arg().as_object<zorv>();
    if (!creature) {
      plat::log("screen_Level: \"fainted\" without a creature");
      return true;
    }
    int reward = creature->myProfile ? creature->myProfile->reward : 0;
    if (sponsor == "nax") {
      plat::log("screen_Level: edition nax pays 50 times the reward");
      // Multiplied as a double, so a big reward does not overflow an int on the way; a reward of 3
      // becomes 150.
      reward = trunc_int(reward * 50.0);
    } else if (sponsor == "tib") {
      plat::log("screen_Level: edition tib pays 1000 times the reward");
      reward = trunc_int(reward * 1000.0);
    }
    if (currentProfile) currentProfile->money += reward;
    else plat::log("screen_Level: no profile to pay a reward into");
    // Redraws the party as well, since the evolve marks depend on the money.
    update_Money();
    remove_Enemy(creature);
    return true;
  }
  if (name == "escape") {
    if (auto creature = message.arg().as_object<zorv>()) remove_Enemy(creature);
    else plat::log("screen_Level: \"escape\" without a creature");
    return true;
  }
  if (name == "add_path_effect") {
    if (auto effect = message.arg().as_object<path_effect>()) add_path_effect(effect);
    else plat::log("screen_Level: \"add_path_effect\" without a path effect");
    return true;
  }
  return _obj::send_Msg(message);
}

void screen_Level::remove_Enemy(const std::shared_ptr<zorv>& creature) {
  if (!creature) return;
  // Set before the search, so a creature that is not in the list is marked as gone too.
  creature->offField = true;
  auto it = std::find(enemyList.begin(), enemyList.end(), creature);
  if (it == enemyList.end()) {
    plat::log("screen_Level: remove_Enemy of a creature that is not on the field");
    return;
  }
  // step_Field runs the creature through a plain pointer, so it must outlive its entry in the
  // list.
  plat::keep_alive(*it);
  creature->remove_from_parent();
  enemyList.erase(it);
}

std::shared_ptr<zorv> screen_Level::add_Enemy_Zorv(const std::shared_ptr<profile_zorv>& record, double scale,
                                                   std::string_view path, int start) {
  // The second letter of a clip's name is its path: "w2_0_left_right" belongs to path "2". A path
  // name of any other length than one matches nothing.
  std::vector<plat::ClipPtr> points;
  for (const auto& w : walkPointList)
    if (w->name.size() >= 2 && path.size() == 1 && w->name[1] == path[0]) points.push_back(w);
  // A creature with nowhere to walk would stand for good and keep the level from being won.
  if (points.empty()) {
    plat::log("screen_Level: the map has no walk points for the path '" + std::string(path) +
              "'; the creature is not sent");
    return nullptr;
  }
  auto creature = make_obj<zorv>(self(), record);
  if (creature->gfx) {
    creature->gfx->scale_x = scale;
    creature->gfx->scale_y = scale;
  }
  gfx_BG->add_child(creature);
  creature->init_Location(points, start);
  // From now on an empty enemy list means a wave is gone, which check_For_End_Of_Game passes to
  // the script.
  enemyListMade = true;
  enemyList.push_back(creature);
  // The field may be still at this moment, and refresh_Field_Freeze acts only on a change.
  freeze_One(creature.get());
  return creature;
}

std::shared_ptr<spot> screen_Level::get_Spot(int spotNumber) const {
  std::string name = "spot_" + std::to_string(spotNumber);
  for (const auto& s : spotList)
    if (s->gfx && s->gfx->name == name) return s;
  return nullptr;
}

void screen_Level::enter_Tower_On_Spot(const std::shared_ptr<zorv_Tower>& tower, const std::shared_ptr<spot>& where) {
  if (!tower || !where || !where->gfx) {
    plat::log("screen_Level: a tower was put on no spot");
    return;
  }
  tower->currentSpot = where;
  where->full = true;
  tower->x = where->gfx->x;
  tower->y = where->gfx->y;
  entered_Battle(tower);
  // Must come before reset_Zorv, which looks in the fight list to draw this creature's block as
  // fighting.
  if (currentProfile && tower->myProfile) currentProfile->fightList.push_back(tower->myProfile);
  reset_Zorv();
  gfx_BG->add_child(tower);
  towerList.push_back(tower);
  freeze_One(tower.get());
}

// Unlike enter_Tower_On_Spot it leaves the fight list and the party HUD alone and uses a list of
// its own, so each_Tower and return_Zorv do not reach these towers.
void screen_Level::add_Tower_At_Spot(const std::shared_ptr<zorv_Tower>& tower, int spotNumber) {
  if (!tower) return;
  auto where = get_Spot(spotNumber);
  if (!where) {
    plat::log("screen_Level: no spot_" + std::to_string(spotNumber) + " for a computer tower; it is not placed");
    return;
  }
  if (tower->yourRange) tower->yourRange->remove_from_parent();
  tower->yourRange = plat::assets().make_clip("gfx_range_normal");
  tower->yourRange->goto_and_stop(1);
  // The range clip stays hidden but has to be there, since the tower finds its targets by its
  // bounds.
  tower->yourRange->visible = false;
  tower->add_child_at(tower->yourRange, 0);
  tower->currentSpot = where;
  where->full = true;
  tower->x = where->gfx->x;
  tower->y = where->gfx->y;
  gfx_BG->add_child(tower);
  npcTowerList.push_back(tower);
  freeze_One(tower.get());
}

std::shared_ptr<zorv_Tower> screen_Level::get_Tower_By_Profile(const std::shared_ptr<profile_zorv>& record) const {
  // Compares the record itself, not its contents, so two creatures of the same species are kept
  // apart.
  for (const auto& t : towerList)
    if (t->myProfile == record) return t;
  plat::log("screen_Level: no tower stands for that creature");
  return nullptr;
}

int screen_Level::get_Party_Index_By_Tower(const zorv& tower) const {
  if (currentProfile && tower.myProfile) {
    const auto& party = currentProfile->partyList;
    // Looks at the first six entries at most, as many as the HUD has slots. The answer counts from
    // 0, and -1 means none.
    for (size_t i = 0; i < party.size() && i < 6; ++i)
      if (party[i] == tower.myProfile) return static_cast<int>(i);
  }
  plat::log("screen_Level: the tower's creature is in no party slot");
  return -1;
}

std::shared_ptr<zorv_Tower> screen_Level::get_Tower_By_Party_Index(int slot) const {
  if (!currentProfile || slot < 0 || static_cast<size_t>(slot) >= currentProfile->partyList.size()) return nullptr;
  auto record = currentProfile->partyList[static_cast<size_t>(slot)];
  return record ? get_Tower_By_Profile(record) : nullptr;
}

// Undoes enter_Tower_On_Spot: the tower leaves the fight list, the map and the tower list, and its
// spot is free again. reset_Zorv comes last, so that the block is drawn from the finished state.
void screen_Level::return_Zorv(const std::shared_ptr<zorv_Tower>& tower) {
  if (!tower) return;
  auto it = std::find(towerList.begin(), towerList.end(), tower);
  if (it == towerList.end()) {
    plat::log("screen_Level: return_Zorv of a creature that is not placed");
    return;
  }
  tower->offField = true;
  if (currentProfile) {
    auto& fight = currentProfile->fightList;
    if (auto f = std::find(fight.begin(), fight.end(), tower->myProfile); f != fight.end()) fight.erase(f);
  }
  plat::keep_alive(*it);
  tower->remove_from_parent();
  towerList.erase(it);
  if (tower->currentSpot) tower->currentSpot->full = false;
  tower->currentSpot = nullptr;
  reset_Zorv();
}

void screen_Level::each_Tower(const std::function<void(const std::shared_ptr<zorv_Tower>&)>& step) {
  // Walks a copy, so a step may return towers or place new ones. A tower returned meanwhile is
  // skipped by its offField, and a new one is not visited.
  std::vector<std::shared_ptr<zorv_Tower>> towers = towerList;
  for (const auto& t : towers)
    if (!t->offField) step(t);
}

void screen_Level::add_path_effect(const std::shared_ptr<path_effect>& effect, bool above) {
  if (!effect) return;
  pathEffectList.push_back(effect);
  freeze_One(effect.get());
  if (above) {
    // In the level itself, just over the map, so it covers all that stands on the map but stays
    // under the HUD.
    int at = index_of(gfx_BG.get());
    add_child_at(effect, static_cast<size_t>(at + 1));
    return;
  }
  // On the ground under the walkers; with none on the field, still under the towers.
  int at = -1;
  // Taking the place of the first enemy in the list pushes that enemy and whatever lies over it up
  // by one.
  if (!enemyList.empty()) at = gfx_BG->index_of(enemyList.front().get());
  else if (!towerList.empty()) at = gfx_BG->index_of(towerList.front().get());
  else if (!npcTowerList.empty()) at = gfx_BG->index_of(npcTowerList.front().get());
  if (at >= 0) gfx_BG->add_child_at(effect, static_cast<size_t>(at));
  else gfx_BG->add_child(effect);
}

std::shared_ptr<screen_Level> screen_Level::field_Level() { return std::static_pointer_cast<screen_Level>(self()); }

void screen_Level::remove_path_effect(const path_effect& effect) {
  auto it = std::find_if(pathEffectList.begin(), pathEffectList.end(),
                         [&](const auto& p) { return p.get() == &effect; });
  if (it == pathEffectList.end()) {
    plat::log("ERROR SCREEN_LEVEL -> REMOVE_PATH_EFFECT(WHICH), could not find the path effect");
    return;
  }
  plat::keep_alive(*it);
  (*it)->remove_from_parent();
  pathEffectList.erase(it);
}

bool screen_Level::candyCaptured() const {
  // A map without candies has nothing to lose or steal: the candies decide nothing.
  return !candyList.empty() && std::all_of(candyList.begin(), candyList.end(), [](const auto& c) { return c->captured; });
}

bool screen_Level::is_On_Field(const zorv& creature) const {
  if (creature.offField) return false;
  // Searches the enemies only, so a tower is never on the field in this sense.
  return std::any_of(enemyList.begin(), enemyList.end(), [&](const auto& e) { return e.get() == &creature; });
}

// --- the party HUD

plat::Clip* screen_Level::party_Block(int slot) const {
  if (!gfx_UI) return nullptr;
  // Slots count from 0 and blocks from 1: slot 0 is block_1.
  return gfx_UI->child_as<plat::Clip>("block_" + std::to_string(slot + 1));
}

// Draws the six blocks from the party list: frame 4 and half transparent for an empty slot,
// background frame 2 for a creature that is fighting. The frame is chosen before zorv_Block fills
// the block in.
void screen_Level::reset_Zorv() {
  if (!gfx_UI || !currentProfile) return;
  const auto& party = currentProfile->partyList;
  for (int slot = 0; slot < 6; ++slot) {
    plat::Clip* block = party_Block(slot);
    if (!block) continue;
    block->alpha = 1;
    auto record = static_cast<size_t>(slot) < party.size() ? party[static_cast<size_t>(slot)] : nullptr;
    auto* bg = block->child_as<plat::Clip>("bg");
    if (record) {
      if (bg) bg->goto_and_stop(1);
      if (is_Zorv_Fighting(record)) {
        if (bg) bg->goto_and_stop(2);
      } else {
        block->goto_and_stop(1);
      }
      zorv_Block(record, *block);
    } else {
      block->goto_and_stop(4);
      block->alpha = 0.5;
    }
  }
  update_Party();
}

void screen_Level::update_Party() {
  if (!gfx_UI || !currentProfile) return;
  const auto& party = currentProfile->partyList;
  for (int slot = 0; slot < 6; ++slot) {
    plat::Clip* block = party_Block(slot);
    if (!block) continue;
    // Dimmed first, so that a slot without a record simply stays that way.
    block->alpha = 0.5;
    auto record = static_cast<size_t>(slot) < party.size() ? party[static_cast<size_t>(slot)] : nullptr;
    if (!record) continue;
    block->alpha = 1;
    if (auto* mark = block->child_as<plat::Clip>("zorvUp")) check_Evolve_Money(currentProfile->money, *mark, *record);
  }
}

void screen_Level::check_Evolve_Money(int money, plat::Clip& mark, const profile_zorv& record) {
  if (!mark.visible) return;
  // A creature of level 15 needs 80: with 79 the mark rests on frame 1, with 80 it plays.
  int price = (record.level + 1) * 5;
  if (money < price) mark.goto_and_stop(1);
  else if (mark.current_frame() == 1) mark.play();
}

void screen_Level::update_Money() {
  if (!gfx_UI || !currentProfile) return;
  if (auto* money = gfx_UI->child_as<plat::TextField>("totalMoney")) money->text = std::to_string(currentProfile->money);
  update_Party();
}

// Redraws one block only, found through the tower's record; a computer tower whose record is in no
// party slot just logs.
void screen_Level::update_Block(const zorv& tower) {
  int slot = get_Party_Index_By_Tower(tower);
  if (slot < 0) {
    plat::log("UPDATE_ERROR_FIX");
    return;
  }
  if (plat::Clip* block = party_Block(slot)) zorv_Block(tower.myProfile, *block);
}

bool screen_Level::is_Zorv_Fighting(const std::shared_ptr<profile_zorv>& record) const {
  if (!currentProfile || !record) return false;
  const auto& fight = currentProfile->fightList;
  return std::find(fight.begin(), fight.end(), record) != fight.end();
}
