// The one-time flags: a writer sets its own character and keeps the others.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/one_time_flags.h"

namespace {

// The expected texts show the positions: CHALLENGE_1_PRIZE is character 0, LEVEL_10_TRADE 1 and
// LEVEL_14_TRADE 2. Setting position 2 in "1" fills the gap at 1 with a zero and gives "101";
// setting 1 in "0011" gives "0111", with the length unchanged.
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
  // The case "111" at position 1 shows that setting a flag twice changes nothing.
  for (const Case& c : cases) {
    std::string flags = c.before;
    one_time_flags::set_Flag(flags, c.position);
    EXPECT_EQ(flags, c.after) << "'" << c.before << "' at " << c.position;
  }
}

TEST(OneTimeFlags, AReaderCountsOnlyAOneAndNothingPastTheEnd) {
  struct Case {
    const char* flags;
    size_t position;
    bool set;
  };
  // A position past the end reads as not set, so "11" has no flag at 2, and the 'x' in "0x1" does
  // not count as a one.
  const std::vector<Case> cases = {
      {"", one_time_flags::CHALLENGE_1_PRIZE, false}, {"1", one_time_flags::CHALLENGE_1_PRIZE, true},
      {"1", one_time_flags::LEVEL_10_TRADE, false},   {"01", one_time_flags::LEVEL_10_TRADE, true},
      {"0x1", one_time_flags::LEVEL_10_TRADE, false}, {"011", one_time_flags::LEVEL_14_TRADE, true},
      {"11", one_time_flags::LEVEL_14_TRADE, false},  {"0010", one_time_flags::LEVEL_14_TRADE, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(one_time_flags::is_Set(c.flags, c.position), c.set) << "'" << c.flags << "' at " << c.position;
}

}  // namespace
