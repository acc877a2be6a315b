/*
 * Plays a stage of the chain as a fixed list of opponents, one per tick, and builds each from a
 * table row. do_Wave turns the turn counter into an index into schedule(), asks for the record of
 * that entry's kind and sets the gap to the next tick. get_Zorv_Profile looks the kind up in
 * opponents(). The stage classes below add no logic, just these two tables, so a kind put in a
 * schedule needs a row with the same kind.
 */
#include "waves/wave_Level_12_Route_24.h"

#include <string>

#include "battle/level/PauseTimer.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"

namespace waves {

void chain_Defence_Script::do_Wave(int) {
  const auto plan = schedule();
  // Turn 0 only counts; turn k brings the k-th opponent.
  if (turn < 1 || static_cast<size_t>(turn) > plan.size()) {
    ++turn;
    return;
  }
  // turn is between 1 and plan.size() here, so the index stays in range. In stage 1, turn 1 gives
  // plan[0], GRALAX, and a 1000 ms gap; turn 4 gives plan[3], BOGESH, and ends the script.
  const chain_Spawn& s = plan[static_cast<size_t>(turn - 1)];
  spawn(create_Zorv_Profile(s.kind));
  // The last entry returns before the delay is set, which is why its nextDelay can be 0.
  if (static_cast<size_t>(turn) == plan.size()) {
    wave_Finished();
    return;
  }
  if (time) time->set_delay(s.nextDelay);
  ++turn;
}

std::shared_ptr<profile_zorv> chain_Defence_Script::get_Zorv_Profile(int kind, int, int) {
  for (const auto& o : opponents()) {
    if (o.kind != kind) continue;
    auto r = new_Record(o.species, o.level, {o.move1});
    // A move2 of 0 means the row has one move.
    if (o.move2) add_Move(*r, o.move2);
    species_Data(*r);
    r->canCapture = false;
    // The multipliers work on the values species_Data has filled in, so they must follow it.
    r->base_HP *= o.hpTimes;
    r->reward *= REWARD_TIMES;
    r->freeRoam = true;
    r->runAway = false;
    common_Tail(*r);
    return r;
  }
  plat::log("chain_Defence_Script: no opponent of kind " + std::to_string(kind));
  return nullptr;
}

}  // namespace waves

namespace {

using waves::chain_Opponent;
using waves::chain_Spawn;
using A = finder_Attacks;
using N = finder_Name_Cost;

}  // namespace

// --- stage 1

std::span<const chain_Spawn> wave_Level_12_Route_24::schedule() const {
  // A span owns nothing, so the arrays behind these tables must be static to outlive the call.
  static constexpr chain_Spawn plan[] = {
      {BOSS_GRALAX, 1000}, {BOSS_FREKAMOK, 1000}, {BOSS_FLEMARN, 600}, {BOSS_BOGESH, 0}};
  return plan;
}

std::span<const chain_Opponent> wave_Level_12_Route_24::opponents() const {
  // Row order is free, since rows are found by kind; the order of appearance comes from
  // schedule().
  static constexpr chain_Opponent rows[] = {
      {BOSS_FLEMARN, N::FLEMARN, 25, A::DALDOX, 0, 1},
      {BOSS_BOGESH, N::BOGESH, 25, A::TOSPEM, 0, 1},
      {BOSS_GRALAX, N::GRALAX, 25, A::HARDEN, A::WANDIVEZ, 1},
      {BOSS_FREKAMOK, N::FREKAMOK, 25, A::HARDEN, A::TACKLE, 1},
  };
  return rows;
}

// --- stage 3

std::span<const chain_Spawn> wave_Level_12_3_Route_24::schedule() const {
  static constexpr chain_Spawn plan[] = {{BOSS_DOMBISH, 1000}, {BOSS_PRASKIL, 1000}, {BOSS_MOKURESK, 0}};
  return plan;
}

std::span<const chain_Opponent> wave_Level_12_3_Route_24::opponents() const {
  static constexpr chain_Opponent rows[] = {
      {BOSS_DOMBISH, N::DOMBISH, 26, A::WHIRLWIND, 0, 3},
      {BOSS_PRASKIL, N::PRASKIL, 26, A::GLITUL, 0, 3},
      {BOSS_MOKURESK, N::MOKURESK, 25, A::FRIVES, 0, 3},
  };
  return rows;
}

// --- stage 5

std::span<const chain_Spawn> wave_Level_12_4_Route_24::schedule() const {
  static constexpr chain_Spawn plan[] = {{BOSS_KORMIRK, 1000}, {BOSS_WOSALIX, 0}};
  return plan;
}

std::span<const chain_Opponent> wave_Level_12_4_Route_24::opponents() const {
  static constexpr chain_Opponent rows[] = {
      {BOSS_KORMIRK, N::KORMIRK, 27, A::PLULEST, 0, 3},
      {BOSS_WOSALIX, N::WOSALIX, 27, A::LEER, 0, 3},
  };
  return rows;
}

// --- stage 7

std::span<const chain_Spawn> wave_Level_12_5_Route_24::schedule() const {
  static constexpr chain_Spawn plan[] = {{BOSS_THOLMEK_MALE, 600}, {BOSS_THOLMEK_FEMALE, 0}};
  return plan;
}

std::span<const chain_Opponent> wave_Level_12_5_Route_24::opponents() const {
  static constexpr chain_Opponent rows[] = {
      {BOSS_THOLMEK_MALE, N::THOLMEK_M, 27, A::PECK, 0, 5},
      {BOSS_THOLMEK_FEMALE, N::THOLMEK_F, 27, A::SLENVOK, 0, 5},
  };
  return rows;
}

// --- stage 9

std::span<const chain_Spawn> wave_Level_12_6_Route_24::schedule() const {
  static constexpr chain_Spawn plan[] = {{BOSS_FOLZERK, 0}};
  return plan;
}

std::span<const chain_Opponent> wave_Level_12_6_Route_24::opponents() const {
  static constexpr chain_Opponent rows[] = {{BOSS_FOLZERK, N::FOLZERK, 28, A::VEZOLEV, 0, 5}};
  return rows;
}
