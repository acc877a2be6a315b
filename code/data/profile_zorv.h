#pragma once

#include <string>
#include <vector>

// One creature: a collection or party entry, an enemy, a computer tower, a gift.
// Records are shared (std::shared_ptr) and never copied between owners; the field
// reads and writes the very record the collection holds.
class profile_zorv;
// Whether two records hold the same saved creature: id, species, level, experience, shiny,
// move count and moves.
bool same_Saved_Record(const profile_zorv& a, const profile_zorv& b);

class profile_zorv {
public:
    // Species data, refilled by finder_Name_Cost::getNameAndCost.
    std::string name;
    int reward = 0;

    // Identity and progress (the saved part, with the moves and `shiny`).
    int id = 0;  // -1: computer-placed tower
    int num = 0;
    int experience = 0;
    int level = 0;
    int move1 = 0;
    int move2 = 0;
    int move3 = 0;
    int move4 = 0;
    int numMoves = 0;
    int ability = 0;  // kept for the record layout; nothing reads it
    int moveSelected = 0;

    int base_Experience = 0;
    int base_HP = 0;
    int base_Attack = 0;
    int base_Defense = 0;
    int base_Special_Attack = 0;
    int base_Special_Defense = 0;

    // Battle state, field only.
    double mod_Attack = 1.0;
    double mod_Defense = 1.0;
    double mod_Special_Attack = 1.0;
    double mod_Special_Defense = 1.0;
    double mod_Speed = 1.0;
    double crit_Chance = 6.0;

    int speed = 0;
    std::vector<int> types;

    bool canCapture = true;
    bool runAway = true;
    bool shiny = false;
    bool freeRoam = false;

    // The form copied by a transformation, used while `transformed` is set.
    bool transformed = false;
    int tnum = 0;
    int tmove1 = 0;
    int tmove2 = 0;
    int tmove3 = 0;
    int tmove4 = 0;
    int tnumMoves = 0;
    int tmoveSelected = 0;
    bool tshiny = false;

    int energy = 0;  // kept for the record layout; nothing reads it
    bool exploded = false;

    // Next level, bar back to 0, level-up sound. Callers check ready_To_Level and charge first.
    void level_Up();
    // Filled fraction of the experience bar, capped at 1; 0 when the requirement is 0.
    double get_Exp_Scale() const;
    // False at MAX_LEVEL or above; otherwise true once the bar is full.
    bool ready_To_Level() const;
    // Next species number, species data refilled from its row; everything else kept.
    void evolve();
    // Puts the move into the first empty slot; false (record unchanged) when all four are taken.
    bool add_Attack(int move);
    // Multipliers to 1 and crit_Chance to 6; `transformed` is left alone.
    void reset_Mod();
};
