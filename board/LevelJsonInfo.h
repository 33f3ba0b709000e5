#pragma once

#include <optional>
#include <vector>

#include "platform/json/JsonRecord.h"

// One cell of a level file. A negative value means none; a key the file leaves out reads as 0, so a
// level file writes all six keys of every tile. The values are the level-editor enumerations
// (LevelEditorTypes.h).
struct TileJsonInfo {
    int T = 0;   // colour 0-5
    int C = 0;   // first cover, or the second colour 1-6
    int C2 = 0;  // second cover 1-5
    int PT = 0;  // possession
    int B = 0;   // blocker; replaces everything above
    int BF = 0;  // benefic kind; replaces everything above, B included

    PLATFORM_JSON_FIELDS(T, C, C2, PT, B, BF)

    friend bool operator==(const TileJsonInfo&, const TileJsonInfo&) = default;
};

// One level file, as parsed after unscrambling. The JSON keys are the field names.
struct LevelJsonInfo {
    using Row = std::vector<std::optional<TileJsonInfo>>;

    int L = 0;   // level number
    int R = 0;   // number of rows
    int C = 0;   // columns, as the editor wrote them; not read by the game
    int Fs = 0;  // number of preset colours, as the editor wrote them; not read by the game
    int NB = 0;  // shots; 0 means 50
    int CR = 3;  // coin reward / 10; 0 or less keeps the tuning record's reward
    bool IsD = false;
    int Pro = 0;  // base difficulty weight
    int St = 0;   // strategy number, as the editor wrote it; not read by the game
    // Row 0 is the top row; within a row the index is the column and a null is an empty cell.
    // Required: a level without it does not load.
    std::optional<std::vector<Row>> Tiles;
    // Preset shooter colours 0-5, in order.
    std::optional<std::vector<int>> FixedTiles;

    PLATFORM_JSON_FIELDS(L, R, C, Fs, NB, CR, IsD, Pro, St, Tiles, FixedTiles)
};
