// The cached geometry of a busy field against a fresh computation: over thousands of frames
// with candies laid and dropped, towers placed and picked up, creatures caught, evolving and
// rebuilt, every object's stage matrix and bounds, the towers' range tests, the candy tests
// and hit tests give the answers a computation from scratch gives.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/attack.h"
#include "battle/effects/move_registry.h"
#include "battle/field/candy.h"
#include "battle/field/spot.h"
#include "battle/field/zorv.h"
#include "battle/field/zorv_Tower.h"
#include "battle/level/screen_Level.h"
#include "data/finder_Name_Cost.h"
#include "data/profile_zorv.h"
#include "fresh_geometry.h"
#include "platform/assets.h"
#include "platform/clip.h"
#include "platform/lifetime.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/stage.h"
#include "test_support.h"

namespace {

// A seeded script plays a crowded level and compares cached geometry with values worked out from
// nothing. Each round makes up to two random changes, steps one frame and then runs the check, so
// stale data left by a change or by movement shows up in the frame that caused it. The script
// draws from its own generator, apart from the one the game uses, and both are seeded to make a
// failure repeatable.
constexpr std::array<std::string_view, 2> kCatalogue = {"", "Tackle"};

std::shared_ptr<profile_zorv> record(int num, int level) {
  auto r = std::make_shared<profile_zorv>();
  r->num = num;
  r->level = level;
  // Number and level are set first because the lookup is handed the record to work on. The fields
  // below it come after, so they hold whatever the lookup fills in.
  finder_Name_Cost::getNameAndCost(*r);
  r->runAway = false;
  r->move1 = 1;
  r->moveSelected = 1;
  r->id = 1;
  return r;
}

class FieldCache : public testing_support::HostTest {
 protected:
  void SetUp() override {
    plat::random().seed(46);
    move_registry::clear();
    move_registry::set_Catalogue(kCatalogue);
    move_registry::add<attack_physical>(1);
    level_ = make_obj<screen_Level>();
    // The level hangs under the stage root, which is where step_Frame starts advancing timelines.
    plat::stage().root().add_child(level_);
    level_->levelPlaying = true;
    const double at[6][2] = {{150, 200}, {330, 300}, {480, 300}, {620, 260}, {320, 180}, {480, 420}};
    for (const auto& p : at) {
      auto clip = plat::assets().make_clip("gfx_spot");
      clip->name = "spot_x";
      clip->x = p[0];
      clip->y = p[1];
      level_->gfx_BG->add_child(clip);
      // The fixture keeps its own list of these spots, and place_Tower searches no others.
      spots_.push_back(std::make_shared<spot>(clip));
    }
  }
  void TearDown() override {
    plat::release_deferred();
    move_registry::clear();
    plat::random().seed(1);
  }

  double roll() { return rnd_.next(); }
  // Scales a roll to an index: 0.5 with n = 9 gives 4. It relies on rolls staying below 1, and as
  // n = 0 also gives 0, callers that index a list check that it is not empty.
  size_t pick(size_t n) { return static_cast<size_t>(roll() * static_cast<double>(n)); }

  // Takes the first free spot and does nothing when all six are full. The drag is started and
  // stopped first, as a drop by hand would do.
  void place_Tower() {
    for (auto& s : spots_) {
      if (s->full) continue;
      auto tower = make_obj<zorv_Tower>(level_, record(1 + static_cast<int>(pick(9)), 20 + static_cast<int>(pick(30))));
      tower->start_Drag();
      tower->stop_Drag();
      level_->enter_Tower_On_Spot(tower, s);
      return;
    }
  }

  void add_Enemy() {
    auto z = level_->add_Enemy_Zorv(record(1 + static_cast<int>(pick(20)), 3 + static_cast<int>(pick(8))), 1, "p",
                                    static_cast<int>(pick(4)));
    // Up to 19 steps ahead of the level spread the creatures along the path instead of leaving
    // them stacked at the start.
    for (size_t k = pick(20); k-- > 0;) z->run();
  }

  // Timelines move before the level runs, and deferred objects are released after the dispatch
  // scope has closed, so nothing removed during run is destroyed while still in use.
  void step_Frame() {
    plat::begin_timeline_pass();
    plat::advance_timelines(plat::stage().root());
    {
      plat::DispatchScope frame;
      level_->run();
    }
    plat::release_deferred();
  }

