/*
 * Sorts a level's tiles into lists by colour and role, so that one colour's tiles can be reached
 * without walking the level again. Each tile's runtime type decides its role, its own fields give
 * the colour, and Add picks the list from a table of member pointers. The lists hold the level's
 * own tile objects, so a change made through a list reaches the level too.
 */
#include "board/ColorReplaceData.h"

#include <array>

namespace {

// The values index the inner arrays of kLists, so their order must stay that of the columns: _b,
// _d, _o, _g, _p.
enum Suffix { kBubble, kSecondColour, kSniper, kDye, kPreset };
using List = ColorReplaceData::Tiles ColorReplaceData::*;

// By colour 0-5 (ColorBubbleType), then by suffix.
constexpr std::array<std::array<List, 5>, 6> kLists{{
    {&ColorReplaceData::green_b, &ColorReplaceData::green_d, &ColorReplaceData::green_o,
     &ColorReplaceData::green_g, &ColorReplaceData::green_p},
    {&ColorReplaceData::yellow_b, &ColorReplaceData::yellow_d, &ColorReplaceData::yellow_o,
     &ColorReplaceData::yellow_g, &ColorReplaceData::yellow_p},
    {&ColorReplaceData::red_b, &ColorReplaceData::red_d, &ColorReplaceData::red_o, &ColorReplaceData::red_g,
     &ColorReplaceData::red_p},
    {&ColorReplaceData::purple_b, &ColorReplaceData::purple_d, &ColorReplaceData::purple_o,
     &ColorReplaceData::purple_g, &ColorReplaceData::purple_p},
    {&ColorReplaceData::darkblue_b, &ColorReplaceData::darkblue_d, &ColorReplaceData::darkblue_o,
     &ColorReplaceData::darkblue_g, &ColorReplaceData::darkblue_p},
    {&ColorReplaceData::lightblue_b, &ColorReplaceData::lightblue_d, &ColorReplaceData::lightblue_o,
     &ColorReplaceData::lightblue_g, &ColorReplaceData::lightblue_p},
}};

// Colours outside 0-5 are dropped here, which is how blockers other than snipers stay out of the
// lists.
void Add(ColorReplaceData& data, int colour, Suffix suffix, const std::shared_ptr<TileInfo>& tile) {
    if (colour < 0 || colour >= static_cast<int>(kLists.size())) return;
    (data.*kLists[static_cast<size_t>(colour)][suffix]).push_back(tile);
}

}  // namespace

ColorReplaceData ColorReplaceData::GetColorReplaceData(const LevelInfo& levelInfo) {
    ColorReplaceData data;
    data.levelInfo = levelInfo;
    if (levelInfo.Tiles) {
        for (const LevelRow& row : *levelInfo.Tiles) {
            for (const std::shared_ptr<TileInfo>& tile : row.Tiles) {
                // A null tile fails all three casts and is skipped.
                if (const auto* bubble = dynamic_cast<const BubbleTileInfo*>(tile.get())) {
                    Add(data, static_cast<int>(bubble->Type), kBubble, tile);
                    const int cover = static_cast<int>(bubble->CoverType);
                    // Cover codes count from 1 and colours from 0. A bubble of type 0 with cover 3
                    // is listed twice, in green_b and in red_d.
                    if (cover >= 1 && cover <= 6) Add(data, cover - 1, kSecondColour, tile);
                } else if (const auto* blocker = dynamic_cast<const BlockerTileInfo*>(tile.get())) {
                    // Snipers are the blockers 0-5, one per colour.
                    Add(data, static_cast<int>(blocker->BubbleType), kSniper, tile);
                } else if (const auto* benific = dynamic_cast<const BenificTileInfo*>(tile.get())) {
                    // Dye types count from 1 as well: type 4 goes to purple_g.
                    const int dye = static_cast<int>(benific->type);
                    if (dye >= 1 && dye <= 6) Add(data, dye - 1, kDye, tile);
                }
            }
        }
    }
    // Presets are read apart from the rows, so either may be absent; only the bubble's type counts
    // here, not its cover.
    if (levelInfo.FixedTiles) {
        for (const std::shared_ptr<TileInfo>& tile : *levelInfo.FixedTiles) {
            if (const auto* bubble = dynamic_cast<const BubbleTileInfo*>(tile.get()))
                Add(data, static_cast<int>(bubble->Type), kPreset, tile);
        }
    }
    return data;
}
