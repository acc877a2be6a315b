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
// One frame of play, `run`: while `levelPlaying`, step_Field walks the player's towers
// (run, then checkEnemy while an enemy is on the field, then the path-effect test), the
// computer towers the same way, the enemies (run, then the path-effect test), and counts a
// frame on each path effect. Each list is walked by position, its length read afresh: one
// that leaves during the walk makes the one behind it miss this frame. A tower or enemy
// that left the field during its own step takes no further step that frame.
//
// Walks of the tower list that may take towers off (leaving the level, taking every tower
// back) go through each_Tower, which walks a copy and skips towers that have left.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/level_cap.h"
#include "platform/clip.h"
#include "platform/geometry.h"
#include "shell/_obj.h"

class candy;
class path_effect;
class profile;
class profile_zorv;
class spot;
class zorv;
class zorv_Tower;

class screen_Level : public _obj {
 public:
  explicit screen_Level(std::shared_ptr<profile> profile = nullptr, std::shared_ptr<_obj> parent = nullptr);
  ~screen_Level() override;

  // --- fields, in declaration order
  // The map: walk points, spots, candies, enemies, towers and ground patches are its children.
  plat::ClipPtr gfx_BG;
  // The map's scroll bounds against the 800 x 480 stage.
  plat::Rect level_Rect;
  // The HUD, when the level has one: the party blocks and the money are drawn into it.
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
  // The save slot being played.
  std::shared_ptr<profile> currentProfile;
  bool usingPhone = false;
  // The edition code of the build.
  std::string sponsor;

  // --- hooks, in their slot order (those of the field)
  virtual void init();
  // A new map; the default is gfx_level_1.
  virtual plat::ClipPtr get_Level_BG();
  virtual int get_Total_Candy() { return 4; }
  // A dropped party creature has landed on a spot, before its record joins the fight list.
  virtual void entered_Battle(const std::shared_ptr<zorv_Tower>& tower) {}
  // Off the map and out of enemyList; a debug line when it is not listed.
  virtual void remove_Enemy(const std::shared_ptr<zorv>& creature);

  void set_Up() override;
  bool run() override;
  // "fainted" pays the reward and removes the creature, "escape" removes it,
  // "add_path_effect" lays the effect beneath the enemies; each answers true.
  Answer send_Msg(const Msg& message) override;

  // The steps 6 to 9 of a frame of play (see above).
  void step_Field();

  // --- building the field
  void init_Map();
  void init_Candy();
  // A new enemy on the record, its sprite scaled, on the map and on the path's points from
  // point `start`. A path without points: a debug line, and it stands still where it is.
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

  // --- path effects
  // Appended; beneath the first enemy on the map (with none, beneath the first placed tower,
  // else the first computer tower, else on top of the map), or (above) over the map on the level.
  void add_path_effect(const std::shared_ptr<path_effect>& effect, bool above = false);
  void remove_path_effect(const path_effect& effect);
  // The first path effect of that class, or none.
  template <class T>
  std::shared_ptr<T> check_Path_Effects() const {
    for (const auto& p : pathEffectList)
      if (auto t = std::dynamic_pointer_cast<T>(p)) return t;
    return nullptr;
  }

  // --- candies
  // Every candy is captured; true for a level without candies.
  bool candyCaptured() const;

  // --- the party HUD
  void reset_Zorv();
  void update_Party();
  void update_Money();
  // The level-up mark of a block: still without the money for (level + 1) x 5, else playing.
  void check_Evolve_Money(int money, plat::Clip& mark, const profile_zorv& record);
  // Redraws the block of the tower's record.
  void update_Block(const zorv& tower);
  // The record itself (not an equal one) is in the fight list.
  bool is_Zorv_Fighting(const std::shared_ptr<profile_zorv>& record) const;

  // Still on the field: listed in enemyList and not marked off.
  bool is_On_Field(const zorv& creature) const;

 protected:
  // Computer towers in the order placed; with the first one the list comes into being.
  std::vector<std::shared_ptr<zorv_Tower>> npcTowerList;
  // A computer tower with a hidden range clip on the spot named "spot_<n>".
  void add_Tower_At_Spot(const std::shared_ptr<zorv_Tower>& tower, int spotNumber);

 private:
  // One tower's three steps of the frame.
  void step_Tower(const std::shared_ptr<zorv_Tower>& tower);
  plat::Clip* party_Block(int slot) const;
};
