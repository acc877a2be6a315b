// One field frame with the tower-borne effects in flight (volleys, streams, trails, flame
// beams on 6 towers) and dashes with overlays on 60 enemies, at 100, 200 and 400 live
// effects. The game's stepping is timed by the clock around it (pausing the benchmark's timer
// costs about a microsecond a frame of its own); the timeline advance that ends the hit clips
// runs outside that timing and is measured on its own.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "battle/level/screen_Level.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "data/profile_zorv.h"
#include "effects/dashes.h"
#include "effects/overlay_dashes.h"
#include "effects/trails_beam.h"
#include "effects/volleys_streams.h"
#include "host/headless.h"
#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/random.h"
#include "shell/audio_control.h"

namespace {

// The single type id is 1 + num % 17, so it stays within 1 to 17, the ids the type chart covers.
// Record 16 gets type 17, record 17 wraps round to type 1 and record 20 gets type 4.
std::shared_ptr<profile_zorv> record(int num) {
  auto r = std::make_shared<profile_zorv>();
  r->num = num;
  r->level = 20;
  r->types = {1 + num % 17};
  return r;
}

struct Field {
  // Declared first, so it is constructed before the level and the creatures and destroyed after
  // them.
  host::Headless host{host::HostOptions{}};
  std::shared_ptr<screen_Level> level = make_obj<screen_Level>();
  std::vector<std::shared_ptr<zorv_Tower>> towers;
  std::vector<std::shared_ptr<zorv>> enemies;
  int onTowers, onEnemies;
  int next = 0;

  explicit Field(int effects) : onTowers(effects / 2), onEnemies(effects - effects / 2) {
    // Seeded before any creature or effect is made, so that setting up and refilling start from
    // the same random sequence in each run.
    plat::random().seed(11);
    audio_control::DAMAGE_TEXT = 1;
    for (int i = 0; i < 6; ++i) {
      auto t = make_obj<zorv_Tower>(level, record(1 + i));
      t->x = 100 + 120.0 * i;
      t->y = 60;
      level->add_child(t);
      towers.push_back(t);
    }
    for (int i = 0; i < 60; ++i) {
      auto z = make_obj<zorv>(level, record(1 + i % 20));
      z->x = 40 + 12.0 * i;
      z->y = 200 + 40.0 * (i % 5);
      // About a billion points, so that the hits of a run do not wear an enemy down and shrink the
      // field being measured.
      z->life = z->totalLife = 1 << 30;
      level->add_child(z);
      level->enemyList.push_back(z);
      enemies.push_back(z);
    }
    refill();
  }

  template <class E, class... A>
  void give(const std::shared_ptr<zorv>& host, A&&... args) {
    auto e = make_effect<E>(std::forward<A>(args)...);
    // A new effect carries NaN as its effectiveness until its creator sets one. 1 stands for a
    // neutral hit, and it has to be in place before the host starts stepping the effect.
    e->attackType = 1;
    host->add_Effect(e);
  }

  // Keeps every creature at its share of live effects, as moves keep firing in play.
  void refill() {
    // Integer division drops the remainder: at 100 effects the towers' share is 50, so each of the
    // 6 holds 8 and the towers carry 48 together.
    size_t towerQuota = static_cast<size_t>(onTowers) / towers.size();
    for (size_t i = 0; i < towers.size(); ++i) {
      std::shared_ptr<zorv> t = towers[i];
      while (t->effect_List.size() < towerQuota) {
        auto target = enemies[static_cast<size_t>(next++) % enemies.size()];
        // The counter has already moved on when the kind is chosen: at next = 0 the target is
        // enemy 0 and the kind is case 1. As 60 enemies divide evenly by 5 kinds, a given enemy
        // keeps drawing the same kind from the towers.
        switch (next % 5) {
          case 0: give<effects_do_ploziz>(t, t, target, 4); break;
          case 1: give<effects_do_Spibas>(t, t, target, 4); break;
          case 2: give<effects_hit_Ember>(t, t, target, 4, 1); break;
          case 3: give<effects_do_Drokoz>(t, t, target, 4); break;
          default: give<effects_hit_flamethrower>(t, t, target, 4, 1); break;
        }
      }
    }
    size_t enemyQuota = static_cast<size_t>(onEnemies) / enemies.size();
    // Here the remainder is handed out: a share of 100 gives each enemy 1 dash, and the first 40 a
    // second one.
    size_t extra = static_cast<size_t>(onEnemies) % enemies.size();
    for (size_t i = 0; i < enemies.size(); ++i) {
      auto& z = enemies[i];
      std::shared_ptr<zorv> attacker = towers[i % towers.size()];
      size_t want = enemyQuota + (i < extra ? 1 : 0);
      size_t mine = 0;
      // Only dashes count towards the quota. Hit clips that land in the same list would otherwise
      // take the place of dashes and thin out the load.
      for (const auto& e : z->effect_List) mine += kind_of<effects_dash>().is(*e) ? 1 : 0;
      for (; mine < want; ++mine) {
        if ((next++ & 1) == 0) give<effects_hit_tackle>(z, z, attacker, 1);
        else give<effects_hit_zivist>(z, z, attacker, 1);
      }
    }
  }

  size_t live() const {
    size_t n = 0;
    for (const auto& t : towers) n += t->effect_List.size();
    for (const auto& z : enemies) n += z->effect_List.size();
    return n;
  }
};

using Clock = std::chrono::steady_clock;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

void BM_FieldFrame_TowerEffects(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto start = Clock::now();
    {
      // The scope closes inside the timed block, so the work done on leaving it is part of the
      // measured frame.
      plat::DispatchScope frame;
      for (auto& t : field.towers) t->run_Effects(false);
      for (auto& z : field.enemies) z->run_Effects();
    }
    state.SetIterationTime(seconds(Clock::now() - start));
    plat::begin_timeline_pass();
    plat::advance_timelines(*field.level);
    // Refilling follows the timeline advance and stays outside the timing, so the next measured
    // frame starts at full load without paying for the new effects.
    field.refill();
    plat::release_deferred();
  }
  // Read once after the last refill. It counts whole effect lists, hit clips included, so it can
  // differ from the requested number.
  state.counters["live_effects"] = static_cast<double>(field.live());
}
BENCHMARK(BM_FieldFrame_TowerEffects)->Arg(100)->Arg(200)->Arg(400)->UseManualTime();

// The mirror of the benchmark above: the timeline pass is timed, while stepping the effects runs
// untimed to keep supplying clips to advance.
void BM_FieldFrame_TimelineAdvance(benchmark::State& state) {
  Field field(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    auto start = Clock::now();
    plat::begin_timeline_pass();
    plat::advance_timelines(*field.level);
    state.SetIterationTime(seconds(Clock::now() - start));
    {
      plat::DispatchScope frame;
      for (auto& t : field.towers) t->run_Effects(false);
      for (auto& z : field.enemies) z->run_Effects();
    }
    field.refill();
    plat::release_deferred();
  }
  state.counters["live_effects"] = static_cast<double>(field.live());
}
BENCHMARK(BM_FieldFrame_TimelineAdvance)->Arg(100)->Arg(200)->Arg(400)->UseManualTime();

}  // namespace
