#pragma once
// The story scenes of the levels: the four shapes (story intro, win with scene, plain
// victory, plain intro) on one base that drives a clip by its frame labels and buttons.
//
// The base: each frame it reads the driven clip's current label and takes the actions
// listed for it, on entering the label, or every n-th frame while it stays current. A press
// is matched by name: the pressed object or its nearest ancestor inside the popup that is
// one of the buttons (butt_next, butt_skip, butt_close, butt_end, butt_yes, butt_no).
// butt_next plays the clip on; the shape's closing buttons close the scene; any other button
// goes to other_Pressed (a trade offer answers butt_yes and butt_no there).
//
// A scene whose clip has none of its closing labels and none of its closing buttons other
// than butt_skip could never be left: it writes a debug line and shows butt_skip whatever
// the skip rule says, and without a butt_skip either any press closes it.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/clip.h"
#include "platform/tween.h"
#include "shell/popups.h"

class profile;
class screen_Level;

namespace levels {

// The skip rule. A story intro of level n hides butt_skip on a first visit, read when the
// intro is built (before start_Level raises lastLevelVisited).
bool first_Visit(const profile& p, int n);
// A win with scene hides butt_skip on a first win; `unlockedBefore` is levelUnlocked as it
// stood before this win's unlock.
bool first_Win(int unlockedBefore, int n);

class level_Scene : public popups {
 public:
  explicit level_Scene(const std::shared_ptr<screen_Level>& level);

  std::weak_ptr<screen_Level> screenLevel;

  bool run() override;
  bool mouse_Down(const plat::PointerEvent& event) override;
  // The base removal, then close_Follow_Up, once.
  void remove_Me() override;

  // The clip the labels and buttons are read from (the popup's own clip unless set).
  plat::ClipPtr scene_Clip() const { return sceneClip_ ? sceneClip_ : gfx; }
  bool skip_Hidden() const { return skipHidden_; }
  bool closed() const { return closed_; }

 protected:
  // --- set-up, from a shape's init
  void drive(plat::ClipPtr clip) { sceneClip_ = std::move(clip); }
  void on_Label(std::string label, std::function<void()> action, int everyNth = 0);
  void close_On_Label(std::string label);
  void close_On_Button(std::string button);
  // The skip rule's answer; butt_skip stays hidden while the clip rebuilds its children.
  void hide_Skip(bool hide);
  // After the shape's set-up: the never-stuck check, then the first label is read.
  void ready();
  // A tween of the scene's own (its clip, the map) from where the object stands now; closing
  // the scene stops every one still running, so none moves a clip the scene has left.
  std::shared_ptr<plat::Tween> start_Tween(const plat::DisplayPtr& object, plat::TweenProp prop, plat::Easing easing,
                                           double to, double seconds);
  // Stops the scene's running tweens where they stand.
  void stop_Tweens();

  // What the shape does on butt_next: the clip plays on.
  virtual void next_Pressed();
  // A button that neither closes the scene nor is butt_next (butt_yes, butt_no, and a
  // closing button the shape does not answer): nothing by default.
  virtual void other_Pressed(const std::string& button) {}
  // What closing does after the scene has left the level.
  virtual void close_Follow_Up() {}

  std::shared_ptr<screen_Level> level() const;

 private:
  struct label_Action {
    std::function<void()> action;
    int everyNth;
  };
  void apply_Skip();
  void read_Label();
  bool closable() const;
  plat::ClipPtr sceneClip_;
  std::vector<std::shared_ptr<plat::Tween>> tweens_;
  std::multimap<std::string, label_Action> actions_;
  std::set<std::string> closeLabels_, closeButtons_;
  std::string label_;
  bool labelRead_ = false;
  int framesInLabel_ = 0;
  bool skipHidden_ = false;
  bool anyPressCloses_ = false;
  bool forceSkip_ = false;
  bool closed_ = false;
};

// A story intro of level n: hides the HUD (and the map when asked); butt_next plays,
// butt_close and butt_skip close, and so do the given closing labels; closing shows what it
// hid and calls start_Level().
class scene_Story_Intro : public level_Scene {
 public:
  scene_Story_Intro(const std::shared_ptr<screen_Level>& level, std::string clip, int n, bool hideMap = false,
                    std::vector<std::string> closeLabels = {});
  plat::ClipPtr get_Graphic() override;
  void init() override;

 protected:
  void close_Follow_Up() override;
  std::string clipName_;
  int n_;
  bool hideMap_;
  std::vector<std::string> closeLabels_;
  bool firstVisit_ = false;
};

// A win with scene of level n: hides the HUD and pauses (unless told not to); butt_next
// plays, butt_skip and the end button close, and so do the given closing labels; the skip
// rule for a first win; closing calls end_Level().
class scene_Win_With_Scene : public level_Scene {
 public:
  scene_Win_With_Scene(const std::shared_ptr<screen_Level>& level, std::string clip, int n, int unlockedBefore,
                       std::string endButton = "butt_end", std::vector<std::string> closeLabels = {},
                       bool pause = true);
  plat::ClipPtr get_Graphic() override;
  void init() override;

 protected:
  void close_Follow_Up() override;
  std::string clipName_;
  int n_;
  int unlockedBefore_;
  std::string endButton_;
  std::vector<std::string> closeLabels_;
  bool pause_;
};

// A plain victory: all sounds stop, the level pauses, the HUD hides and the song starts;
// butt_end and butt_skip close; closing calls end_Level().
class scene_Plain_Victory : public level_Scene {
 public:
  scene_Plain_Victory(const std::shared_ptr<screen_Level>& level, std::string clip, std::string song);
  plat::ClipPtr get_Graphic() override;
  void init() override;

 protected:
  void close_Follow_Up() override;
  std::string clipName_, song_;
};

// A plain intro: all sounds stop and the HUD hides; a chain stage names its song
// (victory_gym_song), which starts then and whose sounds stop again on closing; butt_end and
// butt_skip close; closing shows the HUD and calls start_Level().
class scene_Plain_Intro : public level_Scene {
 public:
  scene_Plain_Intro(const std::shared_ptr<screen_Level>& level, std::string clip, std::string song = {});
  plat::ClipPtr get_Graphic() override;
  void init() override;

 protected:
  void close_Follow_Up() override;
  std::string clipName_, song_;
};

}  // namespace levels
