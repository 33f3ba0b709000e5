#pragma once

#include <deque>
#include <vector>

#include "board/GridCell.h"
#include "board/grid/GridModel.h"

// A bubble as the grid rules see it, without an engine.
struct CellBubble {
    int ID = 1;
    int _positionX = -1;
    int _positionY = -1;
    std::vector<CellBubble*> linkedBubbles;
    std::vector<CellBubble*> killLinkedBubbles;

    GridCell Cell() const { return {_positionX, _positionY}; }
    bool isMachineBubble() const { return ID == 41; }
};

// A board built as the level build does: each bubble appended, then linked.
struct CellBoard {
    std::deque<CellBubble> storage;
    std::vector<CellBubble*> list;

    CellBubble& Add(int x, int y, int id = 1) {
        CellBubble& b = storage.emplace_back(CellBubble{id, x, y, {}, {}});
        list.push_back(&b);
        SetBubbleLinks(list, b, false, false, nullptr);
        return b;
    }
    bool Occupied(GridCell cell) const { return GetBubbleAtGrid(list, cell) != nullptr; }

    // Every cell of `rows` rows from the top, colours cycling through 1-6.
    static void Fill(CellBoard& board, int rows) {
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < RowWidth(-r); ++x) board.Add(x, -r, (x + r) % 6 + 1);
        }
    }
};
