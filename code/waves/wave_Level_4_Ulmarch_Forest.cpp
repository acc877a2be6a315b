/*
 * Sends wild creatures in over several paths and ends with three STERKUN. do_Wave runs nine waves
 * of six, switching path by wave, then a tenth that switches path with every spawn before the
 * three bosses arrive. get_Zorv_Profile draws a row, turns it into a species according to the
 * edition, and then gives that species its level and moves. The bosses skip the draw but share the
 * closing changes to HP, defence and speed.
 */
#include "waves/wave_Level_4_Ulmarch_Forest.h"

#include "battle/level/PauseTimer.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

void wave_Level_4_Ulmarch_Forest::do_Wave(int) {
  if (currentWave >= 1 && currentWave <= 9) {
    if (turn < 0 || turn > 5) return;
    spawn(create_Zorv_Profile(kind::RANDOM), 1, currentWave % 2 == 1 ? "2" : "p");
    if (turn == 5) {
      update_Wave(currentWave + 1);
      turn = 0;
      time->set_delay(WAVE_GAP);
      return;
    }
  } else if (currentWave == 10) {
    static constexpr const char* kBossPaths[] = {"3", "4", "3"};
    if (turn >= 0 && turn < 10) {
      spawn(create_Zorv_Profile(kind::RANDOM), 1, turn % 2 == 0 ? "p" : "2");
    } else if (turn >= 10 && turn <= 12) {
      // turn - 10 is the place in kBossPaths: turn 11 gives 1 and so path "4".
      spawn(create_Zorv_Profile(kind::STERKUN_BRO), 1, kBossPaths[turn - 10]);
      if (turn == 12) {
        currentWave = 11;
        wave_Finished();
        return;
      }
    } else {
      return;
    }
  } else {
    plat::log("wave_Level_4_Ulmarch_Forest: no wave " + std::to_string(currentWave));
    return;
  }
  time->set_delay(SPAWN_GAP);
  ++turn;
}

std::shared_ptr<profile_zorv> wave_Level_4_Ulmarch_Forest::get_Zorv_Profile(int k, int b, int lvl) {
  using A = finder_Attacks;
  using N = finder_Name_Cost;
  std::shared_ptr<profile_zorv> r;
  if (k == kind::STERKUN_BRO) {
    r = new_Record(N::STERKUN, 12, {A::TACKLE, A::BROMPOSH});
    species_Data(*r);
    // The halving further down applies to this one too, so the bosses end up at their full species
    // speed and the mixed creatures at half of theirs.
    r->speed *= 2;
    story_Flags(*r);
  } else {
    if (k != kind::RANDOM) plat::log("wave_Level_4_Ulmarch_Forest: kind " + std::to_string(k) + " is none; a mixed draw");
    const int row = pick_Row(draw_Band(b), {band::RANDOM_BUG, band::RANDOM_BUG_2, band::RANDOM_OTHER_BUG,
                                            band::RANDOM_OTHER_BUG_2, band::RANDOM_STERKUN});
    // Rows 1 and 2 are the edition's own pair; rows 3 and 4 the other edition's.
    const bool marisk = row < 4 && edition() == profile::MARISK_VERSION;
    int species = N::STERKUN;
    switch (row) {
      // With MARISK_VERSION row 0 gives FLEMARN and row 2 BOGESH; in the other edition the two
      // change places.
      case 0: species = marisk ? N::FLEMARN : N::BOGESH; break;
      case 1: species = marisk ? N::GRALAX : N::FREKAMOK; break;
      case 2: species = marisk ? N::BOGESH : N::FLEMARN; break;
      case 3: species = marisk ? N::FREKAMOK : N::GRALAX; break;
      default: break;
    }
    // Keyed on the species, not the row, so that FLEMARN gets the same level draw and moves
    // whether it comes from row 0 or row 2.
    switch (species) {
      case N::BOGESH: r = new_Record(species, draw_Level(lvl, 3, 3), {A::TOSPEM, A::DALDOX}); break;
      case N::FLEMARN: r = new_Record(species, draw_Level(lvl, 3, 3), {A::TACKLE, A::DALDOX}); break;
      case N::FREKAMOK: r = new_Record(species, draw_Level(lvl, 4, 3), {A::HARDEN, A::TOSPEM, A::DALDOX}); break;
      case N::GRALAX: r = new_Record(species, draw_Level(lvl, 4, 3), {A::HARDEN, A::TACKLE, A::DALDOX}); break;
      default:
        r = new_Record(N::STERKUN, draw_Level(lvl, 3, 3), {A::GROWL, A::SHEDAVIN});
        if (r->level == 5) add_Move(*r, A::BROMPOSH);
    }
    species_Data(*r);
    r->shiny = is_Shiny();
  }
  r->base_Defense *= 2;
  r->base_HP *= 5;
  r->speed = r->speed / 2;
  common_Tail(*r);
  return r;
}
