#pragma once
// The three slot strings of an account, as a server hands them back: checked whole before
// anything of the device is touched, then written with the login in one flush.
//
// A string is taken as the slot reader reads it (a shiny field other than 0 or 1 is not
// shiny, fields after the flag string are dropped, an empty badge or flag field and a
// missing tail read as the reader gives them). It is refused when the reader would have to
// cut it short, or when it holds a species without a row, a level outside 1..100, a move
// outside 0..199, a move count outside 0..4 or an item outside 1..6. One refused string
// refuses all three.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/value.h"

namespace slot_import {

using slot_Strings = std::array<std::optional<std::string>, 3>;

struct checked_Slots {
  // As the reader reads them (written back from the objects); a missing one stays missing.
  slot_Strings strings;
  // The slot objects the reader made; none for an empty or missing string.
  std::array<plat::Value, 3> objects;
};

// The checked slots, or none with one log line naming the slot and the field at fault.
std::optional<checked_Slots> check_Slot_Strings(const slot_Strings& info);

enum class write_Result { written, login_refused, flush_failed };

// Keeps the device's strings and objects under their backup keys, puts the three strings,
// gameVersion 2.5, the three objects and the login in their place, and flushes once. The
// settings are not touched. With the login refused by the protected store nothing changes.
// The slots are taken by value, so that a caller done with them can move them into the store.
write_Result write_Checked_Slots(checked_Slots slots, std::string_view email, std::string_view pass);

}  // namespace slot_import
