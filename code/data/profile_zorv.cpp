#include "data/profile_zorv.h"

#include <algorithm>
#include <array>

#include "data/finder_Exp.h"
#include "data/finder_Name_Cost.h"
#include "data/level_cap.h"
#include "shell/audio_control.h"

void profile_zorv::level_Up() {
    level += 1;
    // Experience beyond the requirement is dropped, not carried over.
    experience = 0;
    audio_control::play_Effect("levelUpSound");
}

double profile_zorv::get_Exp_Scale() const {
    const int needed = finder_Exp::get_Exp_To_Level(level);
    // Level 0 (a record not filled in yet) needs nothing; an empty bar beats a division by zero.
    if (needed == 0) return 0.0;
    return std::min(static_cast<double>(experience) / static_cast<double>(needed), 1.0);
}

bool profile_zorv::ready_To_Level() const {
    if (level >= MAX_LEVEL) return false;
    return get_Exp_Scale() >= 1.0;
}

void profile_zorv::evolve() {
    num += 1;
    // Without the transform flag: the new species' own row, even mid-transformation.
    finder_Name_Cost::getNameAndCost(*this);
}

bool profile_zorv::add_Attack(int move) {
    const std::array<int*, 4> slots{&move1, &move2, &move3, &move4};
    for (std::size_t k = 0; k < slots.size(); ++k) {
        if (*slots[k] == 0) {
            *slots[k] = move;
            numMoves = static_cast<int>(k) + 1;
            return true;
        }
    }
    return false;
}

void profile_zorv::reset_Mod() {
    mod_Attack = 1.0;
    mod_Defense = 1.0;
    mod_Special_Attack = 1.0;
    mod_Special_Defense = 1.0;
    mod_Speed = 1.0;
    crit_Chance = 6.0;
}

bool same_Saved_Record(const profile_zorv& a, const profile_zorv& b) {
    return a.id == b.id && a.num == b.num && a.level == b.level && a.experience == b.experience &&
           a.shiny == b.shiny && a.numMoves == b.numMoves && a.move1 == b.move1 && a.move2 == b.move2 &&
           a.move3 == b.move3 && a.move4 == b.move4;
}
