#pragma once
// The level screen: the field of a level and the base of every level screen.
//
// Making one: make_obj<screen_Level>(profile, parent) (or a subclass). The constructor only
// stores; set_Up asks up the parent chain for "sponsor" and "usingPhone" and then runs the
// `init` hook on the finished object, so a subclass's hooks (get_Level_BG, get_Total_Candy)
// and the fields it put in place before take part. An override of `init` calls the base's
// first.
//
// The field: `init` builds the map from get_Level_BG and reads it by the naming contract
// (walk points "w<path>_<n>_<forward>_<backward>", spots "spot_<n>" and "spot_<n>_rock",
// candies "candy_1".."candy_<N>", the highlight "hl_spot"; no other direct child of the
// map begins with "w" or "s"). Enemies come with add_Enemy_Zorv, the player's towers with
// enter_Tower_On_Spot (the landing of a drop), computer towers with add_Tower_At_Spot.
//
// A frame, `run`, in its order: nothing once the level has ended; an open popup takes the
// frame and nothing else runs; the shake; the drag in progress (placement and the ball add
// their step here, before the pause test, since a drag pauses the level); nothing more while
// not playing; the end check (a popup it shows ends the frame); then step_Field.
//
// One frame of play: step_Field walks the player's towers
// (run, then checkEnemy while an enemy is on the field, then the path-effect test), the
// computer towers the same way, the enemies (run, then the path-effect test), and counts a
// frame on each path effect. Each list is walked by position, its length read afresh: one
// that leaves during the walk makes the one behind it miss this frame. A tower or enemy
// that left the field during its own step takes no further step that frame.
//
// The frozen field: while the field stands (field_Still: not playing, a popup open, a
// creature or the ball dragged, the level ended), every creature, tower, path effect and
// candy on it is frozen, so no timeline there advances either; the map itself never is,
// since scenes and finales play their clips in it while the field stands. The freeze follows
// every change made through the level (hit_Play, add_Popup, remove_Popup, input, the end of
// each frame, new field objects); code that sets levelPlaying, currentDrag or
// currentBallDrag directly calls refresh_Field_Freeze. Under a check overlay the root freezes
// the whole level; whoever opens the overlay pauses the wave timers.
//
// Life: construction runs init, which ends by showing the intro. The intro's closing calls
// start_Level() (the countdown); the countdown's end calls start_Level(false) (wave script,
// play, music). The end check shows the lost or win popup; their closing calls end_Level,
// which changes to the next screen. After end_Level the level does nothing more.
//
// Walks of the tower list that may take towers off (leaving the level, taking every tower
// back) go through each_Tower, which walks a copy and skips towers that have left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/field/field_host.h"
#include "battle/popups/level_popup_host.h"
#include "data/level_cap.h"
#include "platform/clip.h"
#include "platform/clip_pool.h"
#include "platform/geometry.h"
#include "platform/sound.h"
#include "platform/tween.h"
#include "shell/_obj.h"
#include "shell/popup_host.h"

class candy;
class path_effect;
class profile;
class profile_zorv;
class spot;
class wave;
class zorv;
class zorv_Tower;

// Its popup (currentPopup, add_Popup, remove_Popup) is kept by popup_enabled_Host: at most one,
// a second refused while one is open; the field is paused while one is open.
class screen_Level : public _obj, public popup_enabled_Host, public field_Host, public level_Popup_Host {
 public:
  explicit screen_Level(std::shared_ptr<profile> profile = nullptr, std::shared_ptr<_obj> parent = nullptr);
  ~screen_Level() override;

