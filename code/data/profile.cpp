/*
 * Moves a save slot between three forms: the fields in memory, the slot object and the slot
 * string. Loading picks its direction by the stored gameVersion: from 2.2 up the strings rebuild
 * the objects and the chosen object is decoded into the fields, while below that the object is
 * decoded and the strings are made from the stored objects. Saving runs from fields to object to
 * strings. Changes to the store are staged first and committed by flush_or_log, so the steps
 * before a flush belong together. Decoding answers whether it repaired something, and its caller
 * in load then keeps the original under a backup key.
 */
#include "data/profile.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "data/finder_Name_Cost.h"
#include "data/level_cap.h"
#include "data/move_ids.h"
#include "data/pending_trade.h"
#include "data/slot_strings.h"
#include "data/species_table.h"
#include "platform/log.h"
#include "platform/store.h"
#include "shell/store_notice.h"

namespace {

using slot_string::to_int;
using slot_string::zv_key;

// The header's arrays of three strings and the one-digit slot numbers in the log lines depend on
// this count, so it can't be changed alone.
constexpr int kSlots = 3;
constexpr int kMaxMoves = 4;
constexpr int kFirstItem = finder_Name_Cost::DUSKEL;
constexpr int kLastItem = finder_Name_Cost::LUVANE;

std::string slot_name(int slot) { return "slot " + std::to_string(slot); }

// Keeps `original` under `key` unless that is already what the key holds. Not flushed here:
// the caller's flush commits it together with whatever made it necessary.
// Takes a copy of `original` or, for a value made only to be kept, the value itself.
template <class V>
void keep_backup(const std::string& key, V&& original) {
    plat::Store& store = plat::store();
    const std::shared_ptr<const plat::Value> held = store.snapshot(key);
    // An equal backup ends the call without staging or logging, so loading the same damaged slot
    // again changes nothing. A different one is replaced, as each key holds a single original.
    if (*held == original) return;
    if (!held->is_none() && plat::log_wanted()) plat::log("store: older backup under " + key + " replaced");
    store.set(key, std::forward<V>(original));
    if (plat::log_wanted()) plat::log("store: original kept under " + key);
}

// Callers that save or import pass the answer on; load ignores it and carries on with the profile
// in memory.
bool flush_or_log(std::string_view what) {
    if (plat::store().flush()) return true;
    plat::log("profile: store flush failed while " + std::string(what) + "; nothing of it is saved yet");
    store_notice::tell(store_notice::SAVE_FAILED);
    return false;
}

// The three strings from the three slot objects. With `backups`, a slot object that cannot
// be written without loss is kept under its backup key.
struct made_strings {
    std::array<std::string, kSlots> text;
    bool any_slot = false;
};

// Works from the objects in the store, so fields changed in a profile but not yet put there don't
// show up. Slot n lands in text[n - 1], and a slot without a usable object leaves "" there.
made_strings make_strings(bool backups) {
    made_strings out;
    plat::Store& store = plat::store();
    for (int n = 1; n <= kSlots; ++n) {
        const std::shared_ptr<const plat::Value> obj = store.snapshot(slot_string::object_key(n));
        if (obj->is_none()) continue;
        // any_slot stays untouched on this path: if the only thing stored is, say, a number under
        // one slot's key, convert_Profile_To_Array_Of_Strings answers none.
        if (!obj->is_object()) {
            plat::log(slot_name(n) + ": slot object is a " + plat::kind_name(obj->kind()) + ", written as an empty slot");
            if (backups) keep_backup(slot_string::object_backup_key(n), *obj);
            continue;
        }
        out.any_slot = true;
        slot_string::write_result w = slot_string::write(*obj, n);
        if (!w.faithful && backups) keep_backup(slot_string::object_backup_key(n), *obj);
        out.text[n - 1] = std::move(w.text);
    }
    for (int n = 1; n <= kSlots && plat::log_wanted(); ++n) {
        constexpr std::string_view kLine = "slot string ";
        std::string line;
        // The 3 is the slot digit plus the two characters of ": ".
        line.reserve(kLine.size() + 3 + out.text[n - 1].size());
        line.append(kLine).append(1, static_cast<char>('0' + n)).append(": ").append(out.text[n - 1]);
        plat::log(line);
    }
    return out;
}

// Moves outside 0..199 and empty slots inside the count are closed up; the selected slot
// follows its move when the moves before it move up.
bool repair_moves(profile_zorv& rec, int k, int slot, int stored_count, const std::array<int, kMaxMoves>& stored,
                  int selected) {
    bool repaired = false;
    // Built only for a log line: most creatures need none.
    auto who = [&] { return slot_name(slot) + ": creature " + std::to_string(k); };
    int count = stored_count;
    if (count < 0 || count > kMaxMoves) {
        count = std::clamp(count, 0, kMaxMoves);
        plat::log(who() + " move count " + std::to_string(stored_count) + " clamped to " + std::to_string(count));
        repaired = true;
    }
    // With a count of 3, stored moves 33, 0, 45 and slot 3 selected, kept becomes 33, 45, n ends
    // at 2 and the selection follows move 45 to slot 2.
    std::array<int, kMaxMoves> kept{};
    int n = 0;
    int new_selected = 0;
    for (int m = 0; m < count; ++m) {
        const int id = stored[m];
        if (id < 0 || id > move_Ids::TOTAL_MOVES) {
            plat::log(who() + " move " + std::to_string(id) + " in slot " + std::to_string(m + 1) +
                      " is no move; slot emptied");
            repaired = true;
            continue;
        }
        if (id == 0) {
            plat::log(who() + " empty move slot " + std::to_string(m + 1) + " closed up");
            repaired = true;
            continue;
        }
        kept[n++] = id;
        // n has already gone up, so it is the move's new position counted from 1, as moveSelected
        // counts.
        if (selected == m + 1) new_selected = n;
    }
    // Places past n hold 0, which profile_zorv::add_Attack takes as a free slot. Closing the gaps
    // lets it fill the first place after the last move and set numMoves to match.
    rec.move1 = kept[0];
    rec.move2 = kept[1];
    rec.move3 = kept[2];
    rec.move4 = kept[3];
    rec.numMoves = n;
    // Reached when the selected move was dropped or the selection lay outside the count. The old
    // number is kept if it still fits: 4 with two moves left becomes 2. The inner max keeps the
    // clamp's bounds in order when no move is left, which gives 1.
    if (new_selected == 0) new_selected = std::clamp(selected, 1, std::max(1, n));
    if (new_selected != selected) {
        plat::log(who() + " selected move " + std::to_string(selected) + " set to " + std::to_string(new_selected));
        repaired = true;
    }
    rec.moveSelected = new_selected;
    return repaired;
}

}  // namespace

