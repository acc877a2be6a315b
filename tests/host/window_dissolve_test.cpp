// The pixel dissolve: its timing and completion on the headless host, and what the window
// host draws of one half done.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <vector>

#include "host/headless.h"
#include "platform/clip.h"
#include "platform/dissolve.h"
#include "platform/random.h"
#include "platform/stage.h"
#include "test_support.h"
#include "window_support.h"

namespace {

using plat::Dissolve;
using plat::DissolveOptions;

// Runs dissolves on a clip and checks how many blocks have switched at a given time, which ones
// show, when the finish callback runs and which pixels are drawn. DissolveTest moves time by
// ticking a headless host, while DissolveDrawTest sets a manual clock, updates the dissolves
// itself and reads back the image. The panel of 200 by 100 in blocks of 20 by 20 gives 10 columns
// and 5 rows, the 50 blocks that the counts rest on. The block order comes from the shared random
// generator, so seeds are set before a dissolve starts.
const char* kManifest = R"({"clips": {
  "panel": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 200, "h": 100, "fill": "#ff0000"}]}},
  "scene": {"look": {"shapes": [{"shape": "rect", "x": 0, "y": 0, "w": 800, "h": 480, "fill": "#203040"}]}}
}})";

class DissolveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing_support::load_manifest(kManifest);
    plat::random().seed(7);
    panel_ = plat::assets().make_clip("panel");
    host_.stage().root().add_child(panel_);
  }
  host::Headless host_{host::HostOptions{30, "", false}};
  plat::ClipPtr panel_;
};

