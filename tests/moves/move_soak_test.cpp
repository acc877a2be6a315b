// Every move of the catalogue at work on a busy field from a fixed seed: six towers a level,
// each with its own move, against a small wave. Two of the wave hold self moves, in turn all
// of them; the rest run through the whole catalogue as they fall and are replaced, so the
// copying moves copy every kind. Under the sanitizers it looks for freed or leaked objects;
// in any build (the fixture's assets are strict) it asks that no clip is missing and that
// leaving the level hands every record back as it came.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "damaging_fixture.h"
#include "data/finder_Name_Cost.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "platform/log.h"

namespace moves_test {
namespace {

using F = finder_Attacks;

// A loop of two long legs with six spots between them, each in reach of both legs; the
// candies lie well off the path.
const char* kSoakManifest = R"({
  "clips": {
    "test_soak_map": {
      "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#4a7a3a"}]},
      "children": [
        {"name": "hl_spot", "clip": "gfx_hl_spot"},
        {"name": "wp_0_right_left", "clip": "test_point", "x": 20, "y": 170},
        {"name": "wp_1_front_left", "clip": "test_point", "x": 780, "y": 170},
        {"name": "wp_2_left_back", "clip": "test_point", "x": 780, "y": 310},
        {"name": "wp_3_left_right", "clip": "test_point", "x": 20, "y": 310},
        {"name": "spot_1", "clip": "gfx_spot", "x": 100, "y": 240},
        {"name": "spot_2", "clip": "gfx_spot", "x": 220, "y": 240},
        {"name": "spot_3", "clip": "gfx_spot", "x": 340, "y": 240},
        {"name": "spot_4", "clip": "gfx_spot", "x": 460, "y": 240},
        {"name": "spot_5", "clip": "gfx_spot", "x": 580, "y": 240},
        {"name": "spot_6", "clip": "gfx_spot", "x": 700, "y": 240},
        {"name": "candy_1", "clip": "gfx_candy", "x": 380, "y": 20},
        {"name": "candy_2", "clip": "gfx_candy", "x": 420, "y": 460}
      ]
    }
  }
})";

class soak_Level : public field_test::test_Level {
 public:
  using test_Level::test_Level;
  plat::ClipPtr get_Level_BG() override { return plat::assets().make_clip("test_soak_map"); }
};

constexpr int kTowers = 6;
constexpr int kEnemies = 6;
constexpr int kStayers = 2;
constexpr int kFrames = 300;

bool near(double a, double b) { return std::abs(a - b) < 1e-9; }

class MoveSoak : public MoveField {
 protected:
  void SetUp() override {
    MoveField::SetUp();
    ASSERT_TRUE(plat::assets().load_text(kSoakManifest, "soak manifest"));
    fx::register_carriers();
    fx::register_status_carriers();
    plat::random().seed(2609);
  }

  void soak_Level_Up() {
    if (level_) level_->remove_from_parent();
    profile_ = make_obj<profile>(root_, 1);
    profile_->partyList.assign(kTowers, nullptr);
    level_ = make_obj<soak_Level>(profile_, root_);
    level_->gfx_UI->remove_from_parent();
    level_->gfx_UI = plat::assets().make_clip("test_field_ui");
    level_->add_child(level_->gfx_UI);
    level_->levelPlaying = true;
    plat::stage().root().add_child(level_);
    plat::stage().on_frame = [this] { level_->run(); };
  }

  // A creature of the collection, in the party, on the spot with the move.
  std::shared_ptr<zorv_Tower> collection_Tower(int slot, int moveId) {
    auto r = record(10 + slot * 7, moveId);
    r->num = 1 + (moveId * 7) % 47;
    finder_Name_Cost::getNameAndCost(*r);
    r->move2 = F::TACKLE;
    profile_->zorvList.push_back(r);
    profile_->partyList[static_cast<size_t>(slot)] = r;
    return place(level_->get_Spot(slot + 1), r);
  }

  // Walks the loop back and forth for good, until it falls.
  std::shared_ptr<zorv> walker(int index, int moveId) {
    auto r = record(30, moveId);
    r->num = 1 + (moveId * 11 + index) % 47;
    finder_Name_Cost::getNameAndCost(*r);
    r->move2 = F::GUST;
    r->speed = 20 + 5 * (index % kEnemies);
    r->runAway = false;
    return send(r, "p", index % 3);
  }

