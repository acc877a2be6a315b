#pragma once
// The slot's one-time flags (`clevel1CodeUsed`): one character per event that may happen
// only once, "1" once it has. The text is saved and uploaded as it stands, leading "0"s
// included, so a writer touches its own character only.
#include <cstddef>
#include <string>

namespace one_time_flags {

// The positions, one per event.
inline constexpr size_t CHALLENGE_1_PRIZE = 0;  // the challenge-1 prize, or the gift of the same creature
inline constexpr size_t LEVEL_10_TRADE = 1;
inline constexpr size_t LEVEL_14_TRADE = 2;

// Sets `position` to "1" and keeps every other character; a text too short for it is
// first filled up with "0" ("" becomes "1", "01" or "001").
void set_Flag(std::string& flags, size_t position);
// Only "1" counts; a position past the end of the text reads as not set.
bool is_Set(const std::string& flags, size_t position);

}  // namespace one_time_flags
