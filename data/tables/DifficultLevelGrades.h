#pragma once

#include <cstddef>

#include "data/tables/ConfigTable.h"

// The columns of the two tables of the grade set for each level (one row per level, Id = level
// number, `Difficult` on the scale of `DifficultyRuleConfig` ids); each table names its own file.
template <class Table>
struct DifficultLevelGrades : ConfigTable<Table> {
    int Id = 0;
    int IsDiff = 0;
    int Difficult = 0;

    PLATFORM_JSON_FIELDS(Id, IsDiff, Difficult)

    // The level's designed difficulty: its row's `Difficult` when the table holds at least `level`
    // rows and one for the level; -1 otherwise.
    static int DesignedDifficulty(int level) {
        if (level < 0 || ConfigTable<Table>::Datas().size() < static_cast<std::size_t>(level)) return -1;
        const Table* row = ConfigTable<Table>::Get(level);
        return row ? row->Difficult : -1;
    }
};
