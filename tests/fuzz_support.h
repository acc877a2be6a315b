#pragma once
// What every fuzz target checks of what a reader accepted: the same rules the game keeps
// for what it makes itself. A broken rule aborts, so libFuzzer keeps the input.
#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "data/level_cap.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "data/species_table.h"
#include "moves/finder_Attacks.h"

namespace fuzz_support {

[[noreturn]] inline void fail(const char* target, const char* what) {
  std::fprintf(stderr, "%s fuzz: %s\n", target, what);
  std::abort();
}

// A creature record as the game makes one: a species with a row, a level in range, moves
// from the catalogue without gaps, a selected move among them.
inline void check_record(const char* target, const profile_zorv& rec) {
  if (find_species_row(rec.num) == nullptr) fail(target, "creature without a species row");
  if (rec.level < 1 || rec.level > MAX_RECORD_LEVEL) fail(target, "level outside 1..100");
  if (rec.experience < 0) fail(target, "negative experience");
  if (rec.numMoves < 0 || rec.numMoves > 4) fail(target, "move count outside 0..4");
  const int moves[4] = {rec.move1, rec.move2, rec.move3, rec.move4};
  for (int m = 0; m < 4; ++m) {
    if (m < rec.numMoves && (moves[m] < 1 || moves[m] > finder_Attacks::TOTAL_MOVES))
      fail(target, "filled move slot without a move");
    if (m >= rec.numMoves && moves[m] != 0) fail(target, "move above the move count");
  }
  if (rec.moveSelected < 1 || rec.moveSelected > std::max(1, rec.numMoves)) fail(target, "selected move out of range");
}

inline void check_sound(const char* target, const profile& p) {
  for (const auto& rec : p.zorvList) {
    if (!rec) fail(target, "null record in the collection");
    check_record(target, *rec);
  }
  for (int item : p.inventory)
    if (item < 1 || item > 6) fail(target, "item id outside 1..6");
  if (p.partyList.size() != 6) fail(target, "party is not six empty slots");
}

}  // namespace fuzz_support
