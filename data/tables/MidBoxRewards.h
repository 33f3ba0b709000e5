#pragma once

#include "data/tables/ConfigTable.h"

// The columns of the medium and the advanced chest's reward tables, which share the medium chest's
// column names; each table names its own file. Rows of one `midboxquality` form a group whose draw
// weight is that value.
template <class Table>
struct MidBoxRewards : ConfigTable<Table> {
    int Id = 0;
    int rewardid = 0;  // item id
    int rewardnum = 0;
    int midboxquality = 0;
    int midboxprops = 0;  // not read

    PLATFORM_JSON_FIELDS(Id, rewardid, rewardnum, midboxquality, midboxprops)
};
