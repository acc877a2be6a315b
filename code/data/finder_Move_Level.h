#pragma once

#include <initializer_list>
#include <span>
#include <vector>

#include "data/profile_zorv.h"

// Which moves a species learns by level, relearns and can be taught. Static tables only:
// a species without an entry is no error, it simply has nothing to offer.
struct finder_Move_Level {
    finder_Move_Level() = delete;

    struct level_Row {
        int level;
        int move;
    };
    struct learnset_Entry {
        int num;
        std::initializer_list<level_Row> rows;
    };
    // Start rows are always offered; level rows once the creature stands at their level.
    struct relearn_Entry {
        int num;
        std::initializer_list<int> start;
        std::initializer_list<level_Row> rows;
    };
    // An emptied entry takes even PROTECT away, unlike a species with no entry at all.
    struct teach_Entry {
        int num;
        std::initializer_list<int> moves;
        bool emptied = false;
    };

    // The move learned at exactly the record's level, or 0 (no row there, or the move is already held).
    static int get_Move_Level(const profile_zorv& record);
    // All four slots are compared whatever numMoves says, so id 0 matches any empty slot.
    static bool check_If_Zorvel_Has_Move(int moveId, const profile_zorv& record);
    // Start rows, then level rows at or below the record's level, in table order. A new list each call.
    static std::vector<int> relearn_Moves(const profile_zorv& record);
    // PROTECT and the species' list; empty for an emptied species; PROTECT alone without an entry.
    static std::vector<int> kazulk_Moves(const profile_zorv& record);

    // The tables themselves, in table order.
    static std::span<const learnset_Entry> learnset_Table();
    static std::span<const relearn_Entry> relearn_Table();
    static std::span<const teach_Entry> teach_Table();
    // PROTECT first, then the 33 moves every teaching list is drawn from, in list order.
    static std::span<const int> teach_Pool();
};
