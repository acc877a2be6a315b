/*
 * Plays three waves of six spawns and a fourth of ten PLASPIS and a boss, after hanging a clip on
 * the map in the constructor. do_Wave takes the first and last spawn of the early waves from a
 * table that can force band, level and size; the spawns between are fully drawn. get_Zorv_Profile
 * honours a forced band or level and draws what is 0, then picks moves to suit the level.
 */
#include "waves/wave_Level_3_Route_2.h"

#include "battle/level/PauseTimer.h"
#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"

wave_Level_3_Route_2::wave_Level_3_Route_2(const std::shared_ptr<screen_Level>& lvl) : wave_Script(lvl) {
  // The clip is made and kept even when there is no level or map to hang it on.
  youngster = plat::assets().make_clip("movie_scene_Level_3_Youngster");
  if (lvl && lvl->gfx_BG) lvl->gfx_BG->add_child(youngster);
}

void wave_Level_3_Route_2::do_Wave(int) {
  struct edge {
    int band, level;
    double scale;
  };
  // The first and the sixth spawn of waves 1 to 3; the four between are plain mixed ones.
  static constexpr edge kEdges[3][2] = {
      {{band::RANDOM_BUG, 0, 1}, {band::RANDOM_PLASPIS, 5, EDGE_SCALE}},
      {{band::RANDOM_DOMBISH, 5, EDGE_SCALE}, {band::RANDOM_BUG, 5, EDGE_SCALE}},
      {{0, 5, EDGE_SCALE}, {0, 5, EDGE_SCALE}},
  };
  if (currentWave >= 1 && currentWave <= 3) {
    if (turn < 0 || turn > 5) return;
    // Wave 1 opens with kEdges[0][0], a bug of drawn level at normal size, and closes at turn 5
    // with kEdges[0][1], a level-5 PLASPIS at 1.1 times the size.
    const edge* e = turn == 0 ? &kEdges[currentWave - 1][0] : turn == 5 ? &kEdges[currentWave - 1][1] : nullptr;
    if (e) spawn(create_Zorv_Profile(kind::RANDOM, e->band, e->level), e->scale);
    else spawn(create_Zorv_Profile(kind::RANDOM));
    if (turn == 5) {
      update_Wave(currentWave + 1);
      turn = 0;
      time->set_delay(WAVE_GAP);
      return;
    }
  } else if (currentWave == 4) {
    if (turn == 10) {
      spawn(create_Zorv_Profile(kind::PLASPIS_BOSS), BOSS_SCALE);
      wave_Finished();
      return;
    }
    if (turn < 0 || turn > 10) return;
    spawn(create_Zorv_Profile(kind::RANDOM, band::RANDOM_PLASPIS));
  } else {
    plat::log("wave_Level_3_Route_2: no wave " + std::to_string(currentWave));
    return;
  }
  time->set_delay(SPAWN_GAP);
  ++turn;
}

std::shared_ptr<profile_zorv> wave_Level_3_Route_2::get_Zorv_Profile(int k, int b, int lvl) {
  using A = finder_Attacks;
  std::shared_ptr<profile_zorv> r;
  if (k == kind::PLASPIS_BOSS) {
    r = new_Record(finder_Name_Cost::PLASPIS, 12, {A::TACKLE, A::BROMPOSH});
    species_Data(*r);
    story_Flags(*r);
  } else {
    if (k != kind::RANDOM) plat::log("wave_Level_3_Route_2: kind " + std::to_string(k) + " is none; a mixed draw");
    // The constants serve both as upper bounds of the rows and as values that pick them: 55 passed
    // as the band lands in the DOMBISH row, which runs from 16 to 55.
    switch (pick_Row(draw_Band(b), {band::RANDOM_BUG, band::RANDOM_DOMBISH, band::RANDOM_PLASPIS})) {
      case 0:
        if (edition() == profile::MARISK_VERSION)
          r = new_Record(finder_Name_Cost::FLEMARN, draw_Level(lvl, 4, 2), {A::TACKLE, A::DALDOX});
        else
          r = new_Record(finder_Name_Cost::BOGESH, draw_Level(lvl, 4, 2), {A::TOSPEM, A::DALDOX});
        break;
      case 1:
        r = new_Record(finder_Name_Cost::DOMBISH, draw_Level(lvl, 3, 3), {A::TACKLE});
        if (r->level == 5) add_Move(*r, A::THONKAN);
        break;
      default:
        r = new_Record(finder_Name_Cost::PLASPIS, draw_Level(lvl, 2, 4), {A::TACKLE, A::BROMPOSH});
        // Tested on the finished record, so a forced level counts as well: the level-5 PLASPIS
        // that closes wave 1 knows SELMIS.
        if (r->level >= 4) add_Move(*r, A::SELMIS);
    }
    species_Data(*r);
    r->shiny = is_Shiny();
  }
  r->base_Defense *= 2;
  r->base_HP *= 12;
  common_Tail(*r);
  return r;
}
