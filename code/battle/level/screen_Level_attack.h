#pragma once
// The reversed-role level: the computer has placed the towers and the player spends energy
// to send party creatures down path "p" as attackers. One of them carrying the level's
// candy off wins; with too little energy left for a send and no attacker on the field the
// level is lost. As it stands it is challenge level 2; the attack stages of the level-12
// chain derive from it and override its hooks.
//
// Making one: make_obj<screen_Level_attack>(profile, parent). The set-up runs set_Party
// before the base's set-up (which draws the party blocks from the party list), then hides
// the HUD's ball: nothing is caught here. A stage then sets totalEnergy and calls
// update_Wave_Info(0, 0).
//
// The attackers are ordinary field creatures in the enemy list, the computer's towers sit in
// the list of level-owned towers (record id -1, so they never share in experience). A party
// slot is empty, ready, or on the field while its record is in the fight list; an attacker
// leaving the field (fainted or escaped) frees its slot again.
//
// The level scripts, scenes and back screen it names live in higher layers and are found by
// class name: the wave through the wave registry, the intro and win popups and the
// challenge selection through the screen factory. Without them it still plays and ends: no
// intro (start_Level is awaited), no win scene (the level ends at the win), the base's back
// screen.
#include <memory>

#include "battle/level/screen_Level.h"
#include "battle/popups/screen_Zorv_Check_Attacker.h"

class screen_Level_attack : public screen_Level, public attacker_Check_Host {
 public:
  // What one send costs.
  static constexpr int SEND_COST = 20;

  using screen_Level::screen_Level;

  // Left to spend on sends; it never rises.
  int totalEnergy = 120;

  // Challenge 2's six fixed level-9 records in place of the party, in memory only. A stage
  // keeps the player's party instead.
  virtual void set_Party(const std::shared_ptr<profile>& profile);

  // --- the base's hooks
  int get_Level_Num() override { return 2; }
  std::shared_ptr<plat::Sound> get_Level_Music() override;
  // "Energy: " and the energy; both numbers are ignored.
  void update_Wave_Info(int wave, int total) override;
  // The challenge selection; the base's back screen when it is not registered.
  std::shared_ptr<_obj> get_Back_Screen() override;
  // The base's start; with readyGo and not skipTowers the two computer towers are placed.
  void start_Level(bool readyGo = true, bool skipTowers = false) override;
  std::shared_ptr<wave> get_Level_Wave() override;
  plat::ClipPtr get_Level_BG() override;
  std::shared_ptr<popups> get_Intro_Popup() override;
  int get_Total_Candy() override { return 1; }
  // Won once the candy is carried off; lost with less than one send's energy and no
  // attacker on the field; wave_Gone while the emptied field waits. The script's `finished`
  // plays no part.
  bool check_For_End_Of_Game() override;
  // The first win only: clevelCompleted 2 and the fishing item, saved.
  void unlock_Next_Level() override;
  std::shared_ptr<popups> get_Win_Popup() override;
  std::shared_ptr<popups> get_Lost_Popup() override;
  // Off the field, then reset_Attacker; a creature not listed gets a debug line only.
  void remove_Enemy(const std::shared_ptr<zorv>& creature) override;
  // The attackers still on the field end their effects first, so no marker outlives the
  // level in a record.
  void end_Level(std::shared_ptr<_obj> next = nullptr) override;

  void set_Up() override;
  // A popup takes the press; nothing while not playing; in the HUD the party blocks send or
  // inspect and exit_butt asks whether to leave; elsewhere the map is dragged.
  bool mouse_Down(const plat::PointerEvent& event) override;

  // --- the attackers
  // The slot's record (battle multipliers and transformation reset) walks path "p" from its
  // first point, joins the fight list and the blocks are redrawn. False, and nothing changed
  // in the profile, when it did not enter the field (an empty slot, a map without path "p").
  bool create_Attack_Zorv(const plat::PointerEvent& event, int slot);
  // The attacker's check overlay over the level; none found: nothing.
  void check_Zorv_Attacker(const std::shared_ptr<zorv>& attacker);
  // The overlay has closed: blocks redrawn, wave timers resumed, HUD shown.
  void return_From_Check_Zorv_Attacker(const std::shared_ptr<zorv>& attacker) override;
  // The first attacker walking on that very record, or none.
  std::shared_ptr<zorv> get_Attacker_By_Profile(const std::shared_ptr<profile_zorv>& record) const;
  // The creature's record leaves the fight list and the blocks are redrawn: its slot can be
  // sent again.
  void reset_Attacker(const std::shared_ptr<zorv>& creature);

 protected:
  // Challenge 2's computer towers: a level-12 STERKUN on spot 5, a level-9 DERZOV on spot 1.
  void place_Computer_Towers();
  // A computer tower of that species, level and single move on the spot.
  void add_Computer_Tower(int species, int level, int move, int spotNumber);
  // The map holds walk points of path "p".
  bool has_Attack_Path() const;
};

// Makes "screen_Level_attack" known to the screen factory (the challenge selection opens it
// by name).
void register_level_attack();