  // --- fields, in declaration order
  // The map: walk points, spots, candies, enemies, towers and ground patches are its children.
  plat::ClipPtr gfx_BG;
  // The map's scroll bounds against the 800 x 480 stage: x = 800 - map width, y = 480 - map
  // height, w and h the overhang (negative for a map smaller than the stage).
  plat::Rect level_Rect;
  // The HUD, a gfx_ui_Level above the map: the party blocks and the money are drawn into it.
  plat::ClipPtr gfx_UI;
  // Every walk point of the map, of all paths, in child order.
  std::vector<plat::ClipPtr> walkPointList;
  // The walking creatures in spawn order. One leaves at once when it faints, escapes or is
  // caught, so code that strikes several walks a copy and skips those no longer listed.
  std::vector<std::shared_ptr<zorv>> enemyList;
  // The enemy list has come into being (with the first enemy added).
  bool enemyListMade = false;
  // The player's towers in the order placed.
  std::vector<std::shared_ptr<zorv_Tower>> towerList;
  std::vector<std::shared_ptr<spot>> spotList;
  // Candy 1 first.
  std::vector<std::shared_ptr<candy>> candyList;
  std::vector<std::shared_ptr<path_effect>> pathEffectList;
  // The field runs.
  bool levelPlaying = false;
  // The party creature being dragged, and the ball being dragged (kept until the capture
  // notice closes); either freezes the field.
  std::shared_ptr<zorv_Tower> currentDrag;
  plat::ClipPtr currentBallDrag;
  // The weakened enemy lifted under the ball.
  std::shared_ptr<zorv> lastSelectedEnemy;
  // The save slot being played.
  std::shared_ptr<profile> currentProfile;
  // The party slot (0 to 5) of the creature being dragged.
  int partySpot = 0;
  // The wave script; none until the countdown has ended.
  std::shared_ptr<wave> currentWave;
  std::shared_ptr<plat::Sound> levelMusic;
  std::shared_ptr<plat::Channel> levelMusicChannel;
  // Where the last music pause stopped, in milliseconds; 0 again after each resume.
  double levelMusicPosition = 0;
  // While set (by wave scripts), the map jumps 10 pixels to and fro every frame.
  bool shake = false;
  int shakeValue = 0;
  bool usingPhone = false;
  // The edition code of the build.
  std::string sponsor;
  // end_Level has run: the level takes no further step.
  bool levelEnded = false;

  // --- hooks, in their slot order
  // 1.
  virtual int get_Level_Num() { return 1; }
  // 2. A new battleWildMusic; none when the sound cannot be made.
  virtual std::shared_ptr<plat::Sound> get_Level_Music();
  // 3. HUD text waveInfo: "Wave <wave> of <total>".
  virtual void update_Wave_Info(int wave, int total);
  // 4. The selection screen of the level's chapter (levels 1-5, 6-11, 12-14), else the
  // story map, built through the screen factory with the profile and the level's parent; the
  // title screen, with a debug line, when that screen is not registered.
  virtual std::shared_ptr<_obj> get_Back_Screen();
  // 5. The set-up, once; an override calls the base's first.
  virtual void init();
  // 6. With readyGo: the countdown. Without: the wave script starts, play and the music.
  // The base ignores skipTowers.
  void start_Level(bool readyGo = true, bool skipTowers = false) override;
  // 7. The level's wave script (make_wave); the base has none.
  virtual std::shared_ptr<wave> get_Level_Wave() { return nullptr; }
  // 8. A new map; the default is gfx_level_1.
  virtual plat::ClipPtr get_Level_BG();
  // 9. The default intro, registered by the levels as "popups_Level_1_Intro"; none (the
  // level waits for start_Level) when it is not registered.
  virtual std::shared_ptr<popups> get_Intro_Popup();
  // 10.
  virtual int get_Total_Candy() { return 4; }
  // 11. Every playing frame before the field steps: lost, won, or wave_Gone on an emptied
  // field. True when it showed a popup (the profile saved first) or the level has ended.
  virtual bool check_For_End_Of_Game();
  // 12. unlock_Next_Level, destroy_Wave, then the win popup. When there is no win popup
  // the level ends here, so that a won level never stands still for good.
  virtual std::shared_ptr<popups> i_Win();
  // 13. levelUnlocked is raised to the level's number.
  virtual void unlock_Next_Level();
  // 14. The default win, registered by the levels as "popups_Level_1_Win"; none otherwise.
  virtual std::shared_ptr<popups> get_Win_Popup();
  // 15. A popups_Lost around popup_Lost: no level is ever lost without a way out.
  virtual std::shared_ptr<popups> get_Lost_Popup();
  // 16. A dropped party creature has landed on a spot, before its record joins the fight list.
  virtual void entered_Battle(const std::shared_ptr<zorv_Tower>& tower) {}
  // 17. The caught enemy's record joins the collection with the next id, its species data
  // refilled, and takes the first free party slot (none: the collection only).
  virtual void captured_Zorv(const std::shared_ptr<zorv>& creature);
  // 18. Off the map and out of enemyList; a debug line when it is not listed.
  virtual void remove_Enemy(const std::shared_ptr<zorv>& creature);

