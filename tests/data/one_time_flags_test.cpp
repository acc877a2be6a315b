// The one-time flags: a writer sets its own character and keeps the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/one_time_flags.h"

namespace {

TEST(OneTimeFlags, AWriterSetsItsPositionAndFillsAShortTextWithZeros) {
  struct Case {
    const char* before;
    size_t position;
    const char* after;
  };
  const std::vector<Case> cases = {
      {"", one_time_flags::CHALLENGE_1_PRIZE, "1"}, {"", one_time_flags::LEVEL_10_TRADE, "01"},
      {"", one_time_flags::LEVEL_14_TRADE, "001"},  {"010", one_time_flags::CHALLENGE_1_PRIZE, "110"},
      {"1", one_time_flags::LEVEL_14_TRADE, "101"}, {"0011", one_time_flags::LEVEL_10_TRADE, "0111"},
      {"111", one_time_flags::LEVEL_10_TRADE, "111"},
  };
  for (const Case& c : cases) {
    std::string flags = c.before;
    one_time_flags::set_Flag(flags, c.position);
    EXPECT_EQ(flags, c.after) << "'" << c.before << "' at " << c.position;
  }
}

}  // namespace
