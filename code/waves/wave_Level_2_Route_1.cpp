/*
 * Steps through a table of waves, waits for the field to empty, and then plays a short scripted
 * ending. do_Wave handles both parts, with scheduleDone and finaleStarted telling them apart.
 * After the last table spawn the timer is stopped, and it is wave_Gone that starts it again and
 * sends later ticks to finale_Step. turn is the position within a wave first and the finale's step
 * number afterwards, so it is reset between the two.
 */
#include "waves/wave_Level_2_Route_1.h"

#include <vector>

#include "battle/level/PauseTimer.h"
#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"

namespace {

using K = wave_Level_2_Route_1::kind;
using B = wave_Level_2_Route_1::band;

struct step {
  int kind, band;
};
// The waves in order; a mixed spawn without a band constant draws its band.
const std::vector<std::vector<step>> kWaves = {
    {{K::RANDOM, B::RANDOM_DOMBISH}, {K::RANDOM, 0}},
    {{K::PLASPIS_4, 0}, {K::RANDOM, B::RANDOM_DOMBISH}, {K::RANDOM, 0}},
    {{K::RANDOM, B::RANDOM_PLASPIS}, {K::RANDOM, 0}, {K::DOMBISH_5, 0}},
    {{K::RANDOM, B::RANDOM_PLASPIS}, {K::RANDOM, 0}, {K::RANDOM, 0}, {K::RANDOM, 0}, {K::DOMBISH_5, 0}},
    {{K::RANDOM, B::RANDOM_PLASPIS}, {K::RANDOM, B::RANDOM_DOMBISH}, {K::RANDOM, 0}, {K::RANDOM, 0}, {K::RANDOM, 0}},
};

}  // namespace

void wave_Level_2_Route_1::do_Wave(int) {
  if (finaleStarted) {
    finale_Step();
    return;
  }
  // Ticks of a timer the player's resume restarted during the wait add nothing.
  if (scheduleDone) return;
  // Here and below, a bad position is logged and left alone: nothing is spawned and neither turn
  // nor wave moves.
  if (currentWave < 1 || currentWave > static_cast<int>(kWaves.size())) {
    plat::log("wave_Level_2_Route_1: no wave " + std::to_string(currentWave));
    return;
  }
  const auto& steps = kWaves[static_cast<size_t>(currentWave - 1)];
  if (turn < 0 || turn >= static_cast<int>(steps.size())) {
    plat::log("wave_Level_2_Route_1: no turn " + std::to_string(turn) + " in wave " + std::to_string(currentWave));
    return;
  }
  const step s = steps[static_cast<size_t>(turn)];
  spawn(create_Zorv_Profile(s.kind, s.band));
  const bool last = turn + 1 == static_cast<int>(steps.size());
  if (last && currentWave == static_cast<int>(kWaves.size())) {
    scheduleDone = true;
    // A resume during the wait then ticks 1 ms after it, as the wait was meant to.
    time->set_delay(1);
    time->stop();
    ++turn;
    return;
  }
  // The label moves on with the old wave's last spawn, so it runs 6000 ms ahead of the new wave's
  // first enemy.
  if (last) {
    update_Wave(currentWave + 1);
    turn = 0;
    time->set_delay(WAVE_GAP);
    return;
  }
  time->set_delay(SPAWN_GAP);
  ++turn;
}

void wave_Level_2_Route_1::wave_Gone() {
  // A field that empties between waves does not count, and a second call after the start changes
  // nothing.
  if (!scheduleDone || finaleStarted) return;
  auto l = level();
  if (!l || !time) return;
  // Set before the calls below so that a tick or a repeated wave_Gone arriving meanwhile finds the
  // finale already begun.
  finaleStarted = true;
  l->hit_Play(true);
  l->hide_UI();
  update_Wave(6);
  turn = 0;
  // The timer was stopped at the last spawn, so it has to be started here; 1 ms makes the first
  // step follow almost at once.
  time->set_delay(1);
  time->start();
}

// Each step sets the wait before the next one: the map moves for 1000 ms, the clip has 8000 ms,
// and the trainer's DOMBISH comes about 9 seconds after the start.
void wave_Level_2_Route_1::finale_Step() {
  auto l = level();
  if (!l) return;
  switch (turn) {
    case 0:
      l->move_Screen(0, 0, 1);
      time->set_delay(FINALE_MOVE);
      break;
    case 1:
      if (l->gfx_BG) l->gfx_BG->add_child(plat::assets().make_clip("movie_scene_Level_2_Youngster"));
      time->set_delay(FINALE_SCENE);
      break;
    case 2:
      // The player may have resumed already through the exit confirmation's butt_no.
      if (!l->levelPlaying) l->hit_Play();
      l->show_UI();
      spawn(create_Zorv_Profile(kind::KISAROKS_DOMBISH_12));
      currentWave = 7;
      wave_Finished();
      return;
    default:
      return;
  }
  ++turn;
}

std::shared_ptr<profile_zorv> wave_Level_2_Route_1::get_Zorv_Profile(int k, int b, int) {
  std::shared_ptr<profile_zorv> r;
  // The species data come first, then the level and the moves.
  auto record = [](int species) {
    auto rec = new_Record(species, 0, {});
    species_Data(*rec);
    return rec;
  };
  switch (k) {
    case kind::PLASPIS_4:
      r = record(finder_Name_Cost::PLASPIS);
      r->level = 4;
      for (int m : {finder_Attacks::TACKLE, finder_Attacks::BROMPOSH, finder_Attacks::SELMIS}) add_Move(*r, m);
      r->shiny = is_Shiny();
      break;
    case kind::DOMBISH_5:
    case kind::KISAROKS_DOMBISH_12:
      r = record(finder_Name_Cost::DOMBISH);
      // DOMBISH_5 is level 5 and open to a shiny roll; the finale's DOMBISH is level 15 and takes
      // the story flags instead.
      r->level = k == kind::DOMBISH_5 ? 5 : 15;
      for (int m : {finder_Attacks::TACKLE, finder_Attacks::THONKAN}) add_Move(*r, m);
      if (k == kind::DOMBISH_5) r->shiny = is_Shiny();
      else story_Flags(*r);
      break;
    default: {
      if (k != kind::RANDOM) plat::log("wave_Level_2_Route_1: kind " + std::to_string(k) + " is none; a mixed draw");
      // The two band constants lie at the ends of this split: 1 falls in the DOMBISH half and 100
      // in the PLASPIS half.
      const int row = pick_Row(draw_Band(b), {50, 100});
      if (row == 0) {
        r = record(finder_Name_Cost::DOMBISH);
        r->level = draw_Level(0, 2, 4);
        add_Move(*r, finder_Attacks::TACKLE);
        if (r->level == 5) add_Move(*r, finder_Attacks::THONKAN);
      } else {
        r = record(finder_Name_Cost::PLASPIS);
        r->level = draw_Level(0, 2, 3);
        for (int m : {finder_Attacks::TACKLE, finder_Attacks::BROMPOSH}) add_Move(*r, m);
        if (r->level == 4) add_Move(*r, finder_Attacks::SELMIS);
      }
      r->shiny = is_Shiny();
    }
  }
  r->speed = r->speed / 2;
  r->base_HP *= 5;
  common_Tail(*r);
  return r;
}
