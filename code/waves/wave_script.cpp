/*
 * Holds the steps that the level scripts share: drawing a band and a level, picking a row, filling
 * a record and sending it onto the map. A script usually goes from draw_Band to pick_Row to
 * new_Record, then calls species_Data, scales the figures and ends with common_Tail. Bad input is
 * logged and skipped or replaced, so a script carries on with its wave.
 */
#include "waves/wave_script.h"

#include <string>

#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "platform/log.h"
#include "platform/random.h"

namespace waves {

std::shared_ptr<zorv> wave_Script::spawn(const std::shared_ptr<profile_zorv>& record, double scale,
                                         std::string_view path, int start) {
  auto l = level();
  if (!l || !record) {
    plat::log("wave_Script: a spawn without a level or a record adds nothing");
    return nullptr;
  }
  // A path is one character, compared with the second character of each walk point's name. An
  // empty or longer path matches nothing, and the caller gets nullptr.
  bool known = false;
  for (const auto& w : l->walkPointList)
    if (path.size() == 1 && w->name.size() >= 2 && w->name[1] == path[0]) known = true;
  if (!known) {
    plat::log("wave_Script: the map has no path '" + std::string(path) + "'; the spawn adds nothing");
    return nullptr;
  }
  return l->add_Enemy_Zorv(record, scale, path, start);
}

int wave_Script::edition() const {
  auto l = level();
  return l && l->currentProfile ? l->currentProfile->currentVersion : 0;
}

// 0 means "draw", so results start at 1: with n = 100 a random value of 0 gives 1 and 0.999 gives
// 100.
int wave_Script::draw_Band(int band, int n) { return band != 0 ? band : trunc_int(plat::random().next() * n + 1); }

int wave_Script::pick_Row(int band, std::initializer_list<int> thresholds) {
  int row = 0;
  for (int t : thresholds) {
    // Thresholds are inclusive upper ends and must ascend, as the first match wins: with 35 and
    // 65, band 35 is row 0 and 36 is row 1.
    if (band <= t) return row;
    ++row;
  }
  plat::log("wave_Script: band " + std::to_string(band) + " lies above every row; the last row is taken");
  return row > 0 ? row - 1 : 0;
}

int wave_Script::draw_Level(int level, int base, int k) {
  // Draws from base to base + k - 1, so a base of 6 with k = 3 gives 6, 7 or 8.
  return level != 0 ? level : base + trunc_int(plat::random().next() * k);
}

std::shared_ptr<profile_zorv> wave_Script::new_Record(int species, int level, std::initializer_list<int> moves) {
  auto r = std::make_shared<profile_zorv>();
  r->num = species;
  r->level = level;
  // Must be 0 before the loop, since add_Move uses it as the index of the next free slot.
  r->numMoves = 0;
  for (int m : moves) add_Move(*r, m);
  r->moveSelected = 1;
  return r;
}

void wave_Script::add_Move(profile_zorv& r, int move) {
  int* slots[] = {&r.move1, &r.move2, &r.move3, &r.move4};
  if (r.numMoves >= 4) {
    plat::log("wave_Script: a fifth move for an enemy is dropped");
    return;
  }
  *slots[r.numMoves] = move;
  ++r.numMoves;
}

void wave_Script::species_Data(profile_zorv& r) { finder_Name_Cost::getNameAndCost(r); }

void wave_Script::story_Flags(profile_zorv& r) {
  r.canCapture = false;
  r.runAway = false;
}

void wave_Script::common_Tail(profile_zorv& r) {
  r.experience = 0;
  r.id = 0;
  r.moveSelected = 1;
}

}  // namespace waves
