/*
 * The first tick of wave 1 spawns all four enemies and finishes the script; moving the label to 2
 * keeps later ticks from spawning again. Both kinds share one species and level and differ in
 * move, speed and stat multipliers.
 */
#include "waves/wave_Challenge_Level_1_Graska_Gym.h"

#include <string>

#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

void wave_Challenge_Level_1_Graska_Gym::do_Wave(int) {
  if (currentWave == 1) {
    // Straight from the factory: none of them is ever reported as a sighting.
    spawn(get_Zorv_Profile(SKANVOL_SLOW), 1, "p", 0);
    spawn(get_Zorv_Profile(SKANVOL_SLOW), 1, "2", 0);
    spawn(get_Zorv_Profile(SKANVOL_FAST), 1, "3", 0);
    spawn(get_Zorv_Profile(SKANVOL_FAST), 1, "4", 0);
    // Past the only wave; the label stays as it is.
    currentWave = 2;
    wave_Finished();
  }
  ++turn;
}

std::shared_ptr<profile_zorv> wave_Challenge_Level_1_Graska_Gym::get_Zorv_Profile(int kind, int, int) {
  // The default argument 0 is no valid kind either, so a call without a kind gets null.
  if (kind != SKANVOL_SLOW && kind != SKANVOL_FAST) {
    plat::log("wave_Challenge_Level_1_Graska_Gym: no enemy of kind " + std::to_string(kind));
    return nullptr;
  }
  const bool slow = kind == SKANVOL_SLOW;
  auto r = new_Record(finder_Name_Cost::SKANVOL, LEVEL, {slow ? finder_Attacks::HARDEN : finder_Attacks::GINKOX});
  species_Data(*r);
  if (slow) {
    r->speed = 10;
    r->base_HP *= 10;
    r->base_Defense *= 4;
  } else {
    r->speed = 30;
    r->base_HP *= 2;
  }
  story_Flags(*r);
  // Zeroed after species_Data and story_Flags, so nothing those calls put here remains.
  r->reward = 0;
  r->base_Experience = 0;
  common_Tail(*r);
  return r;
}
