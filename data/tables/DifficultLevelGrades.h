#pragma once

#include "data/tables/ConfigTable.h"

// The columns of the two tables of the grade set for each level (one row per level, Id = level
// number, `Difficult` on the scale of `DifficultyRuleConfig` ids); each table names its own file.
template <class Table>
struct DifficultLevelGrades : ConfigTable<Table> {
    int Id = 0;
    int IsDiff = 0;
    int Difficult = 0;

    PLATFORM_JSON_FIELDS(Id, IsDiff, Difficult)
};
