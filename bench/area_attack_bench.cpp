// The worst attack frame of the area moves: six towers (Earthquake, Magnitude, Thonkan, Sing,
// Vompux, Vedomum) all ready at once with the same 60 still enemies in range of each.
// BM_AreaAttack_Pass times the six attack passes alone, BM_AreaAttack_OneTower each tower's
// pass on its own (argument: its index in the list above); BM_AreaAttack_FirstStep the first
// step of every effect the six passes created, on the towers and the enemies, and
// BM_AreaAttack_Timelines the timeline advance of the field right after. Between iterations the
// field is put back outside the timing: every effect ended, lives and hitters reset, the
// cooldowns at 0, the Vedomum tower, which leaves with its explosion, placed again, and the
// sound recorder emptied.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "battle/field/candy.h"
#include "battle/effects/move_registry.h"
#include "battle/level/screen_Level.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "host/headless.h"
#include "moves/finder_Attacks.h"
#include "moves/move_names.h"
#include "moves/register_moves.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/sound.h"
#include "platform/stage.h"
#include "shell/audio_control.h"

#include "bench_record.h"

namespace {

using F = finder_Attacks;

constexpr int kMoves[6] = {F::EARTHQUAKE, F::MAGNITUDE, F::THONKAN, F::SING, F::VOMPUX, F::VEDOMUM};
// Around the enemies' square, each within reach of all of it.
constexpr double kSpots[6][2] = {{340, 240}, {460, 240}, {400, 180}, {400, 300}, {350, 190}, {450, 290}};

const auto record = bench_record;

struct Field {
  host::Headless host{host::HostOptions{}};
  plat::LogCapture quiet;
  std::shared_ptr<screen_Level> level;
  std::vector<std::shared_ptr<spot>> spots;
  std::vector<std::shared_ptr<zorv_Tower>> towers;
  std::vector<std::shared_ptr<zorv>> enemies;

  Field() {
    plat::random().seed(5);
    audio_control::DAMAGE_TEXT = 1;
    move_registry::clear();
    moves::register_moves();
    fx::register_carriers();
    fx::register_status_carriers();
    level = make_obj<screen_Level>();
    plat::stage().root().add_child(level);
    level->levelPlaying = true;
    level->candyList.push_back(std::make_shared<candy>(plat::assets().make_clip("gfx_spot")));
    for (int i = 0; i < 6; ++i) {
      auto clip = plat::assets().make_clip("gfx_spot");
      clip->name = "spot_x";
      clip->x = kSpots[i][0];
      clip->y = kSpots[i][1];
      level->gfx_BG->add_child(clip);
      spots.push_back(std::make_shared<spot>(clip));
      towers.push_back(nullptr);
      place(static_cast<size_t>(i));
    }
    // A 60 x 60 square of enemies in the middle of the towers.
    for (int i = 0; i < 60; ++i) {
      auto r = record(1 + i % 20, 20, F::TACKLE);
      r->speed = 0;
      auto z = level->add_Enemy_Zorv(r, 1, "p", 0);
      z->x = 370 + 6.0 * (i % 10);
      z->y = 210 + 10.0 * (i / 10);
      z->life = z->totalLife = 1 << 30;
      z->disabled = true;
      enemies.push_back(z);
    }
    plat::release_deferred();
  }
  ~Field() { move_registry::clear(); }

  void place(size_t i) {
    auto tower = make_obj<zorv_Tower>(level, record(4, 40, kMoves[i]));
    tower->start_Drag();
    tower->stop_Drag();
    level->enter_Tower_On_Spot(tower, spots[i]);
    towers[i] = tower;
  }

  // Every creature back as before the frame, all six ready. The headless recorder keeps every
  // call and, with no clock moving, every channel: a fresh one each frame keeps it from growing.
  void reset() {
    plat::set_sound(std::make_shared<plat::RecordingSound>());
    for (auto& z : enemies) {
      z->end_All_Effects();
      z->hit_Me_List.clear();
      z->life = z->totalLife;
    }
    for (auto& t : towers) t->end_All_Effects();
    for (size_t i = 0; i < towers.size(); ++i) {
      const auto& listed = level->towerList;
      if (std::find(listed.begin(), listed.end(), towers[i]) == listed.end()) {
        spots[i]->full = false;
        place(i);
      }
      towers[i]->currentCoolDown = 0;
    }
    plat::release_deferred();
  }

  void attack_Pass() {
    plat::DispatchScope frame;
    for (auto& t : towers) t->checkEnemy(level->enemyList);
  }

  void attack_Pass(size_t one) {
    plat::DispatchScope frame;
    towers[one]->checkEnemy(level->enemyList);
  }

  void step_Effects() {
    plat::DispatchScope frame;
    for (auto& t : towers) t->run_Effects(false);
    for (auto& z : enemies) z->run_Effects();
  }

  size_t live() const {
    size_t n = 0;
    for (const auto& z : enemies) n += z->effect_List.size();
    for (const auto& t : towers) n += t->effect_List.size();
    return n;
  }

  // Hitter entries over the enemies: 6 x 60 when every tower reached every enemy.
  size_t struck() const {
    size_t n = 0;
    for (const auto& z : enemies) n += z->hit_Me_List.size();
    return n;
  }
};

void BM_AreaAttack_Pass(benchmark::State& state) {
  Field field;
  size_t created = 0, struck = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
    field.attack_Pass();
    state.PauseTiming();
    created += field.live();
    struck += field.struck();
    ++frames;
    state.ResumeTiming();
  }
  state.counters["effects_created"] = static_cast<double>(created) / static_cast<double>(frames);
  state.counters["hits"] = static_cast<double>(struck) / static_cast<double>(frames);
}
BENCHMARK(BM_AreaAttack_Pass)->Unit(benchmark::kMicrosecond);

void BM_AreaAttack_OneTower(benchmark::State& state) {
  Field field;
  const auto one = static_cast<size_t>(state.range(0));
  size_t created = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.reset();
    state.ResumeTiming();
    field.attack_Pass(one);
    state.PauseTiming();
    created += field.live();
    ++frames;
    state.ResumeTiming();
  }
  state.SetLabel(MOVE_NAMES[static_cast<size_t>(kMoves[one])].data());
  state.counters["effects_created"] = static_cast<double>(created) / static_cast<double>(frames);
}
BENCHMARK(BM_AreaAttack_OneTower)->DenseRange(0, 5)->Unit(benchmark::kMicrosecond);

void BM_AreaAttack_FirstStep(benchmark::State& state) {
  Field field;
  size_t stepped = 0;
  long frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    field.reset();
    field.attack_Pass();
    stepped += field.live();
    ++frames;
    state.ResumeTiming();
    field.step_Effects();
  }
  state.counters["effects"] = static_cast<double>(stepped) / static_cast<double>(frames);
}
BENCHMARK(BM_AreaAttack_FirstStep)->Unit(benchmark::kMicrosecond);

void BM_AreaAttack_Timelines(benchmark::State& state) {
  Field field;
  for (auto _ : state) {
    state.PauseTiming();
    field.reset();
    field.attack_Pass();
    state.ResumeTiming();
    plat::begin_timeline_pass();
    plat::advance_timelines(plat::stage().root());
  }
}
BENCHMARK(BM_AreaAttack_Timelines)->Unit(benchmark::kMicrosecond);

}  // namespace