  void set_Up() override;
  bool run() override;
  // An open popup takes the press; while the level plays, the HUD (press_HUD), then the
  // placed creatures (press_Towers), else the press starts dragging the map.
  bool mouse_Down(const plat::PointerEvent& event) override;
  // The end of a creature's or the ball's drag (release_Drag); otherwise ignored while a
  // popup is open; ends a drag of the map.
  bool mouse_Up(const plat::PointerEvent& event) override;
  bool mouse_Move(const plat::PointerEvent& event) override;
  // The exit confirmation; ignored while a popup is open, during a drag, before the wave
  // script exists and once the level has ended.
  void back_Pressed() override;
  // "fainted" pays the reward and removes the creature, "escape" removes it,
  // "add_path_effect" lays the effect beneath the enemies; each answers true.
  Answer send_Msg(const Msg& message) override;

  // The steps of a frame of play (see above).
  void step_Field();

  // --- play, pause, music, camera, leaving
  // The pause toggle: pauses when playing or forced, else plays; the wave timers follow when
  // there is a script.
  void hit_Play(bool force = false) override;
  void hide_UI() override;
  // The money and the party blocks are redrawn, then the HUD is shown.
  void show_UI() override;
  // Stops every sound, then the level music from the position (from 0 when that lies at or
  // past the music's end), looped 10 times at the music volume.
  void start_Level_Music(double position = 0);
  // Remembers where the music stands and stops it; nothing when none plays.
  void pause_Level_Music() override;
  void resume_Level_Music() override;
  // The scroll bounds of a map of that size: its art is laid out from its origin, so only
  // the size counts.
  static plat::Rect scroll_Bounds(const plat::Rect& map);
  // The wanted map position held inside the scroll bounds.
  plat::Point check_Screen_Position(double x, double y) const;
  // Eases the map there (clamped) with a strong ease-out, by time, whether the level plays
  // or not; a move still under way is stopped first.
  void move_Screen(double x, double y, double seconds);
  // Leaves the level, once: the towers' effects end, the fight list is emptied, the profile
  // saved, the wave script destroyed; without a next screen every sound stops and the back
  // screen follows. A level that holds more on its field to undo extends it.
  void end_Level(std::shared_ptr<_obj> next = nullptr) override;

  // --- the frozen field
  // The field stands (see above).
  bool field_Still() const;
  // Freezes or thaws the field's objects to match field_Still.
  void refresh_Field_Freeze();
  bool dragging_Map() const { return mapDrag_.active; }

  // --- building the field
  void init_Map();
  void init_Candy();
  // A new enemy on the record, its sprite scaled, on the map and on the path's points from
  // point `start`. A path without points: a debug line, and none: the creature is neither
  // put on the map nor listed.
  std::shared_ptr<zorv> add_Enemy_Zorv(const std::shared_ptr<profile_zorv>& record, double scale = 1,
                                       std::string_view path = "p", int start = 0);
  // The landing of a dragged party creature on a spot: the spot is its own and full, it
  // stands on it, entered_Battle, its record joins the fight list, the blocks are redrawn,
  // and it joins the map and towerList.
  void enter_Tower_On_Spot(const std::shared_ptr<zorv_Tower>& tower, const std::shared_ptr<spot>& where);
  // The spot whose clip is named "spot_<n>", or none.
  std::shared_ptr<spot> get_Spot(int spotNumber) const;

  // --- the towers
  std::shared_ptr<zorv_Tower> get_Tower_By_Profile(const std::shared_ptr<profile_zorv>& record) const;
  // The party slot (0 to 5) that holds the tower's record, or -1 with a debug line.
  int get_Party_Index_By_Tower(const zorv& tower) const;
  std::shared_ptr<zorv_Tower> get_Tower_By_Party_Index(int slot) const;
  // Takes a placed creature off the field: fight list, map, towerList, spot, blocks. Its
  // effects are not ended.
  void return_Zorv(const std::shared_ptr<zorv_Tower>& tower);
  // Each player tower still on the field, over a copy of the list (see above).
  void each_Tower(const std::function<void(const std::shared_ptr<zorv_Tower>&)>& step);

