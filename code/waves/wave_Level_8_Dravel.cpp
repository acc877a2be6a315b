/*
 * Steps through the waves by the number in currentWave: a boss wave takes one tick, a group wave
 * seven, counted in turn, and the last sends two bosses in a single tick. That makes 34 enemies in
 * all. get_Zorv_Profile builds the bosses itself and leaves the random enemies to first_Table or
 * second_Table, then applies the shared scaling to both sorts.
 */
#include "waves/wave_Level_8_Dravel.h"

#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

using N = finder_Name_Cost;
using A = finder_Attacks;
using waves::wave_Script;

std::shared_ptr<profile_zorv> wosalix(int level) {
  // A separate list, because add_Move can only append: at 12 GLARE stands where TOSPEM was. Levels
  // 9 to 11 have TOSPEM and BITE, lower ones only the first three moves.
  if (level >= 12) return wave_Script::new_Record(N::WOSALIX, level, {A::WRAP, A::LEER, A::GLARE, A::BITE});
  auto r = wave_Script::new_Record(N::WOSALIX, level, {A::WRAP, A::LEER, A::TOSPEM});
  if (level >= 9) wave_Script::add_Move(*r, A::BITE);
  return r;
}

std::shared_ptr<profile_zorv> kormirk(int level) {
  auto r = wave_Script::new_Record(N::KORMIRK, level, {A::PLULEST, A::SCRATCH});
  // The steps add up: level 6 has two moves, level 8 three, and level 9 all four.
  if (level >= 7) wave_Script::add_Move(*r, A::THONKAN);
  if (level >= 9) wave_Script::add_Move(*r, A::TOSPEM);
  return r;
}

}  // namespace

void wave_Level_8_Dravel::do_Wave(int) {
  // The group waves end with the seventh tick, turn 6.
  constexpr int kLastOfGroup = 6;
  switch (currentWave) {
    case 1:
    case 3:
    case 5:
    case 7: {
      // True for waves 1 and 5, which send the fast boss on "p"; waves 3 and 7 leave a remainder
      // of 3 and send the other on "2". turn is not touched here and stays 0 for the group that
      // follows.
      const bool fast = currentWave % 4 == 1;
      spawn(create_Zorv_Profile(fast ? BOSS_DERZOV_FAST : BOSS_DERZOV), BOSS_SCALE, fast ? "p" : "2");
      if (time) time->set_delay(BOSS_GAP);
      update_Wave(currentWave + 1);
      return;
    }
    case 2:
    case 4:
    case 6:
    case 8: {
      // Waves 2 and 6 use the first table on "2", waves 4 and 8 the second on "p", so a group
      // takes the path that the boss just before it did not.
      const bool first = currentWave % 4 == 2;
      spawn(create_Zorv_Profile(first ? RANDOM : RANDOM_2), 1, first ? "2" : "p");
      if (turn < kLastOfGroup) {
        if (time) time->set_delay(SPAWN_GAP);
        ++turn;
        return;
      }
      // This delay leads to the next boss, not to another member of the group.
      if (time) time->set_delay(currentWave == 2 ? FIRST_GROUP_GAP : GROUP_GAP);
      update_Wave(currentWave + 1);
      turn = 0;
      return;
    }
    default:
      spawn(create_Zorv_Profile(BOSS_DERZOV_FAST), BOSS_SCALE, "p");
      spawn(create_Zorv_Profile(BOSS_DERZOV), BOSS_SCALE, "2");
      wave_Finished();
      return;
  }
}

std::shared_ptr<profile_zorv> wave_Level_8_Dravel::first_Table(int band, int level) {
  const int b = draw_Band(band, 100);
  // Of 100 bands PLASPIS and DRALVIL have 35 each, FOLZERK 25 and the edition's own species 5.
  switch (pick_Row(b, {RANDOM_PLASPIS, RANDOM_DRALVIL, RANDOM_FOLZERK, RANDOM_EXCLUSIVE})) {
    case 0: {
      const int lvl = draw_Level(level, 8, 5);
      return new_Record(N::PLASPIS, lvl, {A::STIRIK, A::SELMIS, lvl >= 10 ? A::BITE : A::TACKLE, A::BROMPOSH});
    }
    case 1: {
      const int lvl = draw_Level(level, 8, 5);
      auto r = new_Record(N::DRALVIL, lvl, {A::PECK, A::GROWL, A::LEER});
      if (lvl >= 9) add_Move(*r, A::DROKOZ);
      return r;
    }
    case 2: return new_Record(N::FOLZERK, draw_Level(level, 10, 3), {A::STIRIK, A::TERVETH, A::LEER, A::ZOLAZUS});
    default: {
      const int lvl = draw_Level(level, 6, 7);
      return edition() == profile::MARISK_VERSION ? kormirk(lvl) : wosalix(lvl);
    }
  }
}

std::shared_ptr<profile_zorv> wave_Level_8_Dravel::second_Table(int band, int level) {
  const int b = draw_Band(band, 100);
  switch (pick_Row(b, {RANDOM_TIRILOK, RANDOM_DERZOV, RANDOM_GLAMBUTH})) {
    case 0: {
      const int lvl = draw_Level(level, 7, 4);
      auto r = new_Record(N::TIRILOK, lvl, {A::SORNEL, A::SUPERSONIC});
      if (lvl >= 9) add_Move(*r, A::ASTONISH);
      return r;
    }
    case 1: {
      const int lvl = draw_Level(level, 7, 3);
      // Level 7 has three moves led by NENOSH; at 8 and 9 GINKOX takes the first slot and NENOSH
      // moves to the fourth, hence two lists.
      if (lvl >= 8) return new_Record(N::DERZOV, lvl, {A::GINKOX, A::TACKLE, A::PLULEST, A::NENOSH});
      return new_Record(N::DERZOV, lvl, {A::NENOSH, A::TACKLE, A::PLULEST});
    }
    default: return new_Record(N::GLAMBUTH, 8, {A::POUND, A::GROWL, A::SING, A::ENCORE});
  }
}

std::shared_ptr<profile_zorv> wave_Level_8_Dravel::get_Zorv_Profile(int kind, int band, int level) {
  std::shared_ptr<profile_zorv> r;
  if (kind == BOSS_DERZOV || kind == BOSS_DERZOV_FAST) {
    r = new_Record(N::DERZOV, 18, {});
    species_Data(*r);
    // Both lead with a self move: PLULEST hardens the one, GINKOX speeds the other.
    static constexpr int kHard[] = {A::PLULEST, A::GINKOX, A::NENOSH, A::PEZUMUL};
    static constexpr int kFast[] = {A::GINKOX, A::PLULEST, A::NENOSH, A::PEZUMUL};
    for (int m : kind == BOSS_DERZOV ? kHard : kFast) add_Move(*r, m);
    // Since runAway is cleared for every enemy below, what this adds for the bosses is canCapture
    // = false.
    story_Flags(*r);
    if (kind == BOSS_DERZOV) {
      r->base_Defense *= 2;
      r->base_Special_Defense *= 2;
    }
  } else {
    // Any kind that is neither a boss nor RANDOM_2 ends up in the first table.
    r = kind == RANDOM_2 ? second_Table(band, level) : first_Table(band, level);
    species_Data(*r);
    r->shiny = is_Shiny();
  }
  r->reward *= 2;
  r->freeRoam = true;
  r->runAway = false;
  r->base_HP *= 3;
  common_Tail(*r);
  return r;
}
