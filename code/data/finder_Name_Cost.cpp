#include "data/finder_Name_Cost.h"

#include "data/species_table.h"
#include "data/trunc_int.h"

void finder_Name_Cost::getNameAndCost(profile_zorv& record, bool useTransform) {
    const int key = useTransform && record.transformed ? record.tnum : record.num;
    const species_row* row = find_species_row(key);
    if (row == nullptr) return;

    record.reward = row->reward;
    record.name = row->name;
    record.base_Experience = row->base_Experience;
    record.base_HP = row->base_HP;
    record.base_Attack = row->base_Attack;
    record.base_Defense = row->base_Defense;
    record.base_Special_Attack = row->base_Special_Attack;
    record.base_Special_Defense = row->base_Special_Defense;
    record.speed = row->speed;
    // A fresh list, so whatever a marker did to the old one is gone.
    const int types[] = {row->type1, row->type2};
    record.types.assign(types, types + (row->type2 != 0 ? 2 : 1));
}

int finder_Name_Cost::calculate_HP(const profile_zorv& record) {
    const int p = trunc_int(2.0 * record.base_HP * record.level / 100.0);
    // Widened so that a level from a damaged save cannot overflow the sum.
    const long long hp = static_cast<long long>(p) + 10 + record.level;
    return trunc_int(static_cast<double>(hp));
}
