#pragma once
// The slot string: one save slot as fields joined by "|", the master copy that the store
// keeps under timePlayed1..3 and that the account and trading services carry. Strings come
// from the store and, on import, from a server, so the reader trusts nothing in them: every
// count is bounded by the fields that are really there.
//
// Field order: name, badges, money, unlocked, levelAttempted, ver, N, then per creature
// id, num, level, experience, M, shiny, M move ids, selected move; then I, I item ids,
// challenge levels won and the one-time flag string (those two optional on reading).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/value.h"

namespace slot_string {

// The conversions every reader of a slot object applies. A number, or a text holding a
// decimal number, truncates toward zero (saturating at the int range); anything else is 0.
int to_int(const plat::Value& v);
// The same reading without the truncation: a number, or the value of a numeric text; else 0.
double to_number(const plat::Value& v);
// true/false as they are; a number or numeric text is true when it is not 0.
bool to_bool(const plat::Value& v);
// to_int of a value that reads as a number by the rules above (a bool too) or is absent;
// none for one present that does not (whose to_int is 0). Reads a text once.
std::optional<int> to_int_if_number(const plat::Value& v);
// A value as a debug line shows it: short, and quoted when it is a text.
std::string shown(const plat::Value& v);
// A text as it is; a number in its shortest form ("230", "2.5"); a bool as "1"/"0"; else "".
std::string to_text(const plat::Value& v);

struct read_result {
    // The slot object, or none for an empty string.
    plat::Value object;
    // Writing the object back gives the string again (a missing tail apart). False when the
    // string had to be shortened or bounded; its caller keeps the original then.
    bool faithful = true;
    // Part of the string could not be read as the format lays it out: a count that is no
    // number or is negative, more than four moves, a creature or the items cut short. The
    // reader's quiet readings (a shiny field other than 0 or 1, fields after the flag
    // string, an empty badge or flag field, a missing tail) are no cut.
    bool cut_short = false;
    // The string the object writes as (quietly), when the reader wrote it to compare: it
    // does unless it had to shorten or bound the string. Empty otherwise; a written string
    // never is.
    std::string written;
};

// Reads one slot string into a slot object as the store keeps it: texts for the fields,
// numbers for the counts, a Boolean (or nothing) for the shiny flags. `slot` names the slot
// in the debug lines of every repair.
read_result read(std::string_view text, int slot);
// The same reading for a caller that keeps only the object and whether it is faithful: the
// written-back string is compared as it is made, never kept (`written` stays empty).
read_result read_object(std::string_view text, int slot);

struct write_result {
    std::string text;
    // Every value of the object made it into the string unchanged.
    bool faithful = true;
};

// Makes the slot string of a slot object. Counts are bounded by the entries the object
// really holds, so a damaged object cannot make an endless string. `slot` names the slot in
// the debug lines; no line is written when `quiet` is set.
write_result write(const plat::Value& object, int slot, bool quiet = false);

// prefix + n + suffix, as every numbered key and name is made ("p" + 1, "zv" + 12 + "_exp").
std::string numbered(std::string_view prefix, int n, std::string_view suffix = {});
// The slot object's keys of creature k ("zv" + k + field) and of item j ("Inv" + j).
std::string zv_key(int k, std::string_view field);
std::string inv_key(int j);
// The values of creature k in a slot object; each points at none where the object lacks
// that key. The pointers are into the slot object and live as long as it stays unchanged.
struct creature_entry {
    int k = 0;
    const plat::Value* id;
    const plat::Value* num;
    const plat::Value* lvl;
    const plat::Value* exp;
    const plat::Value* numMoves;
    const plat::Value* shiny;
    const plat::Value* moves[4];
    const plat::Value* moveSel;
};
// The slot-wide values of a slot object, found in one walk over the front of the object;
// each points at none where the object lacks that key (or is no object). The pointers are
// into the slot object and live as long as it stays unchanged.
struct slot_entry {
    const plat::Value* CLevel1CodeUsed;
    const plat::Value* CLevelCompleted;
    const plat::Value* Inv;
    const plat::Value* badges;
    const plat::Value* hmp;
    const plat::Value* levelAttempted;
    const plat::Value* money;
    const plat::Value* name;
    const plat::Value* numInv;
    const plat::Value* unlocked;
    const plat::Value* ver;
};
slot_entry slot_entries(const plat::Value& slot);
// The creatures 1..limit that the slot object holds any key for, ascending by k, found in
// one pass over the object. Bounded by what the object holds, so a huge count from a
// damaged save costs nothing.
std::vector<creature_entry> creature_entries(const plat::Value& slot, int limit);
// The items 1..limit that an `Inv` object holds, ascending by j: item j and where the
// object holds its value.
struct item_entry {
    int j;
    const plat::Value* value;
};
std::vector<item_entry> item_entries(const plat::Value& inv, int limit);
// Calls f(k) for k = 1..limit in the order of their keys zv_key(k, "_..."): a number's keys
// sort after those of every number it begins ("zv1_" after "zv10_"). A slot object built
// in this order puts every key at the end of the map.
template <class F>
void in_creature_key_order(int limit, F&& f) {
    auto visit = [&](auto& self, long long k) -> void {
        for (int d = 0; d <= 9 && k * 10 + d <= limit; ++d) self(self, k * 10 + d);
        f(static_cast<int>(k));
    };
    for (int d = 1; d <= 9 && d <= limit; ++d) visit(visit, d);
}
// The same for the item keys inv_key(j): a number before the numbers it begins ("Inv1",
// "Inv10", ..., "Inv2").
template <class F>
void in_item_key_order(int limit, F&& f) {
    auto visit = [&](auto& self, long long j) -> void {
        f(static_cast<int>(j));
        for (int d = 0; d <= 9 && j * 10 + d <= limit; ++d) self(self, j * 10 + d);
    };
    for (int d = 1; d <= 9 && d <= limit; ++d) visit(visit, d);
}

// "timePlayed" + n and "p" + n: the slot's string and object keys in the store.
std::string string_key(int slot);
std::string object_key(int slot);
// Where an original is kept before a repaired or shortened slot replaces it.
std::string string_backup_key(int slot);
std::string object_backup_key(int slot);

}  // namespace slot_string
