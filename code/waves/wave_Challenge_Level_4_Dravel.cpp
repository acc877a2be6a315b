/*
 * A switch on the wave label sends each tick to a lone boss, a group of random enemies or the
 * closing pair of bosses. The two helpers spawn, set the next delay and move the label on, so the
 * timer's next tick already belongs to the right wave. Every record is built by get_Zorv_Profile
 * and ends in challenge_Tail, whose multipliers come on top of those set per kind.
 */
#include "waves/wave_Challenge_Level_4_Dravel.h"

#include <string>

#include "battle/level/PauseTimer.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

using A = finder_Attacks;
using S = finder_Name_Cost;

void wave_Challenge_Level_4_Dravel::boss_Wave(int kind, const char* path) {
  spawn(create_Zorv_Profile(kind), BOSS_SCALE, path, 0);
  if (time) time->set_delay(BOSS_GAP);
  // A boss wave counts no turn, so the group after it starts at turn 0.
  update_Wave(currentWave + 1);
}

// Called once per tick of the group, with turn as its only memory between calls; turn must be 0
// when a group begins.
void wave_Challenge_Level_4_Dravel::group_Wave(int kind, const char* path) {
  // The group's last spawn is the one at this turn: seven in all.
  const int lastTurn = 6;
  spawn(create_Zorv_Profile(kind), 1, path, 0);
  if (time) time->set_delay(SPAWN_GAP);
  if (turn == lastTurn) {
    // Chosen before update_Wave changes the label, or wave 2 would never be recognised and its
    // 2000 ms gap would go to the wrong wave.
    const int gap = currentWave == 2 ? GAP_AFTER_WAVE_2 : WAVE_GAP;
    update_Wave(currentWave + 1);
    // Replaces the 700 ms set above, which holds only between spawns of the same group.
    if (time) time->set_delay(gap);
    turn = 0;
    return;
  }
  ++turn;
}

void wave_Challenge_Level_4_Dravel::do_Wave(int) {
  switch (currentWave) {
    case 1:
    case 5: boss_Wave(BOSS_DERZOV_FAST, "p"); break;
    case 3:
    case 7: boss_Wave(BOSS_DERZOV, "2"); break;
    case 2:
    case 6: group_Wave(RANDOM, "2"); break;
    case 4:
    case 8: group_Wave(RANDOM_2, "p"); break;
    case 9:
      spawn(create_Zorv_Profile(BOSS_DERZOV_FAST), BOSS_SCALE, "p", 0);
      spawn(create_Zorv_Profile(BOSS_DERZOV), BOSS_SCALE, "2", 0);
      wave_Finished();
      break;
    default:
      plat::log("wave_Challenge_Level_4_Dravel: no wave " + std::to_string(currentWave));
      break;
  }
}

std::shared_ptr<profile_zorv> wave_Challenge_Level_4_Dravel::get_Zorv_Profile(int kind, int band, int level) {
  std::shared_ptr<profile_zorv> r;
  if (kind == RANDOM) {
    // The band picks the species row and the level is settled per row; the boss kinds use neither
    // argument.
    band = draw_Band(band);
    switch (pick_Row(band, {RANDOM_PLASPIS, RANDOM_DRALVIL, RANDOM_FOLZERK, RANDOM_EXCLUSIVE})) {
      case 0: r = new_Record(S::PLASPIS, draw_Level(level, 26, 5), {A::STIRIK, A::SELMIS, A::BITE, A::BROMPOSH}); break;
      case 1: r = new_Record(S::DRALVIL, draw_Level(level, 26, 5), {A::PECK, A::GROWL, A::LEER, A::DROKOZ}); break;
      case 2: r = new_Record(S::FOLZERK, draw_Level(level, 28, 3), {A::STIRIK, A::TERVETH, A::LEER, A::ZOLAZUS}); break;
      default:
        // The last row depends on the edition: KORMIRK for MARISK_VERSION, WOSALIX for any other.
        if (edition() == profile::MARISK_VERSION)
          r = new_Record(S::KORMIRK, draw_Level(level, 24, 7), {A::PLULEST, A::SCRATCH, A::THONKAN, A::TOSPEM});
        else
          r = new_Record(S::WOSALIX, draw_Level(level, 24, 7), {A::WRAP, A::LEER, A::TOSPEM, A::BITE});
        break;
    }
    species_Data(*r);
  } else if (kind == RANDOM_2) {
    band = draw_Band(band);
    switch (pick_Row(band, {RANDOM_TIRILOK, RANDOM_DERZOV, RANDOM_GLAMBUTH})) {
      case 0: r = new_Record(S::TIRILOK, draw_Level(level, 25, 4), {A::SORNEL, A::SUPERSONIC, A::ASTONISH}); break;
      case 1: r = new_Record(S::DERZOV, draw_Level(level, 25, 3), {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH}); break;
      // Its level is fixed at 26, so a level passed in has no effect on this row.
      default: r = new_Record(S::GLAMBUTH, 26, {A::POUND, A::GROWL, A::SING, A::ENCORE}); break;
    }
    species_Data(*r);
  } else if (kind == BOSS_DERZOV) {
    r = new_Record(S::DERZOV, 36, {A::PLULEST, A::GINKOX, A::NENOSH, A::PEZUMUL});
    species_Data(*r);
    // challenge_Tail multiplies again, so this boss ends with 25 times the HP, 6 times the defense
    // and 8 times the special defense left by species_Data.
    r->base_HP *= 5;
    r->base_Defense *= 3;
    r->base_Special_Defense *= 4;
  } else if (kind == BOSS_DERZOV_FAST) {
    r = new_Record(S::DERZOV, 36, {A::GINKOX, A::PLULEST, A::NENOSH, A::PEZUMUL});
    species_Data(*r);
    // With the tail's factor of 5 this makes 50 times the HP, while both defenses get only the
    // tail's doubling.
    r->base_HP *= 10;
  } else {
    plat::log("wave_Challenge_Level_4_Dravel: no enemy of kind " + std::to_string(kind));
    return nullptr;
  }
  challenge_Tail(*r);
  return r;
}

// Must run once per record and after the kind's own changes: its factors are relative, so a second
// run would multiply the stats again.
void wave_Challenge_Level_4_Dravel::challenge_Tail(profile_zorv& r) {
  r.canCapture = false;
  r.reward *= 2;
  r.freeRoam = true;
  r.runAway = false;
  r.experience = 0;
  r.base_Experience *= 2;
  r.base_Defense *= 2;
  r.base_Special_Defense *= 2;
  r.base_HP *= 5;
  r.id = 0;
  r.moveSelected = 1;
}