profile::profile(std::shared_ptr<_obj> parent, int slot) : _obj(std::move(parent)) {
    if (slot < 1 || slot > kSlots) {
        plat::log("profile: slot " + std::to_string(slot) + " does not exist; slot 1 used");
        slot = 1;
    }
    // Must be set before load, which builds its store keys from it.
    myID = slot;
    load();
}

void profile::load() {
    reset_Party_List();
    reset_Fight_List();
    plat::Store& store = plat::store();

    const double version = slot_string::to_number(store.get("gameVersion"));
    // From here on the strings win over whatever the slot objects hold. update_Profile stores 2.5,
    // so a slot converted once takes this branch on its next load.
    if (version != 0 && version >= STRINGS_GAME_VERSION) {
        plat::log("profile is using the new method");
        // The strings are read in place: the snapshots keep them as they are while the
        // slot objects are rebuilt. Only a number needs a text of its own.
        std::array<std::shared_ptr<const plat::Value>, kSlots> held;
        std::array<std::string, kSlots> number_text;
        // These views point into held and number_text, so both arrays have to outlive the rebuild
        // call below. A slot with no string keeps an empty view, which makes the rebuild remove
        // its object.
        std::array<std::string_view, kSlots> info;
        for (int n = 1; n <= kSlots; ++n) {
            held[n - 1] = store.snapshot(slot_string::string_key(n));
            const plat::Value& s = *held[n - 1];
            if (const std::string* t = s.as_text()) {
                info[n - 1] = *t;
            } else if (s.is_number()) {
                number_text[n - 1] = slot_string::to_text(s);
                info[n - 1] = number_text[n - 1];
            } else if (!s.is_none()) {
                plat::log(slot_name(n) + ": slot string is a " + plat::kind_name(s.kind()) + ", read as empty");
                // The rebuild will remove this slot's object, and its flush commits the backup
                // along with that.
                keep_backup(slot_string::string_backup_key(n), s);
            }
        }
        // All three slots are rebuilt though only one is loaded, because a later save makes all
        // three strings from the objects. An object left stale would then overwrite a newer
        // string.
        rebuild_Slot_Objects(info);
        // True here means the string was readable but its contents were out of bounds. The
        // rebuild's flush has already run, so this backup gets a flush of its own before a save
        // can replace the string.
        if (decode_Shared_Object_Into_Zorv_List(*store.snapshot(slot_string::object_key(myID)))) {
            const std::shared_ptr<const plat::Value> original = store.snapshot(slot_string::string_key(myID));
            if (!original->is_none()) {
                keep_backup(slot_string::string_backup_key(myID), *original);
                flush_or_log("keeping the original of slot " + std::to_string(myID));
            }
        }
    } else {
        plat::log("profile is using the old method.. converting!");
        const std::shared_ptr<const plat::Value> raw = store.snapshot(slot_string::object_key(myID));
        // The conversion makes the strings the master copy, so a repaired object is kept as stored.
        if (decode_Shared_Object_Into_Zorv_List(*raw)) keep_backup(slot_string::object_backup_key(myID), *raw);
        // Makes the strings from the stored objects, not from the repaired fields; repairs reach
        // the store with the next save_Profile. Its flush also commits the backup staged just
        // above.
        update_Profile();
    }
    // Has to come last: it compares the returning creature with zorvList and may take a new id
    // from latestID. It can also call save_Profile, so constructing a profile may write the slot.
    pending_trade::restore_Left_Trade(*this);
}

