/*
 * Sends six random enemies on turns 0 to 5 and a boss on the seventh tick, so 30 waves make 210
 * spawns. The boss kind follows from the wave number through boss_Of_Wave, while random_Row draws
 * the others from a band table. get_Zorv_Profile then gives both sorts the same reward and life
 * factors, with doubled defences for the bosses alone.
 */
#include "waves/wave_Level_9_Dravel.h"

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

using N = finder_Name_Cost;
using A = finder_Attacks;

}  // namespace

int wave_Level_9_Dravel::boss_Of_Wave(int k) {
  static constexpr int kByRest[] = {BOSS_SKANVOL, BOSS_SHONTAV, BOSS_DOLATH, BOSS_LARMURO, BOSS_FOLMOND};
  // Wave 1 gives SHONTAV, wave 5 SKANVOL, and wave 30 SKANVOL again. In C++ the remainder of a
  // negative number is not positive, so 5 is added to keep the index in 0 to 4: k = -1 gives 4.
  return kByRest[((k % 5) + 5) % 5];
}

void wave_Level_9_Dravel::do_Wave(int) {
  // The sixth random enemy also sets SPAWN_GAP, so the boss follows it after 700 ms.
  if (turn < NUMBER_ZORV_PER_WAVE) {
    spawn(create_Zorv_Profile(RANDOM));
    if (time) time->set_delay(SPAWN_GAP);
    ++turn;
    return;
  }
  const int k = currentWave;
  spawn(create_Zorv_Profile(boss_Of_Wave(k)));
  if (k >= totalWaves) {
    // Past the last wave without a new label.
    currentWave = k + 1;
    wave_Finished();
    return;
  }
  update_Wave(k + 1);
  turn = 0;
  if (time) time->set_delay(WAVE_GAP);
}

std::shared_ptr<profile_zorv> wave_Level_9_Dravel::random_Row(int band, int level) {
  // The range ends at the last threshold, so a row added at the end must change this argument too.
  // Each of the bands 100 to 104 is a row of its own, one chance in 104.
  const int b = draw_Band(band, RANDOM_EXCLUSIVE_FIRE);
  const bool marisk = edition() == profile::MARISK_VERSION;
  switch (pick_Row(b, {RANDOM_TIRILOK, RANDOM_DERZOV, RANDOM_GLAMBUTH, RANDOM_FLARVOSK, RANDOM_MONEKURK,
                       RANDOM_EXCLUSIVE_GRASS, RANDOM_EXCLUSIVE_FIRE})) {
    case 0: {
      const int lvl = draw_Level(level, 7, 4);
      auto r = new_Record(N::TIRILOK, lvl, {A::SORNEL, A::SUPERSONIC});
      if (lvl >= 9) add_Move(*r, A::ASTONISH);
      return r;
    }
    case 1: {
      const int lvl = draw_Level(level, 7, 3);
      if (lvl >= 8) return new_Record(N::DERZOV, lvl, {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH});
      return new_Record(N::DERZOV, lvl, {A::NENOSH, A::TACKLE, A::PLULEST});
    }
    // From here on the rows have fixed levels, and the level argument has no effect.
    case 2: return new_Record(N::GLAMBUTH, 8, {A::POUND, A::GROWL, A::SING, A::ENCORE});
    case 3: return new_Record(N::FLARVOSK, 8, {A::SCRATCH, A::KLANDIL, A::KRABOM});
    case 4: return new_Record(N::MONEKURK, 12, {A::BARVOND, A::BUBBLE, A::HYPNOSIS, A::SPIBAS});
    case 5:
      return marisk ? new_Record(N::MOKURESK, 12, {A::GROWTH, A::FRIVES, A::WRAP})
                    : new_Record(N::PRASKIL, 12, {A::ABSORB, A::RUNVABOX, A::ACID});
    default:
      return marisk ? new_Record(N::THAZIZAX, 12, {A::EMBER, A::BROMPOSH, A::ROAR, A::SELMIS})
                    : new_Record(N::PLOSTAZ, 12, {A::BITE, A::ROAR, A::EMBER, A::LEER});
  }
}

std::shared_ptr<profile_zorv> wave_Level_9_Dravel::get_Zorv_Profile(int kind, int band, int level) {
  std::shared_ptr<profile_zorv> r;
  switch (kind) {
    case BOSS_SKANVOL: r = new_Record(N::SKANVOL, 18, {A::GINKOX, A::PLULEST, A::NENOSH, A::PEZUMUL}); break;
    case BOSS_FOLMOND: r = new_Record(N::FOLMOND, 18, {A::PLULEST, A::GINKOX, A::NENOSH, A::PEZUMUL}); break;
    case BOSS_LARMURO: r = new_Record(N::LARMURO, 18, {A::SERZAK, A::PLULEST, A::NENOSH, A::PEZUMUL}); break;
    case BOSS_DOLATH: r = new_Record(N::DOLATH, 18, {A::SCRATCH, A::PLULEST, A::NENOSH, A::PEZUMUL}); break;
    case BOSS_SHONTAV: r = new_Record(N::SHONTAV, 18, {A::SORNEL, A::PLULEST, A::NENOSH, A::PEZUMUL}); break;
    default: r = random_Row(band, level); break;
  }
  species_Data(*r);
  // Relies on the five boss kinds being consecutive numbers; a boss numbered outside them would
  // get the random enemies' treatment. runAway and canCapture are cleared for bosses only.
  if (kind >= BOSS_SKANVOL && kind <= BOSS_SHONTAV) {
    story_Flags(*r);
    r->base_Defense *= 2;
    r->base_Special_Defense *= 2;
  } else {
    r->shiny = is_Shiny();
  }
  r->reward *= 2;
  r->base_HP *= 3;
  common_Tail(*r);
  return r;
}
