/*
 * Runs the story scenes over a level: a clip plays, its frame labels trigger actions or close the
 * scene, and presses on named buttons do the rest. A shape's init sets up the level, lists its
 * closing labels and buttons, applies the skip rule and calls ready() last. From then on run()
 * reads the label each frame and mouse_Down() handles presses. Both ways of closing meet in
 * remove_Me(), which hands over to the shape's close_Follow_Up() to start or end the level. The
 * level is held weakly, so its users check for null.
 */
#include "levels/level_scene.h"

#include <array>

#include "battle/level/screen_Level.h"
#include "data/profile.h"
#include "platform/assets.h"
#include "platform/log.h"
#include "platform/sound.h"
#include "shell/audio_control.h"

namespace levels {
namespace {

// Only these names are recognised by mouse_Down; a button under another name is passed over on the
// way up, even if a shape lists it as closing.
constexpr std::array<std::string_view, 6> kButtons = {"butt_next", "butt_skip", "butt_close",
                                                      "butt_end",  "butt_yes",  "butt_no"};

bool is_Button(std::string_view name) {
  for (auto b : kButtons)
    if (b == name) return true;
  return false;
}

// The clip's art holds a child of that name on some frame, at any depth.
bool def_Holds(const plat::ClipDef& def, std::string_view name, int depth = 0) {
  // Bounds the recursion, so assets that contain each other cannot loop for ever.
  if (depth > 16) return false;
  for (const auto& c : def.children) {
    if (c.name == name) return true;
    if (c.inline_def && def_Holds(*c.inline_def, name, depth + 1)) return true;
    if (!c.asset.empty())
      if (auto d = plat::assets().def(c.asset); d && def_Holds(*d, name, depth + 1)) return true;
  }
  return false;
}

}  // namespace

// Both marks must be below n. For n = 3, visited 2 and unlocked 2 is a first visit; visited 2 and
// unlocked 3 is not.
bool first_Visit(const profile& p, int n) { return p.lastLevelVisited < n && p.levelUnlocked < n; }
bool first_Win(int unlockedBefore, int n) { return unlockedBefore < n; }

level_Scene::level_Scene(const std::shared_ptr<screen_Level>& lvl) : popups(lvl), screenLevel(lvl) {}

std::shared_ptr<screen_Level> level_Scene::level() const { return screenLevel.lock(); }

// A multimap, so one label can carry several actions; they run in the order they were added.
void level_Scene::on_Label(std::string label, std::function<void()> action, int everyNth) {
  actions_.emplace(std::move(label), label_Action{std::move(action), everyNth});
}

void level_Scene::close_On_Label(std::string label) { closeLabels_.insert(std::move(label)); }
void level_Scene::close_On_Button(std::string button) { closeButtons_.insert(std::move(button)); }

void level_Scene::hide_Skip(bool hide) {
  skipHidden_ = hide;
  apply_Skip();
}

// A closing label counts wherever it stands in the clip. butt_skip does not count, because the
// skip rule may be hiding it.
bool level_Scene::closable() const {
  auto clip = scene_Clip();
  if (!clip) return false;
  for (const auto& l : closeLabels_)
    if (clip->has_label(l)) return true;
  auto def = plat::assets().def(clip->asset_name());
  if (!def) return false;
  for (const auto& b : closeButtons_)
    if (b != "butt_skip" && def_Holds(*def, b)) return true;
  return false;
}

// Must come after the closing labels, buttons and hide_Skip are set, since it judges them and may
// override the skip rule. Without any clip it ends in the any-press case.
void level_Scene::ready() {
  auto clip = scene_Clip();
  const std::string what = clip && !clip->asset_name().empty() ? clip->asset_name() : std::string("a scene");
  if (closable()) return;
  closeButtons_.insert("butt_skip");
  auto def = clip ? plat::assets().def(clip->asset_name()) : nullptr;
  if (def && def_Holds(*def, "butt_skip")) {
    plat::log("level_Scene: " + what + " has no closing label or end button; butt_skip is shown");
    // Clearing this matters twice: apply_Skip tests it before forceSkip_, and mouse_Down ignores
    // butt_skip while it is set.
    skipHidden_ = false;
    forceSkip_ = true;
    apply_Skip();
  } else {
    plat::log("level_Scene: " + what + " has no way to close; any press closes it");
    anyPressCloses_ = true;
  }
}

// With neither flag set, the button keeps the visibility its clip gave it.
void level_Scene::apply_Skip() {
  auto clip = scene_Clip();
  if (!clip) return;
  // A child that exists only on some frames is made afresh on entering them.
  if (auto* skip = clip->find("butt_skip")) {
    if (skipHidden_) skip->visible = false;
    else if (forceSkip_) skip->visible = true;
  }
}

bool level_Scene::run() {
  if (closed_) return true;
  apply_Skip();
  read_Label();
  return true;
}

// An action with everyNth 5 runs on entering and again at frames 5, 10 and so on under the same
// label; 0 means on entering only. labelRead_ makes the very first label count as entered whatever
// label_ starts as.
void level_Scene::read_Label() {
  auto clip = scene_Clip();
  if (!clip) return;
  const std::string now = clip->current_label();
  const bool entering = !labelRead_ || now != label_;
  if (entering) {
    labelRead_ = true;
    label_ = now;
    framesInLabel_ = 0;
  } else {
    ++framesInLabel_;
  }
  // Copied: an action may close the scene.
  std::vector<std::function<void()>> due;
  auto [from, to] = actions_.equal_range(now);
  for (auto it = from; it != to; ++it)
    if (entering || (it->second.everyNth > 0 && framesInLabel_ % it->second.everyNth == 0))
      due.push_back(it->second.action);
  for (auto& a : due) {
    // An earlier action may have closed the scene; the remaining ones must not run on a level that
    // has moved on.
    if (closed_) return;
    a();
  }
  // Checked after the actions, so those listed for a closing label still run before the scene
  // goes.
  if (entering && closeLabels_.count(now) && !closed_) remove_Me();
}

bool level_Scene::mouse_Down(const plat::PointerEvent& event) {
  if (closed_) return true;
  if (anyPressCloses_) {
    remove_Me();
    return true;
  }
  auto clip = scene_Clip();
  std::string button;
  // Climbs from the pressed object and stops at the popup, so nothing outside it can answer. The
  // nearest named button decides: if it is invisible or outside the scene, the press does nothing
  // and no farther ancestor is tried.
  for (auto* o = event.target.get(); o; o = o->parent()) {
    if (o == this) break;
    if (is_Button(o->name)) {
      if (!o->visible || (clip && !clip->contains(o) && !contains(o))) break;
      button = o->name;
      break;
    }
  }
  if (button.empty()) return true;
  if (button == "butt_skip" && skipHidden_) return true;
  // Closing is tested first, so a shape that lists butt_next as closing gets a close and not a
  // play.
  if (closeButtons_.count(button)) {
    remove_Me();
  } else if (button == "butt_next") {
    next_Pressed();
  } else {
    other_Pressed(button);
  }
  return true;
}

void level_Scene::next_Pressed() {
  if (auto clip = scene_Clip()) clip->play();
}

std::shared_ptr<plat::Tween> level_Scene::start_Tween(const plat::DisplayPtr& object, plat::TweenProp prop,
                                                     plat::Easing easing, double to, double seconds) {
  if (!object) return nullptr;
  double from = 0;
  switch (prop) {
    case plat::TweenProp::x: from = object->x; break;
    case plat::TweenProp::y: from = object->y; break;
    case plat::TweenProp::alpha: from = object->alpha; break;
    case plat::TweenProp::scale_x: from = object->scale_x; break;
    case plat::TweenProp::scale_y: from = object->scale_y; break;
    case plat::TweenProp::rotation: from = object->rotation; break;
  }
  // Finished tweens are dropped at each start, which keeps the list from growing over a long
  // scene.
  std::erase_if(tweens_, [](const auto& t) { return !t || !t->running(); });
  auto t = plat::Tween::start(object, prop, easing, from, to, seconds);
  tweens_.push_back(t);
  return t;
}

void level_Scene::stop_Tweens() {
  // The list is moved out first, so the loop is not disturbed if stopping a tween changes tweens_.
  auto running = std::move(tweens_);
  tweens_.clear();
  for (auto& t : running)
    if (t) t->stop();
}

// closed_ is set before anything else, so a nested call returns at once and the follow-up runs
// once. The follow-up comes last, when the scene has already been removed.
void level_Scene::remove_Me() {
  if (closed_) return;
  closed_ = true;
  stop_Tweens();
  popups::remove_Me();
  close_Follow_Up();
}

// --- story intro

scene_Story_Intro::scene_Story_Intro(const std::shared_ptr<screen_Level>& lvl, std::string clip, int n, bool hideMap,
                                     std::vector<std::string> closeLabels)
    : level_Scene(lvl), clipName_(std::move(clip)), n_(n), hideMap_(hideMap), closeLabels_(std::move(closeLabels)) {}

plat::ClipPtr scene_Story_Intro::get_Graphic() { return plat::assets().make_clip(clipName_); }

void scene_Story_Intro::init() {
  level_Scene::init();
  auto l = level();
  if (l) {
    // Read now because closing calls start_Level, which raises lastLevelVisited. Without a level
    // or profile it stays false and butt_skip is not hidden.
    firstVisit_ = l->currentProfile && first_Visit(*l->currentProfile, n_);
    l->hide_UI();
    if (hideMap_ && l->gfx_BG) l->gfx_BG->visible = false;
  }
  close_On_Button("butt_close");
  close_On_Button("butt_skip");
  for (const auto& c : closeLabels_) close_On_Label(c);
  hide_Skip(firstVisit_);
  ready();
}

void scene_Story_Intro::close_Follow_Up() {
  auto l = level();
  if (!l) return;
  if (hideMap_ && l->gfx_BG) l->gfx_BG->visible = true;
  l->show_UI();
  l->start_Level();
}

// --- win with scene

scene_Win_With_Scene::scene_Win_With_Scene(const std::shared_ptr<screen_Level>& lvl, std::string clip, int n,
                                           int unlockedBefore, std::string endButton,
                                           std::vector<std::string> closeLabels, bool pause)
    : level_Scene(lvl),
      clipName_(std::move(clip)),
      n_(n),
      unlockedBefore_(unlockedBefore),
      endButton_(std::move(endButton)),
      closeLabels_(std::move(closeLabels)),
      pause_(pause) {}

plat::ClipPtr scene_Win_With_Scene::get_Graphic() {
  // An empty name gives no clip; if scene_Clip() is still null at ready(), any press closes the
  // scene.
  return clipName_.empty() ? nullptr : plat::assets().make_clip(clipName_);
}

void scene_Win_With_Scene::init() {
  level_Scene::init();
  if (auto l = level()) {
    l->hide_UI();
    if (pause_) l->hit_Play(true);
  }
  close_On_Button("butt_skip");
  if (!endButton_.empty()) close_On_Button(endButton_);
  for (const auto& c : closeLabels_) close_On_Label(c);
  // With n = 5, unlockedBefore 4 hides butt_skip and 5 leaves it.
  hide_Skip(first_Win(unlockedBefore_, n_));
  ready();
}

void scene_Win_With_Scene::close_Follow_Up() {
  if (auto l = level()) l->end_Level();
}

// --- plain victory

scene_Plain_Victory::scene_Plain_Victory(const std::shared_ptr<screen_Level>& lvl, std::string clip, std::string song)
    : level_Scene(lvl), clipName_(std::move(clip)), song_(std::move(song)) {}

plat::ClipPtr scene_Plain_Victory::get_Graphic() { return plat::assets().make_clip(clipName_); }

void scene_Plain_Victory::init() {
  level_Scene::init();
  // Has to precede play_Music, or it would silence the victory song as well.
  plat::sound().stop_all();
  if (auto l = level()) {
    l->hit_Play(true);
    l->hide_UI();
  }
  audio_control::play_Music(song_);
  close_On_Button("butt_end");
  close_On_Button("butt_skip");
  ready();
}

void scene_Plain_Victory::close_Follow_Up() {
  if (auto l = level()) l->end_Level();
}

// --- plain intro

scene_Plain_Intro::scene_Plain_Intro(const std::shared_ptr<screen_Level>& lvl, std::string clip, std::string song)
    : level_Scene(lvl), clipName_(std::move(clip)), song_(std::move(song)) {}

plat::ClipPtr scene_Plain_Intro::get_Graphic() { return plat::assets().make_clip(clipName_); }

void scene_Plain_Intro::init() {
  level_Scene::init();
  plat::sound().stop_all();
  if (auto l = level()) l->hide_UI();
  if (!song_.empty()) audio_control::play_Music(song_);
  close_On_Button("butt_end");
  close_On_Button("butt_skip");
  ready();
}

void scene_Plain_Intro::close_Follow_Up() {
  auto l = level();
  if (!l) return;
  // Stopped before start_Level, so that sounds begun by the starting level are not cut off.
  if (!song_.empty()) plat::sound().stop_all();
  l->show_UI();
  l->start_Level();
}

}  // namespace levels
