#pragma once

#include <memory>
#include <vector>

#include "board/LevelInfo.h"

// A level's tiles indexed by colour, five lists per colour: `_b` bubbles of that colour, `_d` bubbles
// whose first cover is that second colour, `_o` snipers of that colour, `_g` dyes of that colour and
// `_p` preset shooter colours of that colour. The lists share the level's tiles.
struct ColorReplaceData {
    using Tiles = std::vector<std::shared_ptr<TileInfo>>;

    LevelInfo levelInfo;
    Tiles green_b, green_d, green_o, green_g, green_p;
    Tiles yellow_b, yellow_d, yellow_o, yellow_g, yellow_p;
    Tiles red_b, red_d, red_o, red_g, red_p;
    Tiles purple_b, purple_d, purple_o, purple_g, purple_p;
    Tiles darkblue_b, darkblue_d, darkblue_o, darkblue_g, darkblue_p;
    Tiles lightblue_b, lightblue_d, lightblue_o, lightblue_g, lightblue_p;

    // Walks the rows in order, then the preset colours; tiles of no colour are skipped.
    static ColorReplaceData GetColorReplaceData(const LevelInfo& levelInfo);
};
