/*
 * Runs a long level from one turn counter and the wave number. do_Wave spends six ticks on random
 * enemies and the seventh on a boss, then moves the label on and starts counting again.
 * get_Zorv_Profile reads currentWave for the level raise, so whether a record is made before or
 * after update_Wave can change how strong it is. Randoms and bosses take their species from
 * separate tables, partly chosen by edition, and then share the same multipliers.
 */
#include "waves/wave_Level_13_Route_5.h"

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "moves/finder_Attacks.h"

namespace {
using N = finder_Name_Cost;
using A = finder_Attacks;
using K = wave_Level_13_Route_5::K;
}  // namespace

// The remainder gives a five-wave cycle: wave 7 has remainder 2 and gets BLAVISK, wave 45 has
// remainder 0 and gets the fire boss.
int wave_Level_13_Route_5::boss_Of_Wave(int w) {
  switch (w % 5) {
    case 1: return K::BOSS_RORIGAX;
    case 2: return K::BOSS_BLAVISK;
    case 3: return K::BOSS_KLELAMOS;
    case 4: return K::BOSS_EXCLUSIVE_GRASS;
    default: return K::BOSS_EXCLUSIVE_FIRE;
  }
}

// Integer division keeps the raise flat for ten waves: wave 19 gives 1 * 3 = 3, wave 20 gives 6.
int wave_Level_13_Route_5::raise_Of_Wave(int w) { return w >= 40 ? 12 : (w / 10) * 3; }

void wave_Level_13_Route_5::do_Wave(int) {
  if (turn < NUMBER_ZORV_PER_WAVE) {
    spawn(create_Zorv_Profile(K::RANDOM));
    if (time) time->set_delay(700);
    ++turn;
    return;
  }
  // Made before the wave moves on: the boss belongs to the wave it closes.
  auto boss = create_Zorv_Profile(boss_Of_Wave(currentWave));
  if (currentWave >= get_Total_Waves()) {
    spawn(boss);
    currentWave = get_Total_Waves() + 1;
    wave_Finished();
    return;
  }
  update_Wave(currentWave + 1);
  spawn(boss);
  if (time) time->set_delay(3000);
  turn = 0;
}

std::shared_ptr<profile_zorv> wave_Level_13_Route_5::get_Zorv_Profile(int kind, int band, int level) {
  const int raise = raise_Of_Wave(currentWave);
  const bool ostrel = edition() == profile::OSTREL_VERSION;
  std::shared_ptr<profile_zorv> r;
  if (kind == K::RANDOM) {
    const int b = draw_Band(band, 100);
    // A level passed in is used as it stands; the wave's raise is added to a drawn one alone.
    const int lvl = level != 0 ? level : draw_Level(0, 15, 4) + raise;
    // The cases follow the order of this list, so a row added or moved here must be moved in the
    // switch too.
    switch (pick_Row(b, {K::RANDOM_DOMBISH, K::RANDOM_EXCLUSIVE_GRASS, K::RANDOM_EXCLUSIVE_FIRE, K::RANDOM_MONEKURK,
                         K::RANDOM_VOLDONEV, K::RANDOM_KRONOTI, K::RANDOM_TREVELOZ})) {
      case 0: r = new_Record(N::DOMBISH, lvl, {A::TACKLE}); break;
      case 1:
        r = ostrel ? new_Record(N::PRASKIL, lvl, {A::ABSORB, A::RUNVABOX, A::ACID})
                   : new_Record(N::MOKURESK, lvl, {A::GROWTH, A::FRIVES, A::WRAP});
        break;
      case 2:
        r = ostrel ? new_Record(N::PLOSTAZ, lvl, {A::BITE, A::ROAR, A::EMBER, A::LEER})
                   : new_Record(N::THAZIZAX, lvl, {A::EMBER, A::BROMPOSH, A::ROAR, A::SELMIS});
        break;
      case 3: r = new_Record(N::MONEKURK, lvl, {A::BARVOND, A::BUBBLE, A::HYPNOSIS, A::SPIBAS}); break;
      case 4: r = new_Record(N::VOLDONEV, lvl, {A::PLULEST, A::SING}); break;
      case 5: r = new_Record(N::KRONOTI, lvl, {A::TELEPORT}); break;
      default: r = new_Record(N::TREVELOZ, lvl, {A::SCRATCH, A::GROWL}); break;
    }
    species_Data(*r);
    r->shiny = is_Shiny();
  } else {
    const int lvl = 18 + raise;
    switch (kind) {
      case K::BOSS_RORIGAX: r = new_Record(N::RORIGAX, lvl, {A::SCRATCH, A::GROWL}); break;
      case K::BOSS_BLAVISK: r = new_Record(N::BLAVISK, lvl, {A::TACKLE}); break;
      case K::BOSS_KLELAMOS: r = new_Record(N::KLELAMOS, lvl, {A::BARVOND}); break;
      case K::BOSS_EXCLUSIVE_GRASS:
        r = ostrel ? new_Record(N::GREZUDOS, lvl, {A::ABSORB, A::RUNVABOX, A::ACID})
                   : new_Record(N::SEMBETH, lvl, {A::GROWTH, A::FRIVES, A::WRAP});
        break;
      // Takes BOSS_EXCLUSIVE_FIRE and also a kind that has no case, so r is set on every path.
      default:
        r = ostrel ? new_Record(N::PASKOM, lvl, {A::BITE, A::ROAR, A::EMBER, A::LEER})
                   : new_Record(N::ZILDAS, lvl, {A::EMBER, A::BROMPOSH, A::ROAR, A::SELMIS});
        break;
    }
    species_Data(*r);
    r->canCapture = false;
  }
  r->reward *= 3;
  r->base_Experience = trunc_int(r->base_Experience * 1.5);
  r->freeRoam = true;
  r->runAway = false;
  r->experience = 0;
  r->base_HP *= 4;
  common_Tail(*r);
  return r;
}
