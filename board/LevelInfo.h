#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "board/TileInfo.h"

// One row of an editor level; an entry may be empty.
struct LevelRow {
    std::vector<std::shared_ptr<TileInfo>> Tiles;

    // The entries that hold a tile.
    int GetCount() const;
};

// The level editor's level asset. Each field carries the value of the level-file key noted.
struct LevelInfo {
    int Number = 0;                                                    // L
    int Rows = 0;                                                      // R
    int Columns = 0;                                                   // C
    int Fixeds = 0;                                                    // Fs
    int NumBubbles = 0;                                                // NB
    int Strategy = 0;                                                  // St
    int CoinReward = 3;                                                // CR
    std::optional<std::vector<LevelRow>> Tiles;                        // Tiles
    std::optional<std::vector<std::shared_ptr<TileInfo>>> FixedTiles;  // FixedTiles: preset shooter colours
    bool IsDifficultyLevel = false;                                    // IsD
    int DifficultyProbability = 1;                                     // Pro

    // "A" 1 to "E" 5; anything else 0.
    static int GetStrategyIndex(std::string_view text);
    // The numbers and flags agree, and each tile list is present on both sides or on neither; the
    // tiles themselves and Strategy are not compared.
    bool IsEquals(const LevelInfo& other) const;
    // Levels are not cloned by the editor.
    std::unique_ptr<LevelInfo> CloneAsset() const { return nullptr; }
};
