#pragma once
// The conventions every wave script of the campaign follows, on top of the engine's wave.
//
// A script's enemy factory get_Zorv_Profile(kind, band, level) builds a fresh record in a
// fixed order: the row (the kind picks a fixed enemy, RANDOM the mixed draw by band), the
// species, the level, the moves, the species data (getNameAndCost), then any change to
// those data, the shiny draw for wild rows, the flags of story enemies and last the common
// tail. The helpers below are those steps.
//
// A script keeps its kind and band constants in its own scope (a nested struct): a level's
// kind 1 is not species 1, and the species constants are in scope in every script.
#include <initializer_list>
#include <memory>
#include <string_view>

#include "battle/level/wave.h"

class profile_zorv;
class zorv;

namespace waves {

class wave_Script : public wave {
 public:
  using wave::wave;

  // The kind of the mixed draw; every other kind is one of the script's own constants.
  static constexpr int RANDOM = 0;

  // The enemy on the path from the start point, as the level's add_Enemy_Zorv puts it; a path
  // letter the map has no walk points for adds nothing, with a debug line.
  std::shared_ptr<zorv> spawn(const std::shared_ptr<profile_zorv>& record, double scale = 1,
                                    std::string_view path = "p", int start = 0);

  // --- the factory's steps
  // The edition of the slot being played, for the rows that differ by edition: MARISK_VERSION
  // when the slot says so, else OSTREL_VERSION. A slot stores 0 before the tutorial and may
  // hold any number after an import; such a value writes one debug line per script.
  int edition() const;
  // The given band, or for 0 a draw int(random x n + 1), 1 to n.
  static int draw_Band(int band, int n = 100);
  // The row of the band: the first threshold that band <= threshold holds for, tested in
  // order; the last threshold is the draw's n. A band above every threshold takes the last
  // row, with a debug line.
  static int pick_Row(int band, std::initializer_list<int> thresholds);
  // The given level, or for 0 a draw base + int(random x k), base to base + k - 1.
  static int draw_Level(int level, int base, int k);
  // A fresh record of the species and level with the moves in their slots, numMoves their
  // count (at most four), moveSelected 1.
  static std::shared_ptr<profile_zorv> new_Record(int species, int level, std::initializer_list<int> moves);
  // Adds a move in the next free slot (a row's move at a given level).
  static void add_Move(profile_zorv& record, int move);
  // The species data from the species table; every later change comes after it.
  static void species_Data(profile_zorv& record);
  // Bosses and story enemies: never weakened, never leave at the start of the path.
  static void story_Flags(profile_zorv& record);
  // The tail of every record: experience 0, id 0, moveSelected 1.
  static void common_Tail(profile_zorv& record);

 private:
  mutable bool editionNoted_ = false;
};

}  // namespace waves