bool profile::decode_Shared_Object_Into_Zorv_List(const plat::Value& slot) {
    bool repaired = false;
    const std::string where = slot_name(myID) + ": ";
    if (!slot.is_object()) {
        plat::log(where + "no slot object to read (" + std::string(plat::kind_name(slot.kind())) +
                  "); the slot loads fresh");
    }
    // Both are reset because the fields may hold an earlier load. If no creature is kept, latestID
    // stays 0 and the first new id is 1.
    zorvList.clear();
    latestID = 0;
    // A field that is present but no number reads as 0, like the rules say, and counts as a
    // repair, so the original is kept before the next save writes the 0.
    // `what` and `detail` make the field's name, joined only for the log line.
    auto number = [&](const plat::Value& v, std::string_view what, std::string_view detail = {}) {
        const std::optional<int> n = slot_string::to_int_if_number(v);
        if (!n && plat::log_wanted()) {
            std::string name(what);
            if (!detail.empty()) name.append(" ").append(detail);
            plat::log(where + name + " " + slot_string::shown(v) + " is no number; read as 0");
        }
        if (!n) repaired = true;
        return n.value_or(0);
    };

    const slot_string::slot_entry e = slot_string::slot_entries(slot);
    int n = number(*e.hmp, "creature count");
    if (n < 0) {
        plat::log(where + "creature count " + std::to_string(n) + " read as 0");
        repaired = true;
        n = 0;
    }
    // Tests the stored count, not the creatures found: a count of 3 with no creature present still
    // reads money and progress from the object.
    if (n != 0) {
        currentVersion = number(*e.ver, "edition");
        levelUnlocked = number(*e.unlocked, "levels unlocked");
        lastLevelVisited = number(*e.levelAttempted, "last level");
        clevelCompleted = number(*e.CLevelCompleted, "challenge levels won");
        money = number(*e.money, "money");
        clevel1CodeUsed = slot_string::to_text(*e.CLevel1CodeUsed);
        if (clevel1CodeUsed.empty()) clevel1CodeUsed = "0";
        // No badges may also be an empty text.
        const plat::Value& b = *e.badges;
        // The empty text is caught before number sees it, which would count it as a repair and
        // cause a needless backup.
        badges = b.is_text() && b.as_text()->empty() ? 0 : number(b, "badges");
    } else {
        // An empty collection loads like a fresh slot, name and items apart.
        currentVersion = 0;
        levelUnlocked = 0;
        lastLevelVisited = 0;
        clevelCompleted = 0;
        // With a creature count of 0, stored money of 300 loads as 50, and the next save writes
        // that 50.
        money = 50;
        clevel1CodeUsed = "0";
        badges = 0;
    }

    inventory.clear();
    const int items = number(*e.numInv, "item count");
    if (items != 0) {
        const plat::Value& inv = *e.Inv;
        const std::vector<slot_string::item_entry> held = slot_string::item_entries(inv, items);
        // A count larger than what is there keeps the items found; the next save writes the true
        // number.
        if (static_cast<int>(held.size()) < items) {
            plat::log(where + "item count " + std::to_string(items) + ", only " + std::to_string(held.size()) +
                      " present");
            repaired = true;
        }
        inventory.reserve(held.size());
        for (const slot_string::item_entry& item : held) {
            const int id = number(*item.value, "item", std::to_string(item.j));
            // Both ends of the range are valid items. Dropping one closes the gap: of three items
            // with a bad second, the save writes two, numbered 1 and 2.
            if (id < kFirstItem || id > kLastItem) {
                plat::log(where + "item " + std::to_string(id) + " is no item; dropped");
                repaired = true;
                continue;
            }
            if (plat::log_wanted()) plat::log("Profile gave me item " + std::to_string(id));
            inventory.push_back(id);
        }
    }

    myName = slot_string::to_text(*e.name);

    const std::vector<slot_string::creature_entry> creatures = slot_string::creature_entries(slot, n);
    if (static_cast<int>(creatures.size()) < n) {
        plat::log(where + "creature count " + std::to_string(n) + ", only " + std::to_string(creatures.size()) +
                  " present");
        repaired = true;
    }
    zorvList.reserve(creatures.size());
    for (const slot_string::creature_entry& c : creatures) {
        // The creature's number in the stored keys, used for the log. Saving numbers the kept
        // creatures afresh from 1.
        const int k = c.k;
        const std::string creature = slot_string::numbered("creature ", k);
        auto who = [&] { return where + creature; };
        auto rec = std::make_shared<profile_zorv>();
        rec->id = number(*c.id, creature, "id");
        rec->num = number(*c.num, creature, "species");
        rec->level = number(*c.lvl, creature, "level");
        rec->experience = number(*c.exp, creature, "experience");
        rec->shiny = slot_string::to_bool(*c.shiny);
        const int count = number(*c.numMoves, creature, "move count");
        std::array<int, kMaxMoves> stored{};
        // The count is still unchecked here. The min keeps a count of 9 from writing past the four
        // places, and a negative one runs no round; repair_moves gets the raw count so it can
        // report it.
        for (int m = 0; m < std::min(count, kMaxMoves); ++m) {
            const char move[] = {'m', 'o', 'v', 'e', ' ', static_cast<char>('1' + m)};
            stored[m] = number(*c.moves[m], creature, std::string_view(move, sizeof move));
        }
        const int selected = number(*c.moveSel, creature, "selected move");

        // Leaves before latestID is set, so a left-out creature has no say in the next id.
        if (find_species_row(rec->num) == nullptr) {
            plat::log(who() + " is species " + std::to_string(rec->num) + ", which has no row; left out");
            repaired = true;
            continue;
        }
        if (rec->level < 1 || rec->level > MAX_RECORD_LEVEL) {
            const int level = std::clamp(rec->level, 1, MAX_RECORD_LEVEL);
            plat::log(who() + " level " + std::to_string(rec->level) + " clamped to " + std::to_string(level));
            rec->level = level;
            repaired = true;
        }
        if (rec->experience < 0) {
            plat::log(who() + " experience " + std::to_string(rec->experience) + " read as 0");
            rec->experience = 0;
            repaired = true;
        }
        if (repair_moves(*rec, k, myID, count, stored, selected)) repaired = true;

        // Follows collection order, not the highest id: ids 9 then 4 leave 4, and take_New_ID
        // answers 5.
        latestID = rec->id;
        // Runs once the species is known to have a row; evolve makes the same call after it
        // changes num.
        finder_Name_Cost::getNameAndCost(*rec);
        zorvList.push_back(std::move(rec));
    }
    return repaired;
}

