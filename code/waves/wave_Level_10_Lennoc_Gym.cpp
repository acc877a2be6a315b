/*
 * Each tick of do_Wave spawns what the wave label and turn call for, then sets the delay to the
 * next tick. In waves 1 to 18, turn 0 is the boss and turns 1 to 6 are the randoms; the last two
 * waves skip the turn count. get_Zorv_Profile builds each record, and its shared multipliers at
 * the end apply to bosses, randoms and fish alike.
 */
#include "waves/wave_Level_10_Lennoc_Gym.h"

#include <algorithm>

#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {
using N = finder_Name_Cost;
using A = finder_Attacks;
using K = wave_Level_10_Lennoc_Gym::K;
}  // namespace

wave_Level_10_Lennoc_Gym::wave_Level_10_Lennoc_Gym(const std::shared_ptr<screen_Level>& level)
    : wave_Script(level) {
  haveRod = have_Rod();
}

// A level or profile that is gone counts as no rod, so no fish come.
bool wave_Level_10_Lennoc_Gym::have_Rod() const {
  auto l = level();
  if (!l || !l->currentProfile) return false;
  const auto& items = l->currentProfile->inventory;
  return std::find(items.begin(), items.end(), N::LUVANE) != items.end();
}

// Odd and even waves alternate bosses in waves 1 to 6 and again in 13 to 18, while 7 to 12 all
// bring FLEVAX: wave 5 gives GREVONUN, wave 6 TROSTIZ, wave 13 GESPOVOX.
int wave_Level_10_Lennoc_Gym::boss_Of_Wave(int w) {
  if (w <= 6) return w % 2 ? K::BOSS_GREVONUN : K::BOSS_TROSTIZ;
  if (w <= 12) return K::BOSS_FLEVAX;
  return w % 2 ? K::BOSS_GESPOVOX : K::BOSS_GEVAKA;
}

void wave_Level_10_Lennoc_Gym::do_Wave(int) {
  const int k = currentWave;
  if (k == 19) {
    spawn(create_Zorv_Profile(K::BOSS_GESPOVOX), 1.5, "p");
    update_Wave(20);
    if (time) time->set_delay(10000);
    turn = 0;
    return;
  }
  if (k >= 20) {
    spawn(create_Zorv_Profile(K::BOSS_GEVAKA), 1.5, "2");
    currentWave = 21;
    wave_Finished();
    return;
  }
  const char* path = k % 2 ? "p" : "2";
  // A full wave takes 12000 ms from boss to boss: 2000 to the first random, five gaps of 1000,
  // then 5000.
  if (turn == 0) {
    spawn(create_Zorv_Profile(boss_Of_Wave(k)), 1, path);
    if (time) time->set_delay(2000);
    ++turn;
    return;
  }
  spawn(create_Zorv_Profile(K::RANDOM), 1, path);
  // Turns 1 to 5 stop here; the sixth random, at turn 6, falls through to the fish and the change
  // of wave.
  if (turn < RANDOMS_PER_WAVE) {
    if (time) time->set_delay(1000);
    ++turn;
    return;
  }
  if (k <= LAST_FISH_WAVE && haveRod) spawn(create_Zorv_Profile(K::PUNEZOSK), 1, path);
  if (time) time->set_delay(5000);
  update_Wave(k + 1);
  turn = 0;
}

std::shared_ptr<profile_zorv> wave_Level_10_Lennoc_Gym::get_Zorv_Profile(int kind, int band, int) {
  std::shared_ptr<profile_zorv> r;
  switch (kind) {
    case K::BOSS_GREVONUN:
      r = new_Record(N::GREVONUN, 20, {A::AGILITY, A::STIRIK, A::MALVIRN, A::SPIBAS});
      species_Data(*r);
      r->base_HP *= 2;
      r->base_Defense *= 2;
      break;
    case K::BOSS_TROSTIZ:
      r = new_Record(N::TROSTIZ, 20, {A::PROTECT, A::TACKLE, A::SUPERSONIC, A::LEER});
      species_Data(*r);
      r->base_HP *= 5;
      break;
    case K::BOSS_FLEVAX:
      r = new_Record(N::FLEVAX, 20, {A::BARVOND, A::PECK, A::RELTAK, A::BROMPOSH});
      species_Data(*r);
      r->base_HP *= 7;
      break;
    case K::BOSS_GESPOVOX:
      r = new_Record(N::GESPOVOX, 22, {A::RECOVER, A::HARDEN, A::SPIBAS, A::TISOLK});
      species_Data(*r);
      r->base_HP *= 5;
      r->base_Special_Defense *= 2;
      break;
    case K::BOSS_GEVAKA:
      r = new_Record(N::GEVAKA, 25, {A::RECOVER, A::HARDEN, A::SPIBAS, A::TISOLK});
      species_Data(*r);
      r->base_HP *= 5;
      r->base_Defense *= 2;
      break;
    case K::PUNEZOSK:
      r = new_Record(N::PUNEZOSK, 10, {A::SPLASH});
      species_Data(*r);
      r->base_HP *= 2;
      r->shiny = is_Shiny();
      break;
    // Any kind not listed above is treated as a random draw, so this factory never returns null.
    default: {
      const bool ostrel = edition() == profile::OSTREL_VERSION;
      // The draw is given 200 because this table's thresholds run up to 200.
      switch (pick_Row(draw_Band(band, BAND_DRAW),
                       {K::RANDOM_GRASS, K::RANDOM_BUG, K::RANDOM_BUG_2, K::RANDOM_DOMBISH, K::RANDOM_KRONOTI})) {
        case 0:
          r = ostrel ? new_Record(N::PRASKIL, 12, {A::ABSORB, A::RUNVABOX, A::ACID})
                     : new_Record(N::MOKURESK, 12, {A::GROWTH, A::FRIVES, A::WRAP});
          break;
        case 1:
          r = ostrel ? new_Record(N::BOGESH, 7, {A::TOSPEM, A::DALDOX})
                     : new_Record(N::FLEMARN, 7, {A::TACKLE, A::DALDOX});
          break;
        case 2:
          r = ostrel ? new_Record(N::FREKAMOK, 10, {A::HARDEN, A::TOSPEM, A::DALDOX})
                     : new_Record(N::GRALAX, 10, {A::HARDEN, A::TACKLE, A::DALDOX});
          break;
        case 3:
          r = new_Record(N::DOMBISH, 15, {A::TACKLE, A::THONKAN, A::GUST, A::SELMIS});
          break;
        default:
          r = new_Record(N::KRONOTI, 10, {A::TELEPORT});
          break;
      }
      species_Data(*r);
      r->shiny = is_Shiny();
      break;
    }
  }
  // A range test that relies on the boss kinds being numbered 1 to 5 without a gap; RANDOM at 0
  // and PUNEZOSK at 6 stay outside it.
  if (kind >= K::BOSS_GREVONUN && kind <= K::BOSS_GEVAKA) story_Flags(*r);
  r->reward *= 2;
  // These factors multiply those set per kind: FLEVAX ends with 7 x 3 = 21 times the HP, and
  // GESPOVOX with 2 x 3 = 6 times the special defense.
  r->base_Special_Defense *= 3;
  r->base_HP *= 3;
  r->freeRoam = true;
  r->runAway = false;
  common_Tail(*r);
  return r;
}
