/*
 * Answers which moves a creature can learn, relearn or be taught, by finding its species number in
 * one of three static tables. The tables are only read, and the record is never changed: each
 * method returns a move id or a fresh list, and giving the move to the creature is left to the
 * caller.
 */
#include "data/finder_Move_Level.h"

#include "data/move_ids.h"

namespace {

template <class Entry>
const Entry* find_Entry(std::span<const Entry> table, int num) {
    for (const Entry& entry : table) {
        if (entry.num == num) return &entry;
    }
    return nullptr;
}

}  // namespace

int finder_Move_Level::get_Move_Level(const profile_zorv& record) {
    const learnset_Entry* entry = find_Entry(learnset_Table(), record.num);
    if (entry == nullptr) return 0;
    for (const level_Row& row : entry->rows) {
        // Only an exact match counts, so a level that is jumped over offers nothing. The first row
        // at that level decides: a second row there is not reached, even when the first move is
        // already held.
        if (row.level != record.level) continue;
        return check_If_Zorvel_Has_Move(row.move, record) ? 0 : row.move;
    }
    return 0;
}

bool finder_Move_Level::check_If_Zorvel_Has_Move(int moveId, const profile_zorv& record) {
    // The record's own slots even while transformed: a copied form teaches nothing.
    for (int slot : {record.move1, record.move2, record.move3, record.move4}) {
        if (slot == moveId) return true;
    }
    return false;
}

std::vector<int> finder_Move_Level::relearn_Moves(const profile_zorv& record) {
    std::vector<int> moves;
    const relearn_Entry* entry = find_Entry(relearn_Table(), record.num);
    if (entry == nullptr) return moves;
    moves.assign(entry->start.begin(), entry->start.end());
    // Some species keep their rows out of level order, so every row is looked at.
    for (const level_Row& row : entry->rows) {
        // Moves the creature already holds are not filtered out, nor are repeats of a start move.
        if (record.level >= row.level) moves.push_back(row.move);
    }
    return moves;
}

std::vector<int> finder_Move_Level::kazulk_Moves(const profile_zorv& record) {
    std::vector<int> moves{move_Ids::PROTECT};
    const teach_Entry* entry = find_Entry(teach_Table(), record.num);
    if (entry == nullptr) return moves;
    // A new empty list, because `moves` already holds PROTECT here.
    if (entry->emptied) return {};
    moves.insert(moves.end(), entry->moves.begin(), entry->moves.end());
    return moves;
}
