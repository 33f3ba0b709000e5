/*
 * Keeps a grid of bubble references for the editor and answers questions about which cells are
 * taken. The constructor lays out rows of alternating width, and GetTile and GetGround then check
 * both Rows and the number of rows held, as both are public and can differ. No bubble is created
 * or deleted here.
 */
#include "board/Level.h"

#include <algorithm>

// Negative sizes count as 0. Columns is declared before the widths, so it is already clamped when
// they read it; 11 columns give rows of 11 and 10 cells.
Level::Level(int rows, int columns)
    : Rows(std::max(rows, 0)),
      Columns(std::max(columns, 0)),
      evenWidth(Columns),
      oddWidth(std::max(Columns - 1, 0)) {
    for (int row = 0; row < Rows; ++row) Tiles.emplace_back(static_cast<size_t>(Width(row)), nullptr);
    Tiles.emplace_back(static_cast<size_t>(Columns), nullptr);
}

Bubble* Level::GetTile(int row, int column) const {
    if (row < 0 || row >= Rows || row >= static_cast<int>(Tiles.size())) return nullptr;
    const std::vector<Bubble*>& cells = Tiles[static_cast<size_t>(row)];
    if (column < 0 || column >= static_cast<int>(cells.size())) return nullptr;
    return cells[static_cast<size_t>(column)];
}

bool Level::IsValidTile(int row, int column) const {
    return column >= 0 && column < Width(row);
}

void Level::AddBottomRow() {
    Tiles.emplace_back(static_cast<size_t>(Columns), nullptr);
    Rows = static_cast<int>(Tiles.size());
}

int Level::GetGround() const {
    for (int row = std::min(Rows, static_cast<int>(Tiles.size())) - 1; row >= 0; --row) {
        const std::vector<Bubble*>& cells = Tiles[static_cast<size_t>(row)];
        if (std::any_of(cells.begin(), cells.end(), [](const Bubble* cell) { return cell != nullptr; }))
            return row;
    }
    return -1;
}

std::string Level::ToString() const {
    std::string text;
    for (const std::vector<Bubble*>& cells : Tiles) {
        for (const Bubble* cell : cells) text += cell ? 'X' : 'O';
        text += '\n';
    }
    return text;
}
