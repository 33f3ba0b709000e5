#pragma once

#include "board/LevelEditorTypes.h"

// The level editor's tile assets. The game builds its levels from level files only; these serve an
// editor built on the same model.
struct TileInfo {
    virtual ~TileInfo() = default;
};

struct BubbleTileInfo : TileInfo {
    ColorBubbleType Type = ColorBubbleType::green;
    ::CoverType CoverType = ::CoverType::None;
    ::CoverType2 CoverType2 = ::CoverType2::None;

    ::PossessionType PossessionType() const { return possessionType; }
    // A plane, mystery or spider leaves no room for a cover: any other value clears both covers.
    void SetPossessionType(::PossessionType value) {
        possessionType = value;
        if (value == ::PossessionType::None) return;
        CoverType = ::CoverType::None;
        CoverType2 = ::CoverType2::None;
    }

  private:
    ::PossessionType possessionType = ::PossessionType::None;
};

struct BlockerTileInfo : TileInfo {
    BlockerBubbleType BubbleType = BlockerBubbleType::sniper_green;
};

struct BoosterTileInfo : TileInfo {
    BoosterBubbleType BubbleType = BoosterBubbleType::Bomb;
};

struct CollectableTileInfo : TileInfo {
    CollectableBubbleType Type = CollectableBubbleType::Fish;
};

struct BenificTileInfo : TileInfo {
    BenificType type = BenificType::None;
};
