/*
 * Checks up to three save strings handed over for an account and then puts them in the device
 * store in place of the current slots. The check reads a string into a slot object, tests the
 * fields of that object, and bundles strings and objects together; one refusal gives up the whole
 * bundle. The write step takes that bundle, stages the login, copies the current slots to their
 * backup keys, replaces strings, version and objects, lets go of live profiles and open trades,
 * and flushes once at the end. The check does no store writes of its own, so it must come first
 * and its result is what the write step expects.
 */
#include "online/slot_import.h"

#include <limits>
#include <set>
#include <utility>

#include "data/finder_Name_Cost.h"
#include "data/live_profile.h"
#include "data/pending_trade.h"
#include "data/profile.h"
#include "data/slot_strings.h"
#include "data/species_table.h"
#include "data/stored_login.h"
#include "moves/finder_Attacks.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/online_form.h"

namespace slot_import {
namespace {

constexpr int kLowestLevel = 1;
constexpr int kHighestLevel = 100;
constexpr int kMaxMoves = 4;

// Returns false in every case, so that a check can log its reason and fail in one return
// statement.
bool refuse(int slot, const std::string& what) {
  plat::log("import: slot " + std::to_string(slot) + " " + what + "; the import is refused");
  return false;
}

bool in_range(int v, int lo, int hi) { return v >= lo && v <= hi; }

// What the slot loader would otherwise repair quietly must not come in from a server.
bool check_object(const plat::Value& obj, int slot) {
  using slot_string::to_int;
  // The count field must match the entries really found: a count of 3 with 2 entries is refused,
  // and so is a negative count, since a size cannot equal it.
  const int n = to_int(obj["hmp"]);
  const auto creatures = slot_string::creature_entries(obj, n);
  if (static_cast<int>(creatures.size()) != n)
    return refuse(slot,
                  "creature count " + std::to_string(n) + " with " + std::to_string(creatures.size()) + " creatures");
  // Local to the call, so an id must be unique within its slot, while two slots may hold the same
  // id.
  std::set<int> ids;
  for (const slot_string::creature_entry& c : creatures) {
    const std::string who = "creature " + std::to_string(c.k) + " ";
    // Ids name creatures in trades and gifts, and every new one takes the last id + 1.
    const int id = to_int(*c.id);
    if (id < 0) return refuse(slot, who + "id " + std::to_string(id) + " is negative");
    if (!ids.insert(id).second) return refuse(slot, who + "id " + std::to_string(id) + " is held twice");
    // The largest int plus 1 would overflow when the next creature takes its id.
    if (id == std::numeric_limits<int>::max())
      return refuse(slot, who + "id " + std::to_string(id) + " leaves no id for a new creature");
    const int num = to_int(*c.num);
    if (find_species_row(num) == nullptr) return refuse(slot, who + "species " + std::to_string(num) + " has no row");
    const int level = to_int(*c.lvl);
    if (!in_range(level, kLowestLevel, kHighestLevel))
      return refuse(slot, who + "level " + std::to_string(level) + " outside 1..100");
    // The count is checked before the loop below uses it as a limit, so the move index stays
    // within 0..3. Zero moves are accepted.
    const int count = to_int(*c.numMoves);
    if (!in_range(count, 0, kMaxMoves))
      return refuse(slot, who + "move count " + std::to_string(count) + " outside 0..4");
    for (int m = 0; m < count; ++m) {
      const int move = to_int(*c.moves[m]);
      if (!in_range(move, 0, finder_Attacks::TOTAL_MOVES))
        return refuse(slot, who + "move " + std::to_string(m + 1) + " id " + std::to_string(move) + " outside 0..199");
    }
  }
  const int items = to_int(obj["numInv"]);
  const plat::Value& inv = obj["Inv"];
  for (const slot_string::item_entry& e : slot_string::item_entries(inv, items)) {
    const int item = to_int(*e.value);
    // Item ids start at 1, so 0 is refused here although a move id of 0 passes above.
    if (!in_range(item, finder_Name_Cost::DUSKEL, finder_Name_Cost::LUVANE))
      return refuse(slot, "item " + std::to_string(e.j) + " id " + std::to_string(item) + " outside 1..6");
  }
  return true;
}

}  // namespace

// Slots count from 1 and the arrays from 0, hence n - 1. The first refused slot ends the loop, so
// later strings are neither logged nor read.
std::optional<checked_Slots> check_Slot_Strings(const slot_Strings& info) {
  checked_Slots out;
  out.strings = info;
  for (int n = 1; n <= 3; ++n) {
    const std::optional<std::string>& text = info[n - 1];
    plat::log("import: slot " + std::to_string(n) + " string " +
              (text ? "'" + online_form::log_Text(*text) + "'" : std::string("(none)")));
    // The object stays none for both cases, but the string keeps the difference: an empty one is
    // later stored as empty, a missing one has its key removed.
    if (!text || text->empty()) continue;
    slot_string::read_result r = slot_string::read(*text, n);
    if (r.cut_short) {
      refuse(n, "string cannot be read without cutting it short");
      return std::nullopt;
    }
    if (!check_object(r.object, n)) return std::nullopt;
    // Kept as the reader read it, so the stored string and the slot object agree.
    if (!r.faithful) out.strings[n - 1] = slot_string::write(r.object, n, true).text;
    out.objects[n - 1] = std::move(r.object);
  }
  return out;
}

write_Result write_Checked_Slots(checked_Slots slots, std::string_view email, std::string_view pass) {
  // The protected store goes first: when it refuses, the device keeps everything it had.
  if (!stage_Stored_Login(email, pass)) return write_Result::login_refused;
  plat::Store& store = plat::store();
  for (int n = 1; n <= 3; ++n) {
    // Backups are taken before the keys are overwritten below. A slot with nothing stored writes
    // no backup, so an older backup under that key stays.
    plat::Value old_string = store.get(slot_string::string_key(n));
    if (!old_string.is_none()) store.set(slot_string::string_backup_key(n), std::move(old_string));
    plat::Value old_object = store.get(slot_string::object_key(n));
    if (!old_object.is_none()) store.set(slot_string::object_backup_key(n), std::move(old_object));
  }
  for (int n = 1; n <= 3; ++n) {
    if (auto& text = slots.strings[n - 1])
      store.set(slot_string::string_key(n), plat::Value(std::move(*text)));
    else
      store.remove(slot_string::string_key(n));
  }
  store.set("gameVersion", plat::Value(profile::CURRENT_GAME_VERSION));
  for (int n = 1; n <= 3; ++n) {
    if (slots.objects[n - 1].is_none())
      store.remove(slot_string::object_key(n));
    else
      store.set(slot_string::object_key(n), std::move(slots.objects[n - 1]));
  }
  // A late grant for a copy loaded before now goes to the imported slot, never over it; a
  // trade still out on a replaced slot ends here, in the same flush.
  retire_Live_Profiles();
  for (int n = 1; n <= 3; ++n) pending_trade::settle(n);
  // On failure nothing is rolled back here: the store already holds the new values, and the result
  // tells the caller that they are not saved yet.
  if (!store.flush()) {
    plat::log("import: store flush failed; the import is not saved yet");
    return write_Result::flush_failed;
  }
  return write_Result::written;
}

}  // namespace slot_import
