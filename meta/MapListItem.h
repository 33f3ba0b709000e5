#pragma once

#include <cstdint>
#include <vector>

#include "data/backend/LevelNetInfo.h"
#include "meta/MapListCard.h"

// The data of one item (one page of cards) of the home's level list. Item 0 holds levels 1 to 21,
// every later item `pageCount` levels; item i >= 1 uses template i mod 4 + 1 and item 0 template 0.
struct MapListItem {
    static constexpr int32_t kFirstItemCount = 21;
    static constexpr int32_t kTemplateCycle = 4;

    std::vector<MapListCard> list;
    int32_t count = 0;
    int32_t type = 0;

    // The cards of item `index`: the saved result at each level's position (position p holds level
    // p + 1) where there is one, else a new record of that level with no stars.
    static MapListItem Build(int32_t index, const std::vector<LevelNetInfo>& saved, int32_t pageCount);
    // The zero-based position of the item's first level.
    static int64_t FirstPosition(int32_t index, int32_t pageCount);
    // The template number of item `index` (0 to 4).
    static int32_t TypeOf(int32_t index);
    // The item that holds `level` (levels below 1 count as level 1).
    static int32_t IndexOfLevel(int32_t level, int32_t pageCount);
};