TEST_F(DissolveTest, RevealsAndHidesBlockByBlockOverItsDurationThenCallsBackOnce) {
  struct Case {
    const char* name;
    bool reveal;
    plat::Easing easing;
    // ticks at 30 a second -> blocks switched of the 50
    std::vector<std::pair<int, size_t>> at;
  };
  // The counts are rounded down: 29 of 30 ticks is 48.3 blocks and gives 48. The eased case has
  // covered a quarter of the way at half time, 12.5 blocks, and gives 12.
  const std::vector<Case> cases = {
      {"linear reveal", true, {plat::Ease::none, plat::EaseMode::out}, {{0, 0}, {3, 5}, {15, 25}, {29, 48}, {30, 50}}},
      {"linear hide", false, {plat::Ease::none, plat::EaseMode::out}, {{0, 0}, {15, 25}, {30, 50}}},
      {"eased in", true, {plat::Ease::regular, plat::EaseMode::in}, {{15, 12}, {30, 50}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The panel is shared by the cases, so each first puts it in the state opposite to its end.
    // For a reveal it is hidden here, which makes the visibility check after the start meaningful.
    panel_->visible = !c.reveal;
    auto opts = DissolveOptions::blocks(20, 20, 1.0, c.reveal);
    opts.easing = c.easing;
    auto d = Dissolve::start(panel_, opts);
    int finished = 0;
    d->on_finish = [&] { ++finished; };
    ASSERT_EQ(d->block_count(), 50u);
    EXPECT_TRUE(panel_->visible) << "a dissolve starts with the object on the stage";
    int ticked = 0;
    for (auto [tick, switched] : c.at) {
      // The table holds ticks counted from the start, so only the difference from the last entry
      // is run: 3, then 12, then 14, then 1 for the linear reveal.
      host_.ticks(tick - ticked);
      ticked = tick;
      EXPECT_EQ(d->switched(), switched) << "after " << tick << " ticks";
      EXPECT_EQ(finished, tick >= 30 ? 1 : 0) << "after " << tick << " ticks";
      EXPECT_EQ(plat::dissolve_of(*panel_) != nullptr, tick < 30);
    }
    // Ticks past the end would show a callback that repeats.
    host_.ticks(5);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(panel_->visible, c.reveal) << "a hidden object is left invisible, a revealed one whole";
    EXPECT_EQ(plat::running_dissolve_count(), 0u);
  }
}

TEST_F(DissolveTest, EveryBlockChangesOnceInARandomOrderThatTheSeedRepeats) {
  auto order_of = [&](uint64_t seed) {
    plat::random().seed(seed);
    auto d = Dissolve::start(panel_, DissolveOptions::blocks(20, 20, 1.0));
    std::vector<int> order;
    std::set<int> seen;
    // Each pass looks before it ticks, so 31 passes see the states after 0 to 30 ticks. With 30
    // passes the last look would come before the full second is over.
    for (int tick = 0; tick < 31; ++tick) {
      // A block is noted the first time it shows, under the index row * columns + column. Blocks
      // that appear in the same tick are noted in grid order, so the list is exact only from one
      // tick to the next.
      for (int r = 0; r < d->rows(); ++r)
        for (int c = 0; c < d->columns(); ++c)
          if (d->shows(c, r) && seen.insert(r * d->columns() + c).second) order.push_back(r * d->columns() + c);
      host_.tick();
    }
    EXPECT_EQ(seen.size(), 50u) << "each block shows once it has appeared";
    return order;
  };
  auto a = order_of(11), b = order_of(11), c = order_of(12);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
  std::vector<int> sorted(a.begin(), a.end());
  std::sort(sorted.begin(), sorted.end());
  EXPECT_NE(a, sorted) << "the order is not the grid's";
}

TEST_F(DissolveTest, GridFromSectionsOrFromBlockSize) {
  auto scene = plat::assets().make_clip("scene");
  struct Case {
    DissolveOptions opts;
    int columns, rows;
    double block_w, block_h;
  };
  // Sections divide the clip: 800 / 30 is about 26.67 wide and 480 / 30 is 16 high. Block sizes
  // are kept and the count is rounded up: 800 / 30 gives 27 columns. A request for 5000 columns is
  // held at 256, each 3.125 wide.
  const std::vector<Case> cases = {
      {DissolveOptions::sections(30, 30, 1), 30, 30, 800.0 / 30, 16},
      {DissolveOptions::blocks(30, 30, 1), 27, 16, 30, 30},  // whole blocks reach past the right edge
      {DissolveOptions::sections(5000, 2, 1), 256, 2, 800.0 / 256, 240},
      {DissolveOptions{}, 1, 1, 800, 480},  // neither given: one block
  };
  for (const auto& c : cases) {
    auto d = Dissolve::start(scene, c.opts);
    EXPECT_EQ(d->columns(), c.columns);
    EXPECT_EQ(d->rows(), c.rows);
    EXPECT_DOUBLE_EQ(d->block_width(), c.block_w);
    EXPECT_DOUBLE_EQ(d->block_height(), c.block_h);
  }
}

TEST_F(DissolveTest, DroppedWithItsObjectAndReplacedByANewOne) {
  int calls = 0;
  {
    // Half a second is 15 ticks, so after 3 of them the dissolve still has 12 to go when its panel
    // is released. The 30 ticks below would be ample for it to finish.
    auto d = Dissolve::start(panel_, DissolveOptions::blocks(20, 20, 0.5));
    d->on_finish = [&] { ++calls; };
    host_.ticks(3);
  }
  // Both references have to go, the stage's and the fixture's, or the panel would live on.
  panel_->remove_from_parent();
  panel_.reset();
  host_.ticks(30);
  EXPECT_EQ(calls, 0) << "no callback on a released object";
  EXPECT_EQ(plat::running_dissolve_count(), 0u);

  auto other = plat::assets().make_clip("panel");
  auto first = Dissolve::start(other, DissolveOptions::blocks(20, 20, 1));
  // The callbacks add 10, 1 and 100, so the total tells which of them ran. A final count of 1
  // means that only the second did.
  first->on_finish = [&] { calls += 10; };
  host_.ticks(5);
  auto second = Dissolve::start(other, DissolveOptions::blocks(20, 20, 1, false));
  second->on_finish = [&] { ++calls; };
  EXPECT_FALSE(first->running());
  EXPECT_EQ(plat::dissolve_of(*other), second.get());
  // This clip was never put on the stage, yet its dissolve runs to the end: progress does not
  // depend on having a parent.
  host_.ticks(31);
  EXPECT_EQ(calls, 1) << "the replaced dissolve never calls back";
  EXPECT_FALSE(other->visible);

  auto third = Dissolve::start(other, DissolveOptions::blocks(20, 20, 1));
  third->on_finish = [&] { calls += 100; };
  third->stop();
  host_.ticks(31);
  EXPECT_EQ(calls, 1) << "a stopped dissolve never calls back";
  EXPECT_EQ(plat::dissolve_of(*other), nullptr);
}

class DissolveDrawTest : public window_testing::OffscreenTest {
 protected:
  void SetUp() override {
    OffscreenTest::SetUp();
    testing_support::load_manifest(kManifest);
    plat::set_clock(clock_);
    plat::random().seed(3);
  }
  std::shared_ptr<plat::ManualClock> clock_ = std::make_shared<plat::ManualClock>();
};

TEST_F(DissolveDrawTest, OnlyTheShownBlocksAreDrawn) {
  struct Case {
    const char* name;
    double scale;
    double rotation;
    bool reveal;
  };
  // The panel stays inside the 800 by 480 image in every case: doubled it covers 300 to 700 by 150
  // to 350, half-turned 100 to 300 by 50 to 150. A new case must keep to this, since each block's
  // centre is read from the image.
  const std::vector<Case> cases = {
      {"reveal", 1, 0, true},
      {"hide", 1, 0, false},
      {"reveal of a scaled object", 2, 0, true},
      {"reveal of a half-turned object", 1, 180, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    root_->remove_all_children();
    auto panel = plat::assets().make_clip("panel");
    panel->x = 300;
    panel->y = 150;
    panel->scale_x = panel->scale_y = c.scale;
    panel->rotation = c.rotation;
    root_->add_child(panel);
    // The clock goes back to 0 before the start, so that 500 is half of the second and 25 blocks
    // have switched.
    clock_->set(0);
    auto d = Dissolve::start(panel, DissolveOptions::blocks(20, 20, 1.0, c.reveal));
    clock_->set(500);
    plat::update_dissolves();
    ASSERT_EQ(d->switched(), 25u);
    auto img = draw();
    size_t shown = 0;
    for (int row = 0; row < d->rows(); ++row) {
      for (int col = 0; col < d->columns(); ++col) {
        // The centre is taken in the panel's own coordinates and then mapped, so one formula
        // serves all cases. Block 0,0 has its centre at 10,10, which lands on 320,170 when doubled
        // and on 290,140 when half-turned.
        plat::Point centre = panel->local_to_stage({col * 20.0 + 10, row * 20.0 + 10});
        uint32_t px = img.at(static_cast<int>(centre.x), static_cast<int>(centre.y));
        bool red = window_testing::near_colour(px, 0xff0000, 3);
        EXPECT_EQ(red, d->shows(col, row)) << "block " << col << "," << row << " got " << std::hex << px;
        if (d->shows(col, row)) ++shown;
      }
    }
    // Half done, a hide leaves as many blocks showing as a reveal has brought in, so one number
    // fits both.
    EXPECT_EQ(shown, 25u);
  }

  // Finished: drawn whole.
  clock_->set(1000);
  plat::update_dissolves();
  auto img = draw();
  // The root still holds the panel of the last case, and the area expected relies on that case
  // being a reveal at scale 1. A hide placed last would leave no red, a doubled panel four times
  // as much.
  EXPECT_EQ(window_testing::count_pixels(img, 0, 0, 800, 480,
                                         [](uint32_t p) { return window_testing::near_colour(p, 0xff0000, 3); }),
            200u * 100u);
}

}  // namespace
