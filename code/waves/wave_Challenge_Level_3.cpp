/*
 * Two timers run side by side: do_Wave works through a fixed schedule and moves the wave label,
 * while do_Wave_2 only reads that label to know when to stop spawning. Both take their enemies
 * from get_Zorv_Profile by kind.
 */
#include "waves/wave_Challenge_Level_3.h"

#include <string>

#include "battle/level/PauseTimer.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

using A = finder_Attacks;
using S = finder_Name_Cost;

// The tests run in ascending order, so each row begins where the one before ends: 7 fails the
// first two and gets the SKANVOL row. Everything above 11 gets the last row.
wave_Challenge_Level_3::wave_Row wave_Challenge_Level_3::row_Of(int wave) {
  if (wave <= 4) return {kind::TIRILOK, 300, 5, 1500};
  if (wave == 5) return {kind::SOTEGOZ, 2000, 2, 6000};
  if (wave <= 9) return {kind::SKANVOL, 300, 5, 4000};
  if (wave == 10) return {kind::TIMPUV, 800, 3, 6000};
  if (wave == 11) return {kind::KATIDAX, 2000, 3, 6000};
  return {kind::GREZUDOS, 500, 9, 3000};
}

void wave_Challenge_Level_3::start_Wave() {
  wave_Script::start_Wave();
  start_Wave_2();
}

void wave_Challenge_Level_3::do_Wave(int) {
  const wave_Row row = row_Of(currentWave);
  spawn(get_Zorv_Profile(row.kind), 1, "2", 0);
  // The spawn comes before this test and turns count from 0, so a wave has lastTurn + 1 enemies:
  // wave 5 brings three SOTEGOZ 2000 ms apart, then waits 6000 ms.
  if (turn == row.lastTurn) {
    if (currentWave >= totalWaves) {
      // The label stays at the last wave.
      currentWave = totalWaves + 1;
      wave_Finished();
      return;
    }
    update_Wave(currentWave + 1);
    turn = 0;
    // The row was read before the label moved, so this is the gap of the wave just ended.
    if (time) time->set_delay(row.waveGap);
    return;
  }
  if (time) time->set_delay(row.spawnGap);
  ++turn;
}

void wave_Challenge_Level_3::do_Wave_2(int) {
  // The main timer's move to wave 11 ends these spawns; the second timer itself is not stopped
  // here.
  if (currentWave > LAST_WAVE_WITH_DERZOV) return;
  spawn(get_Zorv_Profile(kind::DERZOV), 1, "p", 0);
  if (time_2) time_2->set_delay(DERZOV_GAP);
}

std::shared_ptr<profile_zorv> wave_Challenge_Level_3::get_Zorv_Profile(int k, int, int) {
  std::shared_ptr<profile_zorv> r;
  switch (k) {
    case kind::DERZOV:
      r = new_Record(S::DERZOV, 29, {A::VEDOMUM, A::GINKOX, A::PLULEST});
      species_Data(*r);
      r->speed = 40;
      r->shiny = true;
      r->freeRoam = true;
      r->reward = 0;
      break;
    case kind::TIRILOK:
      r = new_Record(S::TIRILOK, 20, {A::PROTECT, A::GURDIM, A::ASTONISH});
      species_Data(*r);
      r->base_Experience *= 10;
      r->canCapture = false;
      r->reward = 0;
      break;
    case kind::SOTEGOZ:
      r = new_Record(S::SOTEGOZ, 19, {A::MAGNITUDE});
      species_Data(*r);
      r->reward = 0;
      break;
    case kind::SKANVOL:
      r = new_Record(S::SKANVOL, 15, {A::TACKLE});
      species_Data(*r);
      r->canCapture = false;
      r->reward = 0;
      break;
    case kind::TIMPUV:
      r = new_Record(S::TIMPUV, 24, {A::SCRATCH});
      species_Data(*r);
      r->shiny = true;
      r->reward = 0;
      break;
    case kind::KATIDAX:
      r = new_Record(S::KATIDAX, 20, {A::MOONLIGHT});
      species_Data(*r);
      r->canCapture = false;
      r->base_Experience *= 1000;
      // The only kind here that pays a reward; the others are set to 0.
      r->reward = 400;
      break;
    case kind::GREZUDOS:
      r = new_Record(S::GREZUDOS, 25, {A::MOONLIGHT});
      species_Data(*r);
      r->canCapture = false;
      r->reward = 0;
      break;
    default:
      plat::log("wave_Challenge_Level_3: no enemy of kind " + std::to_string(k));
      return nullptr;
  }
  common_Tail(*r);
  return r;
}
