/*
 * Turns saved results into pages of level cards by index arithmetic alone, keeping no state. Build
 * takes its start from FirstPosition and its template from TypeOf, and IndexOfLevel is the way
 * back from a level to its page.
 */
#include "meta/MapListItem.h"

#include <algorithm>

int64_t MapListItem::FirstPosition(int32_t index, int32_t pageCount) {
    return index <= 0 ? 0 : static_cast<int64_t>(pageCount) * (index - 1) + kFirstItemCount;
}

int32_t MapListItem::TypeOf(int32_t index) {
    return index <= 0 ? 0 : index % kTemplateCycle + 1;
}

// With 24 levels a page, levels 22 to 45 give 1 + 0 / 24 to 1 + 23 / 24, item 1, and level 46
// gives item 2.
int32_t MapListItem::IndexOfLevel(int32_t level, int32_t pageCount) {
    if (level <= kFirstItemCount || pageCount <= 0) return 0;
    return 1 + (level - kFirstItemCount - 1) / pageCount;
}

MapListItem MapListItem::Build(int32_t index, const std::vector<LevelNetInfo>& saved, int32_t pageCount) {
    MapListItem item;
    item.type = TypeOf(index);
    item.count = index <= 0 ? kFirstItemCount : std::max(0, pageCount);
    const int64_t first = FirstPosition(index, pageCount);
    item.list.reserve(static_cast<size_t>(item.count));
    for (int32_t k = 0; k < item.count; ++k) {
        const int64_t position = first + k;
        MapListCard card;
        if (position < static_cast<int64_t>(saved.size())) {
            card.levelNetInfo = saved[static_cast<size_t>(position)];
        } else {
            card.levelNetInfo.level = static_cast<int>(position + 1);
        }
        item.list.push_back(card);
    }
    return item;
}