plat::Value profile::encode_Slot_Object() const {
    // Built in key order, so that every key goes in at the end of the map.
    plat::Value::Object o;
    auto put = [&o](std::string_view key, plat::Value v) { o.emplace_hint(o.end(), key, std::move(v)); };
    std::vector<const profile_zorv*> records;
    records.reserve(zorvList.size());
    // Empty entries are skipped so that hmp and the creature numbers agree. The pointers are
    // borrowed from zorvList for this call only.
    for (const auto& rec : zorvList)
        if (rec) records.push_back(rec.get());
    const int count = static_cast<int>(records.size());
    // Eleven slot-wide keys and eleven for each creature at most.
    o.reserve(11 + 11 * records.size());

    // The order of these calls is part of the build: capitals sort before small letters, so the
    // two CLevel keys and Inv precede badges. A new slot-wide key goes in at its sorted place, and
    // the room reserved above grows with it.
    put("CLevel1CodeUsed", plat::Value(clevel1CodeUsed));
    put("CLevelCompleted", plat::Value(clevelCompleted));
    plat::Value::Object inv;
    inv.reserve(inventory.size());
    // j arrives in the order the finished keys sort, which need not be counting order; it starts
    // at 1, hence the j - 1.
    slot_string::in_item_key_order(static_cast<int>(inventory.size()), [&](int j) {
        inv.emplace_hint(inv.end(), slot_string::inv_key(j), plat::Value(inventory[j - 1]));
    });
    put("Inv", plat::Value(std::move(inv)));
    put("badges", plat::Value(badges));
    // A 0 here makes the next load start money, badges and level progress afresh.
    put("hmp", plat::Value(count));
    put("levelAttempted", plat::Value(lastLevelVisited));
    put("money", plat::Value(money));
    put("name", plat::Value(myName));
    put("numInv", plat::Value(static_cast<int>(inventory.size())));
    put("unlocked", plat::Value(levelUnlocked));
    put("ver", plat::Value(currentVersion));
    slot_string::in_creature_key_order(count, [&](int k) {
        const profile_zorv& rec = *records[k - 1];
        // One key made field after field on the creature's stem.
        std::string made = zv_key(k, "_");
        const size_t stem = made.size();
        // The view points into made and holds only until the next key call, so each one is handed
        // to put at once.
        auto key = [&](std::string_view field) -> std::string_view {
            made.resize(stem);
            made += field;
            return made;
        };
        put(key("exp"), plat::Value(rec.experience));
        put(key("id"), plat::Value(rec.id));
        put(key("lvl"), plat::Value(rec.level));
        const int moves[kMaxMoves] = {rec.move1, rec.move2, rec.move3, rec.move4};
        // Only moves inside the count get a key: numMoves 2 writes m1 and m2. The clamp keeps the
        // index inside the four-element array.
        for (int m = 1; m <= std::clamp(rec.numMoves, 0, kMaxMoves); ++m) {
            const char move_field[] = {'m', static_cast<char>('0' + m)};
            put(key(std::string_view(move_field, sizeof move_field)), plat::Value(moves[m - 1]));
        }
        put(key("moveSel"), plat::Value(rec.moveSelected));
        put(key("num"), plat::Value(rec.num));
        put(key("numMoves"), plat::Value(rec.numMoves));
        put(key("shiny"), plat::Value(rec.shiny));
    });
    return plat::Value(std::move(o));
}

