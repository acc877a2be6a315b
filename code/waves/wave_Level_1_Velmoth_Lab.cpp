#include "waves/wave_Level_1_Velmoth_Lab.h"

#include "battle/level/PauseTimer.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"

namespace {

// The turn that is the first spawn of each wave after the first, and the last spawn of all.
constexpr int kWaveStart[] = {1, 3, 6, 10};
constexpr int kLastTurn = 14;

}  // namespace

void wave_Level_1_Velmoth_Lab::do_Wave(int) {
  for (int w = 0; w < 4; ++w)
    if (turn == kWaveStart[w]) update_Wave(w + 2);
  spawn(create_Zorv_Profile());
  if (turn == kLastTurn) {
    ++turn;
    wave_Finished();
    return;
  }
  // The last spawn of a wave comes just before the next wave's first.
  bool lastOfWave = turn == 0;
  for (int start : kWaveStart)
    if (turn + 1 == start) lastOfWave = true;
  if (time) time->set_delay(lastOfWave ? WAVE_GAP : SPAWN_GAP);
  ++turn;
}

std::shared_ptr<profile_zorv> wave_Level_1_Velmoth_Lab::get_Zorv_Profile(int, int, int) {
  const int lvl = draw_Level(0, 2, 4);
  auto r = new_Record(finder_Name_Cost::PLASPIS, lvl, {finder_Attacks::TACKLE, finder_Attacks::BROMPOSH});
  if (lvl == 4) add_Move(*r, finder_Attacks::SELMIS);
  species_Data(*r);
  r->speed = r->speed / 2;
  r->shiny = is_Shiny();
  common_Tail(*r);
  return r;
}
