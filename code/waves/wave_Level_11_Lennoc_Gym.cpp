#include "waves/wave_Level_11_Lennoc_Gym.h"

#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

void wave_Level_11_Lennoc_Gym::do_Wave(int) {
  spawn(create_Zorv_Profile(K::BOSS_ZOLVIDIN), 3, "p");
  // Past the last wave without a label change.
  currentWave = 2;
  wave_Finished();
}

std::shared_ptr<profile_zorv> wave_Level_11_Lennoc_Gym::get_Zorv_Profile(int, int, int) {
  // Its only move puts it to sleep and heals it; it never leaves and cannot be caught.
  auto r = new_Record(finder_Name_Cost::ZOLVIDIN, 25, {finder_Attacks::VORMUK});
  species_Data(*r);
  r->canCapture = false;
  r->base_HP *= 40;
  r->reward *= 5;
  r->speed = r->speed / 2;
  r->freeRoam = false;
  r->runAway = false;
  common_Tail(*r);
  return r;
}