bool profile::save_Profile() {
    // Must precede stage_Strings, which reads the objects back from the store; the other way
    // round, the strings would hold the slot as it was before this save.
    plat::store().set(slot_string::object_key(myID), encode_Slot_Object());
    // The object and the strings made from it go in one flush, so the master copy can never
    // lag behind a newer working copy.
    stage_Strings();
    return flush_or_log("saving slot " + std::to_string(myID));
}

void profile::reset_Fight_List() { fightList = {}; }

// assign replaces the whole list, so a shorter one put there by a level is back to six empty
// places.
void profile::reset_Party_List() { partyList.assign(6, nullptr); }

std::optional<std::array<std::string, 3>> profile::convert_Profile_To_Array_Of_Strings() {
    // Without backups this only reads the store, so asking for the strings stages nothing.
    made_strings m = make_strings(false);
    if (!m.any_slot) return std::nullopt;
    return m.text;
}

bool profile::create_Profile_From_Strings(const std::optional<std::string>& info1,
                                          const std::optional<std::string>& info2,
                                          const std::optional<std::string>& info3) {
    auto text = [](const std::optional<std::string>& info) { return info ? std::string_view(*info) : std::string_view(); };
    return rebuild_Slot_Objects({text(info1), text(info2), text(info3)});
}