  // --- the check overlay of a tower, a bought level and what follows it
  // (screen_Level_check.cpp)
  //
  // While the overlay is up the level is the root's frozen backdrop, its wave timers paused
  // and its HUD hidden; the level stays "playing". After a purchase, back on the field, the
  // evolution check and then the new-move check open their popups; each pauses the level
  // and resumes it when it closes.
  //
  // The map centred on the tower, its range shown, the other towers faded, the wave timers
  // paused, the HUD hidden, then the overlay goes up over the level.
  void check_Zorv(const std::shared_ptr<zorv_Tower>& tower);
  // The map eased (0.2 s) so that the tower stands at (400, 200) on the stage.
  void center_Screen_On_Tower(const zorv_Tower& tower);
  // The player's towers at alpha 0.2, that one at 1; computer towers keep their look.
  void fade_All_Zorv_Tower_But_Not_This_One(const zorv_Tower& tower);
  void unfade_All_Zorv_Tower();
  // The overlay has closed: the range hidden, the towers unfaded, the blocks redrawn, the
  // wave timers resumed, the HUD shown; after a purchase the evolution check (the species'
  // evolution level at or below the new level) or else the new-move check.
  void return_From_Check_Zorv(const std::shared_ptr<zorv_Tower>& tower, bool leveled = false) override;
  // The move the record learns at its level, if any: the level-up sound and show_Learn_Move.
  void check_Learn_Move(const std::shared_ptr<zorv_Tower>& tower) override;
  // Forced pause, HUD hidden, the evolution popup.
  void show_Evolve(const std::shared_ptr<zorv_Tower>& tower);
  // Paused with the toggle, HUD hidden; the move goes into a free slot (the learned notice)
  // or, with four moves, the full-moveset prompt opens.
  void show_Learn_Move(const std::shared_ptr<zorv_Tower>& tower, int moveId);
  // Forced pause, HUD hidden, the replacement popup.
  void show_Replace_Move(const std::shared_ptr<zorv_Tower>& tower, int moveId) override;

  // --- path effects
  // Appended; beneath the first enemy on the map (with none, beneath the first placed tower,
  // else the first computer tower, else on top of the map), or (above) over the map on the level.
  void add_path_effect(const std::shared_ptr<path_effect>& effect, bool above = false);
  void remove_path_effect(const path_effect& effect) override;
  // The first path effect of that class, or none.
  template <class T>
  std::shared_ptr<T> check_Path_Effects() const {
    for (const auto& p : pathEffectList)
      if (auto t = std::dynamic_pointer_cast<T>(p)) return t;
    return nullptr;
  }

  // --- candies
  // Every candy is captured; never for a level without candies.
  bool candyCaptured() const;

  // --- the party HUD
  void reset_Zorv() override;
  void update_Party();
  void update_Money();
  // The level-up mark of a block: still without the money for (level + 1) x 5, else playing.
  void check_Evolve_Money(int money, plat::Clip& mark, const profile_zorv& record);
  // Redraws the block of the tower's record.
  void update_Block(const zorv& tower) override;
  // The record itself (not an equal one) is in the fight list.
  bool is_Zorv_Fighting(const std::shared_ptr<profile_zorv>& record) const;

  // Still on the field: listed in enemyList and not marked off.
  bool is_On_Field(const zorv& creature) const override;

  // --- field_Host
  const plat::ClipPtr& field_Map() const override { return gfx_BG; }
  const std::vector<std::shared_ptr<zorv>>& field_Enemies() const override { return enemyList; }
  const std::vector<std::shared_ptr<candy>>& field_Candies() const override { return candyList; }
  std::shared_ptr<screen_Level> field_Level() override;
  plat::ClipPool* field_Clip_Pool() override { return &effectClips_; }

