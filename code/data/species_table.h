#pragma once

#include <span>

// One row of the species table. type2 is 0 for a single-typed species.
struct species_row {
    int num;
    const char* name;
    int reward;
    int base_Experience;
    int base_HP;
    int base_Attack;
    int base_Defense;
    int base_Special_Attack;
    int base_Special_Defense;
    int speed;
    int type1;
    int type2;
};

// Every row, ascending by species number.
std::span<const species_row> species_rows();

// The row of `num`, or nullptr when the species has none.
const species_row* find_species_row(int num);
