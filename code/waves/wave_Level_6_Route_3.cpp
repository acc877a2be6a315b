/*
 * Sends one random enemy per timer tick and counts the ticks of a wave in turn, so 30 waves of
 * five make 150 spawns. For each enemy get_Zorv_Profile turns a band into a row of species, level
 * and moves, then scales the record. After the last spawn wave_Finished is called and no new delay
 * is set.
 */
#include "waves/wave_Level_6_Route_3.h"

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

using N = finder_Name_Cost;
using A = finder_Attacks;

// The THOLMEK pair learns its third move at level 7 exactly.
std::shared_ptr<profile_zorv> tholmek(int species, int level) {
  if (species == N::THOLMEK_F) {
    auto r = waves::wave_Script::new_Record(species, level, {A::GROWL, A::SCRATCH});
    // The levels drawn for the pair are 6 and 7, so only the upper one adds the move; a level 8
    // passed in by a caller would leave two moves.
    if (level == 7) waves::wave_Script::add_Move(*r, A::BROMPOSH);
    return r;
  }
  auto r = waves::wave_Script::new_Record(species, level, {A::LEER, A::PECK});
  if (level == 7) waves::wave_Script::add_Move(*r, A::STIRIK);
  return r;
}

}  // namespace

void wave_Level_6_Route_3::do_Wave(int) {
  spawn(create_Zorv_Profile());
  if (turn < PER_WAVE - 1) {
    if (time) time->set_delay(SPAWN_GAP);
    ++turn;
    return;
  }
  if (currentWave >= totalWaves) {
    wave_Finished();
    return;
  }
  update_Wave(currentWave + 1);
  turn = 0;
  if (time) time->set_delay(WAVE_GAP);
}

std::shared_ptr<profile_zorv> wave_Level_6_Route_3::get_Zorv_Profile(int, int band, int level) {
  const int b = draw_Band(band, 100);
  const bool marisk = edition() == profile::MARISK_VERSION;
  std::shared_ptr<profile_zorv> r;
  // Bands 1 to 35 give DRALVIL, 36 to 65 DOMBISH, and only 100 reaches the last row.
  switch (pick_Row(b, {RANDOM_DRALVIL, RANDOM_DOMBISH, RANDOM_THOLMEK_COMMON, RANDOM_VOLDONEV, RANDOM_FOLZERK,
                       RANDOM_THOLMEK_RARE})) {
    case 0: r = new_Record(N::DRALVIL, draw_Level(level, 6, 3), {A::PECK, A::GROWL, A::LEER}); break;
    case 1: r = new_Record(N::DOMBISH, draw_Level(level, 6, 2), {A::TACKLE, A::THONKAN}); break;
    // Each edition meets the other's THOLMEK as the rare find.
    case 2: r = tholmek(marisk ? N::THOLMEK_F : N::THOLMEK_M, draw_Level(level, 6, 2)); break;
    case 3: {
      // Gives 3 to 7: a random value of 0.5 makes 3 + trunc(2.5) = 5, the lowest level that has
      // PLULEST.
      const int lvl = draw_Level(level, 3, 5);
      r = lvl < 5 ? new_Record(N::VOLDONEV, lvl, {A::SING}) : new_Record(N::VOLDONEV, lvl, {A::PLULEST, A::SING});
      break;
    }
    case 4: r = new_Record(N::FOLZERK, level != 0 ? level : 7, {A::STIRIK, A::SCRATCH, A::LEER, A::ZOLAZUS}); break;
    default: r = tholmek(marisk ? N::THOLMEK_M : N::THOLMEK_F, draw_Level(level, 6, 2)); break;
  }
  species_Data(*r);
  r->shiny = is_Shiny();
  // Set after species_Data, so that this flat 1 and the multipliers below have the last word on
  // the record.
  r->reward = 1;
  r->freeRoam = true;
  r->base_Defense *= 2;
  r->base_Special_Defense *= 2;
  r->base_HP *= 5;
  common_Tail(*r);
  return r;
}
