/*
 * Sends one boss per tick and counts waves instead of turns. do_Wave takes the kind for
 * currentWave from a fixed order, has its record made, and moves the label on only after the
 * spawn. get_Zorv_Profile turns the kind into a species and its moves through a second table and
 * strengthens the result. The two tables are joined by kind alone, so the order of appearance can
 * change without touching the rows.
 */
#include "waves/wave_Level_14_Quarrit_City.h"

#include <array>

#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "data/trunc_int.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

namespace {
using N = finder_Name_Cost;
using A = finder_Attacks;
using K = wave_Level_14_Quarrit_City::K;

// The index is the wave less one, so there must be as many entries as get_Total_Waves gives. The
// constants' own numbers play no part in the order: wave 1 brings ZIGARK, kind 10.
constexpr std::array<int, 15> kOrder = {K::BOSS_ZIGARK,  K::BOSS_DRELDAL, K::BOSS_PLURMIR, K::BOSS_BUNDASUL,
                                        K::BOSS_FLAVAST, K::BOSS_BLERTOSK, K::BOSS_LAZEVE, K::BOSS_SKOMBOR,
                                        K::BOSS_FLERTUS, K::BOSS_GINVIVA, K::BOSS_KADOMEL, K::BOSS_SHORAZ,
                                        K::BOSS_STEDELA, K::BOSS_WENKAK,  K::BOSS_KARURK};

struct boss_Row {
  int species, move1, move2;
};

// LAZEVE has no case of its own: it shares the default with unknown kinds.
boss_Row row_Of(int kind) {
  switch (kind) {
    case K::BOSS_SKOMBOR: return {N::SKOMBOR, A::RELTAK, A::TOSPEM};
    case K::BOSS_SHORAZ: return {N::SHORAZ, A::EMBER, 0};
    case K::BOSS_FLERTUS: return {N::FLERTUS, A::SHEDAVIN, 0};
    case K::BOSS_BUNDASUL: return {N::BUNDASUL, A::LERZOSK, 0};
    case K::BOSS_FLAVAST: return {N::FLAVAST, A::ZOLAZUS, 0};
    case K::BOSS_KARURK: return {N::KARURK, A::WITHDRAW, 0};
    case K::BOSS_GINVIVA: return {N::GINVIVA, A::SCRATCH, 0};
    case K::BOSS_STEDELA: return {N::STEDELA, A::MIRZES, 0};
    case K::BOSS_WENKAK: return {N::WENKAK, A::MEGERN, 0};
    case K::BOSS_ZIGARK: return {N::ZIGARK, A::SING, 0};
    case K::BOSS_KADOMEL: return {N::KADOMEL, A::VEZOLEV, 0};
    case K::BOSS_DRELDAL: return {N::DRELDAL, A::PECK, 0};
    case K::BOSS_PLURMIR: return {N::PLURMIR, A::DAVERK, 0};
    case K::BOSS_BLERTOSK: return {N::BLERTOSK, A::TRAZAV, 0};
    default: return {N::LAZEVE, A::GRELZEND, 0};
  }
}

}  // namespace

// Waves outside 1 to 15 are clamped: 0 gives ZIGARK and 16 gives KARURK.
int wave_Level_14_Quarrit_City::boss_Of_Wave(int w) {
  return kOrder[static_cast<size_t>(w < 1 ? 0 : w > 15 ? 14 : w - 1)];
}

void wave_Level_14_Quarrit_City::do_Wave(int) {
  spawn(create_Zorv_Profile(boss_Of_Wave(currentWave)));
  if (currentWave >= get_Total_Waves()) {
    currentWave = get_Total_Waves() + 1;
    wave_Finished();
    return;
  }
  update_Wave(currentWave + 1);
  if (time) time->set_delay(BOSS_GAP);
}

std::shared_ptr<profile_zorv> wave_Level_14_Quarrit_City::get_Zorv_Profile(int kind, int, int) {
  if (kind < K::BOSS_SKOMBOR || kind > K::BOSS_LAZEVE)
    plat::log("wave_Level_14_Quarrit_City: kind " + std::to_string(kind) + " is no boss; the last row is taken");
  const boss_Row row = row_Of(kind);
  auto r = std::make_shared<profile_zorv>();
  // The species number has to be in place before species_Data, which gets nothing else to go by.
  r->num = row.species;
  species_Data(*r);
  r->level = LEVEL;
  // Cleared first so that the moves added next are the boss's only ones.
  r->numMoves = 0;
  add_Move(*r, row.move1);
  if (row.move2) add_Move(*r, row.move2);
  r->canCapture = false;
  r->base_Special_Defense *= 2;
  r->base_Defense *= 2;
  r->base_Experience = trunc_int(r->base_Experience * 2.5);
  r->runAway = false;
  r->experience = 0;
  r->base_HP *= 5;
  common_Tail(*r);
  return r;
}