  // --- the player's hands: placing, picking up, the ball (screen_Level_hands.cpp)
  //
  // At most one thing is dragged: a party creature (currentDrag, a new zorv_Tower on the
  // level above the HUD) or the ball (currentBallDrag). A drag starts only while the level
  // plays with no popup open and pauses the level until its release. Releases and the drag
  // step decide by position (spot overlap, the ball's point in an enemy's shape, 25 pixels
  // around a tower), never by the pressed object: on release that is the dragged clip, and
  // the rain and sandstorm clips lie over the whole map.
  //
  // A HUD press: the first block containing the pressed object (a creature in reserve is
  // picked up; one on the field opens its check overlay), else the ball or the menu button.
  // True when the HUD took the press.
  bool press_HUD(const plat::PointerEvent& event);
  // A press on the field: the first placed tower within 25 pixels is picked up. True then.
  bool press_Towers(const plat::PointerEvent& event);
  // Within 25 pixels of the tower's stage position in x and in y, edges included; never for
  // an exploded creature.
  bool clicked_On_Tower(const plat::PointerEvent& event, const zorv_Tower& tower) const;
  // The creature of the party slot follows the finger (65 pixels higher on a phone): its
  // battle multipliers and transformation reset, hl_spot shown, the HUD hidden, paused.
  void create_Drag_Zorv(const plat::PointerEvent& event, int slot);
  // The ball follows the finger (100 pixels higher on a phone); the HUD hidden, paused.
  void create_Drag_Zorvball(const plat::PointerEvent& event);
  // The drag step of the frame: the drop's validity or the enemy under the ball, and the
  // edge scrolling.
  void step_Drag();
  // The end of a drag on release: the drop or the capture. While a popup is open or the level
  // has ended, a drag still going is called off instead: nothing lands, nothing is caught.
  void release_Drag();
  // The lifted enemy back on top of the map at the same stage position, when it is still on
  // the field.
  void returnEnemyToBG();
  // The first empty party slot of six takes the record (a short list grows); none: nothing.
  void add_To_Party(const std::shared_ptr<profile_zorv>& record);
  // Every party block to its first frame.
  void init_Zorv_Blocks();
  // The spot a drop of the dragged creature lands on: the first free one it overlaps that
  // admits it; `count` is how many qualify.
  std::shared_ptr<spot> landing_Spot(const zorv_Tower& tower, int* count = nullptr) const;
  // The caught notice has closed: blocks redrawn, the ball gone, HUD shown, play resumed.
  void caught_Closed() override;

 protected:
  // Computer towers in the order placed; with the first one the list comes into being.
  std::vector<std::shared_ptr<zorv_Tower>> npcTowerList;
  // A computer tower with a hidden range clip on the spot named "spot_<n>".
  void add_Tower_At_Spot(const std::shared_ptr<zorv_Tower>& tower, int spotNumber);

 private:
  // --- popup_Host: a popup shown stops a drag of the map; either way the freeze follows.
  void popup_Shown() override;
  void popup_Closed() override;

  // The steps of a frame that run also while the field stands.
  void step_Shake();
  void do_Intro();
  void set_Level_Attempted();
  void stop_Map_Drag() { mapDrag_.active = false; }
  void stop_Map_Tweens();
  // Freezes one object to the current state of the field.
  void freeze_One(plat::DisplayObject* object) const;
  // One tower's three steps of the frame.
  void step_Tower(const std::shared_ptr<zorv_Tower>& tower);
  plat::Clip* party_Block(int slot) const;

  struct map_Drag {
    bool active = false;
    plat::Point finger, map;
  } mapDrag_;
  std::shared_ptr<plat::Tween> tweenX_, tweenY_;
  // The ball follows the finger (it stays in currentBallDrag after a capture, until the
  // notice closes).
  bool ballHeld_ = false;
  // The map moved by 20 pixels towards a stage edge the finger is near.
  void scroll_At_Edges(plat::Point finger, double rightEdge);
  void drop_Creature();
  void release_Ball();
  void cancel_Drag();
  // The freeze last applied to the field's objects.
  bool fieldFrozen_ = false;
  // Hit and damage number clips, handed out again once their effects are done with them.
  plat::ClipPool effectClips_;
};