  // One random change of the kinds the game makes between and during frames.
  void change() {
    auto& enemies = level_->enemyList;
    auto& towers = level_->towerList;
    switch (pick(9)) {
      case 0:
        // The cap keeps the crowd, and with it the cost of checking every pair, within bounds.
        if (enemies.size() < 40) add_Enemy();
        break;
      case 1:  // a candy laid under a creature's feet
        for (auto& c : level_->candyList) {
          if (c->taken || enemies.empty()) continue;
          // A captured candy has to be marked free and hung on the map again before it is moved,
          // or its position would not be relative to the map.
          if (c->captured) {
            c->captured = false;
            level_->gfx_BG->add_child(c->gfx);
          }
          auto& z = enemies[pick(enemies.size())];
          c->gfx->x = z->x + roll() * 10 - 5;
          c->gfx->y = z->y + roll() * 10 - 5;
          break;
        }
        break;
      case 2:  // a carried candy dropped
        for (auto& z : enemies)
          if (z->myCandy && pick(2)) {
            z->return_Candy();
            break;
          }
        break;
      case 3:
        place_Tower();
        break;
      case 4:
        if (!towers.empty()) level_->return_Zorv(towers[pick(towers.size())]);
        break;
      case 5:  // caught: off the field
        if (!enemies.empty()) level_->remove_Enemy(enemies[pick(enemies.size())]);
        break;
      case 6:
        if (!towers.empty()) towers[pick(towers.size())]->evolve();
        break;
      case 7:  // a creature's look rebuilt, as a transformation does
        if (!enemies.empty()) enemies[pick(enemies.size())]->init();
        break;
      case 8:  // the map dragged a little
        // Moving the map shifts everything beneath it without touching any child's own position,
        // so a cache that watches just the object itself would go stale here.
        level_->gfx_BG->x += roll() * 8 - 4;
        break;
    }
  }

  // An ASSERT leaves only this function, so the caller wraps the call to stop the whole test.
  void check(int frame) {
    std::string what;
    ASSERT_EQ(fresh::disagreements(*level_, &what), 0) << "frame " << frame << ": " << what;
    for (const auto& t : level_->towerList) {
      if (!t->yourRange) continue;
      const plat::Rect range = fresh::stage_bounds(*t->yourRange);
      // Nothing moves while the batch lives. Its bounds and the direct hit test are two separate
      // cached routes, and both are held against the same fresh answer.
      const plat::BoundsBatch batch;
      for (const auto& z : level_->enemyList) {
        if (!z->gfx) continue;
        ASSERT_EQ(range.intersects(batch.stage_bounds(*z->gfx)), range.intersects(fresh::stage_bounds(*z->gfx)))
            << "frame " << frame;
        ASSERT_EQ(t->yourRange->hit_test_object(*z->gfx), range.intersects(fresh::stage_bounds(*z->gfx)))
            << "frame " << frame;
      }
    }
    for (const auto& z : level_->enemyList) {
      const plat::Rect me = fresh::stage_bounds(*z);
      for (const auto& c : level_->candyList)
        ASSERT_EQ(z->hit_test_object(*c->gfx), me.intersects(fresh::stage_bounds(*c->gfx))) << "frame " << frame;
      // A point within 30 pixels either way of the creature's position makes both hits and misses
      // likely.
      const plat::Point p{z->x + roll() * 60 - 30, z->y + roll() * 60 - 30};
      ASSERT_EQ(z->hit_test_point(p), me.contains(p)) << "frame " << frame;
    }
  }

  plat::Random rnd_;
  plat::LogCapture quiet_;
  std::shared_ptr<screen_Level> level_;
  std::vector<std::shared_ptr<spot>> spots_;
};

TEST_F(FieldCache, EveryCachedAnswerMatchesAFreshOneThroughABusyField) {
  rnd_.seed(4646);
  for (int i = 0; i < 4; ++i) place_Tower();
  for (int i = 0; i < 25; ++i) add_Enemy();
  int hits = 0, carried = 0;
  for (int frame = 0; frame < 3000; ++frame) {
    for (size_t k = pick(3); k-- > 0;) change();
    step_Frame();
    // Leaves before the check once the level is over; the expectation after the loop then reports
    // it.
    if (level_->levelEnded) break;
    for (const auto& z : level_->enemyList) {
      // Adds one per hurt creature per frame, so the totals measure activity and not distinct
      // creatures.
      hits += z->life < z->totalLife;
      carried += z->myCandy != nullptr;
    }
    ASSERT_NO_FATAL_FAILURE(check(frame));
  }
  EXPECT_FALSE(level_->levelEnded);
  // The field was busy: creatures were hurt and candies carried along the way.
  EXPECT_GT(hits, 0);
  EXPECT_GT(carried, 0);
}

}  // namespace
