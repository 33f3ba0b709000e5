/*
 * Reads the front colour and erases it, so each successful call uses up one preset; an empty queue
 * stays untouched.
 */
#include "play/PresetColours.h"

#include "board/MapData.h"
#include "board/grid/BubbleBoard.h"

std::optional<int> TakePresetColour(BubbleBoard& board) {
    MapData* data = board.getMapData();
    if (!data || data->BubbleTileInfos.empty()) return std::nullopt;
    const int preset = data->BubbleTileInfos.front();
    data->BubbleTileInfos.erase(data->BubbleTileInfos.begin());
    return preset;
}
