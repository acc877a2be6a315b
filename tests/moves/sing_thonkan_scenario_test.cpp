// A Sing tower and a Thonkan tower against a wave of three on a straight path, played until
// the wave is gone: replayed from the same seed, the field is the same on every frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/effects_stat_markers.h"
#include "battle/effects/effects_status.h"
#include "battle/level_fixture.h"
#include "effects/register_carriers.h"
#include "effects/register_status_carriers.h"
#include "moves/finder_Attacks.h"
#include "moves/register_moves.h"

namespace level_test {
namespace {

// Path "p" straight across the middle; both spots within reach of it, the candies off it, so
// an enemy that is not stopped walks off the far end.
const char* kScenarioManifest = R"({
  "clips": {
    "test_scenario_map": {
      "look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#4a7a3a"}]},
      "children": [
        {"name": "hl_spot", "clip": "gfx_hl_spot"},
        {"name": "wp_0_right_left", "clip": "test_point", "x": 0, "y": 240},
        {"name": "wp_1_right_left", "clip": "test_point", "x": 400, "y": 240},
        {"name": "wp_2_right_left", "clip": "test_point", "x": 800, "y": 240},
        {"name": "spot_1", "clip": "gfx_spot", "x": 200, "y": 170},
        {"name": "spot_2", "clip": "gfx_spot", "x": 320, "y": 310},
        {"name": "candy_1", "clip": "gfx_candy", "x": 700, "y": 40},
        {"name": "candy_2", "clip": "gfx_candy", "x": 750, "y": 40}
      ]
    }
  }
})";

constexpr int kMaxFrames = 4000;

struct run_Result {
  // The field after every frame of play: each enemy's place, sleep and drops, the cooldowns.
  std::vector<std::string> field;
  int sleeps = 0;
  int drops = 0;
  int enemies = 0;
  bool won = false;
};

class SingThonkan : public LevelTest {
 protected:
  SingThonkan() {
    if (!plat::assets().load_text(kScenarioManifest, "scenario manifest")) ADD_FAILURE() << "the map does not load";
    move_registry::clear();
    moves::register_moves();
    fx::register_carriers();
    fx::register_status_carriers();
  }

  std::shared_ptr<zorv_Tower> tower(std::size_t slot, int moveId, int spotNumber) {
    auto r = record(12);
    r->move1 = moveId;
    profile_->partyList[slot] = r;
    auto t = make_obj<zorv_Tower>(level_, r);
    t->start_Drag();
    t->stop_Drag();
    level_->enter_Tower_On_Spot(t, level_->get_Spot(spotNumber));
    return t;
  }

  run_Result play(uint64_t seed) {
    run_Result out;
    // The clock's whole milliseconds repeat every third frame: each run starts in one phase.
    while (host_.frames() % 3 != 0) host_.tick();
    plat::random().seed(seed);
    auto l = playing_Level([](script_Level& s) { s.map = "test_scenario_map"; });
    auto sing = tower(0, finder_Attacks::SING, 1);
    auto thonkan = tower(1, finder_Attacks::THONKAN, 2);
    std::vector<std::shared_ptr<zorv>> seen;
    std::vector<bool> asleep;
    std::vector<int> dropped;
    for (int frame = 0; frame < kMaxFrames && !out.won; ++frame) {
      host_.tick();
      std::string line = std::to_string(sing->currentCoolDown) + "/" + std::to_string(thonkan->currentCoolDown);
      for (const auto& e : l->enemyList) {
        auto at = std::find(seen.begin(), seen.end(), e);
        const auto i = static_cast<std::size_t>(at - seen.begin());
        if (at == seen.end()) {
          seen.push_back(e);
          asleep.push_back(false);
          dropped.push_back(0);
        }
        const bool sleeping = e->check_Effects<effects_Sleep>() != nullptr;
        int drops = 0;
        for (const auto& fx : e->effect_List) drops += dynamic_cast<effects_Lower_Attack*>(fx.get()) ? 1 : 0;
        if (sleeping && !asleep[i]) ++out.sleeps;
        if (drops > dropped[i]) out.drops += drops - dropped[i];
        asleep[i] = sleeping;
        dropped[i] = drops;
        line += " " + std::to_string(i) + "@" + std::to_string(static_cast<int>(e->x)) + "," +
                std::to_string(static_cast<int>(e->y)) + (sleeping ? "z" : "") + "a" + std::to_string(drops);
      }
      out.field.push_back(line);
      out.won = std::dynamic_pointer_cast<test_Win>(l->currentPopup) != nullptr;
    }
    out.enemies = static_cast<int>(seen.size());
    // The win's press ends the level.
    host_.tap(400, 240);
    return out;
  }
};

TEST_F(SingThonkan, TheSameSeedPlaysTheSameWaveFrameByFrame) {
  const run_Result first = play(2024);
  ASSERT_TRUE(first.won) << "the wave was never gone";
  EXPECT_EQ(first.enemies, 3);
  EXPECT_GT(first.sleeps, 0) << "Sing never put an enemy to sleep";
  EXPECT_GT(first.drops, first.enemies) << "Thonkan drops every enemy in range on each use";

  const run_Result again = play(2024);
  ASSERT_EQ(again.field.size(), first.field.size());
  for (std::size_t f = 0; f < first.field.size(); ++f) ASSERT_EQ(again.field[f], first.field[f]) << "frame " << f;
  EXPECT_EQ(again.sleeps, first.sleeps);
  EXPECT_EQ(again.drops, first.drops);

  // The rolls are what decide it: another seed plays another wave.
  EXPECT_NE(play(7).field, first.field);
}

}  // namespace
}  // namespace level_test
