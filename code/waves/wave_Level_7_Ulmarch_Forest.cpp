/*
 * Runs each wave on one stored band: the first tick draws currentZorv, and all five spawns pass it
 * on, so they share a species while level and shininess are settled per enemy. turn counts the
 * spawns, and whichPath changes only when the next wave is announced. get_Zorv_Profile maps the
 * band to a row, which fixes the base level and, with the edition, the species.
 */
#include "waves/wave_Level_7_Ulmarch_Forest.h"

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

using N = finder_Name_Cost;
using A = finder_Attacks;

// Chooses by num and, for FLARVOSK, by level, so both must be in the record first. The moves are
// appended to the slots that are still free.
void set_Moves(profile_zorv& r) {
  switch (r.num) {
    case N::GRALAX: for (int m : {A::HARDEN, A::DALDOX, A::TACKLE}) waves::wave_Script::add_Move(r, m); break;
    case N::FREKAMOK: for (int m : {A::HARDEN, A::DALDOX, A::TOSPEM}) waves::wave_Script::add_Move(r, m); break;
    case N::MEMPANIX:
      for (int m : {A::HARDEN, A::KLANDIL, A::KRABOM, A::CONFUSION}) waves::wave_Script::add_Move(r, m);
      break;
    case N::KROGOLAR:
      for (int m : {A::HARDEN, A::DROKOZ, A::DALDOX, A::STIRIK}) waves::wave_Script::add_Move(r, m);
      break;
    case N::STERKUN:
      for (int m : {A::GROWL, A::SHEDAVIN, A::BROMPOSH, A::MENVUZO}) waves::wave_Script::add_Move(r, m);
      break;
    default:  // FLARVOSK
      waves::wave_Script::add_Move(r, A::SCRATCH);
      // Level 5 has SCRATCH alone, level 6 adds KLANDIL, and level 7 adds KRABOM as well.
      if (r.level == 6 || r.level == 7) waves::wave_Script::add_Move(r, A::KLANDIL);
      if (r.level == 7) waves::wave_Script::add_Move(r, A::KRABOM);
      break;
  }
}

}  // namespace

void wave_Level_7_Ulmarch_Forest::do_Wave(int) {
  // The draw starts at 1, and that matters: draw_Band takes 0 as a request for a new draw, so a
  // stored 0 would let the species change within the wave.
  if (turn == 0) currentZorv = draw_Band(0, RANDOM_FLARVOSK);
  spawn(create_Zorv_Profile(RANDOM, currentZorv), 1, whichPath);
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
  static const std::string kFirst = "p", kSecond = "2";
  whichPath = whichPath == kFirst ? kSecond : kFirst;
  if (time) time->set_delay(WAVE_GAP);
}

std::shared_ptr<profile_zorv> wave_Level_7_Ulmarch_Forest::get_Zorv_Profile(int, int band, int level) {
  const int b = draw_Band(band, RANDOM_FLARVOSK);
  // Band 540 is still row 0 and 541 is row 1; 1001 to 1005 give row 5, five chances in 1005.
  const int row = pick_Row(b, {RANDOM_BUG, RANDOM_BUG_2, RANDOM_OTHER_BUG, RANDOM_OTHER_BUG_2, RANDOM_STERKUN,
                               RANDOM_FLARVOSK});
  // Indexed by row, so it must keep the order of the thresholds above and the cases below. Row 1
  // gives levels 13 to 15, row 5 gives 5 to 7.
  static constexpr int kBase[] = {7, 13, 7, 13, 10, 5};
  const int lvl = draw_Level(level, kBase[row], 3);
  // Each edition meets its own pair in rows 1 and 2 and the other's in rows 3 and 4.
  const bool marisk = edition() == profile::MARISK_VERSION;
  int species = N::FLARVOSK;
  switch (row) {
    case 0: species = marisk ? N::GRALAX : N::FREKAMOK; break;
    case 1: species = marisk ? N::MEMPANIX : N::KROGOLAR; break;
    case 2: species = marisk ? N::FREKAMOK : N::GRALAX; break;
    case 3: species = marisk ? N::KROGOLAR : N::MEMPANIX; break;
    case 4: species = N::STERKUN; break;
    default: break;
  }
  auto r = new_Record(species, lvl, {});
  set_Moves(*r);
  r->shiny = is_Shiny();
  species_Data(*r);
  r->freeRoam = true;
  r->base_Defense *= 2;
  r->base_Special_Defense *= 2;
  r->base_HP *= 5;
  common_Tail(*r);
  return r;
}
