#pragma once

#include <memory>

#include "data/move_ids.h"

class attack;
class zorv;

// The move ids (move_Ids) and the factory that makes a move of an id.
struct finder_Attacks : move_Ids {
    finder_Attacks() = delete;

    // A new move object of the id's class for the user, whose cooldowns it writes; with no
    // user it is only read for its name. 0, or any number that is no move id, gives none.
    static std::shared_ptr<attack> get_Attack(int moveId, const std::shared_ptr<zorv>& user);
};
