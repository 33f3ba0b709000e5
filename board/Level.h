#pragma once

#include <string>
#include <vector>

class Bubble;

// The level editor's occupancy grid: rows of references to bubbles (null where a cell is empty).
// Even rows hold Columns cells and odd rows one fewer, as on the board, and one more full row waits
// at the bottom, outside Rows.
class Level {
  public:
    Level(int rows, int columns);

    std::vector<std::vector<Bubble*>> Tiles;
    int Rows = 0;
    int Columns = 0;
    int evenWidth = 0;
    int oddWidth = 0;

    // The cell, or null for a row outside 0..Rows - 1 or a column outside the row's width.
    Bubble* GetTile(int row, int column) const;
    // Only the column is tested: 0 <= column < the width of a row of that parity.
    bool IsValidTile(int row, int column) const;
    // Appends a full row of empty cells; Rows then counts every row held.
    void AddBottomRow();
    // The lowest row of 0..Rows - 1 with an occupied cell; -1 when there is none.
    int GetGround() const;
    // One line per row held: "X" for an occupied cell, "O" for an empty one.
    std::string ToString() const;

  private:
    int Width(int row) const { return row % 2 == 0 ? evenWidth : oddWidth; }
};
