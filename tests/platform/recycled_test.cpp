#include <gtest/gtest.h>

#include <memory>

#include "platform/recycled.h"

namespace {

struct Probe {
  explicit Probe(int& live) : live(live) { ++live; }
  ~Probe() { --live; }
  int& live;
  char payload[40] = {};
};

TEST(Recycled, ObjectsLiveAsWithMakeSharedAndAFreedBlockServesTheNextOfItsSize) {
  using plat::recycling::idle_blocks;
  int live = 0;
  auto a = plat::make_recycled<Probe>(live);
  auto b = plat::make_recycled<Probe>(live);
  EXPECT_EQ(live, 2);
  EXPECT_NE(a.get(), b.get());

  const void* blockA = a.get();
  std::weak_ptr<Probe> watch = a;
  const size_t idleBefore = idle_blocks();
  a.reset();
  EXPECT_EQ(live, 1) << "destroyed with its last owner";
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(idle_blocks(), idleBefore) << "the count lives in the block: a watcher still needs it";
  watch.reset();
  EXPECT_EQ(idle_blocks(), idleBefore + (plat::recycling::enabled() ? 1 : 0));

  auto c = plat::make_recycled<Probe>(live);
  EXPECT_EQ(live, 2);
  if (plat::recycling::enabled()) {
    EXPECT_EQ(c.get(), blockA);
  }
  EXPECT_EQ(c->payload[0], 0) << "built anew in the block";
}

}  // namespace
