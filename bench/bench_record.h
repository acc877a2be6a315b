#pragma once
// A collection record for a benchmark's field creature: species, level and one move.
#include <memory>

#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"

inline std::shared_ptr<profile_zorv> bench_record(int num, int level, int move) {
  auto r = std::make_shared<profile_zorv>();
  r->num = num;
  r->level = level;
  finder_Name_Cost::getNameAndCost(*r);
  r->runAway = false;
  r->move1 = move;
  r->moveSelected = 1;
  r->id = 1;
  return r;
}
