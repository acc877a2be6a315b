#include "data/pending_trade.h"

#include <algorithm>
#include <array>

#include "data/finder_Name_Cost.h"
#include "data/level_cap.h"
#include "data/move_ids.h"
#include "data/profile.h"
#include "data/slot_strings.h"
#include "data/species_table.h"
#include "platform/log.h"
#include "platform/store.h"

namespace pending_trade {

namespace {

constexpr int kSlots = 3;

// Slots whose trade is still waiting for the service in this run, and the ticket of each
// slot's latest trade.
struct mark {
  bool waiting = false;
  unsigned ticket = 0;
};
std::array<mark, kSlots>& marks() {
  static std::array<mark, kSlots> m{};
  return m;
}

bool valid_Slot(int slot) { return slot >= 1 && slot <= kSlots; }

}  // namespace

std::string key(int slot) { return "pendingTrade" + std::to_string(slot); }

plat::Value encode(const profile_zorv& rec) {
  plat::Value::Object o;
  o.emplace("id", plat::Value(rec.id));
  o.emplace("num", plat::Value(rec.num));
  o.emplace("lvl", plat::Value(rec.level));
  o.emplace("exp", plat::Value(rec.experience));
  o.emplace("shiny", plat::Value(rec.shiny));
  o.emplace("numMoves", plat::Value(rec.numMoves));
  o.emplace("m1", plat::Value(rec.move1));
  o.emplace("m2", plat::Value(rec.move2));
  o.emplace("m3", plat::Value(rec.move3));
  o.emplace("m4", plat::Value(rec.move4));
  o.emplace("moveSel", plat::Value(rec.moveSelected));
  return plat::Value(std::move(o));
}

std::shared_ptr<profile_zorv> decode(const plat::Value& record, int slot) {
  using slot_string::to_int;
  const std::string who = "pending trade of slot " + std::to_string(slot);
  if (!record.is_object()) {
    plat::log(who + ": the record is a " + std::string(plat::kind_name(record.kind())) + "; nothing to bring back");
    return nullptr;
  }
  auto rec = std::make_shared<profile_zorv>();
  rec->id = to_int(record["id"]);
  rec->num = to_int(record["num"]);
  if (find_species_row(rec->num) == nullptr) {
    plat::log(who + ": species " + std::to_string(rec->num) + " has no row; nothing to bring back");
    return nullptr;
  }
  // The bounds of a stored record, not the buying cap: a level-55 creature comes back at 55.
  rec->level = std::clamp(to_int(record["lvl"]), 1, MAX_RECORD_LEVEL);
  rec->experience = std::max(0, to_int(record["exp"]));
  rec->shiny = slot_string::to_bool(record["shiny"]);
  // Moves are kept up to the first empty or unknown one, so none hides behind the count.
  int* slots[] = {&rec->move1, &rec->move2, &rec->move3, &rec->move4};
  const int count = std::clamp(to_int(record["numMoves"]), 0, 4);
  int kept = 0;
  for (int m = 0; m < count; ++m) {
    const int id = to_int(record["m" + std::to_string(m + 1)]);
    if (id < 1 || id > move_Ids::TOTAL_MOVES) break;
    *slots[kept++] = id;
  }
  rec->numMoves = kept;
  rec->moveSelected = std::clamp(to_int(record["moveSel"]), 1, std::max(1, kept));
  finder_Name_Cost::getNameAndCost(*rec);
  return rec;
}

unsigned stage(int slot, const profile_zorv& rec) {
  if (!valid_Slot(slot)) return 0;
  plat::store().set(key(slot), encode(rec));
  mark& m = marks()[slot - 1];
  m.waiting = true;
  return ++m.ticket;
}

void unstage(int slot) {
  if (!valid_Slot(slot)) return;
  plat::store().remove(key(slot));
  marks()[slot - 1].waiting = false;
}

bool waiting(int slot) { return valid_Slot(slot) && marks()[slot - 1].waiting; }

bool current(int slot, unsigned ticket) {
  return valid_Slot(slot) && marks()[slot - 1].waiting && marks()[slot - 1].ticket == ticket;
}

void settle(int slot) {
  if (!valid_Slot(slot)) return;
  if (!plat::store().get(key(slot)).is_none() || waiting(slot))
    plat::log("pending trade of slot " + std::to_string(slot) + ": the slot is replaced; the trade is settled");
  plat::store().remove(key(slot));
  mark& m = marks()[slot - 1];
  m.waiting = false;
  ++m.ticket;
}

void forget_All() {
  for (mark& m : marks()) {
    m.waiting = false;
    ++m.ticket;
  }
}

bool restore_Left_Trade(profile& p) {
  const int slot = p.myID;
  if (!valid_Slot(slot)) return false;
  const plat::Value record = plat::store().get(key(slot));
  if (record.is_none()) return false;
  if (waiting(slot)) {
    // This run's trade is still out; its answer decides.
    plat::log("pending trade of slot " + std::to_string(slot) + ": still waiting for the trading service");
    return false;
  }
  auto rec = decode(record, slot);
  plat::store().remove(key(slot));
  if (rec && std::any_of(p.zorvList.begin(), p.zorvList.end(),
                         [&](const auto& held) { return held && same_Saved_Record(*held, *rec); })) {
    // The slot was written with the creature still in it (an import of an account saved
    // before the trade): bringing it back would make two of it.
    plat::log("pending trade of slot " + std::to_string(slot) + ": the creature is already in the collection; the record is dropped");
    p.save_Profile();
    return false;
  }
  if (rec && std::any_of(p.zorvList.begin(), p.zorvList.end(), [&](const auto& held) { return held && held->id == rec->id; })) {
    // Another creature took its id meanwhile; two records must never share one.
    const std::optional<int> id = p.take_New_ID("the returning creature");
    if (!id) {
      plat::log("pending trade of slot " + std::to_string(slot) + ": no id left for the returning creature; it is kept aside");
      plat::store().set(key(slot), record);
      return false;
    }
    plat::log("pending trade of slot " + std::to_string(slot) + ": id " + std::to_string(rec->id) + " is taken; the creature comes back as " + std::to_string(*id));
    rec->id = *id;
  }
  if (rec) {
    p.zorvList.push_back(rec);
    plat::log("pending trade of slot " + std::to_string(slot) + ": an unfinished trade was left; species " +
              std::to_string(rec->num) + " level " + std::to_string(rec->level) + " is back in the collection");
  }
  p.save_Profile();
  return rec != nullptr;
}

}  // namespace pending_trade