  // Whether the creature's cooldown was restarted in the last frame: it used its move.
  static bool restarted(int before, int after) { return after > std::max(0, before - 1); }

  // What the collection's record must be once the level is left: its own species' data.
  static void expect_Whole(const profile_zorv& r) {
    SCOPED_TRACE("record " + std::to_string(r.id) + " (move " + std::to_string(r.move1) + ")");
    for (double m : {r.mod_Attack, r.mod_Defense, r.mod_Special_Attack, r.mod_Special_Defense, r.mod_Speed})
      EXPECT_TRUE(near(m, 1)) << m;
    EXPECT_TRUE(near(r.crit_Chance, 6)) << r.crit_Chance;
    EXPECT_FALSE(r.transformed);
    EXPECT_FALSE(r.exploded);
    profile_zorv own;
    own.num = r.num;
    own.level = r.level;
    finder_Name_Cost::getNameAndCost(own);
    EXPECT_EQ(r.types, own.types) << "no borrowed types";
  }
};

TEST_F(MoveSoak, EveryMoveOnABusyFieldLeavesNothingBehind) {
  plat::LogCapture log;
  std::vector<int> selfMoves;
  for (int id = 1; id <= F::TOTAL_MOVES; ++id)
    if (auto m = finder_Attacks::get_Attack(id, nullptr); m && m->onSelf) selfMoves.push_back(id);
  ASSERT_FALSE(selfMoves.empty());

  std::set<int> towerUsed, enemyUsed;
  int nextEnemyMove = 1;
  std::size_t nextSelfMove = 0;
  for (int first = 1; first <= F::TOTAL_MOVES; first += kTowers) {
    SCOPED_TRACE("level of moves " + std::to_string(first));
    soak_Level_Up();
    struct user {
      std::shared_ptr<zorv> z;
      int move;
      int before = 0;
    };
    std::vector<user> towers, enemies;
    for (int k = 0; k < kTowers && first + k <= F::TOTAL_MOVES; ++k)
      towers.push_back({collection_Tower(k, first + k), first + k});
    // Two of the wave hold self moves and last the whole level, so each gets its turns.
    for (int k = 0; k < kStayers; ++k) {
      const int id = selfMoves[nextSelfMove++ % selfMoves.size()];
      auto e = walker(static_cast<int>(enemies.size()), id);
      e->life = e->totalLife = 1000000;
      enemies.push_back({e, id});
    }
    // The rest is topped up as they fall, so creatures leave the field under every effect.
    auto top_Up = [&] {
      for (auto k = level_->enemyList.size(); k < static_cast<size_t>(kEnemies); ++k) {
        const int id = nextEnemyMove;
        nextEnemyMove = nextEnemyMove % F::TOTAL_MOVES + 1;
        enemies.push_back({walker(static_cast<int>(enemies.size()), id), id});
      }
    };

    for (int f = 0; f < kFrames; ++f) {
      top_Up();
      for (auto* list : {&towers, &enemies})
        for (auto& u : *list) u.before = u.z->currentCoolDown;
      host_.tick();
      for (auto& u : towers)
        if (restarted(u.before, u.z->currentCoolDown)) towerUsed.insert(u.move);
      for (auto& u : enemies)
        if (restarted(u.before, u.z->currentCoolDown)) enemyUsed.insert(u.move);
    }

    level_->end_Level();
    for (const auto& u : towers) {
      SCOPED_TRACE("tower with move " + std::to_string(u.move));
      std::string left;
      for (const auto& e : u.z->effect_List) left += (e ? class_Of(*e) : std::string("none")) + " ";
      EXPECT_TRUE(u.z->effect_List.empty()) << "left: " << left;
    }
    for (const auto& r : profile_->zorvList) expect_Whole(*r);
  }

  for (int id = 1; id <= F::TOTAL_MOVES; ++id) EXPECT_TRUE(towerUsed.count(id)) << "no tower used move " << id;
  for (int id : selfMoves) EXPECT_TRUE(enemyUsed.count(id)) << "no enemy used self move " << id;
  EXPECT_FALSE(log.contains("has no class yet"));
}

}  // namespace
}  // namespace moves_test
