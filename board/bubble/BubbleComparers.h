#pragma once

#include <cstddef>
#include <functional>

#include "board/bubble/Bubble.h"

// Bubbles of the same cell are one: drops duplicates from the bubble lists of the special actions.
struct BubbleObjEqualityByListValue {
    bool operator()(const Bubble* a, const Bubble* b) const { return a == b || (a && b && *a == *b); }
    std::size_t operator()(const Bubble* b) const {
        if (!b) return 0;
        return std::hash<long long>{}(CellKey(b->Cell()));
    }
};

// Upper rows first; the order within a row is not defined.
struct BubblePositionYComparer {
    bool operator()(const Bubble* a, const Bubble* b) const { return a->_positionY > b->_positionY; }
};

// Lower rows first; the order within a row is not defined.
struct BubblePositionYComparerReverse {
    bool operator()(const Bubble* a, const Bubble* b) const { return a->_positionY < b->_positionY; }
};