// Writes slot objects and backups, not the strings. The next load of a converted store starts from
// the stored strings, so imported text lasts only once update_Profile or save_Profile has made
// strings from these objects.
bool profile::rebuild_Slot_Objects(const std::array<std::string_view, 3>& info) {
    plat::Store& store = plat::store();
    for (int n = 1; n <= kSlots; ++n) {
        const std::string_view text = info[n - 1];
        if (plat::log_wanted()) {
            constexpr std::string_view kLine = "create_Profile_From_String info";
            std::string line;
            line.reserve(kLine.size() + 4 + text.size());
            line.append(kLine).append(std::to_string(n)).append(": ").append(text);
            plat::log(line);
        }
        if (text.empty()) {
            store.remove(slot_string::object_key(n));
            continue;
        }
        slot_string::read_result r = slot_string::read_object(text, n);
        // Staged beside the new object, so the flush at the end commits the original text together
        // with what replaces it.
        if (!r.faithful) keep_backup(slot_string::string_backup_key(n), plat::Value(text));
        store.set(slot_string::object_key(n), std::move(r.object));
    }
    return flush_or_log("rebuilding the slot objects from the slot strings");
}

void profile::stage_Strings() {
    plat::Store& store = plat::store();
    made_strings m = make_strings(true);
    // The version tells load that the strings are the master copy, so it must be staged with them.
    // Stored alone, it would make the next load find no strings and remove every slot object.
    store.set("gameVersion", plat::Value(CURRENT_GAME_VERSION));
    // A slot without an object gets "" rather than losing its key; load reads that as an empty
    // slot.
    for (int n = 1; n <= kSlots; ++n) store.set(slot_string::string_key(n), plat::Value(std::move(m.text[n - 1])));
}

bool profile::update_Profile() {
    stage_Strings();
    return flush_or_log("storing the slot strings");
}

bool profile::has_Free_ID() const { return latestID < std::numeric_limits<int>::max(); }

std::optional<int> profile::take_New_ID(const std::string& what) {
    // Raising an int already at its maximum would be undefined, so the check comes before the
    // increment.
    if (!has_Free_ID()) {
        plat::log("profile: slot " + std::to_string(myID) + " has no id left above " + std::to_string(latestID) +
                  "; " + what + " is refused");
        return std::nullopt;
    }
    // The raise lives in memory only. latestID is not saved, and a reload takes it from the last
    // creature kept, so an id that was taken but not used can be given out again.
    return ++latestID;
}
