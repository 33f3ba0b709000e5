#pragma once

// The level editor's enumerations. Their numbers are the values stored in the level files' tile
// fields (TileJsonInfo), and so fix the bubble ids the loader makes of them.

// `T`: the colour id is the value + 1.
enum class ColorBubbleType { green = 0, yellow = 1, red = 2, purple = 3, darkblue = 4, lightblue = 5 };

// `C`: 1-6 a second colour (colour id = value), 7-11 a cover (cover code = value).
enum class CoverType {
    None = 0,
    green = 1,
    yellow = 2,
    red = 3,
    purple = 4,
    darkblue = 5,
    lightblue = 6,
    chain = 7,
    doublechain = 8,
    slime = 9,
    water = 10,
    ice = 11,
};

// `C2`: on a tile without a first cover the cover code is the value + 6; otherwise the bubble's second
// cover.
enum class CoverType2 { None = 0, chain = 1, doublechain = 2, slime = 3, water = 4, ice = 5 };

// `PT`: the cover code is the value + 11.
enum class PossessionType { None = 0, plane = 1, mystery = 2, spider = 3 };

// `B`: the bubble id is the value + 11. Max is the count, not a blocker.
enum class BlockerBubbleType {
    sniper_green = 0,
    sniper_yellow = 1,
    sniper_red = 2,
    sniper_purple = 3,
    sniper_darkblue = 4,
    sniper_lightblue = 5,
    metal = 6,
    diamond = 7,
    blackhole = 8,
    Gold1 = 9,
    Gold5 = 10,
    Bomb = 11,
    Max = 12,
};

// `BF`: the bubble id is the value + 30; None (id 30) is no kind.
enum class BenificType {
    None = 0,
    dyeGreen = 1,
    dyeYellow = 2,
    dyeRed = 3,
    dyeViolet = 4,
    dyeBlue = 5,
    dyeLightBlue = 6,
    airDrumFish = 7,
    changeColor = 8,
    flash = 9,
    mirror = 10,
    machine = 11,
};

// Kinds of editor tiles with no level-file field.
enum class BoosterBubbleType { Bomb = 0, HorizontalBomb = 1, ColorBomb = 2 };
enum class CollectableBubbleType { Fish = 0 };
