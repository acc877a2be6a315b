#include "waves/wave_Level_5_Graska_Gym.h"

#include <vector>

#include "battle/level/PauseTimer.h"
#include "battle/level/screen_Level.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile.h"
#include "data/profile_zorv.h"
#include "moves/finder_Attacks.h"
#include "platform/assets.h"
#include "platform/log.h"

wave_Level_5_Graska_Gym::wave_Level_5_Graska_Gym(const std::shared_ptr<screen_Level>& lvl) : wave_Script(lvl) {
  level_Movie = plat::assets().make_clip("movie_scene_Level_5_mumpabar");
  level_Movie->goto_and_stop(1);
  if (lvl && lvl->gfx_BG) lvl->gfx_BG->add_child(level_Movie);
}

void wave_Level_5_Graska_Gym::do_Wave(int) {
  if (currentWave == WAITING) {
    // A resume restarted the stopped timer; wave_Gone sets turn afresh.
    ++turn;
    return;
  }
  if (currentWave == FINALE) {
    finale_Step();
    return;
  }
  if (currentWave < 1 || currentWave > 9 || turn < 0 || turn > 2) {
    plat::log("wave_Level_5_Graska_Gym: no step " + std::to_string(turn) + " in wave " + std::to_string(currentWave));
    return;
  }
  const char* path = currentWave % 2 == 1 ? "2" : "p";
  if (turn < 2) {
    spawn(create_Zorv_Profile(kind::DERZOV), 1, path);
    time->set_delay(SPAWN_GAP);
    ++turn;
    return;
  }
  spawn(create_Zorv_Profile(kind::KORMIRK), 1, path);
  if (currentWave < 9) {
    update_Wave(currentWave + 1);
    turn = 0;
    time->set_delay(WAVE_GAP);
    return;
  }
  currentWave = WAITING;
  turn = -1;
  time->set_delay(1);
  time->stop();
}

void wave_Level_5_Graska_Gym::wave_Gone() {
  if (currentWave != WAITING) return;
  auto l = level();
  if (!l || !time) return;
  l->hit_Play(true);
  l->hide_UI();
  currentWave = FINALE;
  update_Wave(FINALE);
  turn = 0;
  time->set_delay(1);
  time->start();
}

void wave_Level_5_Graska_Gym::finale_Step() {
  auto l = level();
  if (!l) return;
  switch (turn) {
    case 0:
      l->move_Screen(0, 0, 1);
      time->set_delay(1000);
      break;
    case 1:
      // Again on top of everything placed on the map since.
      if (level_Movie && l->gfx_BG) {
        l->gfx_BG->add_child(level_Movie);
        level_Movie->goto_and_stop(2);
      }
      time->set_delay(8000);
      break;
    case 2:
      // The player may have resumed already through the exit confirmation's butt_no.
      if (!l->levelPlaying) l->hit_Play();
      l->show_UI();
      if (level_Movie) level_Movie->goto_and_stop(3);
      l->shake = true;
      time->set_delay(8000);
      break;
    case 3:
      if (level_Movie) level_Movie->goto_and_play(4);
      time->set_delay(1000);
      break;
    case 4:
      l->shake = false;
      eliminate_Fight_Zorv();
      spawn(create_Zorv_Profile(kind::SKANVOL), 1, "p");
      time->set_delay(SPAWN_GAP);
      break;
    case 5:
      spawn(create_Zorv_Profile(kind::SKANVOL), 1, "2");
      wave_Finished();
      return;
    default:
      return;
  }
  ++turn;
}

void wave_Level_5_Graska_Gym::eliminate_Fight_Zorv() {
  auto l = level();
  if (!l || !l->currentProfile) return;
  // A copy, walked once: the take-back shortens the list as it goes.
  const std::vector<std::shared_ptr<profile_zorv>> onField = l->currentProfile->fightList;
  for (const auto& record : onField) {
    if (auto tower = l->get_Tower_By_Profile(record)) {
      // As a pick-up does: what its markers changed in the record is given back first, so no
      // type copy or transformation is later undone into a record that has left the field.
      tower->offField = true;
      tower->end_All_Effects();
      l->return_Zorv(tower);
    }
    remove_From_Party(record);
  }
  l->reset_Zorv();
}

void wave_Level_5_Graska_Gym::remove_From_Party(const std::shared_ptr<profile_zorv>& record) {
  auto l = level();
  if (l && l->currentProfile && record) {
    auto& party = l->currentProfile->partyList;
    for (size_t i = 0; i < party.size() && i < 6; ++i)
      if (party[i] == record) {
        party[i] = nullptr;
        return;
      }
  }
  plat::log("wave_Level_5_Graska_Gym, this should not happen!");
}

std::shared_ptr<profile_zorv> wave_Level_5_Graska_Gym::get_Zorv_Profile(int k, int, int) {
  using A = finder_Attacks;
  int species = finder_Name_Cost::DERZOV, lvl = 12, move = A::PLULEST;
  switch (k) {
    case kind::DERZOV: break;
    case kind::KORMIRK: species = finder_Name_Cost::KORMIRK, lvl = 11; break;
    case kind::SKANVOL: species = finder_Name_Cost::SKANVOL, lvl = 14, move = A::HARDEN; break;
    default: plat::log("wave_Level_5_Graska_Gym: kind " + std::to_string(k) + " is none; a DERZOV");
  }
  // The species data first, then the level and the move.
  auto r = new_Record(species, 0, {});
  species_Data(*r);
  r->level = lvl;
  add_Move(*r, move);
  story_Flags(*r);
  r->base_Defense *= 2;
  r->base_HP *= 4;
  common_Tail(*r);
  return r;
}
